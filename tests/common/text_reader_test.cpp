/*
 * Checks how TextReader takes text fields, number fields and whole lines from one string of bytes.
 * All three kinds of read advance the same position, so they can be mixed within a record, and
 * line() reports where that position stands. Callers ask atEnd before reading, since a read past
 * the end throws Failure. The cases cover quoting, every kind of line end, missing files and
 * inputs of a million characters.
 */
#include "common/text_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/failure.h"
#include "common/print_line.h"

namespace tw {
namespace {

using namespace std::string_literals;

// Reads until the end is reached, so the number of fields returned also shows whether a trailing
// comma or line end yields one more.
std::vector<std::string> allTextFields(std::string content) {
  TextReader reader(std::move(content));
  std::vector<std::string> fields;
  while (!reader.atEnd()) fields.push_back(reader.readTextField());
  return fields;
}

// Blanks around an unquoted field are dropped, but tabs stay. Quotes keep commas, blanks and line
// ends, and a missing closing quote lets the field run to the end of the input. A comma just
// before a line end leaves an empty field: "a,\r\nb" gives three.
TEST(TextReader, TextFields) {
  const struct {
    // A std::string rather than a plain pointer, because the last case holds a zero byte that
    // would otherwise end it.
    std::string content;
    std::vector<std::string> fields;
  } cases[] = {
      {"Salt, iodized\r\n", {"Salt", "iodized"}},
      {"\"Salt, iodized\"\r\n", {"Salt, iodized"}},
      {"   padded   \r\n", {"padded"}},
      {"\"   padded   \"\r\n", {"   padded   "}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"   \r\n", {""}},
      {",,\r\n", {"", "", ""}},
      {"a,\r\nb", {"a", "", "b"}},
      {"a,b,c", {"a", "b", "c"}},
      {"ab\ncd\r\n", {"ab", "cd"}},  // a lone line feed ends a line, as CR LF does
      {"\n\n  a\n", {"", "", "a"}},
      {"a,\nb\n\n", {"a", "", "b", ""}},
      {"a\r\n\n", {"a", ""}},
      {"a\rb\r", {"a", "b"}},  // a lone carriage return ends a line
      {"\"a\"  ,b\r\n", {"a", "b"}},
      {"\"a\"  \r\nb", {"a", "b"}},
      {"\"a\"b,c\r\n", {"a", "b", "c"}},  // after the quote, "b" begins the next field
      {"\"a\"  \"b\"\r\n", {"a", "b"}},
      {"\"\"\r\n", {""}},
      {"a\"b\",c", {"a\"b\"", "c"}},  // a quote inside an unquoted field is kept
      {"\"x\r\ny\"\r\n", {"x\r\ny"}},
      {"\"x\ny\"", {"x\ny"}},
      {"\"unterminated, still\r\nhere", {"unterminated, still\r\nhere"}},
      {"\"", {""}},
      {"\0\xff\t,\xb0 \r\n"s, {"\0\xff\t"s, "\xb0"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(allTextFields(c.content), c.fields) << '"' << c.content << '"';
  }
}

// The quotes written by writeLine preserve the comma and the outer blanks. Reading the last field
// also takes the line end, so the reader is then at its end.
TEST(TextReader, WrittenLineReadsBack) {
  TextReader reader(writeLine({"Salt, iodized", "  blanks  ", 2.5, -0.75}));
  EXPECT_EQ(reader.readTextField(), "Salt, iodized");
  EXPECT_EQ(reader.readTextField(), "  blanks  ");
  EXPECT_EQ(reader.readNumberField(), 2.5);
  EXPECT_EQ(reader.readNumberField(), -0.75);
  EXPECT_TRUE(reader.atEnd());
}

TEST(TextReader, OneStatementPerLine) {
  std::string file;
  for (int i = 1; i <= 30; ++i) file += "Statement " + std::to_string(i) + "\r\n";
  auto fields = allTextFields(file);
  ASSERT_EQ(fields.size(), 30u);
  EXPECT_EQ(fields[0], "Statement 1");
  EXPECT_EQ(fields[29], "Statement 30");

  // Each extra line end closes one empty field: 30 statements and two blank lines make 32.
  fields = allTextFields(file + "\r\n\r\n");
  ASSERT_EQ(fields.size(), 32u);
  EXPECT_EQ(fields[30], "");
  EXPECT_EQ(fields[31], "");

  EXPECT_TRUE(allTextFields("").empty());
}

// A blank ends an unquoted number here, so "1 500" gives two fields, 1 and 500, whereas
// numberValue reads that text as 1500. Words and empty fields count as 0.
TEST(TextReader, NumberFields) {
  TextReader reader("  12  ,  -3.5\r\n1 500\r\n&H1F,abc,,7\n8\n\"Apple\",95, .5\r\n1e3");
  for (double expected : {12.0, -3.5, 1.0, 500.0, 31.0, 0.0, 0.0, 7.0, 8.0}) {
    EXPECT_EQ(reader.readNumberField(), expected);
  }
  // A text read between number reads carries on from the same position, inside the same record.
  EXPECT_EQ(reader.readTextField(), "Apple");
  EXPECT_EQ(reader.readNumberField(), 95);
  EXPECT_EQ(reader.readNumberField(), 0.5);
  EXPECT_EQ(reader.readNumberField(), 1000);
  EXPECT_TRUE(reader.atEnd());
}

// Whole lines keep their blanks, commas and quotes. A line end closes a line but starts no further
// one at the end of the input.
TEST(TextReader, WholeLines) {
  const std::string content = "  a, \"b\"  \r\nsecond\nthird\r\n\r\nlone\rlf\n\nlast";
  const std::vector<std::string> expected = {"  a, \"b\"  ", "second", "third", "",
                                             "lone",         "lf",     "",      "last"};
  TextReader reader(content);
  for (const std::string& line : expected) EXPECT_EQ(reader.readLine(), line);
  EXPECT_TRUE(reader.atEnd());
  EXPECT_EQ(TextReader(content).readLines(), expected);
  EXPECT_TRUE(TextReader("").readLines().empty());
}

TEST(TextReader, LineCountsEveryKindOfLineEnd) {
  TextReader reader("a\r\nb\rc\n");
  std::vector<int> lines;
  while (!reader.atEnd()) {
    lines.push_back(reader.line());
    reader.readLine();
  }
  EXPECT_EQ(lines, (std::vector<int>{1, 2, 3}));
  // The count is that of line ends passed plus one, so it stands at 4 after three lines.
  EXPECT_EQ(reader.line(), 4);
  EXPECT_EQ(TextReader("x\ny\n\n").line(), 1);

  // Asked between the fields of records, and at every record of a long file, where it must
  // keep pace with the reading rather than count from the start each time.
  TextReader fields("1,a\r\n2,\"b\r\nc\"\r3,d\n");
  std::vector<int> at;
  while (!fields.atEnd()) {
    at.push_back(fields.line());
    fields.readNumberField();
    at.push_back(fields.line());
    fields.readTextField();
  }
  EXPECT_EQ(at, (std::vector<int>{1, 1, 2, 2, 4, 4}));
  std::string many;
  for (int i = 0; i < 300'000; ++i) many += "x\r\n";
  TextReader big(many);
  int last = 0;
  while (!big.atEnd()) {
    last = big.line();
    big.readLine();
  }
  EXPECT_EQ(last, 300'000);
}

// The lines that hold more than blanks, tabs and carriage returns, as readers reserve them.
TEST(TextReader, FilledLinesCountsOnlyLinesWithText) {
  // Lines are counted without regard to quotes: a quoted field with a line end inside counts as
  // two.
  const std::pair<const char*, size_t> cases[] = {
      {"", 0},       {"\n\n", 0},       {" \t\r\n \r\n", 0},   {"a", 1},
      {"a\n", 1},    {"a\r\nb\r\n", 2}, {"  \t x\n\n y", 2},   {"\r\n\r\na\r", 1},
      {"a\rb\n", 1}, {"\"x\ny\"\n", 2}, {"\n \n\tz\n  \n", 1},
  };
  for (const auto& [text, lines] : cases) EXPECT_EQ(TextReader(text).filledLines(), lines) << text;
}

TEST(TextReader, PastEndOfFile) {
  TextReader reader("x\r\n");
  EXPECT_EQ(reader.readLine(), "x");
  ASSERT_TRUE(reader.atEnd());
  // All three reads use the same exhausted reader, so a failed read must leave it still at its end
  // for the next.
  for (int kind = 0; kind < 3; ++kind) {
    try {
      if (kind == 0) reader.readTextField();
      if (kind == 1) reader.readNumberField();
      if (kind == 2) reader.readLine();
      ADD_FAILURE() << "no failure for read " << kind;
    } catch (const Failure& f) {
      EXPECT_STREQ(f.what(), "Input past end of file");
    }
  }
}

TEST(TextReader, MissingFile) {
  try {
    TextReader::fromFile("/nonexistent-folder/Diet_qes.txt");
    ADD_FAILURE();
  } catch (const Failure& f) {
    // The message names the file without its folder.
    EXPECT_STREQ(f.what(), "File not found: Diet_qes.txt");
  }
}

// Inputs that a careless reader would take quadratic time over.
TEST(TextReader, LargeInputsStayLinear) {
  // No time is measured; work that grew with the square of this size would show as a run that
  // hardly finishes.
  const size_t size = 1'000'000;
  EXPECT_EQ(allTextFields(std::string(size, ',')).size(), size);  // no field after the last comma
  EXPECT_EQ(allTextFields(std::string(size, '\n')).size(), size);
  EXPECT_EQ(allTextFields('"' + std::string(size, 'x')).front().size(), size);
  EXPECT_EQ(allTextFields(std::string(size, ' ') + "a").front(), "a");
  TextReader numbers(std::string(size, ' ') + std::string(size, '1'));
  // A loose bound is enough, as the point is getting past a million blanks and digits, not the
  // exact value.
  EXPECT_GT(numbers.readNumberField(), 1e100);
  TextReader lines(std::string(size, '\r'));
  size_t count = 0;
  while (!lines.atEnd()) count += lines.readLine().empty();
  // Each carriage return stands alone and ends an empty line, so the empty lines must number as
  // many as the bytes.
  EXPECT_EQ(count, size);
}

}  // namespace
}  // namespace tw
