// Trimwell: starts the windowing facility on the terminal, loads the main window
// and runs the event loop until the main window's Exit (or SIGTERM or SIGHUP).

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "app/export_mode.h"
#include "app/form1.h"
#include "app/import_mode.h"
#include "app/model_mode.h"
#include "common/delivered_files.h"
#include "facility/app.h"
#include "facility/print_spooler.h"
#include "facility/terminal/terminal_backend.h"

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

constexpr const char* kHelp =
    "Usage: trimwell [--help | --version]\n"
    "       trimwell export meals|weights [-o OUT] [FILE]\n"
    "       trimwell import foods [--dry-run] CSV\n"
    "       trimwell model --help    (the adaptive weight estimate as CSV)\n"
    "\n"
    "Trimwell is a diet and weight-loss workbench for the terminal: a diet\n"
    "self-evaluation, a meal calorie calculator and log, a shopping list, weight\n"
    "and heart-rate calculators, a weekly weight-loss list and a unit converter.\n"
    "Without arguments it starts on the terminal (80 x 24 or larger).\n"
    "\n"
    "Files: the meal log CALCALC.LOG, the weight list Loss.Dta and the printer\n"
    "file LPT1.PRN are kept in the current directory. A data file or document\n"
    "found there is used first; otherwise the delivered one is read from\n"
    "$XDG_DATA_HOME/trimwell (default ~/.local/share/trimwell), then from the\n"
    "installed " TRIMWELL_INSTALLED_DATA_DIR
    ".\n"
    "\n"
    "Your data as CSV, for a spreadsheet (each mode has its --help):\n"
    "  trimwell export meals -o meals.csv       the meal log, one row a meal line\n"
    "  trimwell export weights -o weights.csv   the weight-loss list with totals\n"
    "  trimwell import foods my-foods.csv       foods added to Calcalc.Dta here\n"
    "\n"
    "Environment:\n"
    "  TRIMWELL_PRINTER  where prints go: unset for LPT1.PRN in the current\n"
    "                    directory, '|lp' (or '|lp -d NAME', '|lpr') for a print\n"
    "                    command, or the path of a file to append to\n"
    "  NO_COLOR          any value: monochrome, focus shown in reverse video\n"
    "  ESCDELAY          milliseconds a lone Esc waits for a letter (default 25)\n"
    "\n"
    "Keys: Alt+letter (or Esc, letter) opens a menu; Tab moves between boxes;\n"
    "Alt+H reaches each window's help where F1 is taken by the terminal.\n"
    "See trimwell(1).\n";

// An argument echoed back with its control bytes made visible.
std::string shown(std::string_view arg) {
  std::string out;
  for (const char c : arg) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

std::filesystem::path programDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

void useDeliveredFileFolders() {
  tw::setDeliveredFileFolders(tw::searchOrder({
      .xdgDataHome = environment("XDG_DATA_HOME"),
      .home = environment("HOME"),
      .programDir = programDir(),
      .buildDir = TRIMWELL_BUILD_DIR,
      .sourceDataDir = TRIMWELL_SOURCE_DATA_DIR,
      .installedDataDir = TRIMWELL_INSTALLED_DATA_DIR,
      .dataDirFromBinDir = TRIMWELL_DATA_DIR_FROM_BIN_DIR,
  }));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "model") return tw::modelMode(argc - 2, argv + 2);
  // The command-line modes, beside the windows.
  if (const std::string_view mode = argc > 1 ? argv[1] : ""; mode == "export" || mode == "import") {
    useDeliveredFileFolders();
    return mode == "export" ? tw::runExport(argc - 2, argv + 2) : tw::runImport(argc - 2, argv + 2);
  }
  if (argc > 1) {
    const std::string_view arg = argv[1];
    if (argc == 2 && arg == "--help") {
      std::fputs(kHelp, stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (argc == 2 && arg == "--version") {
      std::fputs("trimwell " TRIMWELL_VERSION "\n", stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // With a known option first, the refused one is what follows it.
    const bool known = arg == "--help" || arg == "--version";
    std::fprintf(stderr, "trimwell: unknown argument '%s'\nTry 'trimwell --help'.\n",
                 shown(known ? argv[2] : argv[1]).c_str());
    return 2;
  }

  useDeliveredFileFolders();

  std::unique_ptr<tw::TerminalBackend> terminal;
  try {
    terminal = tw::TerminalBackend::open();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "trimwell: %s\n", e.what());
    return 1;
  }
  std::string lostJob;
  {
    tw::App app(*terminal);
    app.setMainWindow<tw::Form1>();
    app.guard([&] { app.showMainWindow(); });
    app.run();
    // The printer stream's held job (a printed screen waits for the next finished job) is
    // released here rather than in the destructor, so that a failure is told, not lost.
    try {
      app.printer().endDoc();
    } catch (const std::exception& e) {
      lostJob = e.what();
    }
  }
  const int endSignal = terminal->endSignal();
  terminal.reset();
  if (!lostJob.empty())
    std::fprintf(stderr, "trimwell: the last print job was lost: %s\n", lostJob.c_str());
  finishPrinting();
  if (endSignal != 0) {
    // Ended by a signal, as the parent should see, now that everything is put away.
    std::signal(endSignal, SIG_DFL);
    std::raise(endSignal);
  }
  return 0;
}
