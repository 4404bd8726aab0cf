#pragma once
// The conversion table and its file, Convert.dta: records of five fields (first number,
// first label, conversion amount, second label, added number) read field by field, so a
// record may spread over lines and a quoted label may hold commas. The user extends the
// file with a text editor; the program only reads it.

#include <string>
#include <vector>

#include "common/text_reader.h"

namespace tw {

// One line of the table: SecondLabel value = FirstLabel value x ConversionAmount +
// AddedNumber. FirstNumber (1 by the file's convention) is shown, never computed with.
struct Conversion {
  float FirstNumber = 0;
  std::string FirstLabel;
  float ConversionAmount = 0;
  std::string SecondLabel;
  float AddedNumber = 0;
};

// The records read from a conversion file, in file order.
struct ConversionFile {
  std::vector<Conversion> table;
  // The line where a record that the end of the file cuts short begins; 0 when the file
  // ends after a complete record.
  int cutShortLine = 0;
};

// A value in single precision; a value beyond its range becomes an infinity of its sign
// (a plain conversion of such a value is undefined).
float single(double value);

// Reads records until only blank lines are left. A record cut short by the end of the file
// is left out and its first line noted; the complete records before it are kept.
ConversionFile readConversions(TextReader& in);

// Reads Convert.dta in the current directory, found without regard to letter case.
// Throws Failure "File not found: Convert.dta" or "Cannot read NAME: reason".
ConversionFile loadConversions();

// The list line of a conversion: " 1 inch =  2.54 centimeters", with " + " and the number
// text of the added number only when that is not 0 (" 1 Celsius =  1.8 Fahrenheit +  32").
std::string listLine(const Conversion& c);

}  // namespace tw
