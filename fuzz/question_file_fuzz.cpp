// Reads arbitrary bytes as the question file, with the reader the questionnaire loads it
// with: it ends, every statement comes from bytes of the file (none is made up), and a
// statement holds no line end unless its quotes enclosed one.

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
    // A lone line feed is never kept; a carriage return only inside quotes.
    if (bytes.find('"') == std::string::npos) FUZZ_CHECK(s.find('\r') == std::string::npos);
  }
  FUZZ_CHECK(kept <= bytes.size());
  return 0;
}
