#pragma once
// The system calls through which the program opens, writes and flushes its files: data files
// and documents, Loss.Dta, CALCALC.LOG and printer files. They are the system's own unless a
// test puts others in their place to make a disk fill up, a file refuse to open or a printer
// fail half-way; the program itself never does.

#include <sys/types.h>

#include <functional>

namespace tw::io {

// open(2), write(2) and fsync(2): same arguments, results and errno.
int open(const char* path, int flags, mode_t mode = 0);
ssize_t write(int fd, const void* data, size_t size);
int fsync(int fd);

// Replacements; an empty one leaves that call to the system.
struct Calls {
  std::function<int(const char* path, int flags, mode_t mode)> open;
  std::function<ssize_t(int fd, const void* data, size_t size)> write;
  std::function<int(int fd)> fsync;
};

// Puts calls in place for the scope's lifetime (one scope at a time, on the main thread).
class CallsInPlace {
 public:
  explicit CallsInPlace(const Calls& calls);
  ~CallsInPlace();
  CallsInPlace(const CallsInPlace&) = delete;
  CallsInPlace& operator=(const CallsInPlace&) = delete;
};

}  // namespace tw::io
