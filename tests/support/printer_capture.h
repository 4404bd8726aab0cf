#pragma once
// A printer for tests: a device factory that records each released job (stream and
// channels alike) and can be told to fail. It must outlive the printers and channels
// using its factory.

#include <string>
#include <vector>

#include "facility/printer.h"

namespace tw::testing {

struct PrinterCapture {
  std::vector<std::string> jobs;  // one entry per released job, in release order
  int opened = 0;                 // devices opened so far
  bool failOpen = false;          // opening a device throws
  bool failWrite = false;         // writing to a device throws
  bool failRelease = false;       // releasing a job throws; the job is not recorded

  Printer::DeviceFactory factory();
  // Every released job's bytes, joined.
  std::string all() const;
};

}  // namespace tw::testing
