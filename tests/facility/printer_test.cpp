#include "facility/printer.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "facility/app.h"
#include "facility/print_spooler.h"
#include "support/headless_backend.h"
#include "support/printer_capture.h"
#include "support/scripted_messages.h"

namespace tw {
namespace {

using testing::PrinterCapture;

namespace fs = std::filesystem;

// ---- The printer stream and channels, through the capturing device ----

TEST(PrinterStream, WritesExactlyTheBytesAskedForAndReleasesOneJob) {
  PrinterCapture cap;
  Printer printer(cap.factory());
  printer.endDoc();  // nothing open: nothing happens
  EXPECT_EQ(cap.opened, 0);
  EXPECT_FALSE(printer.isOpen());

  printer.printLine("Total:  12");
  printer.print("no end;");
  printer.print("");
  printer.newPage();
  printer.printLine("");
  EXPECT_TRUE(printer.isOpen());
  EXPECT_TRUE(cap.jobs.empty());  // held until end of document

  printer.endDoc();
  EXPECT_FALSE(printer.isOpen());
  EXPECT_EQ(cap.jobs, std::vector<std::string>{"Total:  12\r\nno end;\f\r\n"});
  printer.endDoc();
  EXPECT_EQ(cap.jobs.size(), 1u);
  EXPECT_EQ(cap.opened, 1);

  printer.newPage();  // a fresh job
  printer.endDoc();
  EXPECT_EQ(cap.jobs.back(), "\f");
}

TEST(PrinterStream, OpenStreamIsReleasedWhenThePrinterEnds) {
  PrinterCapture cap;
  {
    Printer printer(cap.factory());
    printer.printLine("left open");
  }
  EXPECT_EQ(cap.jobs, std::vector<std::string>{"left open\r\n"});

  cap.failRelease = true;
  Printer failing(cap.factory());
  failing.printLine("lost");
  // Its destructor must swallow the release failure (the test would abort otherwise).
}

TEST(PrinterImage, FramesBecomePlusMinusBarAndRowsKeepTheirWidth) {
  ScreenBuffer image(9, 4);
  const std::string rows[] = {
      {'\xC9', '\xCD', '\xCD', '\xBB', '\xDA', '\xC4', '\xBF', ' ', ' '},
      {'\xBA', 'A', ' ', '\xBA', '\xB3', 'b', '\xB3', ' ', ' '},
      {'\xC8', '\xCD', '\xCD', '\xBC', '\xC0', '\xC4', '\xD9', ' ', ' '},
      {'\x18', '\x19', '\x07', '\xB0', '\xDB', '\n', '\r', '\x0C', '\xE1'},
  };
  for (int y = 0; y < 4; ++y) image.text(0, y, rows[y], {});

  PrinterCapture cap;
  Printer printer(cap.factory());
  printer.printImage(image);
  EXPECT_TRUE(printer.isOpen());  // no form feed, stream stays open
  printer.endDoc();
  EXPECT_EQ(cap.all(),
            "+--++-+  \r\n"
            "|A ||b|  \r\n"
            "+--++-+  \r\n"
            "^v*#=   \xE1\r\n");
}

TEST(PrinterImage, PrintTable) {
  const struct {
    std::vector<int> codes;
    char printed;
  } table[] = {
      {{24, 30}, '^'},
      {{25, 31}, 'v'},
      {{26}, '>'},
      {{27}, '<'},
      {{176}, '#'},
      {{179, 180, 185, 186, 195, 204}, '|'},
      {{18, 187, 188, 191, 192, 200, 201, 217, 218}, '+'},
      {{193, 196, 202, 205, 254}, '-'},
      {{219}, '='},
      {{7}, '*'},
      {{0, 9, 10, 12, 13, 16, 17, 28, 29}, ' '},  // other control codes would break the layout
  };
  for (const auto& row : table)
    for (int code : row.codes)
      EXPECT_EQ(printedCode(static_cast<uint8_t>(code)), static_cast<uint8_t>(row.printed))
          << "code " << code;
  for (int code : {32, 65, 124, 126, 127, 128, 177, 178, 197, 206, 255})
    EXPECT_EQ(printedCode(static_cast<uint8_t>(code)), code) << "code " << code;
}

TEST(PrinterChannel, IsIndependentOfTheStream) {
  PrinterCapture cap;
  Printer printer(cap.factory());
  printer.printLine("stream");
  {
    auto channel = printer.openChannel();
    channel->writeLine("one");
    printer.endDoc();  // does not close the channel
    EXPECT_EQ(cap.jobs, std::vector<std::string>{"stream\r\n"});
    channel->writeLine("two");
    printer.printLine("next stream job");
    channel->close();  // does not touch the stream
    EXPECT_TRUE(printer.isOpen());
    channel->close();
    EXPECT_THROW(channel->writeLine("after close"), PrinterError);
  }
  EXPECT_EQ(cap.jobs.back(), "one\r\ntwo\r\n");
  printer.endDoc();
  EXPECT_EQ(cap.jobs.back(), "next stream job\r\n");

  { printer.openChannel()->writeLine("closed by its destructor"); }
  EXPECT_EQ(cap.jobs.back(), "closed by its destructor\r\n");
}

TEST(PrinterFailure, DiscardsTheJobAndLeavesThePrinterUsable) {
  PrinterCapture cap;
  Printer printer(cap.factory());

  cap.failOpen = true;
  EXPECT_THROW(printer.printLine("a"), PrinterError);
  EXPECT_THROW(printer.printImage(ScreenBuffer(2, 1)), Failure);
  EXPECT_THROW(printer.openChannel(), PrinterError);
  EXPECT_FALSE(printer.isOpen());
  cap.failOpen = false;

  printer.printLine("half a job");
  cap.failWrite = true;
  EXPECT_THROW(printer.newPage(), PrinterError);
  EXPECT_FALSE(printer.isOpen());
  cap.failWrite = false;

  printer.printLine("x");
  cap.failRelease = true;
  EXPECT_THROW(printer.endDoc(), PrinterError);
  EXPECT_FALSE(printer.isOpen());
  cap.failRelease = false;

  auto channel = printer.openChannel();
  cap.failWrite = true;
  EXPECT_THROW(channel->writeLine("c"), PrinterError);
  EXPECT_FALSE(channel->isOpen());
  cap.failWrite = false;

  EXPECT_TRUE(cap.jobs.empty());
  printer.printLine("fresh");
  printer.endDoc();
  EXPECT_EQ(cap.jobs, std::vector<std::string>{"fresh\r\n"});
}

TEST(PrinterCommandWords, SplitOnBlanksWithQuotesOnly) {
  using Words = std::vector<std::string>;
  const struct {
    std::string command;
    Words words;
  } table[] = {
      {"lp -d office", {"lp", "-d", "office"}},
      {" \t a\t\tb  ", {"a", "b"}},
      {"", {}},
      {"   ", {}},
      {"dd 'of=my copy.prn'", {"dd", "of=my copy.prn"}},
      {"a\"b 'c\"d", {"ab 'cd"}},
      {"x '' y", {"x", "", "y"}},
      {"a\\ b $HOME *;|", {"a\\", "b", "$HOME", "*;|"}},
  };
  for (const auto& row : table)
    EXPECT_EQ(splitPrinterCommand(row.command), row.words) << row.command;
  EXPECT_THROW(splitPrinterCommand("lp 'office"), PrinterError);
}

// ---- The real devices chosen by TRIMWELL_PRINTER ----

int openFdCount() {
  int n = 0;
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr) return -1;
  while (readdir(dir) != nullptr) ++n;
  closedir(dir);
  return n;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs in a fresh temporary directory with TRIMWELL_PRINTER under the test's control; checks
// afterwards that no descriptor and no child process was left behind.
class PrinterDevices : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* v = std::getenv("TRIMWELL_PRINTER")) savedEnv_ = v;
    oldCwd_ = fs::current_path();
    std::string tmpl = (fs::temp_directory_path() / "printer_test.XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    fs::current_path(dir_);
    fds_ = openFdCount();
  }
  void TearDown() override {
    EXPECT_TRUE(finishPrintJobs(std::chrono::seconds(10))) << "a print command was still at work";
    EXPECT_TRUE(takePrintFailures().empty()) << "failures nobody looked at";
    EXPECT_EQ(openFdCount(), fds_) << "file descriptors leaked";
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child process was left behind";
    EXPECT_EQ(errno, ECHILD);
    if (savedEnv_)
      setenv("TRIMWELL_PRINTER", savedEnv_->c_str(), 1);
    else
      unsetenv("TRIMWELL_PRINTER");
    fs::current_path(oldCwd_);
    fs::remove_all(dir_);
  }
  static void usePrinter(const std::string& value) { setenv("TRIMWELL_PRINTER", value.c_str(), 1); }
  // The failures of the print commands started so far, once all have ended.
  static std::vector<std::string> failuresOnceDone() {
    EXPECT_TRUE(finishPrintJobs(std::chrono::seconds(10)));
    std::vector<std::string> messages;
    for (const PrintFailure& f : takePrintFailures()) messages.push_back(f.message());
    return messages;
  }

