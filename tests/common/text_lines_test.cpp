#include "common/text_lines.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "common/failure.h"
#include "common/text_reader.h"

namespace tw {
namespace {

std::vector<std::string> readerLines(const std::string& bytes) {
  TextReader reader(bytes);
  std::vector<std::string> lines;
  while (!reader.atEnd()) lines.push_back(reader.readLine());
  return lines;
}

std::vector<std::string> heldLines(const TextLines& text) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < text.count(); ++i) lines.emplace_back(text.line(i));
  return lines;
}

// The lines are those that the line reader gives, whatever the line ends and wherever
// they fall against the blocks the index looks at together.
TEST(TextLines, SameLinesAsTheLineReader) {
  std::vector<std::string> cases = {"",
                                    "a",
                                    "a\r\n",
                                    "a\r\nb",
                                    "\r\n\r\n",
                                    "a\n\nb\r",
                                    "a\rb\r\nc\n",
                                    "\r",
                                    "\n",
                                    "\r\r\n\n\r",
                                    std::string(200, 'x')};
  for (size_t at : {62, 63, 64, 65, 127, 128}) {
    std::string s(200, 'y');
    s[at] = '\r';
    s[at + 1] = '\n';
    cases.push_back(s);
    cases.push_back(s.substr(0, at + 1));  // a carriage return as the very last byte
  }
  std::mt19937 random(3);
  for (int k = 0; k < 300; ++k) {
    std::string s(random() % 400, 'z');
    for (char& c : s) c = "ab\r\n\x01\xff"[random() % 6];
    cases.push_back(s);
  }
  // Blocks crowded with line ends, past what one store of a block's starts holds.
  for (const char* end : {"\n", "\r", "\r\n", "x\n", "\n\r"}) {
    std::string s;
    while (s.size() < 300) s += end;
    cases.push_back(s);
  }
  using W = TextLines::Width;
  for (const W width : {W::Widest, W::Avx512Compress, W::Avx512, W::Avx2, W::Sse2}) {
    if (!TextLines::has(width)) continue;
    for (const std::string& bytes : cases) {
      const TextLines text(bytes, width);
      const auto want = readerLines(bytes);
      ASSERT_EQ(heldLines(text), want)
          << testing::PrintToString(bytes) << " width " << static_cast<int>(width);
      size_t widest = 0;
      for (const auto& line : want) widest = std::max(widest, line.size());
      EXPECT_EQ(text.widest(), widest);
    }
  }
}

// A long document's table is written a part at a time, as its lines are first asked for:
// in whatever order they are, the lines, where each starts and the line of each byte are
// the same.
TEST(TextLines, LongDocumentsReadInAnyOrder) {
  std::mt19937 random(7);
  std::string bytes;
  while (bytes.size() < 3300000) {
    bytes.append(random() % 40, 'q');
    bytes += std::array<const char*, 3>{"\n", "\r", "\r\n"}[random() % 3];
  }
  bytes += "tail";
  const auto want = readerLines(bytes);
  ASSERT_GT(want.size(), 140000u);
  size_t widest = 0;
  for (const auto& line : want) widest = std::max(widest, line.size());
  using W = TextLines::Width;
  for (const W width : {W::Widest, W::Avx512Compress, W::Avx512, W::Avx2, W::Sse2}) {
    if (!TextLines::has(width)) continue;
    const TextLines backwards(bytes, width);
    ASSERT_EQ(backwards.count(), want.size());
    for (size_t i = want.size(); i-- > 0;)
      ASSERT_EQ(backwards.line(i), want[i]) << i << " width " << static_cast<int>(width);
    const TextLines byByte(bytes, width);
    for (int k = 0; k < 2000; ++k) {
      const size_t offset = random() % bytes.size();
      const size_t i = byByte.lineAt(offset);
      ASSERT_LE(backwards.lineStart(i), offset);
      ASSERT_GT(backwards.lineStart(i + 1), offset);
    }
    EXPECT_EQ(byByte.lineStart(want.size()), bytes.size());
    EXPECT_EQ(byByte.lineAt(bytes.size() - 1), want.size() - 1);
    EXPECT_EQ(byByte.widest(), widest);
    EXPECT_EQ(TextLines(bytes, width).widest(), widest);
  }
}

class TextLinesFile : public testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() / ("trimwell-lines-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path write(const std::string& name, const std::string& bytes) {
    const auto path = folder_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::filesystem::path folder_;
};

TEST_F(TextLinesFile, ReadsFilesAndFailsAsReadsDo) {
  const TextLines text = TextLines::fromFile(write("Doc.Doc", "One\r\nTwo\nThree"));
  EXPECT_EQ(heldLines(text), (std::vector<std::string>{"One", "Two", "Three"}));
  EXPECT_EQ(TextLines::fromFile(write("Empty.Doc", "")).count(), 0u);
  try {
    TextLines::fromFile(folder_ / "Gone.Doc");
    FAIL() << "a missing file was read";
  } catch (const Failure& e) {
    EXPECT_STREQ(e.what(), "File not found: Gone.Doc");
  }
  std::filesystem::create_directory(folder_ / "Dir.Doc");
  EXPECT_THROW(TextLines::fromFile(folder_ / "Dir.Doc"), Failure);
}

// Someone shortens the file while it is held: its lines read as blanks, the program goes on.
TEST_F(TextLinesFile, AFileCutShortWhileHeldReadsAsBlanks) {
  std::string bytes;
  for (int i = 0; i < 3000; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  const auto path = write("Cut.Doc", bytes);
  const TextLines text = TextLines::fromFile(path);
  std::filesystem::resize_file(path, 0);
  const std::string_view last = text.line(text.count() - 1);
  EXPECT_FALSE(last.empty());
  EXPECT_EQ(last, std::string(last.size(), '\0'));
}

}  // namespace
}  // namespace tw
