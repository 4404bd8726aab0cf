/*
 * Hands out devices that gather bytes privately and add them to the capture's jobs on close, so a
 * device that is not closed leaves no job. The failure switches are read at each call, so a test
 * can set them after a device is open.
 */
#include "support/printer_capture.h"

#include <memory>

namespace tw::testing {

namespace {

[[noreturn]] void fail(const std::string& what) {
  throw PrinterError("Printer error: " + what);
}

// Records released jobs into a PrinterCapture, failing where it is told to.
class CaptureDevice : public PrintDevice {
 public:
  explicit CaptureDevice(PrinterCapture& capture) : capture_(capture) {}

  void write(std::string_view bytes) override {
    if (capture_.failWrite) fail("printer not ready");
    job_.append(bytes);
  }
  void close() override {
    if (capture_.failRelease) fail("job could not be released");
    capture_.jobs.push_back(std::move(job_));
    // A moved-from string has unspecified content, so it is emptied before another job can start.
    job_.clear();
  }

 private:
  PrinterCapture& capture_;
  std::string job_;
};

}  // namespace

Printer::DeviceFactory PrinterCapture::factory() {
  return [this]() -> std::unique_ptr<PrintDevice> {
    if (failOpen) fail("cannot open LPT1");
    ++opened;
    return std::make_unique<CaptureDevice>(*this);
  };
}

std::string PrinterCapture::all() const {
  std::string out;
  for (const std::string& job : jobs) out += job;
  return out;
}

}  // namespace tw::testing
