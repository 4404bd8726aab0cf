/*
 * Checks file lookup, reading, replacing and appending against real files in a temporary folder.
 * Lookup ignores letter case and prefers regular files. The other calls report trouble as a
 * Failure whose text names the file without its folder, and a write that fails must leave the
 * earlier contents as they were. Replacing and appending treat special files differently: a
 * replace refuses a link to a device, while an append may write through one. Failures are provoked
 * with file modes, a size limit, named pipes and device files.
 */
#include "common/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/failure.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Each test gets a new folder, so the counts of entries show whether a call left a temporary file
// behind.
class FileIo : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "trimwell-file-io-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // The read-only test takes away the right to write in the folder, and without it the contents
    // could not be removed.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }

  void put(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string get(const std::string& name) { return readWholeFile(dir_ / name); }
  // Counts the top level only; what is inside a subfolder is not included.
  size_t entries() { return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {})); }
  // Turns the outcome into text, so one comparison checks both that the call failed and what it
  // said. Exceptions of other types pass through and fail the test.
  template <typename F>
  std::string failureOf(F f) {
    try {
      f();
    } catch (const Failure& e) {
      return e.what();
    }
    return "no failure";
  }

  fs::path dir_;
};

// Lowers the file size limit for one test, so that writes fail part-way with EFBIG.
class FileSizeLimit {
 public:
  // A write past the limit raises SIGXFSZ, which by default ends the process. With the signal
  // ignored, the write returns EFBIG instead.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    // Only the soft limit is lowered. An ordinary process may raise that again up to the hard
    // limit, which the destructor relies on.
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_{};
  sighandler_t oldHandler_;
};

TEST_F(FileIo, FindFileIgnoresLetterCase) {
  // The two spellings of loss.dta are separate files, so the folder must be on a file system that
  // tells upper from lower case.
  put("CALCALC.LOG", "");
  put("Loss.Dta", "");
  put("loss.dta", "");
  EXPECT_EQ(findFile("Calcalc.log", dir_), dir_ / "CALCALC.LOG");
  EXPECT_EQ(findFile("loss.dta", dir_), dir_ / "loss.dta");  // the exact match wins
  EXPECT_EQ(findFile("LOSS.DTA", dir_), dir_ / "Loss.Dta");  // else the first in byte order
  EXPECT_EQ(findFile("New.Txt", dir_), dir_ / "New.Txt");
  // A missing folder is no error for a lookup; the name is simply joined to it.
  EXPECT_EQ(findFile("x", dir_ / "missing"), dir_ / "missing" / "x");
  // A regular file wins over a folder or a pipe of the same name, whatever the spelling.
  fs::create_directory(dir_ / "DIETALL.DOC");
  put("dietall.doc", "");
  EXPECT_EQ(findFile("Dietall.Doc", dir_), dir_ / "dietall.doc");
  EXPECT_EQ(findFile("DIETALL.DOC", dir_), dir_ / "dietall.doc");
  ASSERT_EQ(mkfifo((dir_ / "diet_qes.txt").c_str(), 0600), 0);
  put("DIET_QES.TXT", "");
  EXPECT_EQ(findFile("diet_qes.txt", dir_), dir_ / "DIET_QES.TXT");
  // Only a plain file name is accepted, so a lookup cannot lead out of the given folder.
  for (const char* bad : {"", ".", "..", "a/b", "/etc"}) {
    EXPECT_THROW(findFile(bad, dir_), Failure) << bad;
  }
}

TEST_F(FileIo, ReadWholeFile) {
  // The s suffix keeps the zero byte and what follows it. As a plain C string the text would end
  // there.
  put("Data.Dta", "a\r\n\0\xff"s);
  EXPECT_EQ(get("Data.Dta"), "a\r\n\0\xff"s);
  EXPECT_EQ(failureOf([&] { get("Convert.dta"); }), "File not found: Convert.dta");
}

// A reader never blocks on what is not a regular file: each is refused, naming the file.
TEST_F(FileIo, ReadRefusesWhatIsNotARegularFile) {
  fs::create_directory(dir_ / "Folder");
  ASSERT_EQ(mkfifo((dir_ / "Dietall.Doc").c_str(), 0600), 0);
  // /dev/zero never reaches an end, so reading it whole would not finish.
  fs::create_symlink("/dev/zero", dir_ / "Device.Doc");
  const struct {
    const char* name;
    const char* failure;
  } cases[] = {
      {"Folder", "Cannot read Folder: it is a folder, not a file"},
      {"Dietall.Doc", "Cannot read Dietall.Doc: it is a named pipe, not a file"},
      {"Device.Doc", "Cannot read Device.Doc: it is a device, not a file"},
  };
  for (const auto& c : cases) EXPECT_EQ(failureOf([&] { get(c.name); }), c.failure);
}

