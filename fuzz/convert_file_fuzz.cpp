// Reads arbitrary bytes as Convert.dta with the converter's reader and makes each list line
// and first conversion the window shows: the reader ends, a record cut short is reported at a
// line of the file, and every record read makes text.

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/number_text.h"
#include "converter/convert_file.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const tw::ConversionFile file = tw::readConversions(bytes);
  FUZZ_CHECK(file.table.size() <= size);
  if (bytes.empty()) FUZZ_CHECK(file.table.empty() && file.cutShortLine == 0);
  int lines = 1;
  for (size_t i = 0; i < size; ++i)
    lines += bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == size || bytes[i + 1] != '\n'));
  FUZZ_CHECK(file.cutShortLine >= 0 && file.cutShortLine <= lines);

  // Number texts are slow under the sanitizers and number_value_fuzz covers them, so only
  // the first records are shown.
  for (size_t k = 0; k < file.table.size() && k < 8; ++k) {
    const tw::Conversion c = file.table[k];
    FUZZ_CHECK(!tw::listLine(c).empty());
    (void)tw::numberText(c.FirstNumber);
    (void)tw::numberText(c.ConversionAmount + c.AddedNumber);
  }
  return 0;
}
