#include "evaluation/question_file.h"

#include "common/file_io.h"
#include "common/program_state.h"
#include "common/text_reader.h"
#include "evaluation/message_file.h"
#include "shell/program_state.h"

namespace tw {

void loadStatements() {
  TextReader in = TextReader::fromFile(findFile(QuesFile));
  // The end-of-file test comes before each read, so a final line end adds no statement
  // while each further empty line adds an empty one.
  size_t k = 1;
  while (!in.atEnd()) {
    std::string statement = in.readTextField();
    if (k >= Questions.size()) Questions.resize(k + 1);
    Questions[k] = std::move(statement);
    ++k;
  }
  QuestionCount = static_cast<int>(k - 1);
}

const ProgramStateReset resetEvaluation{[] {
  Questions.assign(36, std::string());
  Answers.assign(36, 0.0F);
  QuestionCount = 0;
  MessageCount = 0;
}};

}  // namespace tw
