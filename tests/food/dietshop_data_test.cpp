// The delivered shopping item file: one item per line, as the shopper lists and prints it.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

TEST(DietshopData, ItemsAreWholeCrLfLinesThatFitTheLists) {
  std::ifstream in(std::string(TRIMWELL_DATA_DIR) + "/dietshop.Dta", std::ios::binary);
  ASSERT_TRUE(in) << "data/dietshop.Dta is missing";
  std::ostringstream s;
  s << in.rdbuf();
  const std::string bytes = s.str();
  ASSERT_FALSE(bytes.empty());
  ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << "the last line lacks its line end";

  std::set<std::string> seen;
  int count = 0;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    const std::string item = bytes.substr(start, end - start);
    ++count;
    SCOPED_TRACE("line " + std::to_string(count) + ": \"" + item + "\"");
    // A blank line would show and print as an empty item.
    ASSERT_NE(item.find_first_not_of(' '), std::string::npos);
    // Blanks at either end would shift the printed text or hide in the list.
    EXPECT_NE(item.front(), ' ');
    EXPECT_NE(item.back(), ' ');
    // Plain printable text: no stray CR, LF, tab or other control byte.
    for (unsigned char c : item) EXPECT_TRUE(c >= 32 && c < 127) << int(c);
    // 29 columns: whole in the right list even when it shows its scroll bar.
    EXPECT_LE(item.size(), 29u);
    EXPECT_TRUE(seen.insert(item).second) << "listed twice";
    start = end + 2;
  }
  EXPECT_GE(count, 80);
}

}  // namespace
