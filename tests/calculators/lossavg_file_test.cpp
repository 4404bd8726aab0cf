#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "lossavg_fixture.h"

namespace tw {
namespace {

using LossAvgFileTest = testing::LossAvgTest;

const char* const kFileError =
    "An error has occured finding or loading the file (Loss.Dta), please try again.";

// A file of n records: amounts -1, -2, ... dated "Day 1", "Day 2", ...
std::string records(int n) {
  std::string bytes;
  for (int k = 1; k <= n; ++k)
    bytes += "-" + std::to_string(k) + " \r\n\"Day " + std::to_string(k) + "\"\r\n";
  return bytes;
}

// The names in the working folder.
std::vector<std::string> folder(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(LossAvgFileTest, SaveWritesAnAmountLineAndAQuotedDateLinePerEntry) {
  struct Case {
    std::vector<std::string> amounts;
    std::string date;
    std::string bytes;
  };
  const Case cases[] = {
      {{"-1.5", "-.75"},
       "Dec 21, 2026",
       "-1.5 \r\n\"Dec 21, 2026\"\r\n-.75 \r\n\"Dec 21, 2026\"\r\n"},
      {{"1.50", "2"}, "Jan 5, 2027", " 1.5 \r\n\"Jan 5, 2027\"\r\n 2 \r\n\"Jan 5, 2027\"\r\n"},
      {{"12345678"}, "Jan 5, 2027", " 1.234568E+07 \r\n\"Jan 5, 2027\"\r\n"},
      {{"none"}, "week 1, scale", " 0 \r\n\"week 1, scale\"\r\n"},
      // A double quote would end the date early on reading and shift every later record.
      {{"-1"}, "Dec \"21\"", "-1 \r\n\"Dec '21'\"\r\n"},
      {{}, "Dec 21, 2026", ""},
  };
  for (const Case& c : cases) {
    writeFile("Loss.Dta", "old");
    LossAvg& f = open();
    add(f, c.date, c.amounts);
    save(kCancel);
    EXPECT_EQ(lastMessage().title, "Print List to File");
    EXPECT_EQ(lastMessage().type, 33);
    EXPECT_EQ(lastMessage().text,
              "You are about to write the Weight Loss List (LOSS.DTA) to disk, over-writing the "
              "old file.\r\n\r\nDO YOU WANT TO CONTINUE?\r\n");
    EXPECT_EQ(readFile("Loss.Dta"), "old");
    save();
    EXPECT_EQ(readFile("Loss.Dta"), c.bytes) << c.date;
    EXPECT_EQ(folder(dir), std::vector<std::string>{"Loss.Dta"});
    exit();
  }
}

TEST_F(LossAvgFileTest, SaveExitLoadRoundTripsEveryEntryInNumberText) {
  LossAvg& f = open();
  add(f, "Dec 21, 2026", {"-1.5", "1.50"});
  add(f, "Dec 28, 2026", {"12345678", "-.75", "2"});
  save();
  const std::string saved = readFile("Loss.Dta");
  exit();
  EXPECT_FALSE(lossList().ListLoaded);

  LossAvg& g = open();
  EXPECT_EQ(summary(g), std::vector<std::string>(3));
  load();
  EXPECT_EQ(messages().size(), 1u);  // the save's question only
  EXPECT_EQ(lines(g), (std::vector<std::string>{"Dec 21, 2026  =  -1.5", "Dec 21, 2026  =   1.5",
                                                "Dec 28, 2026  =   1.234568E+07",
                                                "Dec 28, 2026  =  -.75", "Dec 28, 2026  =   2"}));
  EXPECT_EQ(summary(g), (std::vector<std::string>{" 5", " 1.234568E+07", " 2469136"}));
  EXPECT_TRUE(lossList().ListLoaded);

  load();
  EXPECT_EQ(lastMessage().text, "List has already been loaded!");
  EXPECT_EQ(lastMessage().type, 32);
  EXPECT_EQ(lastMessage().title, "Already Done");
  EXPECT_EQ(g.List1.listCount(), 5);

  save();
  EXPECT_EQ(readFile("Loss.Dta"), saved);
  exit();
  EXPECT_FALSE(lossList().ListLoaded);
  LossAvg& h = open();
  load();
  EXPECT_EQ(h.List1.listCount(), 5);
}

TEST_F(LossAvgFileTest, LoadFailureShowsTheFileErrorAndKeepsWhatWasReadBefore) {
  struct Case {
    const char* name;
    const char* bytes;  // nullptr: no file
    std::vector<std::string> kept;
  };
  const Case cases[] = {
      {"missing", nullptr, {}},
      {"amount without date", "-.75 \r\n", {}},
      {"second record cut short", " 2 \r\n\"Dec 21, 2026\"\r\n-1 \r\n", {"Dec 21, 2026  =   2"}},
      {"a record cut short after blank lines",
       "-1 \r\n\"a\"\r\n\r\n\r\n-2 \r\n",
       {"a  =  -1", "  =   0"}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir / "Loss.Dta");
    if (c.bytes != nullptr) writeFile("Loss.Dta", c.bytes);
    LossAvg& f = open();
    add(f, "Hand", {"-3"});
    clearMessages();
    load();
    ASSERT_EQ(messages().size(), 1u) << c.name;
    EXPECT_EQ(lastMessage().text, kFileError);
    EXPECT_EQ(lastMessage().type, 32);
    EXPECT_EQ(lastMessage().title, "File Error");
    std::vector<std::string> expected{"Hand  =  -3"};
    expected.insert(expected.end(), c.kept.begin(), c.kept.end());
    EXPECT_EQ(lines(f), expected) << c.name;
    EXPECT_EQ(lossList().LossCount(), static_cast<int>(expected.size()));
    EXPECT_EQ(summary(f), (std::vector<std::string>{" 1", "-3", "-3"})) << c.name;
    EXPECT_FALSE(lossList().ListLoaded);
    // The next add brings the boxes up to date with what was read; Load can be tried again.
    add(f, "Hand", {"0"});
    EXPECT_EQ(f.Text3.text(), " " + std::to_string(expected.size() + 1));
    // Each try first takes back what the failed one added; entries typed by hand stay.
    load();
    expected.insert(expected.begin() + 1, "Hand  =  0");
    EXPECT_EQ(lines(f), expected) << c.name;
    writeFile("Loss.Dta", records(1));
    load();
    EXPECT_TRUE(lossList().ListLoaded) << c.name;
    EXPECT_EQ(lines(f), (std::vector<std::string>{"Hand  =  -3", "Hand  =  0", "Day 1  =  -1"}));
    EXPECT_EQ(summary(f), (std::vector<std::string>{" 3", "-4", "-1.333333"})) << c.name;
    save();
    EXPECT_EQ(readFile("Loss.Dta"), "-3 \r\n\"Hand\"\r\n 0 \r\n\"Hand\"\r\n" + records(1));
    exit();
  }
  // A folder where the file should be is a failure like any other.
  std::filesystem::remove(dir / "Loss.Dta");
  std::filesystem::create_directory(dir / "LOSS.DTA");
  LossAvg& f = open();
  load();
  EXPECT_EQ(lastMessage().text, kFileError);
  EXPECT_EQ(f.List1.listCount(), 0);
}

// The list shows the held entries as they change: a failed load taken back under a selection,
// then a load whose date holds a line end, found with Ctrl+F and F3 as any line is.
TEST_F(LossAvgFileTest, TheListFollowsTheEntriesThroughARetriedLoadAndFinds) {
  writeFile("Loss.Dta", " 2 \r\n\"Jan 1\"\r\n-1 \r\n\"Jan\r\n2\"\r\n-1 \r\n");
  LossAvg& f = open();
  add(f, "Hand", {"-3"});
  load();
  add(f, "Later", {"-4.0"});
  ASSERT_EQ(lines(f), (std::vector<std::string>{"Hand  =  -3", "Jan 1  =   2", "Jan\r\n2  =  -1",
                                                "Later  =  -4.0"}));
  f.List1.setListIndex(3);
  writeFile("Loss.Dta", "-1 \r\n\"Day\r\n1\"\r\n-2 \r\n\"Day 2\"\r\n");
  load();
  EXPECT_EQ(lines(f), (std::vector<std::string>{"Hand  =  -3", "Later  =  -4.0", "Day\r\n1  =  -1",
                                                "Day 2  =  -2"}));
  EXPECT_EQ(f.List1.listIndex(), 1);
  EXPECT_EQ(summary(f), (std::vector<std::string>{" 4", "-10", "-2.5"}));
  const auto findDays = [this](LossAvg& list) {
    list.setFocus(list.List1);
    scriptAnswers({"day"});
    send({Event::ctrl('f')});
    EXPECT_EQ(list.List1.listIndex(), 2);
    send({key(Key::F3)});
    EXPECT_EQ(list.List1.listIndex(), 3);
    send({key(Key::F3, Mod::Shift)});
    EXPECT_EQ(list.List1.listIndex(), 2);
  };
  findDays(f);
  // Again with no line end in any date, where the lines are searched as one block.
  exit();
  writeFile("Loss.Dta", records(2));
  LossAvg& g = open();
  add(g, "Hand", {"-3", "-4"});
  load();
  findDays(g);
}

// Blank lines after the last record (editors leave them; Delete List writes one) end the file
// cleanly: no box, and a file of nothing else is an empty list.
TEST_F(LossAvgFileTest, BlankLinesAfterTheLastRecordAreACleanEnd) {
  const struct {
    const char* name;
    std::string bytes;
    int entries;
  } cases[] = {
      {"after Delete List", "\r\n", 0},
      {"blanks, tabs and line ends", " \t\r\n\n\r \r\n", 0},
      {"an empty line at the end", records(2) + "\r\n", 2},
      {"several, with blanks", records(2) + "\r\n  \r\n\t\r\n", 2},
      {"LF line ends", "-1 \n\"Day 1\"\n\n\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile("Loss.Dta", c.bytes);
    LossAvg& f = open();
    clearMessages();
    load();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(f.List1.listCount(), c.entries);
    EXPECT_EQ(lossList().ListLoaded, c.entries > 0);
    if (c.entries > 0) {
      EXPECT_EQ(f.List1.item(0), "Day 1  =  -1");
      EXPECT_EQ(f.Text3.text(), " " + std::to_string(c.entries));
    }
    exit();
  }
}

TEST_F(LossAvgFileTest, LoadAppendsAfterHandEntriesAndAnEmptyFileMarksOnlyAFilledList) {
  writeFile("Loss.Dta", "");
  LossAvg& f = open();
  load();
  EXPECT_TRUE(messages().empty());
  EXPECT_FALSE(lossList().ListLoaded);
  EXPECT_EQ(summary(f), std::vector<std::string>(3));

  add(f, "Hand", {"-1", "-1", "-.5"});
  f.Text3.setText("typed");
  load();
  EXPECT_TRUE(messages().empty());
  EXPECT_TRUE(lossList().ListLoaded);
  EXPECT_EQ(summary(f), (std::vector<std::string>{" 3", "-2.5", "-.8333333"}));
  exit();

  // The file is found whatever the case of its name.
  std::filesystem::remove(dir / "Loss.Dta");
  writeFile("LOSS.DTA", records(2));
  LossAvg& g = open();
  add(g, "Hand", {"-1", "-1", "-.5"});
  load();
  EXPECT_EQ(lines(g), (std::vector<std::string>{"Hand  =  -1", "Hand  =  -1", "Hand  =  -.5",
                                                "Day 1  =  -1", "Day 2  =  -2"}));
  EXPECT_EQ(summary(g), (std::vector<std::string>{" 5", "-5.5", "-1.1"}));
  save();
  EXPECT_EQ(folder(dir), std::vector<std::string>{"LOSS.DTA"});
}

TEST_F(LossAvgFileTest, DeleteListLeavesOneEmptyLineAndTheWindowAsItWas) {
  writeFile("Loss.Dta", records(2));
  LossAvg& f = open();
  load();
  deleteList(kCancel);
  EXPECT_EQ(lastMessage().title, "Print List to File");
  EXPECT_EQ(lastMessage().type, 33);
  EXPECT_EQ(lastMessage().text,
            "You are about to DELETE the Weight Loss List (LOSS.DTA) on disk, creating a new, "
            "empty file.\r\n\r\nDO YOU WANT TO CONTINUE?\r\n");
  EXPECT_EQ(readFile("Loss.Dta"), records(2));

  deleteList();
  EXPECT_EQ(readFile("Loss.Dta"), "\r\n");
  EXPECT_EQ(folder(dir), std::vector<std::string>{"Loss.Dta"});
  EXPECT_EQ(f.List1.listCount(), 2);
  EXPECT_EQ(summary(f), (std::vector<std::string>{" 2", "-3", "-1.5"}));
  EXPECT_TRUE(lossList().ListLoaded);
  exit();

  // The emptied file loads as an empty list, quietly.
  LossAvg& g = open();
  clearMessages();
  load();
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(g.List1.listCount(), 0);
  EXPECT_EQ(lossList().LossCount(), 0);
  EXPECT_FALSE(lossList().ListLoaded);

  // With no file at all, Delete List creates the empty one.
  std::filesystem::remove(dir / "Loss.Dta");
  deleteList();
  EXPECT_EQ(readFile("Loss.Dta"), "\r\n");
}

// A second copy of the program saved since this one loaded: the save asks before it replaces
// the other copy's list, and No leaves the file as the other copy wrote it.
TEST_F(LossAvgFileTest, SaveAsksBeforeReplacingAFileChangedByAnotherProgram) {
  const char* const kChanged =
      "LOSS.DTA was changed by another program since it was loaded or saved. Replace it with "
      "this list?";
  writeFile("Loss.Dta", records(2));
  LossAvg& f = open();
  load();
  add(f, "Mine", {"-5"});
  const std::string mine = records(2) + "-5 \r\n\"Mine\"\r\n";

  // Unchanged since the load: no question beyond the usual one.
  clearMessages();
  save();
  EXPECT_EQ(messages().size(), 1u);
  EXPECT_EQ(readFile("Loss.Dta"), mine);

  // Changed since the save, in place (same file, new size) or replaced by another file.
  for (bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "replaced" : "changed in place");
    const std::string theirs = records(replaced ? 4 : 3);
    if (replaced) {
      writeFile("Loss.new", theirs);
      std::filesystem::rename(dir / "Loss.new", dir / "Loss.Dta");
    } else {
      writeFile("Loss.Dta", theirs);
    }
    clearMessages();
    scriptAnswers({kOK, kNo});
    menu('f', 's');
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(lastMessage().title, "File Changed");
    EXPECT_EQ(lastMessage().text, kChanged);
    EXPECT_EQ(lastMessage().type, 52);
    if (!replaced) expectGoldenImage("lossavg_file_changed", lastMessage());
    EXPECT_EQ(readFile("Loss.Dta"), theirs);
  }
  scriptAnswers({kOK, kYes});
  menu('f', 's');
  EXPECT_EQ(readFile("Loss.Dta"), mine);
  // Once written, the file is this window's again.
  clearMessages();
  save();
  EXPECT_EQ(messages().size(), 1u);

  // Delete List writes the file too; a list never loaded has nothing to compare with.
  deleteList();
  clearMessages();
  save();
  EXPECT_EQ(messages().size(), 1u);
  exit();
  writeFile("Loss.Dta", records(1));
  LossAvg& g = open();
  add(g, "Hand", {"-1"});
  clearMessages();
  save();
  EXPECT_EQ(messages().size(), 1u);
  EXPECT_EQ(readFile("Loss.Dta"), "-1 \r\n\"Hand\"\r\n");
}

TEST_F(LossAvgFileTest, TablesGrowPastTwoHundredAndOneEntries) {
  writeFile("Loss.Dta", records(300));
  LossAvg& f = open();
  load();
  ASSERT_EQ(f.List1.listCount(), 300);
  EXPECT_EQ(f.List1.item(299), "Day 300  =  -300");
  EXPECT_EQ(f.Text3.text(), " 300");
  add(f, "Day 301", {"-301"});
  EXPECT_EQ(lossList().entry(300).date, "Day 301");
  save();
  EXPECT_EQ(readFile("Loss.Dta"), records(301));
}

// A list much longer than the old one, so that a save stopped part-way would be noticed.
class LossAvgSaveFaultTest : public testing::LossAvgTest {
 protected:
  LossAvgSaveFaultTest() {
    writeFile("Loss.Dta", records(3));
    LossAvg& f = open();
    load();
    add(f, "New", std::vector<std::string>(300, "-.5"));
  }
  // Files may grow to `bytes` at most: a write beyond fails with "File too large", or the
  // process is killed when SIGXFSZ keeps its default action.
  static void limitFileSize(rlim_t bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
};

TEST_F(LossAvgSaveFaultTest, FailedWriteLeavesTheOldFileWholeAndNamesIt) {
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  limitFileSize(1000);
  save();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_EQ(lastMessage().text, "Cannot write Loss.Dta: File too large");
  EXPECT_EQ(readFile("Loss.Dta"), records(3));
  EXPECT_EQ(folder(dir), std::vector<std::string>{"Loss.Dta"});
  // The window goes on, and a later save succeeds.
  save();
  std::string expected = records(3);
  for (int k = 0; k < 300; ++k) expected += "-.5 \r\n\"New\"\r\n";
  EXPECT_EQ(readFile("Loss.Dta"), expected);
}

TEST_F(LossAvgSaveFaultTest, KilledWhileWritingLeavesTheOldFileWhole) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    std::signal(SIGXFSZ, SIG_DFL);
    limitFileSize(1000);
    save();
    _exit(0);  // not reached: the write past the limit kills the process
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  // The killed save leaves at most its hidden temporary file beside the untouched list.
  EXPECT_EQ(readFile("Loss.Dta"), records(3));
  for (const std::string& name : folder(dir))
    EXPECT_TRUE(name == "Loss.Dta" || name.rfind(".Loss.Dta.tmp", 0) == 0) << name;
}

}  // namespace
}  // namespace tw
