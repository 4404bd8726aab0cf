// Trimwell: starts the windowing facility on the terminal, loads the main window
// and runs the event loop until the main window's Exit (or SIGTERM or SIGHUP).

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "app/export_mode.h"
#include "app/form1.h"
#include "app/import_mode.h"
#include "app/mode_support.h"
#include "app/model_mode.h"
#include "common/delivered_files.h"
#include "facility/app.h"
#include "facility/print_spooler.h"
#include "facility/terminal/terminal_backend.h"

namespace {

// The shipping build ends without freeing what the kernel frees anyway (about 30 us of an
// exit's 0.5 ms here); the sanitizer build ends the ordinary way, so that its leak check
// sees everything freed.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kQuickExit = false;
#else
constexpr bool kQuickExit = true;
#endif

// Print commands still at work get a few seconds to take their last jobs, with a word on
// standard error when that shows; their failures are told there too, the windows being gone.
void finishPrinting() {
  using std::chrono::milliseconds;
  if (!tw::finishPrintJobs(milliseconds(200))) {
    std::fprintf(stderr, "trimwell: handing the last print job to the print command...\n");
    tw::finishPrintJobs(milliseconds(4800));
  }
  for (const tw::PrintFailure& failure : tw::takePrintFailures()) {
    std::string said = failure.message();
    if (!failure.output.empty()) said += ": " + tw::visible(failure.output);
    std::fprintf(stderr, "trimwell: %s\n", said.c_str());
  }
}

constexpr const char* kHelp =
    "Usage: trimwell [-d DIR]\n"
    "       trimwell [-d DIR] export meals|weights [-o OUT] [FILE]\n"
    "       trimwell [-d DIR] import foods [--dry-run] CSV\n"
    "       trimwell model --help    (the adaptive weight estimate as CSV)\n"
    "       trimwell -h | -V\n"
    "\n"
    "Trimwell is a diet and weight-loss workbench for the terminal: a diet\n"
    "self-evaluation, a meal calorie calculator and log, a shopping list, weight\n"
    "and heart-rate calculators, a weekly weight-loss list and a unit converter.\n"
    "Without arguments it starts on the terminal (80 x 24 or larger).\n"
    "\n"
    "Options:\n"
    "  -d, --dir DIR     work in DIR, exactly as if started there (default: the\n"
    "                    current directory, or TRIMWELL_DIR when set)\n"
    "  -h, --help        show this help and exit\n"
    "  -V, --version     show the version and the licence and exit\n"
    "\n"
    "Files: the meal log CALCALC.LOG, the weight list Loss.Dta and the printer\n"
    "file LPT1.PRN are kept in the directory it works in. A data file or document\n"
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
    "  TRIMWELL_DIR      the directory to work in when -d is not given\n"
    "  TRIMWELL_PRINTER  where prints go: unset for LPT1.PRN in that directory,\n"
    "                    '|lp' (or '|lp -d NAME', '|lpr') for a print command,\n"
    "                    or the path of a file to append to\n"
    "  NO_COLOR          any value: monochrome, focus shown in reverse video\n"
    "  ESCDELAY          milliseconds a lone Esc waits for a letter (default 25)\n"
    "\n"
    "A fixed home for your records, whatever folder you are in:\n"
    "  alias trimwell='trimwell --dir ~/diet'\n"
    "\n"
    "Keys: Alt+letter (or Esc, letter) opens a menu; Tab moves between boxes;\n"
    "Alt+H reaches each window's help where F1 is taken by the terminal;\n"
    "Ctrl+F finds in a list (F3 next, Shift+F3 back); F7 in Goal Projections\n"
    "opens the adaptive estimate, F8 in the weight-loss list its chart.\n"
    "See trimwell(1).\n";

constexpr const char* kVersion =
    "trimwell " TRIMWELL_VERSION
    "\n"
    "Copyright (c) 2026 The Trimwell developers; MIT License, without warranty.\n";

std::filesystem::path programDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

// A program run from its build folder reads the checkout's data folder, named in a file the
// build writes beside it. An installed copy has no such file, so no build path is compiled in.
std::filesystem::path checkoutDataDir(const std::filesystem::path& programDir) {
  // Read with stdio: a C++ file stream would set up every locale facet at start-up, and
  // linking them in was a fifth of the program's code (and of its resident pages).
  std::FILE* in = std::fopen((programDir / "trimwell-checkout-data").c_str(), "r");
  if (in == nullptr) return {};
  char* text = nullptr;
  size_t room = 0;
  const ssize_t length = ::getline(&text, &room, in);
  std::fclose(in);
  std::string line = length > 0 ? std::string(text, static_cast<size_t>(length)) : std::string();
  std::free(text);
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return line;
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Command-line modes, `trimwell [OPTIONS] NAME ARGS...`. Each lives in a file of its own in
// app/, gets the words after its name and returns the exit status; it runs after the options
// have taken effect (in the working directory, with the delivered files found as for the
// windows).
using ModeMain = int (*)(int argc, char** argv);

ModeMain findMode(std::string_view name) {
  struct Mode {
    std::string_view name;
    ModeMain run;
  };
  static constexpr Mode kModes[] = {
      {"export", tw::runExport},
      {"import", tw::runImport},
      {"model", tw::modelMode},
  };
  for (const Mode& mode : kModes)
    if (mode.name == name) return mode.run;
  return nullptr;
}

// What the command line asks for. Options come first; the first other word names a mode,
// and every word after it is the mode's own.
struct CommandLine {
  bool help = false;
  bool version = false;
  std::optional<std::string> dir;  // -d DIR, --dir DIR, --dir=DIR, -dDIR
  ModeMain mode = nullptr;         // with the words after its name
  int modeArgc = 0;
  char** modeArgv = nullptr;
};

// The command line read, or nothing when it is refused (told on standard error).
std::optional<CommandLine> readCommandLine(int argc, char** argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      line.help = true;
    } else if (arg == "-V" || arg == "--version") {
      line.version = true;
    } else if (arg == "-d" || arg == "--dir") {
      if (++i == argc) {
        std::fprintf(stderr, "trimwell: option '%s' needs a directory\n", argv[i - 1]);
        return std::nullopt;
      }
      line.dir = argv[i];
    } else if (arg.starts_with("--dir=")) {
      line.dir = arg.substr(6);
    } else if (arg.starts_with("-d")) {
      line.dir = arg.substr(2);
    } else if (arg.starts_with('-') || findMode(arg) == nullptr) {
      std::fprintf(stderr, "trimwell: unknown argument '%s'\n", tw::visible(arg).c_str());
      return std::nullopt;
    } else {
      line.mode = findMode(arg);
      line.modeArgc = argc - i - 1;
      line.modeArgv = argv + i + 1;
      break;
    }
  }
  return line;
}

