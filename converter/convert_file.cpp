#include "converter/convert_file.h"

#include <cmath>
#include <limits>
#include <utility>

#include "common/failure.h"
#include "common/file_io.h"
#include "common/number_text.h"
#include "common/text_reader.h"

namespace tw {

float single(double value) {
  constexpr double kMax = std::numeric_limits<float>::max();
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  if (std::fabs(value) > kMax) return std::copysign(std::numeric_limits<float>::infinity(), value);
  return static_cast<float>(value);
}

ConversionFile readConversions(std::string content) {
  ConversionFile file;
  ConversionTable& table = file.table;
  TextReader in(std::move(content));
  table.entries_.reserve(in.filledLines());  // a record takes one line or more
  const char* const base = in.bytes().data();
  const auto at = [base](std::string_view label) {
    return static_cast<size_t>(label.data() - base);
  };
  while (!in.atBlankEnd()) {
    // Where the record begins: its line is counted only if it is cut short.
    const size_t start = in.offset();
    try {
      const float first = single(in.readNumberField());
      const std::string_view firstLabel = in.readTextView();
      const float amount = single(in.readNumberField());
      const std::string_view secondLabel = in.readTextView();
      const float added = single(in.readNumberField());
      table.entries_.push_back({at(firstLabel), at(secondLabel),
                                static_cast<uint32_t>(firstLabel.size()),
                                static_cast<uint32_t>(secondLabel.size()), first, amount, added});
    } catch (const Failure&) {
      // Only the end of the file stops a field read, so this record is the last one.
      file.cutShortLine = in.lineAt(start);
      break;
    }
  }
  // The labels are places in the bytes, which move to the table without a copy.
  table.bytes_ = in.takeBytes();
  return file;
}

ConversionFile loadConversions() {
  return readConversions(readWholeFile(findFile("Convert.dta")));
}

void writeListLine(const Conversion& c, std::string& line) {
  line.clear();
  line += numberText(c.FirstNumber);
  line += ' ';
  line += c.FirstLabel;
  line += " = ";
  line += numberText(c.ConversionAmount);
  line += ' ';
  line += c.SecondLabel;
  if (c.AddedNumber != 0) {
    line += " + ";
    line += numberText(c.AddedNumber);
  }
}

std::string listLine(const Conversion& c) {
  std::string line;
  writeListLine(c, line);
  return line;
}

}  // namespace tw
