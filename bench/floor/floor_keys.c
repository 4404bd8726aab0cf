/* The floor of a terminal program: puts the terminal in raw mode, writes the bytes of a
 * first frame (a file) in one write, answers every key with a few bytes, and after ESC x
 * then x (the keys that end Trimwell) restores the terminal and ends. Built static. */
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

static char frame[1 << 16];

int main(int argc, char** argv) {
  struct termios saved, raw;
  tcgetattr(0, &saved);
  raw = saved;
  cfmakeraw(&raw);
  tcsetattr(0, TCSANOW, &raw);
  ssize_t n = 0;
  int fd = argc > 1 ? open(argv[1], O_RDONLY) : -1;
  if (fd >= 0) {
    n = read(fd, frame, sizeof frame);
    close(fd);
  }
  if (n > 0 && write(1, frame, (size_t)n) < 0) return 1;
  char key[64];
  int menu = 0;
  for (;;) {
    ssize_t k = read(0, key, sizeof key);
    if (k <= 0) break;
    if (menu && k == 1 && key[0] == 'x') break;
    menu = k == 2 && key[0] == 0x1b && key[1] == 'x';
    if (write(1, "\x1b[H", 3) < 0) return 1;
  }
  tcsetattr(0, TCSANOW, &saved);
  return write(1, "\x1b[m", 3) < 0;
}