  fs::path dir_, oldCwd_;
  std::optional<std::string> savedEnv_;
  int fds_ = 0;
};

TEST_F(PrinterDevices, UnsetOrEmptyAppendsJobsToLpt1PrnInTheCurrentDirectory) {
  writeFile("LPT1.PRN", "earlier\r\n");
  Printer printer;
  unsetenv("TRIMWELL_PRINTER");
  printer.printLine("one");
  printer.newPage();
  EXPECT_EQ(readFile("LPT1.PRN"), "earlier\r\n");  // nothing before release
  printer.endDoc();
  usePrinter("");
  printer.printLine("two");
  printer.endDoc();
  EXPECT_EQ(readFile("LPT1.PRN"), "earlier\r\none\r\n\ftwo\r\n");
}

TEST_F(PrinterDevices, PathAppendsToThatFileAndChannelsShareIt) {
  const fs::path out = dir_ / "office.prn";
  usePrinter(out.string());
  Printer printer;
  printer.printLine("stream");
  auto channel = printer.openChannel();
  channel->writeLine("channel");
  channel->close();
  printer.endDoc();
  EXPECT_EQ(readFile(out), "channel\r\nstream\r\n");
  EXPECT_FALSE(fs::exists("LPT1.PRN"));
}

TEST_F(PrinterDevices, UnopenablePathFailsAtFirstOutputAndTheNextJobWorks) {
  const std::string bad = (dir_ / "missing" / "x.prn").string();
  usePrinter(bad);
  Printer printer;
  try {
    printer.printLine("lost");
    FAIL() << "no failure";
  } catch (const PrinterError& e) {
    EXPECT_STREQ(e.what(),
                 ("Printer error: cannot open " + bad + ": No such file or directory").c_str());
  }
  EXPECT_FALSE(printer.isOpen());
  EXPECT_THROW(printer.openChannel(), PrinterError);

  usePrinter((dir_ / "ok.prn").string());
  printer.printLine("works");
  printer.endDoc();
  EXPECT_EQ(readFile(dir_ / "ok.prn"), "works\r\n");
}

