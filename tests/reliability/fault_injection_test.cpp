// Faults injected under the windows: a disk that fills or fails while a file is written, a
// working folder that refuses files or vanishes, data files that are folders or cannot be
// read, printers that cannot be opened or started, that fail or stop half-way. Each must give
// the window's own message where it has one and a message naming the failure otherwise, keep
// the files as they were, and leave the window working.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/form1.h"
#include "calculators/goalwt.h"
#include "calculators/heart2.h"
#include "calculators/loss_file.h"
#include "calculators/lossavg.h"
#include "calculators/wtloss.h"
#include "converter/convert1.h"
#include "evaluation/time1form.h"
#include "evaluation/time2form.h"
#include "facility/message_box.h"
#include "facility/print_spooler.h"
#include "food/calcalc.h"
#include "food/dietshop.h"
#include "reliability_fixture.h"
#include "shell/doc1form.h"
#include "shell/program_state.h"
#include "support/io_faults.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFormNotPrinted = "The Form could not be printed.";
constexpr const char* kViewerPrintError =
    "An error has occured trying to Print:  please correct problem and try again.";
constexpr const char* kLossFileError =
    "An error has occured finding or loading the file (Loss.Dta), please try again.";

// The lines of a box's text, as it separates them by CR LF.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

// The faults made, told at the end of the run for the record.
int faultCases = 0;

class FaultTally : public ::testing::Environment {
 public:
  void TearDown() override {
    if (faultCases > 0)
      std::printf("fault injection: %d faults made, %d failing calls through the seam\n",
                  faultCases, testing::IoFaults::injectedInAll());
  }
};
::testing::Environment* const tally = ::testing::AddGlobalTestEnvironment(new FaultTally);

class Faults : public testing::ReliabilityTest {
 protected:
  Faults() {
    if (const char* v = std::getenv("TRIMWELL_PRINTER")) savedPrinter_ = v;
  }
  ~Faults() override {
    finishPrintJobs(std::chrono::seconds(5));
    app.reset();
    takePrintFailures();
    if (savedPrinter_)
      setenv("TRIMWELL_PRINTER", savedPrinter_->c_str(), 1);
    else
      unsetenv("TRIMWELL_PRINTER");
  }

  // A fresh program whose printer is the device TRIMWELL_PRINTER names.
  void realPrinter(const std::string& setting) {
    setenv("TRIMWELL_PRINTER", setting.c_str(), 1);
    useRealPrinter();
    answerWithEnter();
    resetProgramState();
    app->setMainWindow<Form1>();
    app->showMainWindow();
  }

  // The boxes a print command's end is told in: they come when the loop is idle.
  std::vector<std::string> printFailuresTold() {
    EXPECT_TRUE(finishPrintJobs(std::chrono::seconds(10)));
    forgetShown();
    backend.push(Event::resize());
    app->run();
    return shown();
  }

  testing::IoFaults faults;

 private:
  std::optional<std::string> savedPrinter_;
};

