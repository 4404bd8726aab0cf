/*
 * Sends each call to its replacement when one is in place and non-empty, otherwise to the system.
 */
#include "common/io_seam.h"

#include <fcntl.h>
#include <unistd.h>

namespace tw::io {
namespace {

// Not owned: the Calls must outlive the CallsInPlace that set it, whose destructor goes back to
// the system's calls.
const Calls* replaced = nullptr;

}  // namespace

int open(const char* path, int flags, mode_t mode) {
  if (replaced != nullptr && replaced->open) return replaced->open(path, flags, mode);
  return ::open(path, flags, mode);
}

ssize_t write(int fd, const void* data, size_t size) {
  if (replaced != nullptr && replaced->write) return replaced->write(fd, data, size);
  return ::write(fd, data, size);
}

int fsync(int fd) {
  if (replaced != nullptr && replaced->fsync) return replaced->fsync(fd);
  return ::fsync(fd);
}

CallsInPlace::CallsInPlace(const Calls& calls) {
  replaced = &calls;
}

CallsInPlace::~CallsInPlace() {
  replaced = nullptr;
}

}  // namespace tw::io
