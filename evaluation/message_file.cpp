/*
 * Turns a file into a list of messages, one per line, through a temporary TextReader; loading also
 * keeps a program-wide count of them.
 */
#include "evaluation/message_file.h"

#include <utility>

#include "common/file_io.h"
#include "common/text_reader.h"

namespace tw {

std::vector<std::string> readMessages(std::string content) {
  return TextReader(std::move(content)).readLines();
}

std::vector<std::string> loadMessages(std::string_view name) {
  MessageCount = 0;
  std::vector<std::string> messages = readMessages(readWholeFile(findFile(name)));
  MessageCount = static_cast<int>(messages.size());
  return messages;
}

}  // namespace tw
