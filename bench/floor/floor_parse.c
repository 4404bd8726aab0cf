/* The floor of a data-file reader: reads a file whole, splits each line into its
 * comma-separated fields (a quoted field may hold commas), copies every field to the heap
 * and converts the ones that start like a number. Built static. */
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

struct field {
  char* text;
  double value;
};
struct record {
  struct field fields[6];
  int count;
};

int main(int argc, char** argv) {
  int fd = argc > 1 ? open(argv[1], O_RDONLY) : -1;
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) return 1;
  char* data = malloc((size_t)st.st_size + 1);
  ssize_t n = read(fd, data, (size_t)st.st_size);
  close(fd);
  if (n < 0) return 1;
  data[n] = 0;
  size_t capacity = 1024, used = 0;
  struct record* records = malloc(capacity * sizeof *records);
  char* p = data;
  char* end = data + n;
  while (p < end) {
    if (used == capacity) records = realloc(records, (capacity *= 2) * sizeof *records);
    struct record* r = &records[used++];
    r->count = 0;
    while (p < end && *p != '\n') {
      int quoted = *p == '"';
      char* start = quoted ? ++p : p;
      while (p < end && (quoted ? *p != '"' : *p != ',' && *p != '\r' && *p != '\n')) ++p;
      size_t length = (size_t)(p - start);
      if (quoted && p < end) ++p;
      if (r->count < 6) {
        struct field* f = &r->fields[r->count++];
        f->text = malloc(length + 1);
        memcpy(f->text, start, length);
        f->text[length] = 0;
        f->value = (*start >= '0' && *start <= '9') || *start == '-' || *start == '.'
                       ? strtod(f->text, NULL)
                       : 0;
      }
      while (p < end && (*p == ',' || *p == '\r')) ++p;
    }
    ++p;
  }
  return used == 0 && n > 0;
}
