#pragma once
// Faults for the program's file and printer-file calls (common/io_seam.h), put in place for
// the object's lifetime: a disk that fills after so many bytes, a file that cannot be opened,
// a flush that fails. Each rule names the files it hits by a part of their name (the
// temporary file of a rewrite holds the target's name), so the other files work as usual.
//
//   testing::IoFaults faults;
//   faults.fillDiskAfter("Loss.Dta", 10);   // the 11th byte written to it fails, ENOSPC
//   ... save, then check the old file is whole ...

#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <vector>

#include "common/io_seam.h"

namespace tw::testing {

class IoFaults {
 public:
  IoFaults();
  ~IoFaults();
  IoFaults(const IoFaults&) = delete;
  IoFaults& operator=(const IoFaults&) = delete;

  // Writes to the file take `room` bytes more in all, then fail with `error` (a write that
  // straddles the limit goes in part, as on a real disk).
  void fillDiskAfter(std::string name, size_t room, int error = ENOSPC);
  // Writes to the file report that nothing went in (a result of 0), for ever.
  void acceptNothing(std::string name);
  // Opening the file fails with `error`.
  void refuseOpen(std::string name, int error);
  // Flushing the file to the disk fails with `error`.
  void failFlush(std::string name, int error);
  // Every rule off; the calls work as usual again.
  void clear() { rules_.clear(); }

  // How many calls were made to fail so far, in this object and in all of them.
  int injected() const { return injected_; }
  static int injectedInAll();

 private:
  enum class Kind { Write, Nothing, Open, Flush };
  struct Rule {
    Kind kind;
    std::string name;
    int error = 0;
    size_t room = 0;
  };
  Rule* find(Kind kind, const std::string& path);

  std::vector<Rule> rules_;
  io::Calls calls_;
  io::CallsInPlace inPlace_;
  int injected_ = 0;
};

}  // namespace tw::testing
