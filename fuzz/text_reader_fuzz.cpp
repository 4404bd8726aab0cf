// Reads arbitrary bytes as a data file, field by field in an order the input chooses,
// and takes the number value of the same bytes: no crash, no hang, and every read
// either makes progress or reports the end of the file.

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/failure.h"
#include "common/number_text.h"
#include "common/text_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t order = data[0];
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  (void)tw::numberValue(bytes);
  (void)tw::numberText(tw::numberValue(bytes), tw::Precision::Double);

  tw::TextReader reader(bytes);
  // Each record read passes over at least one byte, so this bounds the loop.
  for (size_t step = 0; step <= bytes.size() + 1 && !reader.atEnd(); ++step) {
    switch ((order >> (step % 4 * 2)) & 3) {
      case 0:
        (void)reader.readTextField();
        break;
      case 1:
        (void)reader.readNumberField();
        break;
      default:
        (void)reader.readLine();
        break;
    }
  }
  if (!reader.atEnd()) __builtin_trap();
  try {
    (void)reader.readTextField();
    __builtin_trap();
  } catch (const tw::Failure&) {
  }
  return 0;
}
