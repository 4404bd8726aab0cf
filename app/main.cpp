// Trimwell: starts the windowing facility on the terminal, loads the main window
// and runs the event loop until the main window's Exit.

#include <cstdio>
#include <exception>

#include "facility/app.h"
#include "facility/terminal/terminal_backend.h"
#include "shell/form1.h"

int main() {
  std::unique_ptr<tw::TerminalBackend> terminal;
  try {
    terminal = tw::TerminalBackend::open();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "trimwell: %s\n", e.what());
    return 1;
  }
  {
    tw::App app(*terminal);
    app.setMainWindow<tw::Form1>();
    app.guard([&] { app.showMainWindow(); });
    app.run();
  }
  terminal.reset();
  return 0;
}
