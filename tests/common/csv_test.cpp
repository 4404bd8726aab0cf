// CSV as spreadsheets exchange it: quoting exactly when needed, numbers in the C locale's
// form whatever the user's locale, and reading what spreadsheets write.

#include "common/csv.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace tw {
namespace {

// A comma, a quote, a CR or LF, or a blank at either end calls for quotes. Blanks inside, tabs,
// semicolons and apostrophes do not. A quote inside is doubled, so 6" sub is written as "6"" sub".
TEST(Csv, QuotesExactlyWhenNeeded) {
  const struct {
    const char* text;
    const char* written;
  } cases[] = {
      {"Apple", "Apple"},
      {"", ""},
      {"Milk, skim", "\"Milk, skim\""},
      {"6\" sub", "\"6\"\" sub\""},
      {"\"", "\"\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\""},
      {"a\rb", "\"a\rb\""},
      {"a\nb", "\"a\nb\""},
      {" 80", "\" 80\""},
      {"2 cups ", "\"2 cups \""},
      {"2 cups", "2 cups"},
      {"tab\tinside", "tab\tinside"},
      {"a;b'c", "a;b'c"},
  };
  for (const auto& c : cases) EXPECT_EQ(csvField(c.text), c.written) << c.text;
  // An empty last field still shows as the comma before the line end.
  EXPECT_EQ(csvRow({"date", " x", "Milk, skim", ""}), "date,\" x\",\"Milk, skim\",\r\n");
}

TEST(Csv, NumbersInTheCLocalesFormWhateverTheLocale) {
  // A decimal-comma locale, where the machine has one, must change nothing.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  // The old name was copied into a string first, since a later setlocale call may overwrite the
  // text it returned.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  const struct {
    double value;
    const char* fifteen;
  } doubles[] = {
      {0.5, "0.5"},
      {160, "160"},
      {-0.75, "-0.75"},
      {1.23456789012345e17, "1.23456789012345e+17"},
      {0.1 + 0.2, "0.3"},
      {1e-5, "1e-05"},
      {-0.0, "0"},
      {0, "0"},
      {123456789012345678.0, "1.23456789012346e+17"},
  };
  // Fifteen significant digits hide binary noise: 0.1 + 0.2 comes out as 0.3. Negative zero loses
  // its sign.
  for (const auto& c : doubles) EXPECT_EQ(csvNumber(c.value), c.fifteen) << c.value;
  const struct {
    float value;
    const char* seven;
  } singles[] = {
      {-0.75F, "-0.75"},          {2, "2"},     {0.1F, "0.1"}, {-3.1F, "-3.1"},
      {12345678, "1.234568e+07"}, {-0.0F, "0"},
  };
  // Singles get seven digits. With fifteen, 0.1F would show as 0.100000001490116.
  for (const auto& c : singles) EXPECT_EQ(csvSingle(c.value), c.seven) << c.value;
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_NUMERIC, before.c_str());
}

TEST(Csv, ReadsWhatSpreadsheetsWrite) {
  const CsvTable table = readCsv(
      "\xEF\xBB\xBFname,calories\r\n"  // 1
      "\"Milk, skim\",83\r\n"          // 2
      "\"6\"\" sub\", 200 \n"          // 3
      "\n"                             // 4
      "\"two\r\nlines\",1\r\n"         // 5, 6
      " \"padded\" ,,\r"               // 7
      "last,row");                     // 8
  EXPECT_TRUE(table.error.empty());
  const std::vector<CsvRow> expected = {
      {1, {"name", "calories"}},  {2, {"Milk, skim", "83"}}, {3, {"6\" sub", " 200 "}}, {4, {""}},
      {5, {"two\r\nlines", "1"}}, {7, {"padded", "", ""}},   {8, {"last", "row"}},
  };
  ASSERT_EQ(table.rows.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(table.rows[i].line, expected[i].line) << i;
    EXPECT_EQ(table.rows[i].fields, expected[i].fields) << i;
  }
  EXPECT_TRUE(readCsv("").rows.empty());
  EXPECT_TRUE(readCsv("\xEF\xBB\xBF").rows.empty());
  EXPECT_EQ(readCsv("a,\r\n").rows.at(0).fields, (std::vector<std::string>{"a", ""}));
}

// Rows before the bad one are kept. The error names the line where the quoted field opens, 2 in
// the first case, although the input runs on past it.
TEST(Csv, QuotedFieldsThatDoNotEnd) {
  const struct {
    const char* bytes;
    int rows;
    int line;
    const char* error;
  } cases[] = {
      {"a\r\n\"open,\r\nstill\r\n", 1, 2, "a quoted field is not closed"},
      {"a\r\nb\r\n\"x\"y,1\r\n", 2, 3, "a quoted field goes on after its closing quote"},
  };
  for (const auto& c : cases) {
    const CsvTable table = readCsv(c.bytes);
    EXPECT_EQ(table.rows.size(), static_cast<size_t>(c.rows)) << c.bytes;
    EXPECT_EQ(table.errorLine, c.line) << c.bytes;
    EXPECT_EQ(table.error, c.error) << c.bytes;
  }
}

TEST(Csv, WrittenRowsReadBack) {
  const std::vector<std::string> fields = {"", " x ", "a,b", "\"q\"", "l1\r\nl2", "-0.75"};
  const CsvTable table = readCsv(csvRow(fields) + csvRow({"end"}));
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[0].fields, fields);
  EXPECT_EQ(table.rows[1].line, 3);
}

}  // namespace
}  // namespace tw
