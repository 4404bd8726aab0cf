/*
 * Pins the conversions between numbers and text: numberText and printedNumber for general output,
 * fixedTwo for two decimals, numberValue for reading, and roundHalfEven for whole numbers. Tables
 * fix the expected result for chosen inputs, where leading blanks, clamping at the range ends and
 * the direction of ties matter. Two further tests compare the quick routines with slower
 * references, numberTextExact and numberValueGeneral, over boundary values and repeatable
 * pseudo-random ones. The last links are a round trip from text back to value and a run under a
 * decimal-comma locale, which has to put the process locale back.
 */
#include "common/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/rounding.h"

namespace tw {
namespace {

// Shared by the numberText and fixedTwo tables. The text is compared in full, so the blank that
// stands in the sign's place for numberText is part of the expectation.
struct TextCase {
  double value;
  const char* text;
};

// Without a precision argument the value is first narrowed to a float, then cut to seven
// significant digits: 12345678 becomes 1.234568E+07. Values beyond the float range clamp to its
// largest number, NaN reads as 0, and negative zero loses its sign.
TEST(NumberText, Single) {
  const TextCase cases[] = {
      {0.75, " .75"},
      {-0.75, "-.75"},
      {1400, " 1400"},
      {2.5e7, " 2.5E+07"},
      {1.0 / 3, " .3333333"},
      {0, " 0"},
      {-0.0, " 0"},
      {2, " 2"},
      {0.1, " .1"},
      {1.1, " 1.1"},  // the float is 1.10000002...: rounding, not the binary digits
      {0.1 + 0.2, " .3"},
      {123.456, " 123.456"},
      {-1e10, "-1E+10"},
      {1e-8, " 1E-08"},  // the float is 9.99999994E-09: the round-up carries to a new digit
      {12345678, " 1.234568E+07"},
      // Half up at the first dropped digit, where round-half-even would go down.
      {12345665, " 1.234567E+07"},
      {1234566.5, " 1234567"},
      {0.99999996, " .9999999"},
      // Fixed up to 7 places before the point, scientific beyond.
      {9999999, " 9999999"},
      {10000000, " 1E+07"},
      {15000000, " 1.5E+07"},
      {99999995, " 9.999999E+07"},  // the nearest float is 99999992
      // Small values: fixed while the last digit is at most 7 places after the point.
      {1e-7, " .0000001"},
      {0.0000123, " .0000123"},
      {0.0001234, " .0001234"},
      {1.5e-7, " 1.5E-07"},
      {0.00001234, " 1.234E-05"},
      {1.234567e-5, " 1.234567E-05"},
      {3.4e38, " 3.4E+38"},
      {1e-45, " 1.401298E-45"},  // the smallest subnormal float
      {1e-50, " 0"},             // no float that small
      {1e300, " 3.402823E+38"},
      {-std::numeric_limits<double>::infinity(), "-3.402823E+38"},
      {std::numeric_limits<double>::quiet_NaN(), " 0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(numberText(c.value), c.text) << c.value;
  }
}

// Double keeps fifteen significant digits and writes the exponent with D. 1e14 has fifteen places
// before the point and stays fixed, while 1e15 needs sixteen and turns scientific. The noise in
// 0.1 + 0.2 lies past the fifteenth digit, so it prints as .3.
TEST(NumberText, Double) {
  const TextCase cases[] = {
      {1.0 / 3, " .333333333333333"},
      {0.1 + 0.2, " .3"},
      {-2.5, "-2.5"},
      {0, " 0"},
      {1400, " 1400"},
      {999999999999999, " 999999999999999"},
      {1e14, " 100000000000000"},
      {1e15, " 1D+15"},
      {1234567890123456, " 1.23456789012346D+15"},
      {100000000000002.5, " 100000000000003"},  // a half, rounded up
      {0.9999999999999999, " 1"},
      {1e-15, " .000000000000001"},
      {1e-16, " 1D-16"},
      {1.5e-15, " 1.5D-15"},
      {std::numeric_limits<double>::max(), " 1.79769313486232D+308"},
      {std::numeric_limits<double>::infinity(), " 1.79769313486232D+308"},
      {5e-324, " 4.94065645841247D-324"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(numberText(c.value, Precision::Double), c.text) << c.value;
  }
}

// The fast text must agree with rounding the full expansion at every kind of rounding boundary:
// decimal halves (exact where the binary value allows, nearest otherwise) and their neighbours,
// the carry into a new digit, the ends of each range, and arbitrary bit patterns.
TEST(NumberText, AgreesWithTheExactExpansionAtEveryBoundary) {
  // Mantissas of eight digits ending in 5 sit on the half after the seventh digit; 9.9999995 also
  // carries into a new digit. The last two are the leading digits of the largest float and of the
  // smallest normal one.
  const char* const singleMantissas[] = {"1.2345675", "9.9999995", "1.0000005", "5.0000005",
                                         "1",         "9.999999",  "3.4028235", "1.1754944"};
  // The same idea one digit past fifteen: 1.234567890123455 has sixteen digits, the last being the
  // half.
  const char* const doubleMantissas[] = {
      "1.234567890123455", "9.999999999999995", "1.000000000000005", "4.940656458412465", "1",
      "9.99999999999999",  "1.797693134862315", "2.225073858507201"};
  // Compares both routines on the value, on its two nearest neighbours each way, and on the
  // negatives of all five. A failed ASSERT leaves only this lambda, so the loops outside go on to
  // their next value.
  auto check = [](double v, Precision p) {
    for (int step = -2; step <= 2; ++step) {
      // Each step starts again from the value itself; step -2 therefore moves twice towards zero,
      // and step 0 tests the value unmoved.
      double w = v;
      for (int i = 0; i < std::abs(step); ++i) {
        // Single neighbours have to be taken in float: the next double along would usually narrow
        // back to the same float and test nothing new.
        w = p == Precision::Single
                ? std::nextafter(static_cast<float>(w), step < 0 ? 0.0f : HUGE_VALF)
                : std::nextafter(w, step < 0 ? 0.0 : HUGE_VAL);
      }
      ASSERT_EQ(numberText(w, p), numberTextExact(w, p)) << std::hexfloat << w;
      ASSERT_EQ(numberText(-w, p), numberTextExact(-w, p)) << std::hexfloat << -w;
    }
  };
  // These exponents run from the smallest subnormal float to the largest finite one. At 38,
  // 9.9999995 overflows to infinity in strtof, so clamping is compared too.
  for (int e = -45; e <= 38; ++e) {
    for (const char* m : singleMantissas) {
      const std::string text = std::string(m) + "e" + std::to_string(e);
      // Reading straight into a float rounds once; going through a double could round twice and
      // miss the intended neighbour.
      check(std::strtof(text.c_str(), nullptr), Precision::Single);
    }
  }
  // At -324 the smaller mantissas read as zero, and at 308 the larger ones as infinity, so both
  // ends are covered.
  for (int e = -324; e <= 308; ++e) {
    for (const char* m : doubleMantissas) {
      const std::string text = std::string(m) + "e" + std::to_string(e);
      check(std::strtod(text.c_str(), nullptr), Precision::Double);
    }
  }
  // Exact halves: whole numbers and binary fractions that end in a 5 at the first dropped digit.
  for (double tie :
       {12345665.0, 1234566.5, 16777215.0, 9999999.5, 8388607.5, 0.5, 2.5e-1, 100000000000002.5,
        1000000000000.125, 999999999999999.5, 4503599627370495.5, 1.00000000000000275}) {
    // A value may be a tie in one precision only: 16777215 has eight digits, so Single rounds its
    // final 5 up to 1.677722E+07 while Double prints it whole.
    check(tie, Precision::Single);
    check(tie, Precision::Double);
  }
  for (double end :
       {std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(), double{std::numeric_limits<float>::max()},
        double{std::numeric_limits<float>::min()},
        double{std::numeric_limits<float>::denorm_min()}}) {
    check(end, Precision::Single);
    check(end, Precision::Double);
  }
  // The fixed seed gives the same bit patterns on every run, so a failure can be repeated.
  std::mt19937_64 bits(23);
  for (int i = 0; i < 100000; ++i) {
    uint64_t b = bits();
    double d;
    std::memcpy(&d, &b, sizeof d);
    float f;
    // The float takes the upper half of the same draw, so one draw feeds both comparisons.
    uint32_t b32 = static_cast<uint32_t>(b >> 32);
    std::memcpy(&f, &b32, sizeof f);
    // Infinities and NaNs are left to the tables. A draw is dropped for both types if either is
    // not finite.
    if (!std::isfinite(d) || !std::isfinite(f)) continue;
    ASSERT_EQ(numberText(d, Precision::Double), numberTextExact(d, Precision::Double))
        << std::hexfloat << d;
    ASSERT_EQ(numberText(f), numberTextExact(f)) << std::hexfloat << f;
  }
}

// The added blank comes after the number; the sign's place in front stays as numberText gives it.
TEST(NumberText, PrintedNumberAddsOneBlank) {
  EXPECT_EQ(printedNumber(5), " 5 ");
  EXPECT_EQ(printedNumber(-2.5), "-2.5 ");
  EXPECT_EQ(printedNumber(1.0 / 3, Precision::Double), " .333333333333333 ");
}

// Here no blank stands for the sign. Halves go away from zero and are judged on the decimal as
// written, so -0.125 gives -0.13; a negative value that rounds to zero drops its minus.
TEST(FixedTwo, Cases) {
  const TextCase cases[] = {
      {200, "200.00"},
      {199.0999, "199.10"},
      {0, "0.00"},
      {0.5, "0.50"},
      {-1.234, "-1.23"},
      {2.675, "2.68"},  // as written, although the double lies just below the half
      {1.005, "1.01"},
      {-0.125, "-0.13"},
      {0.005, "0.01"},
      {0.004, "0.00"},
      {-0.004, "0.00"},
      {9.995, "10.00"},
      {99.999, "100.00"},
      {1e-10, "0.00"},
      {123456789.125, "123456789.13"},
      {1e20, "100000000000000000000.00"},
      {static_cast<float>(199.095), "199.10"},  // the float is 199.0950012
      {std::numeric_limits<double>::quiet_NaN(), "0.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fixedTwo(c.value), c.text) << c.value;
  }
}

// The reverse of TextCase: the text is the input and the value is expected.
struct ValueCase {
  const char* text;
  double value;
};

// Reading skips blanks, tabs and line feeds, and stops at the first character that cannot continue
// the number. "&o178" is octal 17, or 15, because 8 is no octal digit. An exponent without digits
// is ignored, so "1e+" gives 1, and overflow clamps to the largest double with its sign.
TEST(NumberValue, Cases) {
  const double kMax = std::numeric_limits<double>::max();
  const ValueCase cases[] = {
      {"  -1.5kg", -1.5},
      {"abc", 0},
      {"1,5", 1},
      {"&H1F", 31},
      {"&h1f", 31},
      {"&HFFFF", 65535},
      {"&17", 15},
      {"&O17", 15},
      {"&o178", 15},
      {"&H", 0},
      {"&8", 0},
      {"& H 1 F", 31},
      {"-&H10", 0},
      {"1 500", 1500},
      {"\t1\n2", 12},
      {"1\r2", 1},  // a carriage return ends the number
      {"", 0},
      {".", 0},
      {"-", 0},
      {"--5", 0},
      {"- 5", -5},
      {"+5", 5},
      {"-.5", -0.5},
      {"5.", 5},
      {".5e1", 5},
      {"1.5.3", 1.5},
      {"e5", 0},
      {"1e3", 1000},
      {"1 e 3", 1000},
      {"2.5D2", 250},
      {"2.5d-1", 0.25},
      {"1e", 1},
      {"1e+", 1},
      {"1e-x", 1},
      {"1e5e3", 1e5},
      {"123456789012345678901234567890", 1.2345678901234568e29},
      {"4.9e-324", 4.9e-324},
      {"1e999", kMax},
      {"-1e999", -kMax},
      {"1e99999999999999999999", kMax},
      {"0.001e-998", 0},
      {"1e-999", 0},
      {"0e999", 0},
      {"1.7976931348623159e308", kMax},  // would round to infinity
  };
  for (const auto& c : cases) {
    EXPECT_EQ(numberValue(c.text), c.value) << '"' << c.text << '"';
  }
}

// Skipped blanks use up the limit too: after 126 of them both digits of "12" fit, after 127 only
// the 1 does.
TEST(NumberValue, OnlyTheFirst128CharactersCount) {
  EXPECT_EQ(numberValue(std::string(126, ' ') + "12"), 12);
  EXPECT_EQ(numberValue(std::string(127, ' ') + "12"), 1);
  EXPECT_EQ(numberValue(std::string(200, '0') + "1"), 0);
  EXPECT_EQ(numberValue(std::string(128, '9')), std::stod(std::string(128, '9')));
}

// Plain decimals take a quick path: it reads every one the way the general reading does, to
// the bit, at the edges of its reach (2^53, 19 digits, 22 places) and past them.
TEST(NumberValue, PlainDecimalsReadAsTheGeneralWayReadsThem) {
  std::vector<std::string> texts = {
      "2.54",
      "-.75",
      "32",
      "+.5",
      "5.",
      "-0",
      "-0.000",
      "0",
      ".",
      "-",
      "1.5.3",
      "12abc",
      "12\r3",
      "1 500",
      "1\t5",
      "1\n5",
      "1e5",
      "1E",
      "- 5",
      "&H1F",
      " 12",
      "9007199254740992",
      "9007199254740993",
      "-9007199254740993",
      "123456789012345.6",
      "0.1",
      "0.3",
      "2.675",
      "1.0000000000000000001",
      "0.0000000000000000001",
      "1234567890123456789",
      "12345678901234567890",
      "0.0000000000000000000000123",
      "0.00000000000000000000001",
      "99999999999999999.9",
      "1.7976931348623157",
  };
  // Unsigned arithmetic wraps without error, so this simple generator repeats the same texts from
  // its fixed seed.
  unsigned seed = 2026;
  for (int k = 0; k < 20000; ++k) {
    std::string t = k % 3 == 0 ? "-" : "";
    seed = seed * 1103515245 + 12345;
    const int digits = 1 + static_cast<int>((seed >> 16) % 19);
    // The point may fall before any digit or nowhere: with three digits, 0 gives ".ddd" and 3 is
    // never reached by the loop below, which leaves a whole number.
    const int point = static_cast<int>((seed >> 8) % (digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point) t += '.';
      seed = seed * 1103515245 + 12345;
      t += static_cast<char>('0' + (seed >> 16) % 10);
    }
    texts.push_back(t);
  }
  for (const std::string& t : texts) {
    const double quick = numberValue(t), general = numberValueGeneral(t);
    // Comparing bytes tells -0 from 0, which == would treat as equal; "-0" and "-0.000" depend on
    // this.
    EXPECT_EQ(std::memcmp(&quick, &general, sizeof quick), 0) << '"' << t << '"';
  }
}

// The leading blank and the D exponent have to be accepted on reading. The values survive exactly
// because none needs more than fifteen digits.
TEST(NumberValue, ReadsBackNumberText) {
  for (double v : {0.75, -1400.0, 2.5e7, 1e-8, 1.5e-15, 3.25e300}) {
    EXPECT_EQ(numberValue(numberText(v, Precision::Double)), v) << v;
  }
  EXPECT_EQ(numberValue(fixedTwo(-12.5)), -12.5);
}

TEST(NumberText, IgnoresDecimalCommaLocale) {
  const char* found = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE"}) {
    // A null result means the name is not installed. The first success has already switched the
    // locale, so nothing more is set below.
    if (std::setlocale(LC_ALL, name)) {
      found = name;
      break;
    }
  }
  // scripts/test installs one and asks for it, so that the check cannot be skipped there.
  if (!found && std::getenv("TRIMWELL_NEED_COMMA_LOCALE") != nullptr)
    FAIL() << "no decimal-comma locale installed (scripts/deps generates de_DE.UTF-8)";
  if (!found) GTEST_SKIP() << "no decimal-comma locale installed";
  // The locale belongs to the whole process, and strtod and strtof in other tests read by it. The
  // destructor restores it however this test ends.
  struct Restore {
    ~Restore() { std::setlocale(LC_ALL, "C"); }
  } restore;
  EXPECT_EQ(numberText(1.5), " 1.5");
  EXPECT_EQ(numberText(-2.5e-20, Precision::Double), "-2.5D-20");
  EXPECT_EQ(fixedTwo(1.5), "1.50");
  EXPECT_EQ(numberValue("1.5"), 1.5);
  EXPECT_EQ(numberValue("1,5"), 1);
}

// Ties go to the even neighbour, values outside int clamp to its limits, and NaN gives 0. For
// 0.49999999999999994, adding a half and taking the floor would give 1, because that sum rounds up
// to 1.0.
TEST(RoundHalfEven, Cases) {
  const struct {
    double value;
    int rounded;
  } cases[] = {
      {1.5, 2},
      {2.5, 2},
      {0.5, 0},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {7.5, 8},
      {4.5, 4},
      {2.4999, 2},
      {2.5001, 3},
      {-2.6, -3},
      {0, 0},
      {0.49999999999999994, 0},
      {1e20, std::numeric_limits<int>::max()},
      {-1e20, std::numeric_limits<int>::min()},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
  }
}

}  // namespace
}  // namespace tw
