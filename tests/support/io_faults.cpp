/*
 * Wraps open, write and fsync in functions that first look for a matching rule and otherwise pass
 * the call to the system. The rule methods append to one list that is searched afresh on each
 * call, so rules can be added or cleared between calls. Opens are matched by the path given,
 * writes and flushes by the path found behind the descriptor.
 */
#include "support/io_faults.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>

namespace tw::testing {
namespace {

int allInjected = 0;

// The path an open descriptor stands for.
std::string pathOf(int fd) {
  char link[PATH_MAX + 1];
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  // readlink writes no terminator, so the returned length has to bound the string.
  const ssize_t n = ::readlink(proc.c_str(), link, PATH_MAX);
  return n > 0 ? std::string(link, static_cast<size_t>(n)) : std::string();
}

std::string baseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The lambdas capture this object's address, so it must not be copied or moved. calls_ is declared
// before inPlace_, so it is built first and destroyed after it.
IoFaults::IoFaults()
    : calls_{
          .open =
              [this](const char* path, int flags, mode_t mode) {
                if (Rule* r = find(Kind::Open, path)) {
                  ++injected_;
                  ++allInjected;
                  errno = r->error;
                  return -1;
                }
                return ::open(path, flags, mode);
              },
          .write = [this](int fd, const void* data, size_t size) -> ssize_t {
            const std::string path = pathOf(fd);
            // Looked up before the Write rules, so it wins when a file has both.
            if (find(Kind::Nothing, path) != nullptr) {
              ++injected_;
              ++allInjected;
              return 0;
            }
            Rule* r = find(Kind::Write, path);
            if (r == nullptr) return ::write(fd, data, size);
            if (r->room == 0) {
              ++injected_;
              ++allInjected;
              errno = r->error;
              return -1;
            }
            // With room 10 and a write of 15, 10 bytes go in and room drops to 0; the next write
            // gets the error. Only bytes the system really took are deducted.
            const size_t part = std::min(size, r->room);
            const ssize_t n = ::write(fd, data, part);
            if (n > 0) r->room -= static_cast<size_t>(n);
            return n;
          },
          .fsync =
              [this](int fd) {
                if (Rule* r = find(Kind::Flush, pathOf(fd))) {
                  ++injected_;
                  ++allInjected;
                  errno = r->error;
                  return -1;
                }
                return ::fsync(fd);
              },
      },
      inPlace_(calls_) {}

IoFaults::~IoFaults() = default;

void IoFaults::fillDiskAfter(std::string name, size_t room, int error) {
  rules_.push_back({Kind::Write, std::move(name), error, room});
}

void IoFaults::acceptNothing(std::string name) {
  rules_.push_back({Kind::Nothing, std::move(name)});
}

void IoFaults::refuseOpen(std::string name, int error) {
  rules_.push_back({Kind::Open, std::move(name), error});
}

void IoFaults::failFlush(std::string name, int error) {
  rules_.push_back({Kind::Flush, std::move(name), error});
}

int IoFaults::injectedInAll() {
  return allInjected;
}

// The earliest matching rule wins, so a second one of the same kind for the same file has no
// effect until clear(). Folder names are not searched.
IoFaults::Rule* IoFaults::find(Kind kind, const std::string& path) {
  const std::string base = baseName(path);
  for (Rule& r : rules_)
    if (r.kind == kind && base.find(r.name) != std::string::npos) return &r;
  return nullptr;
}

}  // namespace tw::testing
