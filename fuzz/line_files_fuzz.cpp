// Reads arbitrary bytes as a file of one item per line, as the message window and the shopper
// read theirs (TextReader) and as the document viewer indexes its document (TextLines): every
// byte that is not part of a line end is kept, in order, the lines put back together with
// CR LF give the file with its line ends made uniform, and the viewer shows the same lines
// whichever comparisons find them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/text_lines.h"
#include "common/text_reader.h"
#include "fuzz/fuzz_check.h"

namespace {

// The file as it would be written back: each line end (CR LF, a lone CR, a lone LF) becomes
// CR LF, and the line end of the last line, which readLine drops, is dropped.
std::string uniformLineEnds(const std::string& bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') {
      out += bytes[i];
      continue;
    }
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    out += "\r\n";
  }
  if (out.size() >= 2 && out.compare(out.size() - 2, 2, "\r\n") == 0) out.resize(out.size() - 2);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  tw::TextReader reader(bytes);
  const std::vector<std::string> lines = reader.readLines();
  FUZZ_CHECK(reader.atEnd());
  FUZZ_CHECK(lines.empty() == bytes.empty());

  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    FUZZ_CHECK(lines[i].find_first_of("\r\n") == std::string::npos);
    if (i > 0) joined += "\r\n";
    joined += lines[i];
  }
  FUZZ_CHECK(joined == uniformLineEnds(bytes));

  // Every width of comparisons the processor has finds the same lines.
  using W = tw::TextLines::Width;
  for (const W width : {W::Widest, W::Avx512Compress, W::Avx512, W::Avx2, W::Sse2}) {
    if (!tw::TextLines::has(width)) continue;
    const tw::TextLines document(bytes, width);
    FUZZ_CHECK(document.count() == lines.size());
    size_t widest = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      FUZZ_CHECK(document.line(i) == lines[i]);
      widest = std::max(widest, lines[i].size());
    }
    FUZZ_CHECK(document.widest() == widest);
  }
  return 0;
}
