#pragma once
// Numbers as text and text as numbers, the same way in every window, file and printout.
// Nothing here depends on the C locale: a decimal-comma locale gives the same texts.

#include <string>
#include <string_view>

namespace tw {

// Single values carry 7 significant digits in text, double values 15.
enum class Precision { Single, Double };

// The number text of a value: a blank (zero or positive) or "-", then the value rounded half
// up to 7 or 15 significant digits with trailing zeros dropped, in fixed form (" .75",
// " 1400") or, when it needs more than that many places, scientific form (" 2.5E+07",
// "-1D-16"). Single first rounds the value to a 4-byte float. Infinities and values beyond
// the precision's range give its largest value; NaN gives " 0".
std::string numberText(double value, Precision p = Precision::Single);

// The same text rounded from the value's full exact decimal expansion: the slow, plain way,
// kept to check numberText against.
std::string numberTextExact(double value, Precision p = Precision::Single);

// The number item of a print line: the number text followed by one blank.
std::string printedNumber(double value, Precision p = Precision::Single);

// The pattern "0.00": at least one digit before the point, exactly two after it, "-" for a
// negative value, no leading blank. The value is taken as its shortest decimal text (the
// digits that read back as the same double, so 1.005 counts as 1.005) and a half rounds
// away from zero: 2.675 -> "2.68", -0.125 -> "-0.13". A result of zero has no minus sign.
std::string fixedTwo(double value);

// The number that a text begins with; never an error. Only the first 128 characters count;
// blanks, tabs and line feeds are passed over wherever they stand ("1 500" -> 1500), while a
// carriage return ends the number like any other character. Takes the longest beginning of
// the form [+|-] digits [. digits] [E|D [+|-] digits] (the exponent only when it has a
// digit), or &H hex digits, or & / &O octal digits (a whole number). No number gives 0; a
// value too large for a double gives the largest double, one too small gives 0.
double numberValue(std::string_view text);
// The same value read the general way, kept to check numberValue's quick path for plain
// decimals against.
double numberValueGeneral(std::string_view text);

}  // namespace tw
