#include "common/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

namespace tw {
namespace {

// A positive finite value as decimal digits d1 d2 ... and the power of ten of d1.
struct Digits {
  std::string digits;
  int exponent = 0;
};

// Splits to_chars' scientific output "d.ddde+xx" into digits and exponent.
Digits splitScientific(const char* first, const char* last) {
  Digits d;
  const char* p = first;
  for (; p != last && *p != 'e'; ++p) {
    if (*p != '.') d.digits.push_back(*p);
  }
  if (p != last) {
    ++p;
    if (p != last && *p == '+') ++p;
    std::from_chars(p, last, d.exponent);
  }
  return d;
}

// The shortest decimal digits that read back as the same positive double.
Digits shortestDigits(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  return splitScientific(buf, r.ptr);
}

// Adds one to a string of decimal digits; returns true when it grew by a digit ("99" -> "100").
bool incrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return false;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

// A positive finite value rounded half up to places significant digits (at most 15), trailing
// zeros dropped. Seventeen correctly rounded digits decide the rounding unless they end in
// exactly half of the last place kept; only then can the digits beyond them tip it, and the
// exact expansion (at most 767 digits) is written out.
struct Rounded {
  char digits[16];
  int count = 0;
  int exponent = 0;  // power of ten of the first digit
};

Rounded roundHalfUp(double magnitude, int places, bool exact) {
  char buf[800];
  auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                         exact ? 770 : 16);
  const char* e = std::find(buf, r.ptr, 'e');
  Rounded out;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, out.exponent);
  buf[1] = buf[0];  // "d.ddd": the digits now run from buf + 1 to e
  const char* digits = buf + 1;
  const int n = static_cast<int>(e - digits);
  if (!exact && digits[places] == '5' &&
      std::all_of(digits + places + 1, e, [](char c) { return c == '0'; }))
    return roundHalfUp(magnitude, places, true);

  out.count = std::min(n, places);
  std::copy(digits, digits + out.count, out.digits);
  if (n > places && digits[places] >= '5') {
    int i = out.count - 1;
    for (; i >= 0 && out.digits[i] == '9'; --i) out.digits[i] = '0';
    if (i >= 0) {
      ++out.digits[i];
    } else {
      out.digits[0] = '1';  // "9999999" became "10000000": one more power of ten
      ++out.exponent;
    }
  }
  while (out.count > 1 && out.digits[out.count - 1] == '0') --out.count;
  return out;
}

// The number text of a finite value with places significant digits (7 or 15).
std::string numberTextOf(double value, int places, char exponentLetter, bool exact) {
  char out[32];
  char* p = out;
  *p++ = std::signbit(value) && value != 0 ? '-' : ' ';
  const double magnitude = std::fabs(value);
  if (magnitude == 0) return " 0";

  const Rounded d = roundHalfUp(magnitude, places, exact);
  const int n = d.count;
  const int e = d.exponent - (n - 1);  // power of ten of the last digit
  if (std::abs(e) <= places && n + e <= places) {
    if (n + e > 0) {
      if (e >= 0) {
        p = std::copy(d.digits, d.digits + n, p);
        p = std::fill_n(p, e, '0');
      } else {
        p = std::copy(d.digits, d.digits + n + e, p);
        *p++ = '.';
        p = std::copy(d.digits + n + e, d.digits + n, p);
      }
    } else {
      *p++ = '.';
      p = std::fill_n(p, -(n + e), '0');
      p = std::copy(d.digits, d.digits + n, p);
    }
    return std::string(out, p);
  }
  *p++ = d.digits[0];
  if (n > 1) {
    *p++ = '.';
    p = std::copy(d.digits + 1, d.digits + n, p);
  }
  *p++ = exponentLetter;
  *p++ = d.exponent < 0 ? '-' : '+';
  const int power = std::abs(d.exponent);
  if (power < 10) *p++ = '0';
  p = std::to_chars(p, out + sizeof out, power).ptr;
  return std::string(out, p);
}

std::string numberTextWith(double value, Precision p, bool exact) {
  if (std::isnan(value)) return " 0";
  if (p == Precision::Single) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (std::fabs(value) > kMax) value = std::copysign(kMax, value);
    return numberTextOf(static_cast<float>(value), 7, 'E', exact);
  }
  if (std::isinf(value)) value = std::copysign(std::numeric_limits<double>::max(), value);
  return numberTextOf(value, 15, 'D', exact);
}

}  // namespace

std::string numberText(double value, Precision p) {
  return numberTextWith(value, p, false);
}

std::string numberTextExact(double value, Precision p) {
  return numberTextWith(value, p, true);
}

std::string printedNumber(double value, Precision p) {
  return numberText(value, p) + ' ';
}