TEST_F(FileIo, ReplaceFileAtomically) {
  replaceFileAtomically(dir_ / "Loss.Dta", "first\r\n");
  EXPECT_EQ(get("Loss.Dta"), "first\r\n");
  // A mode unlike the usual one for a new file, 0640, shows that the replacement takes over the
  // old file's mode.
  fs::permissions(dir_ / "Loss.Dta",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  replaceFileAtomically(dir_ / "Loss.Dta", "second");
  EXPECT_EQ(get("Loss.Dta"), "second");
  EXPECT_EQ(fs::status(dir_ / "Loss.Dta").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(entries(), 1u);  // no temporary file left behind
}

// A link is written through: the file it leads to is replaced in its own folder, keeping its
// mode, and the link stays. What is not a regular file behind a link is refused, untouched.
TEST_F(FileIo, ReplaceThroughSymbolicLinks) {
  fs::create_directory(dir_ / "synced");
  const struct {
    const char* what;
    fs::path link;    // what Loss.Dta leads to
    fs::path target;  // the file that is to get the bytes, in the folder
  } through[] = {
      {"relative", "synced/real.dta", "synced/real.dta"},
      {"absolute", dir_ / "synced/real.dta", "synced/real.dta"},
      {"a link to a link", "second.lnk", "synced/real.dta"},
      {"to a missing file", "synced/new.dta", "synced/new.dta"},
  };
  // Every round sets up both links and the old file again, because the round before has changed
  // them.
  for (const auto& c : through) {
    SCOPED_TRACE(c.what);
    put("synced/real.dta", "old");
    fs::permissions(dir_ / "synced/real.dta", fs::perms::owner_read | fs::perms::owner_write);
    fs::remove(dir_ / "synced/new.dta");
    fs::remove(dir_ / "second.lnk");
    fs::create_symlink("synced/real.dta", dir_ / "second.lnk");
    fs::remove(dir_ / "Loss.Dta");
    fs::create_symlink(c.link, dir_ / "Loss.Dta");
    replaceFileAtomically(dir_ / "Loss.Dta", "new");
    EXPECT_TRUE(fs::is_symlink(dir_ / "Loss.Dta"));
    EXPECT_EQ(get(c.target.string()), "new");
    EXPECT_EQ(entries(), 3u);  // synced, second.lnk, Loss.Dta: no temporary file
    // When the link leads to a missing file, synced ends up with real.dta and new.dta. Otherwise
    // it holds real.dta alone, so a stray temporary file in there would show.
    EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(dir_ / "synced"), {})),
              c.target == "synced/new.dta" ? 2u : 1u);
    if (c.target == "synced/real.dta") {
      EXPECT_EQ(fs::status(dir_ / c.target).permissions() & fs::perms::all,
                fs::perms::owner_read | fs::perms::owner_write);
    }
  }

  // Gives the file known contents, to be found unchanged after each refusal below.
  put("synced/real.dta", "old");
  const struct {
    fs::path link;
    std::string failure;
  } refused[] = {
      {"synced", "Cannot write Loss.Dta: it is a link to a folder, not to a file"},
      {"/dev/full", "Cannot write Loss.Dta: it is a link to a device, not to a file"},
      {"Loss.Dta", "Cannot write Loss.Dta: Too many levels of symbolic links"},
      {"nowhere/real.dta", "Cannot write Loss.Dta: No such file or directory"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.link.string());
    fs::remove(dir_ / "Loss.Dta");
    // The link named Loss.Dta that leads to Loss.Dta points at itself, which the system reports as
    // too many levels.
    fs::create_symlink(c.link, dir_ / "Loss.Dta");
    EXPECT_EQ(failureOf([&] { replaceFileAtomically(dir_ / "Loss.Dta", "new"); }), c.failure);
    EXPECT_TRUE(fs::is_symlink(dir_ / "Loss.Dta"));
    EXPECT_EQ(get("synced/real.dta"), "old");
    EXPECT_EQ(entries(), 3u);
  }
}

