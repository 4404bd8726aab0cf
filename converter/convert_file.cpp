#include "converter/convert_file.h"

#include <cmath>
#include <limits>

#include "common/failure.h"
#include "common/file_io.h"
#include "common/number_text.h"

namespace tw {

float single(double value) {
  constexpr double kMax = std::numeric_limits<float>::max();
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  if (std::fabs(value) > kMax) return std::copysign(std::numeric_limits<float>::infinity(), value);
  return static_cast<float>(value);
}

ConversionFile readConversions(TextReader& in) {
  ConversionFile file;
  file.table.reserve(in.filledLines());  // a record takes one line or more
  while (!in.atBlankEnd()) {
    const int line = in.line();
    try {
      Conversion c;
      c.FirstNumber = single(in.readNumberField());
      c.FirstLabel = in.readTextField();
      c.ConversionAmount = single(in.readNumberField());
      c.SecondLabel = in.readTextField();
      c.AddedNumber = single(in.readNumberField());
      file.table.push_back(std::move(c));
    } catch (const Failure&) {
      // Only the end of the file stops a field read, so this record is the last one.
      file.cutShortLine = line;
      break;
    }
  }
  return file;
}

ConversionFile loadConversions() {
  TextReader in = TextReader::fromFile(findFile("Convert.dta"));
  return readConversions(in);
}

std::string listLine(const Conversion& c) {
  std::string line = numberText(c.FirstNumber) + " " + c.FirstLabel + " = " +
                     numberText(c.ConversionAmount) + " " + c.SecondLabel;
  if (c.AddedNumber != 0) line += " + " + numberText(c.AddedNumber);
  return line;
}

}  // namespace tw
