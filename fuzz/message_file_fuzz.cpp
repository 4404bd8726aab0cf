// Reads arbitrary bytes as DietMess.txt with the message window's reader: every line is one
// message without its line end, no byte outside the line ends is lost, and there are as many
// messages as line ends, plus one for a last line that lacks its line end.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "evaluation/message_file.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> messages = tw::readMessages(bytes);

  size_t lineEnds = 0, lineEndBytes = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' || bytes[i] == '\r') {
      ++lineEnds;
      ++lineEndBytes;
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
        ++lineEndBytes;
        ++i;
      }
    }
  }
  const bool openLastLine = !bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r';
  FUZZ_CHECK(messages.size() == lineEnds + (openLastLine ? 1 : 0));

  size_t kept = 0;
  for (const std::string& message : messages) {
    FUZZ_CHECK(message.find_first_of("\r\n") == std::string::npos);
    kept += message.size();
  }
  FUZZ_CHECK(kept + lineEndBytes == bytes.size());
  return 0;
}
