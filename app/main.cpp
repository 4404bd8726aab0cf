// Trimwell: starts the windowing facility on the terminal, loads the main window
// and runs the event loop until the main window's Exit (or SIGTERM or SIGHUP).

#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

#include "facility/app.h"
#include "facility/print_spooler.h"
#include "facility/terminal/terminal_backend.h"
#include "shell/form1.h"

namespace {

// Print commands still at work get a few seconds to take their last jobs, with a word on
// standard error when that shows; their failures are told there too, the windows being gone.
void finishPrinting() {
  using std::chrono::milliseconds;
  if (!tw::finishPrintJobs(milliseconds(200))) {
    std::fprintf(stderr, "trimwell: handing the last print job to the print command...\n");
    tw::finishPrintJobs(milliseconds(4800));
  }
  for (const std::string& failure : tw::takePrintFailures())
    std::fprintf(stderr, "trimwell: %s\n", failure.c_str());
}

}  // namespace

int main() {
  std::unique_ptr<tw::TerminalBackend> terminal;
  try {
    terminal = tw::TerminalBackend::open();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "trimwell: %s\n", e.what());
    return 1;
  }
  {
    // Its end releases the printer stream's held job.
    tw::App app(*terminal);
    app.setMainWindow<tw::Form1>();
    app.guard([&] { app.showMainWindow(); });
    app.run();
  }
  const int endSignal = terminal->endSignal();
  terminal.reset();
  finishPrinting();
  if (endSignal != 0) {
    // Ended by a signal, as the parent should see, now that everything is put away.
    std::signal(endSignal, SIG_DFL);
    std::raise(endSignal);
  }
  return 0;
}