// Save List while the disk fails: the old list stays whole, no temporary file is left, the
// box names the file and the failure, and the next save goes through.
TEST_F(Faults, SaveListOnAFailingDiskKeepsTheOldListWhole) {
  struct Case {
    const char* what;
    std::function<void(testing::IoFaults&)> inject;
    const char* message;
  };
  const Case cases[] = {
      {"disk full at the first byte", [](auto& f) { f.fillDiskAfter("Loss.Dta", 0); },
       "Disk full writing Loss.Dta"},
      {"disk full part-way", [](auto& f) { f.fillDiskAfter("Loss.Dta", 1000); },
       "Disk full writing Loss.Dta"},
      {"over quota", [](auto& f) { f.fillDiskAfter("Loss.Dta", 10, EDQUOT); },
       "Disk full writing Loss.Dta"},
      {"disk full found at the flush", [](auto& f) { f.failFlush("Loss.Dta", ENOSPC); },
       "Disk full writing Loss.Dta"},
      {"an I/O error", [](auto& f) { f.fillDiskAfter("Loss.Dta", 100, EIO); },
       "Cannot write Loss.Dta: Input/output error"},
      {"a disk that takes nothing", [](auto& f) { f.acceptNothing("Loss.Dta"); },
       "Cannot write Loss.Dta: Input/output error"},
      {"a folder that refuses new files", [](auto& f) { f.refuseOpen("Loss.Dta", EACCES); },
       "Cannot write Loss.Dta: Permission denied"},
      {"a read-only disk", [](auto& f) { f.refuseOpen("Loss.Dta", EROFS); },
       "Cannot write Loss.Dta: Read-only file system"},
  };
  const std::string old = " 2 \r\n\"Dec 21, 2026\"\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++faultCases;
    writeFile("Loss.Dta", old);
    LossAvg& f = *open<LossAvg>(&Form1::Mwtloss);
    f.Text1.setText("Dec 21, 2026");
    for (int i = 0; i < 200; ++i) f.Command1.click();
    forgetShown();
    const int injected = faults.injected();
    c.inject(faults);
    choose(f.Msave);
    EXPECT_GT(faults.injected(), injected);
    EXPECT_EQ(shown(), (std::vector<std::string>{
                           "You are about to write the Weight Loss List (LOSS.DTA) to disk, "
                           "over-writing the old file.\r\n\r\nDO YOU WANT TO CONTINUE?\r\n",
                           c.message}));
    EXPECT_EQ(readFile("Loss.Dta"), old);
    for (const std::string& name : folder()) EXPECT_EQ(name.find(".Loss.Dta"), std::string::npos);
    // The window goes on: the list is still there and saves once the disk has room.
    faults.clear();
    EXPECT_EQ(app->activeForm(), &f);
    EXPECT_EQ(f.List1.listCount(), 200);
    choose(f.Msave);
    EXPECT_EQ(readFile("Loss.Dta").size(),
              200 * std::string("-.75 \r\n\"Dec 21, 2026\"\r\n").size());
    choose(f.Mexit);
  }
}

// One way of printing in each window: how to reach it, and the box its own trap shows
// (nullptr where it sets none, and the facility names the failure).
struct PrintEntry {
  const char* what;
  std::function<Form*(Faults&)> open;
  std::function<const MenuItem&(Form&)> item;
  const char* trapped;
  bool endsDocument;  // releases the job, so a failure in writing it shows at once
};

template <class T>
std::function<const MenuItem&(Form&)> itemOf(MenuItem T::*item) {
  return [item](Form& f) -> const MenuItem& { return static_cast<T&>(f).*item; };
}

