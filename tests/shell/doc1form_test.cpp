/*
 * Exercises the document viewer from opening a file to printing it. A test writes a document into
 * the working folder, opens it so that its lines fill List1, then clicks the print item and looks
 * at the captured job and the last message box. The list is filled when the viewer loads, while
 * printing reads the file again, so the two can differ. A viewer that is still loaded keeps its
 * old list, which is why tests that loop over several cases unload it each time.
 */
#include "shell/doc1form.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

#include "app/form1.h"
#include "facility/print_spooler.h"
#include "support/window_test.h"

namespace tw {
namespace {

class Doc1formTest : public testing::WindowTest {
 protected:
  Doc1form& open(const std::string& file) { return showDocument(*app, file); }
  // Runs the click inside guard, so the handler works under the App as a menu choice does.
  void print(Doc1form& viewer) {
    app->guard([&] { viewer.Mprintprinter.click(); });
  }
};

TEST_F(Doc1formTest, ListsEveryLineBlankLinesIncludedAndSitsAtTheCorner) {
  writeFile("Guide.Doc", "one\r\n\r\n  three, with \"quotes\"\r\n\r\n");
  Doc1form& viewer = open("guide.doc");  // found without regard to letter case
  // Four lines, not five: the last CR LF ends the fourth line and starts no new one.
  ASSERT_EQ(viewer.List1.listCount(), 4);
  EXPECT_EQ(viewer.List1.item(0), "one");
  EXPECT_EQ(viewer.List1.item(1), "");
  EXPECT_EQ(viewer.List1.item(2), "  three, with \"quotes\"");
  EXPECT_EQ(viewer.List1.item(3), "");
  EXPECT_EQ(viewer.Left, 0);
  EXPECT_EQ(viewer.Top, 0);
  EXPECT_EQ(viewer.Caption, "Information");
  expectGoldenImage("viewer", viewer);
}

TEST_F(Doc1formTest, MissingDocumentOpensEmptyAndNamesTheFile) {
  Doc1form& viewer = open("Nowhere.Doc");
  EXPECT_EQ(viewer.List1.listCount(), 0);
  EXPECT_TRUE(viewer.visible());
  EXPECT_NE(lastMessage().text.find("Nowhere.Doc"), std::string::npos);
}

// A named pipe or a folder in place of the document neither hangs the viewer nor its print.
TEST_F(Doc1formTest, WhatIsNotARegularFileIsRefusedByName) {
  // A plain open for reading waits on a pipe that has no writer, so a viewer that opened it before
  // checking its kind would hang here instead of failing an expectation.
  ASSERT_EQ(mkfifo((dir / "Dietall.Doc").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "Folder.Doc");
  for (const char* name : {"Dietall.Doc", "Folder.Doc"}) {
    Doc1form& viewer = open(name);
    EXPECT_EQ(viewer.List1.listCount(), 0);
    EXPECT_TRUE(viewer.visible());
    // rfind from position 0 tests for a prefix. The words after it are left open, since a pipe and
    // a folder are different kinds.
    EXPECT_EQ(lastMessage().text.rfind("Cannot read " + std::string(name) + ": it is a ", 0), 0u)
        << lastMessage().text;
    print(viewer);
    EXPECT_EQ(lastMessage().title, "Printer Error");
    EXPECT_TRUE(printer.jobs.empty());
    // Without this the second name would meet a viewer that is already loaded and does not fill
    // its list again.
    app->unload(viewer);
  }
}

TEST_F(Doc1formTest, SecondShowKeepsTheListButPrintsTheNewDocument) {
  writeFile("A.Doc", "from a\r\n");
  writeFile("B.Doc", "from b\r\n");
  Doc1form& viewer = open("A.Doc");
  Doc1form& again = open("B.Doc");
  // Both calls return the one loaded viewer, so the list stays with A.Doc while the document to
  // print has become B.Doc.
  EXPECT_EQ(&viewer, &again);
  EXPECT_EQ(viewer.List1.item(0), "from a");
  print(viewer);
  EXPECT_EQ(printer.all(), "from b\r\n\f");
  // Quit, then a new entry loads the new document afresh.
  send({Event::alt('f'), Event::typed('q')});
  EXPECT_FALSE(app->isLoaded<Doc1form>());
  EXPECT_EQ(open("B.Doc").List1.item(0), "from b");
}

TEST_F(Doc1formTest, PrintCopiesTheFileAsOnDiskThenEjectsAndReports) {
  writeFile("P.Doc", "alpha\r\n\r\nomega\r\n");
  Doc1form& viewer = open("P.Doc");
  // Rewritten after the list was filled, so the changed last line can reach the printer only by a
  // fresh read of the file.
  writeFile("P.Doc", "alpha\r\n\r\nomega, changed\r\n");
  print(viewer);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0], "alpha\r\n\r\nomega, changed\r\n\f");
  EXPECT_EQ(lastMessage().title, "Print Command Message");
  EXPECT_EQ(lastMessage().text, "Sent to Spooler\r\nWill print in a moment.");
  EXPECT_EQ(lastMessage().type, 64);
}

TEST_F(Doc1formTest, EmptyDocumentPrintsOnlyTheFormFeed) {
  writeFile("Empty.Doc", "");
  Doc1form& viewer = open("Empty.Doc");
  // A file of no bytes gives no lines at all, not one blank line.
  EXPECT_EQ(viewer.List1.listCount(), 0);
  print(viewer);
  EXPECT_EQ(printer.all(), "\f");
  EXPECT_EQ(lastMessage().text, "Sent to Spooler\r\nWill print in a moment.");
}

TEST_F(Doc1formTest, PrinterFailureShowsPrinterErrorAndLeavesTheViewerUsable) {
  writeFile("P.Doc", "first\r\nsecond\r\n");
  Doc1form& viewer = open("P.Doc");
  printer.failOpen = true;
  print(viewer);
  EXPECT_EQ(lastMessage().title, "Printer Error");
  EXPECT_EQ(lastMessage().type, 32);
  EXPECT_EQ(lastMessage().text,
            "An error has occured trying to Print:  please correct problem and try again.");
  EXPECT_EQ(viewer.List1.listCount(), 2);
  printer.failOpen = false;
  print(viewer);
  // The whole capture holds a single copy, so the failed attempt left nothing behind to be printed
  // with the second.
  EXPECT_EQ(printer.all(), "first\r\nsecond\r\n\f");
}

// The configured printer for real: the spool file, an unwritable path, and a command
// started without a shell.
TEST_F(Doc1formTest, PrintsThroughTheConfiguredPrinter) {
  // Has to come before any viewer is opened, because it destroys the App and builds another. From
  // here on the printer capture receives nothing.
  useRealPrinter();
  writeFile("P.Doc", "line one\r\n\r\nline three\r\n");
  const std::string expected = "line one\r\n\r\nline three\r\n\f";
  struct Case {
    const char* setting;
    const char* output;  // file that receives the job; nullptr when printing fails
  };
  // An empty setting spools to LPT1.PRN, a path names the output file, and a leading bar starts a
  // command that is fed the job.
  const Case cases[] = {
      {"", "LPT1.PRN"},
      {"/nonexistent-dir/printer.prn", nullptr},
      {"|dd of=copy.prn status=none", "copy.prn"},
  };
  for (const Case& c : cases) {
    setenv("TRIMWELL_PRINTER", c.setting, 1);
    Doc1form& viewer = open("P.Doc");
    print(viewer);
    // The job may still be on its way when print returns, so its output is read only after this
    // wait.
    EXPECT_TRUE(finishPrintJobs(std::chrono::seconds(10)));
    // Empty for the unwritable path too: that failure is reported at once in the Printer Error
    // box, not kept for later.
    EXPECT_EQ(takePrintFailures(), std::vector<std::string>{}) << c.setting;
    if (c.output != nullptr) {
      EXPECT_EQ(readFile(c.output), expected) << c.setting;
      EXPECT_EQ(lastMessage().title, "Print Command Message");
    } else {
      EXPECT_EQ(lastMessage().title, "Printer Error");
      EXPECT_EQ(viewer.List1.listCount(), 3);
    }
    app->unload(viewer);
  }
  // The environment belongs to the whole process, so a setting left here would reach later tests.
  unsetenv("TRIMWELL_PRINTER");
}

TEST_F(Doc1formTest, WideLinesScrollSideways) {
  std::string wide(120, 'x');
  // TAIL takes columns 100 to 103 of a 120-character line, out of view until the list has scrolled
  // sideways.
  wide.replace(100, 4, "TAIL");
  writeFile("W.Doc", wide + "\r\n");
  Doc1form& viewer = open("W.Doc");
  EXPECT_EQ(screenText().find("TAIL"), std::string::npos);
  for (int i = 0; i < 6; ++i) send({Event::pressed(Key::Right)});
  EXPECT_GT(viewer.List1.horizontalOffset(), 0);
  EXPECT_NE(screenText().find("TAIL"), std::string::npos);
  send({Event::pressed(Key::Home)});
}

}  // namespace
}  // namespace tw
