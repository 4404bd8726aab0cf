/*
 * Checks where the program looks for the files it comes with. A lookup tries the current folder
 * first and then a list of folders, which is either set directly or supplied by a search that runs
 * on the first lookup. Files the program writes itself are looked for in the current folder alone.
 * The order of the folders is worked out separately by searchOrder from the environment, the
 * program's place and the configured paths.
 */
#include "common/delivered_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/file_io.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using Folders = std::vector<fs::path>;

// Gives each test its own folder tree and makes "work" the current folder. Both the current folder
// and the folder list belong to the whole process, so they must be put back afterwards.
class DeliveredFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "trimwell-delivered-XXXXXX").string();
    // mkdtemp fills in the X's of the pattern in place, so root_ can be set only after it.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    for (const char* folder : {"work", "user", "installed", "build", "checkout"})
      fs::create_directory(root_ / folder);
    previous_ = fs::current_path();
    fs::current_path(root_ / "work");
  }
  void TearDown() override {
    // The process leaves the temporary tree before the tree is deleted.
    setDeliveredFileFolders({});
    fs::current_path(previous_);
    fs::remove_all(root_);
  }
  // The path is taken from root_, not from the current folder.
  void put(const fs::path& path) { std::ofstream(root_ / path) << "x\r\n"; }

  fs::path root_, previous_;
};

TEST_F(DeliveredFiles, CurrentFolderFirstThenEachFolderInTurn) {
  setDeliveredFileFolders({root_ / "user", root_ / "installed"});
  put("installed/Convert.dta");
  put("installed/Diet_qes.txt");
  put("user/DIET_QES.TXT");
  put("work/diet_qes.txt");
  fs::create_directory(root_ / "user" / "Heart.Doc");  // not a file: passed over
  put("installed/Heart.Doc");

  EXPECT_EQ(findFile("Diet_qes.txt"), fs::path(".") / "diet_qes.txt");
  // With the nearer file gone, the next folder in the list supplies it, under the spelling found
  // there.
  fs::remove(root_ / "work" / "diet_qes.txt");
  EXPECT_EQ(findFile("Diet_qes.txt"), root_ / "user" / "DIET_QES.TXT");
  EXPECT_EQ(findFile("CONVERT.DTA"), root_ / "installed" / "Convert.dta");
  EXPECT_EQ(findFile("Heart.Doc"), root_ / "installed" / "Heart.Doc");
  EXPECT_EQ(findFile("Missing.Doc"), fs::path(".") / "Missing.Doc");  // named as asked
}

// The program's search (which reads the program's own path and a file beside it) waits for
// the first file looked for, and runs once.
TEST_F(DeliveredFiles, TheSearchRunsWhenAFileIsFirstLookedFor) {
  int searches = 0;
  setDeliveredFileSearch([&] {
    ++searches;
    return std::vector<fs::path>{root_ / "installed"};
  });
  EXPECT_EQ(searches, 0);
  put("installed/Heart.Doc");
  EXPECT_EQ(findFile("Heart.Doc"), root_ / "installed" / "Heart.Doc");
  // The second lookup uses the folders already found, so the count stays at 1.
  EXPECT_EQ(findFile("HEART.DOC"), root_ / "installed" / "Heart.Doc");
  EXPECT_EQ(searches, 1);
}

TEST_F(DeliveredFiles, WrittenFilesNeverComeFromTheFolders) {
  setDeliveredFileFolders({root_ / "user"});
  // Copies in a listed folder must be ignored. Otherwise the program would take up a log or list
  // that is not the one in the current folder.
  for (const char* name : {"CALCALC.LOG", "Loss.Dta", "LPT1.PRN"}) put(fs::path("user") / name);
  for (const char* name : {"Calcalc.Log", "LOSS.DTA", "LPT1.PRN"})
    EXPECT_EQ(findFile(name), fs::path(".") / name) << name;
  // Letter case is still ignored within the current folder.
  put("work/loss.dta");
  EXPECT_EQ(findFile("Loss.Dta"), fs::path(".") / "loss.dta");
}

TEST_F(DeliveredFiles, SearchOrder) {
  // An installed program (its folder is not the build folder).
  const DeliveredFilePlaces installed{
      .xdgDataHome = "",
      .home = "/home/ann",
      .programDir = root_ / "installed",
      .buildDir = root_ / "build",
      .sourceDataDir = root_ / "checkout",
      .installedDataDir = "/usr/share/trimwell",
      .dataDirFromBinDir = "../share/trimwell",
  };
  // The user's data folder comes first, then the one reached from the program's folder, then the
  // configured one. The ".." is resolved: installed/../share/trimwell becomes share/trimwell.
  EXPECT_EQ(searchOrder(installed), (Folders{"/home/ann/.local/share/trimwell",
                                             root_ / "share" / "trimwell", "/usr/share/trimwell"}));

  DeliveredFilePlaces p = installed;
  // An absolute XDG_DATA_HOME replaces the default under the home folder, and a relative one is
  // ignored. The changes to p add up from here: with home emptied as well, no user folder is left.
  p.xdgDataHome = "/data/ann/";
  EXPECT_EQ(searchOrder(p).front(), "/data/ann/trimwell");
  p.xdgDataHome = "relative/ignored";
  EXPECT_EQ(searchOrder(p).front(), "/home/ann/.local/share/trimwell");
  p.home = "";
  EXPECT_EQ(searchOrder(p).front(), root_ / "share" / "trimwell");
  p.programDir = "";  // unknown: the configured folder alone
  EXPECT_EQ(searchOrder(p), (Folders{"/usr/share/trimwell"}));
  // /usr/bin/../share/trimwell is the same folder as the configured one.
  p.programDir = "/usr/bin";  // installed where configured: listed once
  EXPECT_EQ(searchOrder(p), (Folders{"/usr/share/trimwell"}));

  // Run from the build folder, reached through another name: the checkout, not the install.
  fs::create_directory_symlink(root_ / "build", root_ / "link");
  // Starts again from the installed places, dropping the changes made above. The link must be
  // recognised as the build folder by what it leads to, as its name differs.
  p = installed;
  p.programDir = root_ / "link";
  EXPECT_EQ(searchOrder(p), (Folders{"/home/ann/.local/share/trimwell", root_ / "checkout"}));
}

}  // namespace
}  // namespace tw
