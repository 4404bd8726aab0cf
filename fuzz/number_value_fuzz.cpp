// Takes the number value of arbitrary text and writes it back in every number form: the value
// is always finite, each text has its pattern, and reading a number text back gives the same
// text (double precision) or the same value to 7 digits (single), so numbers survive a trip
// through a box or a file. Each text is also the one rounded from the full exact expansion.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "common/number_text.h"
#include "common/rounding.h"
#include "fuzz/fuzz_check.h"

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// A blank or "-", then digits with at most one point and no leading zero (zero itself is
// " 0"), then an optional exponent letter, sign and two or more digits.
bool isNumberText(const std::string& t, char exponentLetter) {
  if (t.size() < 2 || (t[0] != ' ' && t[0] != '-')) return false;
  if (t[1] == '0' && t != " 0") return false;
  size_t i = 1;
  size_t digits = 0;
  bool point = false;
  for (; i < t.size() && (isDigit(t[i]) || (t[i] == '.' && !point)); ++i) {
    if (t[i] == '.')
      point = true;
    else
      ++digits;
  }
  if (digits == 0) return false;
  if (i == t.size()) return true;
  if (t.size() < i + 4 || t[i] != exponentLetter || (t[i + 1] != '+' && t[i + 1] != '-'))
    return false;
  for (i += 2; i < t.size(); ++i) {
    if (!isDigit(t[i])) return false;
  }
  return true;
}

bool isFixedTwo(const std::string& t) {
  const size_t point = t.size() >= 3 ? t.size() - 3 : 0;
  if (t.size() < 4 || t[point] != '.') return false;
  for (size_t i = t[0] == '-' ? 1 : 0; i < t.size(); ++i) {
    if (i != point && !isDigit(t[i])) return false;
  }
  return isDigit(t[point - 1]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double value = tw::numberValue(text);
  // The quick path for plain decimals reads what the general way reads, to the bit.
  const double general = tw::numberValueGeneral(text);
  FUZZ_CHECK(std::memcmp(&value, &general, sizeof value) == 0);
  FUZZ_CHECK(std::isfinite(value));

  for (const auto p : {tw::Precision::Single, tw::Precision::Double}) {
    const std::string t = tw::numberText(value, p);
    FUZZ_CHECK(t == tw::numberTextExact(value, p));
    FUZZ_CHECK(isNumberText(t, p == tw::Precision::Single ? 'E' : 'D'));
    if (p == tw::Precision::Double) {
      FUZZ_CHECK(tw::numberText(tw::numberValue(t), p) == t);
    } else {
      FUZZ_CHECK(sameAfterSingleText(tw::toSingle(value), tw::toSingle(tw::numberValue(t))));
    }
    FUZZ_CHECK(tw::printedNumber(value, p) == t + ' ');
  }

  // The first bytes as a value's bits reach the values no text gives, such as subnormals.
  if (size >= sizeof(double)) {
    double bits;
    std::memcpy(&bits, data, sizeof bits);
    if (std::isfinite(bits)) {
      for (const auto p : {tw::Precision::Single, tw::Precision::Double})
        FUZZ_CHECK(tw::numberText(bits, p) == tw::numberTextExact(bits, p));
    }
  }

  const std::string fixed = tw::fixedTwo(value);
  FUZZ_CHECK(isFixedTwo(fixed));
  // Only the first 128 characters of a text count, so only a text that fits reads back whole.
  if (fixed.size() <= 128) FUZZ_CHECK(tw::fixedTwo(tw::numberValue(fixed)) == fixed);
  return 0;
}