TEST_F(FileIo, ReplaceFailureLeavesTheOldFile) {
  // The folder has something in it, so a replace that removed it first would be noticed.
  fs::create_directories(dir_ / "Loss.Dta" / "inside");
  EXPECT_EQ(failureOf([&] { replaceFileAtomically(dir_ / "Loss.Dta", "new"); }),
            "Cannot write Loss.Dta: it is a folder, not a file");
  EXPECT_TRUE(fs::is_directory(dir_ / "Loss.Dta" / "inside"));
  EXPECT_EQ(entries(), 1u);

  EXPECT_EQ(failureOf([&] { replaceFileAtomically(dir_ / "missing" / "Loss.Dta", "x"); }),
            "Cannot write Loss.Dta: No such file or directory");

  put("Big.Dta", "old contents");
  {
    // 1000 bytes cannot fit under a limit of 100. The limit ends with this block, before the file
    // is read back.
    FileSizeLimit limit(100);
    EXPECT_EQ(failureOf([&] { replaceFileAtomically(dir_ / "Big.Dta", std::string(1000, 'x')); }),
              "Cannot write Big.Dta: File too large");
  }
  EXPECT_EQ(get("Big.Dta"), "old contents");
  // The Loss.Dta folder and Big.Dta: the half-written copy is gone.
  EXPECT_EQ(entries(), 2u);
}

TEST_F(FileIo, ReplaceInReadOnlyFolder) {
  put("Loss.Dta", "old");
  // Without the write right no file can be made in the folder, although the old Loss.Dta itself
  // may still be written.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  // Root is not held back by file modes, and then the test would prove nothing.
  if (std::ofstream(dir_ / "probe")) GTEST_SKIP() << "permissions do not stop writes here";
  EXPECT_EQ(failureOf([&] { replaceFileAtomically(dir_ / "Loss.Dta", "new"); }),
            "Cannot write Loss.Dta: Permission denied");
  EXPECT_EQ(get("Loss.Dta"), "old");
}

TEST_F(FileIo, AppendToFile) {
  appendToFile(dir_ / "CALCALC.LOG", "one\r\n");
  appendToFile(dir_ / "CALCALC.LOG", "two\r\n");
  EXPECT_EQ(get("CALCALC.LOG"), "one\r\ntwo\r\n");
  EXPECT_EQ(failureOf([&] { appendToFile(dir_ / "missing" / "CALCALC.LOG", "x"); }),
            "Cannot write CALCALC.LOG: No such file or directory");
  // A named pipe is refused at once, with or without a reader.
  ASSERT_EQ(mkfifo((dir_ / "Pipe.Log").c_str(), 0600), 0);
  EXPECT_EQ(failureOf([&] { appendToFile(dir_ / "Pipe.Log", "x"); }),
            "Cannot write Pipe.Log: it is a named pipe, not a file");
  // O_NONBLOCK lets the reading end open at once, without waiting for a writer.
  const int reader = open((dir_ / "Pipe.Log").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(failureOf([&] { appendToFile(dir_ / "Pipe.Log", "x"); }),
            "Cannot write Pipe.Log: it is a named pipe, not a file");
  close(reader);
}

TEST_F(FileIo, AppendFailingPartWayLeavesTheFileAsItWas) {
  put("CALCALC.LOG", std::string(60, 'o'));
  {
    // With 60 bytes in the file only 40 of the 100 fit, so the write can stop part-way. Those 40
    // have to be cut off again to get back to the old 60.
    FileSizeLimit limit(100);
    EXPECT_EQ(failureOf([&] { appendToFile(dir_ / "CALCALC.LOG", std::string(100, 'n')); }),
              "Cannot write CALCALC.LOG: File too large");
    // A file that the failed append created is removed again.
    EXPECT_EQ(failureOf([&] { appendToFile(dir_ / "New.Log", std::string(200, 'n')); }),
              "Cannot write New.Log: File too large");
  }
  EXPECT_EQ(get("CALCALC.LOG"), std::string(60, 'o'));
  EXPECT_FALSE(fs::exists(dir_ / "New.Log"));
}

// Writes to /dev/full fail with "no space left", which gets a message of its own instead of the
// usual "Cannot write".
TEST_F(FileIo, AppendToFullDisk) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  fs::create_symlink("/dev/full", dir_ / "CALCALC.LOG");
  EXPECT_EQ(failureOf([&] { appendToFile(dir_ / "CALCALC.LOG", "meal\r\n"); }),
            "Disk full writing CALCALC.LOG");
}

}  // namespace
}  // namespace tw