// Makes DIR the current directory, so that every file the program reads from or writes to
// the current directory is DIR's. False, with the reason on standard error, when it cannot.
bool enterDirectory(const std::string& dir, const char* from) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string problem;
  const fs::file_status status = fs::status(dir, ec);
  if (status.type() == fs::file_type::not_found)
    problem = "no such directory";
  else if (ec)
    problem = ec.message();
  else if (!fs::is_directory(status))
    problem = "not a directory";
  else if (fs::current_path(dir, ec); ec)
    problem = ec.message();
  if (!problem.empty()) {
    std::fprintf(stderr, "trimwell: %s: '%s'%s\n", problem.c_str(), tw::visible(dir).c_str(), from);
    return false;
  }
  // What a shell started there would say, for the print commands started from here.
  setenv("PWD", fs::current_path(ec).c_str(), 1);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<CommandLine> line = readCommandLine(argc, argv);
  if (!line) {
    std::fputs("Try 'trimwell --help'.\n", stderr);
    return 2;
  }
  if (line->help || line->version) {
    std::fputs(line->help ? kHelp : kVersion, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (line->dir) {
    if (!enterDirectory(*line->dir, "")) return 1;
  } else if (const std::string dir = environment("TRIMWELL_DIR"); !dir.empty()) {
    if (!enterDirectory(dir, " (TRIMWELL_DIR)")) return 1;
  }

  // Found when a file is first looked for (the working directory and the environment stay
  // as they are now): the first frame needs none.
  tw::setDeliveredFileSearch([] {
    const std::filesystem::path here = programDir();
    const std::filesystem::path checkoutData = checkoutDataDir(here);
    return tw::searchOrder({
        .xdgDataHome = environment("XDG_DATA_HOME"),
        .home = environment("HOME"),
        .programDir = here,
        .buildDir = checkoutData.empty() ? std::filesystem::path() : here,
        .sourceDataDir = checkoutData,
        .installedDataDir = TRIMWELL_INSTALLED_DATA_DIR,
        .dataDirFromBinDir = TRIMWELL_DATA_DIR_FROM_BIN_DIR,
    });
  });
  if (line->mode != nullptr) return line->mode(line->modeArgc, line->modeArgv);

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
  if (kQuickExit)
    terminal->restore();
  else
    terminal.reset();
  if (!lostJob.empty())
    std::fprintf(stderr, "trimwell: the last print job was lost: %s\n", lostJob.c_str());
  finishPrinting();
  if (endSignal != 0) {
    // Ended by a signal, as the parent should see, now that everything is put away.
    std::signal(endSignal, SIG_DFL);
    std::raise(endSignal);
  }
  if (kQuickExit) {
    // Everything is put away and told: what is left is memory, the terminal's description
    // and signal handlers, which the kernel takes back at once.
    std::fflush(nullptr);
    std::_Exit(0);
  }
  return 0;
}
