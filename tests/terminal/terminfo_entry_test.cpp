#include "facility/terminal/terminfo_entry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tw {
namespace {

// A compiled description as the file holds it: the header's six counts, the names, the
// flags, a byte to even the numbers' start, the numbers (two or four bytes), the strings'
// offsets and their table.
struct Entry {
  int magic = 0432;
  std::string names = "test|a test terminal";
  std::vector<int> flags, numbers, offsets;
  std::string table;
  int tableSize = -1;  // the table's own size unless set

  std::string bytes() const {
    std::string b;
    auto put = [&b](int v, int width) {
      for (int i = 0; i < width; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(magic, 2);
    put(static_cast<int>(names.size() + 1), 2);
    put(static_cast<int>(flags.size()), 2);
    put(static_cast<int>(numbers.size()), 2);
    put(static_cast<int>(offsets.size()), 2);
    put(tableSize >= 0 ? tableSize : static_cast<int>(table.size()), 2);
    b += names;
    b += '\0';
    for (int f : flags) b += static_cast<char>(f);
    if (b.size() % 2 != 0) b += '\0';
    for (int n : numbers) put(n, magic == 01036 ? 4 : 2);
    for (int o : offsets) put(o, 2);
    b += table;
    return b;
  }
};

TEST(TerminfoEntry, ReadsFlagsNumbersAndStringsOfBothWidths) {
  for (const int magic : {0432, 01036}) {
    Entry e;
    e.magic = magic;
    e.flags = {0, 1, 0, 0, 1};  // an odd count: the numbers start a byte later
    e.numbers = {80, -1, 24, -2, magic == 01036 ? 65536 : 32767};
    e.offsets = {-1, 0, -2, 4, 7, 400};
    e.table = std::string("\x1b[H\0\r\n\0\x1b[%i%p1%d;%p2%dH\0", 24);
    const std::optional<TerminfoEntry> t = TerminfoEntry::parse(e.bytes());
    ASSERT_TRUE(t) << magic;
    EXPECT_EQ(t->flag(1), 1);
    EXPECT_EQ(t->flag(4), 1);
    EXPECT_EQ(t->flag(0), 0);
    EXPECT_EQ(t->flag(5), 0);  // beyond the description's flags
    EXPECT_EQ(t->number(0), 80);
    EXPECT_EQ(t->number(1), -1);  // absent
    EXPECT_EQ(t->number(3), -1);  // cancelled
    EXPECT_EQ(t->number(4), magic == 01036 ? 65536 : 32767);
    EXPECT_EQ(t->number(9), -1);
    EXPECT_EQ(t->string(0), nullptr);
    EXPECT_STREQ(t->string(1), "\x1b[H");
    EXPECT_EQ(t->string(2), nullptr);  // cancelled
    EXPECT_STREQ(t->string(3), "\r\n");
    EXPECT_STREQ(t->string(4), "\x1b[%i%p1%d;%p2%dH");
    EXPECT_EQ(t->string(5), nullptr);  // out of the table
    EXPECT_EQ(t->string(6), nullptr);
  }
}

TEST(TerminfoEntry, RefusesWhatIsNotADescriptionOrDoesNotFit) {
  Entry good;
  good.flags = {1};
  good.numbers = {80};
  good.offsets = {0};
  good.table = std::string("x\0", 2);
  ASSERT_TRUE(TerminfoEntry::parse(good.bytes()));

  Entry magic = good;
  magic.magic = 0x1234;
  Entry table = good;
  table.tableSize = 3;  // longer than the bytes
  Entry negative = good;
  negative.tableSize = 0x8000;  // a negative count
  const std::string whole = good.bytes();
  for (const std::string& bytes :
       {std::string(), whole.substr(0, 11), whole.substr(0, whole.size() - 1), magic.bytes(),
        table.bytes(), negative.bytes(), std::string(TerminfoEntry::kMaxSize + 1, '\0')})
    EXPECT_FALSE(TerminfoEntry::parse(bytes)) << bytes.size();
}

TEST(TerminfoEntry, AStringRunningOffTheTableIsAbsent) {
  Entry e;
  e.offsets = {0, 3};
  e.table = std::string("ab\0cd", 5);
  const std::optional<TerminfoEntry> t = TerminfoEntry::parse(e.bytes());
  ASSERT_TRUE(t);
  EXPECT_STREQ(t->string(0), "ab");
  EXPECT_EQ(t->string(1), nullptr);
}

// Every description installed of the types the terminal code is held to (see
// terminfo_codes_test.cpp) is read here, not left to terminfo's set-up.
TEST(TerminfoEntry, ReadsTheInstalledDescriptions) {
  int read = 0;
  for (const char* term : {"xterm-256color", "xterm", "linux", "vt100", "vt220", "screen",
                           "screen-256color", "tmux-256color", "ansi", "dumb"}) {
    for (const char* folder : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) {
      std::ifstream in(std::string(folder) + "/" + term[0] + "/" + term, std::ios::binary);
      if (!in) continue;
      const std::string bytes((std::istreambuf_iterator<char>(in)), {});
      const std::optional<TerminfoEntry> t = TerminfoEntry::parse(bytes);
      ASSERT_TRUE(t) << term;
      EXPECT_NE(t->string(2), nullptr) << term;  // carriage_return: every type has one
      ++read;
      break;
    }
  }
  EXPECT_GT(read, 3);
}

}  // namespace
}  // namespace tw
