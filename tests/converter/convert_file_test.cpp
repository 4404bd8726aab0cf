#include "converter/convert_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tw {
namespace {

// A record written back as its five fields.
std::string fields(const Conversion& c) {
  return std::to_string(c.FirstNumber) + "|" + std::string(c.FirstLabel) + "|" +
         std::to_string(c.ConversionAmount) + "|" + std::string(c.SecondLabel) + "|" +
         std::to_string(c.AddedNumber);
}

ConversionFile read(const std::string& bytes) {
  return readConversions(bytes);
}

TEST(ConvertFile, FiveFieldsWhereverTheLineEndsFall) {
  struct Case {
    const char* bytes;
    std::vector<std::string> records;
  };
  const Case cases[] = {
      {"1,inch,2.54,centimeters,0\r\n1,Celsius,1.8,Fahrenheit,32\r\n",
       {"1.000000|inch|2.540000|centimeters|0.000000",
        "1.000000|Celsius|1.800000|Fahrenheit|32.000000"}},
      // One record over three lines, then two records on one line.
      {"1,inch\r\n2.54\r\ncentimeters,0\r\n1,a,2,b,0,1,c,3,d,4\r\n",
       {"1.000000|inch|2.540000|centimeters|0.000000", "1.000000|a|2.000000|b|0.000000",
        "1.000000|c|3.000000|d|4.000000"}},
      // Blanks around fields, a quoted label holding commas, an empty added number.
      {"  1 , fluid ounce (US) ,  29.57353 ,\"cups, level\", \r\n",
       {"1.000000|fluid ounce (US)|29.573530|cups, level|0.000000"}},
      // The last line may lack its line end.
      {"1,foot,12,inches,0", {"1.000000|foot|12.000000|inches|0.000000"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    ConversionFile file = read(c.bytes);
    std::vector<std::string> got;
    for (size_t k = 0; k < file.table.size(); ++k) got.push_back(fields(file.table[k]));
    EXPECT_EQ(got, c.records);
    EXPECT_EQ(file.cutShortLine, 0);
  }
}

TEST(ConvertFile, ACutShortLastRecordIsLeftOutAndItsLineNoted) {
  struct Case {
    const char* bytes;
    size_t complete;
    int line;
  };
  const Case cases[] = {
      {"1,inch,2.54,centimeters,0\r\n1,foot,30.48\r\n", 1, 2},
      // Blank lines after the last record are a clean end, as is a file of nothing else.
      {"1,inch,2.54,centimeters,0\r\n1,yard,0.9144,meters,0\r\n\r\n", 2, 0},
      {"1,inch,2.54,centimeters,0\n \t\n\n", 1, 0},
      {"\r\n \t\r\n\n", 0, 0},
      // Blank lines before the last record are still read as its fields.
      {"1,inch,2.54,centimeters,0\r\n\r\n\r\n1\r\n", 1, 2},
      {"1,inch,2.54,centimeters,0\r\n1,mile\r\n1.609344\r\n", 1, 2},
      {"1", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    ConversionFile file = read(c.bytes);
    EXPECT_EQ(file.table.size(), c.complete);
    EXPECT_EQ(file.cutShortLine, c.line);
  }
}

TEST(ConvertFile, ListLineShowsTheAddedNumberOnlyWhenNotZero) {
  struct Case {
    Conversion c;
    const char* line;
  };
  const Case cases[] = {
      {{1, "inch", 2.54F, "centimeters", 0}, " 1 inch =  2.54 centimeters"},
      {{1, "Celsius", 1.8F, "Fahrenheit", 32}, " 1 Celsius =  1.8 Fahrenheit +  32"},
      {{1, "Fahrenheit", 0.5555556F, "Celsius", -17.7777778F},
       " 1 Fahrenheit =  .5555556 Celsius + -17.77778"},
      {{1, "gram", 0.03527396F, "ounces", 0}, " 1 gram =  3.527396E-02 ounces"},
  };
  for (const Case& c : cases) EXPECT_EQ(listLine(c.c), c.line);
}

TEST(ConvertFile, SingleTakesValuesBeyondItsRangeAsInfinities) {
  EXPECT_EQ(single(2.54), 2.54F);
  EXPECT_EQ(single(3e38), 3e38F);
  EXPECT_TRUE(std::isinf(single(1e39)) && single(1e39) > 0);
  EXPECT_TRUE(std::isinf(single(-1e300)) && single(-1e300) < 0);
  EXPECT_EQ(single(1e-50), 0.0F);
}

}  // namespace
}  // namespace tw
