// Reads arbitrary bytes as a data file, field by field in an order the input chooses: no
// crash, no hang, every read either makes progress or reports the end of the file, and a
// whole line never holds a line end.

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/failure.h"
#include "common/text_reader.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t order = data[0];
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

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
        FUZZ_CHECK(reader.readLine().find_first_of("\r\n") == std::string::npos);
        break;
    }
  }
  FUZZ_CHECK(reader.atEnd());
  try {
    (void)reader.readTextField();
    fuzzFailed("a read past the end of the file succeeded", __FILE__, __LINE__);
  } catch (const tw::Failure&) {
  }
  return 0;
}
