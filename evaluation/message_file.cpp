#include "evaluation/message_file.h"

#include "common/file_io.h"
#include "common/text_reader.h"
#include "shell/program_state.h"

namespace tw {

void loadMessages(ListBox& list) {
  MessageCount = 0;
  TextReader in = TextReader::fromFile(findFile(DocFile));
  for (std::string& line : in.readLines()) {
    ++MessageCount;
    list.addItem(std::move(line));
  }
}

}  // namespace tw