std::string fixedTwo(double value) {
  if (std::isnan(value)) return "0.00";
  if (std::isinf(value)) value = std::copysign(std::numeric_limits<double>::max(), value);

  // Hundredths of the magnitude as a digit string, rounded half up on the next digit.
  std::string hundredths;
  if (value != 0) {
    Digits d = shortestDigits(std::fabs(value));
    const int kept = d.exponent + 3;  // digits with a power of ten of -2 or more
    const int n = static_cast<int>(d.digits.size());
    if (kept > 0) {
      hundredths.assign(d.digits, 0, std::min(kept, n));
      hundredths.append(std::max(0, kept - n), '0');
    }
    if (kept >= 0 && kept < n && d.digits[kept] >= '5') incrementDigits(hundredths);
  }
  size_t firstDigit = hundredths.find_first_not_of('0');
  bool zero = firstDigit == std::string::npos;
  hundredths.erase(0, zero ? hundredths.size() : firstDigit);
  if (hundredths.size() < 3) hundredths.insert(0, 3 - hundredths.size(), '0');

  std::string out = value < 0 && !zero ? "-" : "";
  out.append(hundredths, 0, hundredths.size() - 2);
  out += '.';
  out.append(hundredths, hundredths.size() - 2);
  return out;
}

namespace {

// Powers of ten that a double holds exactly.
constexpr double kExactTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The plain decimals that data files hold ("2.54", "-.75", "32"), read at once: digits that
// make a whole number of at most 2^53 divided by an exact power of ten is one correctly
// rounded division, the value from_chars gives. Nullopt for any other text: blanks, tabs or
// line feeds, which would join what follows, an exponent, a radix, more digits.
std::optional<double> plainDecimal(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint64_t whole = 0;
  int digits = 0, places = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (++digits > 19) return std::nullopt;
      whole = whole * 10 + static_cast<uint64_t>(c - '0');
      places += point;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      if (c == ' ' || c == '\t' || c == '\n' || c == 'E' || c == 'e' || c == 'D' || c == 'd')
        return std::nullopt;
      break;
    }
  }
  if (digits == 0 || whole > (uint64_t{1} << 53)) return std::nullopt;
  if (whole == 0) return 0.0;  // no digit but zeros: 0, whatever the sign
  const double value = static_cast<double>(whole) / kExactTens[places];
  return negative ? -value : value;
}

}  // namespace

double numberValue(std::string_view text) {
  if (const std::optional<double> value = plainDecimal(text)) return *value;
  return numberValueGeneral(text);
}

double numberValueGeneral(std::string_view text) {
  // Blanks, tabs and line feeds are dropped first, so the grammar below never sees them.
  std::string s;
  for (char c : text.substr(0, 128)) {
    if (c != ' ' && c != '\t' && c != '\n') s.push_back(c);
  }
  size_t i = 0;
  auto isDigit = [&](size_t k, int radix) {
    if (k >= s.size()) return false;
    char c = s[k];
    if (radix == 16)
      return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (radix == 8) return c >= '0' && c <= '7';
    return c >= '0' && c <= '9';
  };

  if (!s.empty() && s[0] == '&') {
    int radix = 8;
    i = 1;
    if (i < s.size() && (s[i] == 'H' || s[i] == 'h')) {
      radix = 16;
      ++i;
    } else if (i < s.size() && (s[i] == 'O' || s[i] == 'o')) {
      ++i;
    }
    double v = 0;
    for (; isDigit(i, radix); ++i) {
      int digit = 0;
      std::from_chars(&s[i], &s[i] + 1, digit, radix);
      v = v * radix + digit;
    }
    return v;
  }

  // Copy the recognised number into a plain form that from_chars reads.
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::string number = negative ? "-0" : "0";  // a leading zero keeps "." + digits readable
  bool anyDigit = false;
  bool anyNonZero = false;
  int leadingDigits = 0;  // integer digits from the first non-zero one on
  int fractionZeros = 0;  // zeros after the point before the first non-zero digit
  for (; isDigit(i, 10); ++i) {
    anyDigit = true;
    anyNonZero = anyNonZero || s[i] != '0';
    if (anyNonZero) ++leadingDigits;
    number += s[i];
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    number += '.';
    for (; isDigit(i, 10); ++i) {
      anyDigit = true;
      if (!anyNonZero && s[i] == '0') ++fractionZeros;
      anyNonZero = anyNonZero || s[i] != '0';
      number += s[i];
    }
  }
  if (!anyDigit || !anyNonZero) return 0;

  long exponent = 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    size_t k = i + 1;
    bool negativeExponent = false;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) negativeExponent = s[k++] == '-';
    // Clamped far beyond any double's range, so that no digit count can overflow it.
    for (; isDigit(k, 10); ++k) exponent = std::min(exponent * 10 + (s[k] - '0'), 100000L);
    if (negativeExponent) exponent = -exponent;
  }
  if (number.back() == '.') number += '0';  // "5." reads as "5.0"
  number += 'e';
  number += std::to_string(exponent);

  double v = 0;
  auto r = std::from_chars(number.data(), number.data() + number.size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    // Power of ten of the first non-zero digit tells overflow from underflow.
    long magnitude = exponent + (leadingDigits > 0 ? leadingDigits - 1 : -(fractionZeros + 1));
    v = magnitude > 0 ? std::numeric_limits<double>::max() : 0.0;
    if (negative) v = -v;
  }
  return v;
}

}  // namespace tw
