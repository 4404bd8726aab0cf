#pragma once
// Print commands run beside the program. A released job is handed to its command and the
// program goes on at once; how the command ended is learnt later and kept until the loop
// asks, so a slow or stuck printer never freezes a window.
//
//   auto device = openCommandDevice("lp -d office");  // started at once
//   device->write(job);
//   device->close();                                  // returns at once
//   ...
//   for (const PrintFailure& failure : takePrintFailures()) tellTheUser(failure);

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "facility/printer.h"

namespace tw {

// A device that feeds its job to a command (words as splitPrinterCommand splits them, started
// without a shell, its standard output thrown away, the first line of its error output kept).
// The command starts at once, so that a missing program fails at the job's first output:
// throws PrinterError. A command that fails while its job is still held (a printed screen
// waits for the next finished job) is told at once, and the device reports itself failed.
// Closing hands the job over; a device destroyed without close stops its command instead.
std::unique_ptr<PrintDevice> openCommandDevice(std::string_view command);

// A print command's failure, learnt after its job was handed over or while it was held.
struct PrintFailure {
  std::string reason;  // "lp exited with status 1", "lp was ended by signal 9", ...
  std::string output;  // the command's first line of error output as it wrote it, or empty
  std::optional<PrintTrap> trap;  // the box of the print that started the job, if it set one

  // "Printer error: " and the reason.
  std::string message() const { return "Printer error: " + reason; }
};

// The failures of print commands since the last call, oldest first.
std::vector<PrintFailure> takePrintFailures();

// Whether failures are waiting to be taken.
bool printFailuresWaiting();

// Whether a print command is still at work: taking its job, or running after it.
bool printJobsRunning();

// Called each time a print command ends, from another thread (so it must be thread-safe,
// like waking the event loop); an empty function stops the calls.
void onPrintJobEnded(std::function<void()> notify);

// At program end: waits up to `limit` for the print commands still at work. Then a command
// that has not taken its whole job is stopped (a half job would print garbage), and one that
// has is left to finish on its own. True when every command had ended in time.
bool finishPrintJobs(std::chrono::milliseconds limit);

}  // namespace tw
