// The search that the find keys use: the same places as a plain byte-by-byte comparison
// finds, first and last, at every length and alignment of text and needle.

#include "facility/text_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tw {
namespace {

bool same(unsigned char a, unsigned char b) {
  auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
  return lower(a) == lower(b);
}

size_t plainFirst(std::string_view hay, std::string_view needle, bool last) {
  size_t found = std::string_view::npos;
  if (needle.empty() || hay.size() < needle.size()) return found;
  for (size_t i = 0; i + needle.size() <= hay.size(); ++i) {
    size_t k = 0;
    while (k < needle.size() && same(hay[i + k], needle[k])) ++k;
    if (k == needle.size()) {
      found = i;
      if (!last) return found;
    }
  }
  return found;
}

TEST(TextSearch, FindsWhatAPlainComparisonFinds) {
  // Few distinct bytes, so that matches and near misses are many: letters in both cases,
  // the bytes 0x20 apart from letters that are not letters, and PC letters above 127.
  const std::string alphabet = "aAbB@`[{\x82\x90 \r";
  std::mt19937 random(7);
  auto pick = [&](size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += alphabet[random() % alphabet.size()];
    return s;
  };
  for (int round = 0; round < 3000; ++round) {
    const std::string hay = pick(random() % 70);
    std::string needle = pick(1 + random() % 4);
    // Half the needles are taken from the text, so that most are there.
    if (round % 2 == 0 && hay.size() > 4)
      needle = hay.substr(random() % (hay.size() - 4), 1 + random() % 4);
    const TextSearch search(needle);
    SCOPED_TRACE(::testing::Message() << "'" << needle << "' in '" << hay << "'");
    ASSERT_EQ(search.in(hay), plainFirst(hay, needle, false));
    ASSERT_EQ(search.lastIn(hay), plainFirst(hay, needle, true));
  }
  EXPECT_EQ(TextSearch("").in("abc"), std::string_view::npos);
  EXPECT_EQ(TextSearch("abcd").in("abc"), std::string_view::npos);
  EXPECT_TRUE(TextSearch("a\r\nb").spansLines());
  EXPECT_FALSE(TextSearch("a b").spansLines());
}

}  // namespace
}  // namespace tw
