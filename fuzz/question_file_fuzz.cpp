// Reads arbitrary bytes as the question file, with the reader the questionnaire loads it
// with: it ends, the statements hold no more bytes than the file, and a statement holds a
// line end only when quotes enclosed it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "evaluation/question_file.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  tw::TextReader reader(bytes);
  const std::vector<std::string> statements = tw::readStatements(reader);
  FUZZ_CHECK(reader.atEnd());
  FUZZ_CHECK(statements.empty() == bytes.empty());
  // Each statement consumes at least the byte that ends it, or the file's last byte.
  FUZZ_CHECK(statements.size() <= bytes.size());

  size_t kept = 0;
  for (const std::string& s : statements) {
    kept += s.size();
    if (bytes.find('"') == std::string::npos) {
      FUZZ_CHECK(s.find_first_of("\r\n") == std::string::npos);
    }
  }
  FUZZ_CHECK(kept <= bytes.size());
  return 0;
}