TEST_F(PrinterDevices, FailedAppendLeavesNoHalfJob) {
  writeFile("LPT1.PRN", "old job\r\n");
  unsetenv("TRIMWELL_PRINTER");
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

  Printer printer;
  printer.print(std::string(10000, 'x'));
  // The file-size signal must not kill the program; the job fails instead.
  EXPECT_THROW(printer.endDoc(), PrinterError);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
  EXPECT_EQ(readFile("LPT1.PRN"), "old job\r\n");
}

TEST_F(PrinterDevices, CommandReceivesTheJobWithoutAShell) {
  // A shell would end the dd command at ";" and write to "copy" instead.
  usePrinter("|dd of=copy;x.prn status=none");
  Printer printer;
  printer.printLine("line");
  printer.newPage();
  printer.endDoc();
  EXPECT_EQ(failuresOnceDone(), std::vector<std::string>{});
  EXPECT_EQ(readFile("copy;x.prn"), "line\r\n\f");
  EXPECT_FALSE(fs::exists("copy"));
}

// A command's failure that is only known when it has ended is kept for the program to tell.
TEST_F(PrinterDevices, CommandFailuresAreKeptUntilAsked) {
  Printer printer;

  usePrinter("|trimwell-no-such-print-command --now");
  EXPECT_THROW(printer.printLine("a"), PrinterError);  // at open, not at release
  EXPECT_FALSE(printer.isOpen());
  usePrinter("|");
  EXPECT_THROW(printer.newPage(), PrinterError);

  usePrinter("|false");
  printer.printLine("b");
  printer.endDoc();
  EXPECT_EQ(failuresOnceDone(),
            std::vector<std::string>{"Printer error: false exited with status 1"});

  // A command that reads nothing: the job meets a closed pipe, which must not kill us.
  usePrinter("|true");
  printer.print(std::string(1 << 20, 'x'));
  printer.endDoc();
  EXPECT_EQ(failuresOnceDone(),
            std::vector<std::string>{"Printer error: cannot write to true: Broken pipe"});
  sigset_t pending, mask;
  sigpending(&pending);
  EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
  pthread_sigmask(SIG_SETMASK, nullptr, &mask);
  EXPECT_EQ(sigismember(&mask, SIGPIPE), 0);

  // A job dropped without release stops its command (the fixture checks it was reaped), and
  // that is no failure to tell.
  usePrinter("|cat");
  auto device = openPrintDevice();
  device->write("never released");
  device.reset();
  EXPECT_EQ(failuresOnceDone(), std::vector<std::string>{});

  usePrinter("|dd of=after.prn status=none");
  printer.printLine("usable");
  printer.endDoc();
  EXPECT_EQ(failuresOnceDone(), std::vector<std::string>{});
  EXPECT_EQ(readFile("after.prn"), "usable\r\n");
}