class PrintFaults : public Faults {
 protected:
  // A meal log, for its print to have something to print.
  PrintFaults() { writeFile("CALCALC.LOG", "List of Foods/Calories/Fats for Lunch\r\n\r\n"); }
  Form* viewer() {
    app->guard([&] { showDocument(*app, "Dietall.Doc"); });
    return app->find<Doc1form>();
  }
  template <class T>
  static std::function<Form*(Faults&)> from(MenuItem Form1::*item) {
    return [item](Faults& t) -> Form* { return static_cast<PrintFaults&>(t).open<T>(item); };
  }
  static const std::vector<PrintEntry>& entries() {
    static const std::vector<PrintEntry> all{
        {"viewer: Printer", [](Faults& t) { return static_cast<PrintFaults&>(t).viewer(); },
         itemOf(&Doc1form::Mprintprinter), kViewerPrintError, true},
        {"questionnaire: Print Screen", from<time1form>(&Form1::Mdieteval),
         itemOf(&time1form::MprintScreen), kFormNotPrinted, false},
        {"questionnaire: Print Questions Only", from<time1form>(&Form1::Mdieteval),
         itemOf(&time1form::MPrQuesOnly), nullptr, true},
        {"meal calculator: Print Meal", from<Calcalc>(&Form1::Mcalcalc), itemOf(&Calcalc::Mmeal),
         nullptr, true},
        {"meal calculator: Print All foods list", from<Calcalc>(&Form1::Mcalcalc),
         itemOf(&Calcalc::Mallfoods), nullptr, true},
        {"meal calculator: Print this screen", from<Calcalc>(&Form1::Mcalcalc),
         itemOf(&Calcalc::Mprnscreen), kFormNotPrinted, false},
        {"meal calculator: Print Disk File", from<Calcalc>(&Form1::Mcalcalc),
         itemOf(&Calcalc::Mprindiskfile), nullptr, true},
        {"shopper: Print Shopping List", from<dietshop>(&Form1::Mfoodshop),
         itemOf(&dietshop::Mprinlist), nullptr, true},
        {"weight list: Print List", from<LossAvg>(&Form1::Mwtloss), itemOf(&LossAvg::MprintList),
         nullptr, true},
        {"goal: Print this Screen", from<GoalWt>(&Form1::Mgoal), itemOf(&GoalWt::Mprinscreen),
         kFormNotPrinted, false},
        {"goal: Print Window Data", from<GoalWt>(&Form1::Mgoal), itemOf(&GoalWt::Mprinwindow),
         kFormNotPrinted, true},
        {"loss vs. calories: This Screen", from<WtLoss>(&Form1::Mcaloss),
         itemOf(&WtLoss::MprintScreen), kFormNotPrinted, false},
        {"heart rate: Print Screen", from<Heart2>(&Form1::Mheart), itemOf(&Heart2::Mpscreen),
         kFormNotPrinted, false},
        {"converter: Item in Box", from<Convert1>(&Form1::Mconvert), itemOf(&Convert1::Mprintitem),
         nullptr, true},
        {"converter: Whole List", from<Convert1>(&Form1::Mconvert), itemOf(&Convert1::Mprintlist),
         nullptr, true},
        {"converter: Print Form", from<Convert1>(&Form1::Mconvert), itemOf(&Convert1::Mprintform),
         nullptr, true},
    };
    return all;
  }
  // The boxes after the confirmation: the window's own, or the facility's naming `failure`.
  static void expectTold(const std::vector<std::string>& boxes, const PrintEntry& e,
                         const std::string& failure) {
    // One failed print, one box.
    ASSERT_EQ(boxes.size(), 1U);
    for (const std::string& box : boxes) {
      if (e.trapped != nullptr) {
        EXPECT_EQ(box, e.trapped);
      } else {
        EXPECT_EQ(box.rfind("Printer error: ", 0), 0U) << box;
        EXPECT_NE(box.find(failure), std::string::npos) << box;
      }
    }
  }
  // The boxes told at the next idle moment, once a print command's failure has come (10 s at
  // most) and every command has ended.
  std::vector<std::string> toldWhenIdle() {
    for (int i = 0; i < 1000 && !printFailuresWaiting(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(finishPrintJobs(std::chrono::seconds(10)));
    forgetShown();
    backend.push(Event::resize());
    app->run();
    return shown();
  }
  // Prints again on a working printer file: the window is still in working order.
  void expectPrintsAgain(Form& f, const PrintEntry& e) {
    setenv("TRIMWELL_PRINTER", (dir / "good.prn").c_str(), 1);
    fs::remove(dir / "good.prn");
    forgetShown();
    choose(e.item(f));
    app->printer().endDoc();
    EXPECT_TRUE(app->isLoaded(f));
    EXPECT_TRUE(f.visible());
    EXPECT_GT(fs::file_size(dir / "good.prn"), 0U);
    for (const std::string& box : shown()) EXPECT_EQ(box.find("rror"), std::string::npos) << box;
  }
};

TEST_F(PrintFaults, APrinterThatCannotBeOpenedOrStartedIsToldAndTheWindowGoesOn) {
  fs::create_directory(dir / "printer-folder");
  struct Device {
    std::string setting;
    std::string failure;  // what the message names
  };
  const Device devices[] = {
      {(dir / "no-such-folder" / "out.prn").string(), "No such file or directory"},
      {(dir / "printer-folder").string(), "Is a directory"},
      {"|/no/such/print-command -d office", "cannot start /no/such/print-command"},
      {"|'unbalanced", "unbalanced quote"},
  };
  for (const Device& d : devices) {
    for (const PrintEntry& e : entries()) {
      SCOPED_TRACE(d.setting + " / " + e.what);
      ++faultCases;
      realPrinter(d.setting);
      Form* f = e.open(*this);
      ASSERT_NE(f, nullptr);
      forgetShown();
      choose(e.item(*f));
      app->guard([&] { app->printer().endDoc(); });
      expectTold(shown(false), e, d.failure);
      expectPrintsAgain(*f, e);
    }
  }
}

// A printer file that fails while the job is written: the job goes in whole or not at all.
TEST_F(PrintFaults, APrinterFileFailingHalfWayKeepsNoHalfJob) {
  const std::string before = "an earlier job\r\n\f";
  struct Fault {
    const char* what;
    std::function<void(testing::IoFaults&)> inject;
    std::string failure;
  };
  const Fault cases[] = {
      {"an I/O error after 5 bytes", [](auto& f) { f.fillDiskAfter("out.prn", 5, EIO); },
       "Input/output error"},
      {"the disk full after 10 bytes", [](auto& f) { f.fillDiskAfter("out.prn", 10); },
       "No space left on device"},
      {"a device that takes nothing", [](auto& f) { f.acceptNothing("out.prn"); },
       "Input/output error"},
  };
  for (const Fault& c : cases) {
    for (const PrintEntry& e : entries()) {
      if (!e.endsDocument) continue;
      SCOPED_TRACE(std::string(c.what) + " / " + e.what);
      ++faultCases;
      writeFile("out.prn", before);
      realPrinter((dir / "out.prn").string());
      Form* f = e.open(*this);
      ASSERT_NE(f, nullptr);
      forgetShown();
      const int injected = faults.injected();
      c.inject(faults);
      choose(e.item(*f));
      faults.clear();
      EXPECT_GT(faults.injected(), injected);
      expectTold(shown(false), e, c.failure);
      EXPECT_EQ(readFile("out.prn"), before);
      expectPrintsAgain(*f, e);
    }
  }
}

// A print command works beside the program; how it ended is told once the window is idle, in
// the viewer's own box.
TEST_F(PrintFaults, APrintCommandThatFailsIsToldWhenTheWindowIsIdle) {
  // More than a pipe holds, so that a command leaving early breaks the pipe.
  std::string big;
  for (int i = 0; i < 4000; ++i)
    big += "A line of the long document, number " + std::to_string(i) + "\r\n";
  writeFile("Big.Doc", big);
  struct Command {
    const char* setting;
    const char* told;
  };
  // The viewer's own box, then why: how the command ended, or its first line of error output.
  const Command commands[] = {
      {"|false", "false exited with status 1"},
      {"|sh -c 'exit 3'", "sh exited with status 3"},
      {"|head -c 10", "cannot write to head: Broken pipe"},
      {"|sh -c 'kill -9 $$'", "sh was ended by signal 9"},
      {"|sh -c 'cat >/dev/null; echo \"lp: The printer or class does not exist.\" >&2; exit 1'",
       "lp: The printer or class does not exist."},
  };
  for (const Command& c : commands) {
    SCOPED_TRACE(c.setting);
    ++faultCases;
    realPrinter(c.setting);
    Doc1form& viewer = showDocument(*app, "Big.Doc");
    forgetShown();
    choose(viewer.Mprintprinter);
    // Handed over: the viewer says so, and learns of the failure later.
    EXPECT_EQ(shown(), std::vector<std::string>{"Sent to Spooler\r\nWill print in a moment."});
    EXPECT_EQ(printFailuresTold(),
              std::vector<std::string>{std::string(kViewerPrintError) + "\r\n" + c.told});
    EXPECT_EQ(app->activeForm(), &viewer);
    EXPECT_EQ(viewer.List1.listCount(), 4000);
    // And prints once the printer works.
    setenv("TRIMWELL_PRINTER", "|cat", 1);
    choose(viewer.Mprintprinter);
    EXPECT_TRUE(printFailuresTold().empty());
  }
}

// A print command that fails, for every way of printing: told at the next idle moment, once,
// in the print's own box with the command's first line of error output (or how it ended) on a
// line of its own; where the print sets no trap, in the facility's box naming the failure. A
// printed screen, whose job waits for a later release, is told as soon as its command fails.
TEST_F(PrintFaults, AFailingPrintCommandIsToldInThePrintsOwnBoxWithItsReason) {
  struct Command {
    const char* setting;
    std::string reason;  // as the command ended
    std::string said;    // its line as the box shows it; empty: it wrote none
  };
  const Command commands[] = {
      {"|sh -c 'echo \"lp: The printer or class does not exist.\" >&2; exit 1'",
       "sh exited with status 1", "lp: The printer or class does not exist."},
      {"|false", "false exited with status 1", ""},
      // Control bytes come as their glyphs; the second line and what is past the box's width
      // are not shown; UTF-8 as the code page's characters.
      {"|sh -c 'printf \"\\033[31mred\\talert \\303\\251t\\303\\251\\r\\nsecond line\" >&2; exit "
       "2'",
       "sh exited with status 2", "\x1b[31mred\talert \x82t\x82"},
      {"|sh -c 'printf %070d 7 >&2; kill -9 $$'", "sh was ended by signal 9", std::string(60, '0')},
  };
  for (const Command& c : commands) {
    for (const PrintEntry& e : entries()) {
      SCOPED_TRACE(std::string(c.setting) + " / " + e.what);
      ++faultCases;
      realPrinter(c.setting);
      Form* f = e.open(*this);
      ASSERT_NE(f, nullptr);
      forgetShown();
      choose(e.item(*f));
      // Handed over: at most the viewer's word that it was.
      for (const std::string& box : shown(false))
        EXPECT_EQ(box, "Sent to Spooler\r\nWill print in a moment.");
      const std::string why = c.said.empty() ? c.reason : c.said;
      const std::string told = e.trapped != nullptr ? std::string(e.trapped) + "\r\n" + why
                                                    : "Printer error: " + c.reason +
                                                          (c.said.empty() ? "" : "\r\n" + c.said);
      EXPECT_EQ(toldWhenIdle(), std::vector<std::string>{told});
      EXPECT_TRUE(app->isLoaded(*f));
      EXPECT_FALSE(app->printer().isOpen());
    }
  }
}

// A printed screen held in the printer stream, released by the next print of another window:
// its command's failure is told in the box of the print that started the job.
TEST_F(PrintFaults, AHeldScreenWhoseCommandFailsAtReleaseIsToldInItsBox) {
  realPrinter("|sh -c 'cat >/dev/null; echo \"out of paper\" >&2; exit 2'");
  GoalWt& goal = *open<GoalWt>(&Form1::Mgoal);
  choose(goal.Mprinscreen);
  EXPECT_TRUE(app->printer().isOpen());
  EXPECT_FALSE(printFailuresWaiting());
  LossAvg& list = *open<LossAvg>(&Form1::Mwtloss);
  forgetShown();
  choose(list.MprintList);
  shown();
  EXPECT_EQ(toldWhenIdle(),
            std::vector<std::string>{std::string(kFormNotPrinted) + "\r\nout of paper"});
}

// Each data file in turn made a folder, refused (as a file without read permission is, which
// the tests cannot rely on when run by root) or removed: the window that reads it opens empty
// with a box naming the file and why, or stays closed with that box, and the program goes on.
TEST_F(Faults, AnUnreadableDataFileIsNamedAndTheProgramGoesOn) {
  struct Reader {
    const char* file;
    std::function<Form*()> open;
    bool opensEmpty;  // false: the window stays closed
  };
  const Reader readers[] = {
      {"Diet_qes.txt", [this] { return open<time1form>(&Form1::Mdieteval); }, false},
      {"DietMess.txt",
       [this]() -> Form* {
         open<time1form>(&Form1::Mdieteval);
         app->guard([&] { app->show<Time2form>(); });
         return app->find<Time2form>();
       },
       true},
      {"dietshop.Dta", [this] { return open<dietshop>(&Form1::Mfoodshop); }, true},
      {"Calcalc.Dta", [this] { return open<Calcalc>(&Form1::Mcalcalc); }, true},
      {"Convert.dta", [this] { return open<Convert1>(&Form1::Mconvert); }, true},
      {"Dietall.Doc", [this] { return open<Doc1form>(&Form1::Mdocdoc); }, true},
  };
  struct Fault {
    const char* what;
    std::function<void(const std::string&)> inject;
    std::string reason;
  };
  const Fault faultsMade[] = {
      {"a folder",
       [this](const std::string& name) {
         fs::remove(dir / name);
         fs::create_directory(dir / name);
       },
       "it is a folder, not a file"},
      {"refused", [this](const std::string& name) { faults.refuseOpen(name, EACCES); },
       "Permission denied"},
      {"a named pipe",
       [this](const std::string& name) {
         fs::remove(dir / name);
         ASSERT_EQ(mkfifo((dir / name).c_str(), 0600), 0);
       },
       "it is a named pipe, not a file"},
      {"missing", [this](const std::string& name) { fs::remove(dir / name); }, ""},
  };
  for (const Fault& fault : faultsMade) {
    for (const Reader& r : readers) {
      SCOPED_TRACE(std::string(r.file) + " " + fault.what);
      ++faultCases;
      resetProgramState();
      fs::copy_file(fs::path(TRIMWELL_DATA_DIR) / r.file, dir / r.file,
                    fs::copy_options::overwrite_existing);
      fault.inject(r.file);
      forgetShown();
      Form* f = r.open();
      const std::string expected = fault.reason.empty()
                                       ? "File not found: " + std::string(r.file)
                                       : "Cannot read " + std::string(r.file) + ": " + fault.reason;
      const std::vector<std::string> boxes = shown();
      ASSERT_FALSE(boxes.empty());
      EXPECT_EQ(boxes.back().rfind(expected, 0), 0U) << boxes.back();
      // Each line of the box fits it, so none is broken early with a word alone on a row.
      const MessageBox box(boxes.back(), MsgIcon::Exclamation, "");
      EXPECT_EQ(box.lines(), splitLines(boxes.back()));
      if (r.opensEmpty) {
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(app->activeForm(), f);
      } else {
        EXPECT_EQ(f, nullptr);
        EXPECT_EQ(app->activeForm(), app->find<Form1>());
      }
      // The program goes on: the main window still opens the other windows.
      faults.clear();
      fs::remove_all(dir / r.file);
      fs::copy_file(fs::path(TRIMWELL_DATA_DIR) / r.file, dir / r.file);
      app->unload<Doc1form>();
      EXPECT_NE(open<Doc1form>(&Form1::Mdocdoc), nullptr);
      EXPECT_GT(app->find<Doc1form>()->List1.listCount(), 10);
      app->unload<Doc1form>();
      app->unload<Time2form>();
      app->unload<time1form>();
      app->unload<dietshop>();
      app->unload<Calcalc>();
      app->unload<Convert1>();
    }
  }
}

// The working folder refusing new files, or gone from under the program: the weight list
// says which file and why, keeps its entries, and the windows still open and compute.
TEST_F(Faults, AWorkingFolderThatRefusesOrVanishesIsNamed) {
  realPrinter("");  // LPT1.PRN in the working folder
  LossAvg& f = *open<LossAvg>(&Form1::Mwtloss);
  f.Text1.setText("Dec 21, 2026");
  f.Command1.click();
  writeFile("Loss.Dta", "-1 \r\n\"Dec 14, 2026\"\r\n");

  // Refused: every new file in the folder.
  faultCases += 5;
  faults.refuseOpen(".Loss.Dta", EACCES);
  forgetShown();
  choose(f.Msave);
  choose(f.Mdelete);
  EXPECT_EQ(shown(false), (std::vector<std::string>{"Cannot write Loss.Dta: Permission denied",
                                                    "Cannot write Loss.Dta: Permission denied"}));
  // Neither touched the old list.
  EXPECT_EQ(readFile("Loss.Dta"), "-1 \r\n\"Dec 14, 2026\"\r\n");
  faults.clear();

  // Gone: the folder removed while the window is open.
  fs::remove_all(dir);
  forgetShown();
  choose(f.Msave);
  choose(f.Mload);
  choose(f.MprintList);
  const std::vector<std::string> boxes = shown(false);
  ASSERT_EQ(boxes.size(), 3U);
  EXPECT_EQ(boxes[0], "Cannot write Loss.Dta: No such file or directory");
  EXPECT_EQ(boxes[1], kLossFileError);
  EXPECT_NE(boxes[2].find("LPT1.PRN: No such file or directory"), std::string::npos) << boxes[2];
  EXPECT_EQ(f.List1.listCount(), 1);
  EXPECT_EQ(app->activeForm(), &f);
  f.Command1.click();
  EXPECT_EQ(f.Text3.text(), " 2");
  // A window whose file is gone too opens empty and says so.
  Doc1form* viewer = open<Doc1form>(&Form1::Mdocdoc);
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->List1.listCount(), 0);
  EXPECT_EQ(shown(), std::vector<std::string>{"File not found: Dietall.Doc"});
  fs::create_directory(dir);  // for the fixture to clean up
}

// Adding a meal to the log while the disk fails: the log keeps every byte it had (or stays
// absent when this was to be its first meal), the box says so, and the next add goes in.
TEST_F(Faults, AMealLogAppendOnAFailingDiskLeavesTheLogAsItWas) {
  struct Case {
    const char* what;
    std::function<void(testing::IoFaults&)> inject;
    const char* failure;
  };
  const Case cases[] = {
      {"disk full at the first byte", [](auto& f) { f.fillDiskAfter("CALCALC.LOG", 0); },
       "Disk full writing CALCALC.LOG"},
      {"disk full part-way", [](auto& f) { f.fillDiskAfter("CALCALC.LOG", 40); },
       "Disk full writing CALCALC.LOG"},
      {"disk full found at the flush", [](auto& f) { f.failFlush("CALCALC.LOG", ENOSPC); },
       "Disk full writing CALCALC.LOG"},
      {"an I/O error part-way", [](auto& f) { f.fillDiskAfter("CALCALC.LOG", 7, EIO); },
       "Cannot write CALCALC.LOG: Input/output error"},
      {"a disk that takes nothing", [](auto& f) { f.acceptNothing("CALCALC.LOG"); },
       "Cannot write CALCALC.LOG: Input/output error"},
      {"refused", [](auto& f) { f.refuseOpen("CALCALC.LOG", EACCES); },
       "Cannot write CALCALC.LOG: Permission denied"},
  };
  const std::string earlier = "List of Foods/Calories/Fats for Lunch on Dec 20, 2026\r\n\r\n";
  for (const Case& c : cases) {
    for (bool existed : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (existed ? "" : ", first meal"));
      ++faultCases;
      fs::remove(dir / "CALCALC.LOG");
      if (existed) writeFile("CALCALC.LOG", earlier);
      Calcalc& f = *open<Calcalc>(&Form1::Mcalcalc);
      f.List1.setListIndex(3);
      f.Command1.click();
      f.Command1.click();
      forgetShown();
      const int injected = faults.injected();
      c.inject(faults);
      choose(f.Maddtofile);
      faults.clear();
      EXPECT_GT(faults.injected(), injected);
      EXPECT_EQ(shown(false),
                std::vector<std::string>{"The meal was not added to CALCALC.LOG:\r\n" +
                                         std::string(c.failure) +
                                         "\r\n\r\nCALCALC.LOG is as it was before."});
      if (existed)
        EXPECT_EQ(readFile("CALCALC.LOG"), earlier);
      else
        EXPECT_FALSE(fileExists("CALCALC.LOG"));
      // The meal is still there, and goes in whole once the disk has room.
      EXPECT_EQ(f.List2.listCount(), 2);
      choose(f.Maddtofile);
      EXPECT_TRUE(shown(false).empty());
      const std::string log = readFile("CALCALC.LOG");
      EXPECT_EQ(log.rfind(existed ? earlier : "List of Foods", 0), 0U);
      EXPECT_EQ(log.substr(log.size() - 62), std::string(60, '-') + "\r\n");
      choose(f.Mexit);
    }
  }
  // A folder in the log's place is named the same way, and left alone.
  ++faultCases;
  fs::remove(dir / "CALCALC.LOG");
  fs::create_directory(dir / "CALCALC.LOG");
  Calcalc& f = *open<Calcalc>(&Form1::Mcalcalc);
  forgetShown();
  choose(f.Maddtofile);
  const std::vector<std::string> told = shown(false);
  ASSERT_EQ(told.size(), 1U);
  EXPECT_NE(told[0].find("CALCALC.LOG: Is a directory"), std::string::npos) << told[0];
  EXPECT_TRUE(fs::is_directory(dir / "CALCALC.LOG"));
}

}  // namespace
}  // namespace tw