// The first line of a failing command's error output is kept with its failure, however much
// it writes (a full pipe must not stop it), and a program it leaves behind holding that output
// open does not keep the job at work.
TEST_F(PrinterDevices, AFailingCommandsFirstErrorLineIsKept) {
  struct Case {
    const char* setting;
    std::string reason, output;
  };
  const Case cases[] = {
      {"|sh -c 'cat >/dev/null; echo first >&2; echo second >&2; exit 1'",
       "sh exited with status 1", "first"},
      {"|sh -c 'cat >/dev/null; head -c 300000 /dev/zero | tr \\\\0 x >&2; exit 4'",
       "sh exited with status 4", std::string(512, 'x')},
      {"|sh -c 'cat >/dev/null; (sleep 3 &); printf \"left\\r\\n\" >&2; exit 5'",
       "sh exited with status 5", "left"},
      {"|sh -c 'cat >/dev/null; exit 6'", "sh exited with status 6", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    usePrinter(c.setting);
    Printer printer;
    printer.printLine("job");
    printer.endDoc();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(finishPrintJobs(std::chrono::seconds(10)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    const std::vector<PrintFailure> failures = takePrintFailures();
    ASSERT_EQ(failures.size(), 1U);
    EXPECT_EQ(failures[0].reason, c.reason);
    EXPECT_EQ(failures[0].output, c.output);
    EXPECT_FALSE(failures[0].trap.has_value());
  }
}

// The program never waits on a print command: the release hands the job over and returns.
TEST_F(PrinterDevices, ReleaseDoesNotWaitForTheCommand) {
  usePrinter("|sh -c 'cat >job.prn; sleep 2'");
  Printer printer;
  printer.printLine("slow");
  const auto start = std::chrono::steady_clock::now();
  printer.endDoc();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_TRUE(printJobsRunning());
  EXPECT_EQ(failuresOnceDone(), std::vector<std::string>{});
  EXPECT_FALSE(printJobsRunning());
  EXPECT_EQ(readFile("job.prn"), "slow\r\n");
}

// At program end the wait is bounded: a command that will not take its job is stopped, and a
// command that has taken it is left to finish.
TEST_F(PrinterDevices, FinishingWaitsBoundedAndStopsACommandNotTakingItsJob) {
  usePrinter("|sleep 30");
  Printer printer;
  printer.print(std::string(1 << 20, 'x'));  // more than a pipe holds
  printer.endDoc();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(finishPrintJobs(std::chrono::milliseconds(300)));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_EQ(failuresOnceDone(),
            std::vector<std::string>{"Printer error: sleep was ended by signal 15"});

  usePrinter("|sh -c 'cat >taken.prn; sleep 1'");
  printer.printLine("taken");
  printer.endDoc();
  EXPECT_FALSE(finishPrintJobs(std::chrono::milliseconds(100)));
  EXPECT_TRUE(printJobsRunning());  // left to finish: the fixture waits for it
  EXPECT_EQ(failuresOnceDone(), std::vector<std::string>{});
  EXPECT_EQ(readFile("taken.prn"), "taken\r\n");
}

// A failure is told in a message box at the loop's next idle moment, not in a handler.
TEST_F(PrinterDevices, LoopTellsACommandFailureWhenIdle) {
  testing::HeadlessBackend backend;
  testing::ScriptedMessages boxes;
  App app(backend);
  boxes.attach(app);
  usePrinter("|false");
  app.printer().printLine("x");
  app.printer().endDoc();
  EXPECT_TRUE(finishPrintJobs(std::chrono::seconds(10)));
  EXPECT_TRUE(boxes.shown().empty());
  boxes.script({kOK});
  backend.push(Event::wake());
  app.run();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "Printer error: false exited with status 1");
  EXPECT_EQ(boxes.shown()[0].type, 16);
  EXPECT_EQ(boxes.shown()[0].title, "Trimwell");
}

}  // namespace
}  // namespace tw
