/*
 * Fills the program-wide statement table from a question file, and registers the reset that gives
 * the questionnaire's shared state its starting values.
 */
#include "evaluation/question_file.h"

#include "common/file_io.h"
#include "common/program_state.h"
#include "common/text_reader.h"
#include "evaluation/message_file.h"

namespace tw {

std::vector<std::string> readStatements(TextReader& in) {
  std::vector<std::string> statements;
  while (!in.atEnd()) statements.push_back(in.readTextField());
  return statements;
}

void loadStatements(std::string_view name) {
  TextReader in = TextReader::fromFile(findFile(name));
  std::vector<std::string> statements = readStatements(in);
  // Position 0 stays unused, so n statements need n + 1 places: 36 places hold 35 statements, and
  // a 36th grows the table to 37.
  if (statements.size() >= Questions.size()) Questions.resize(statements.size() + 1);
  for (size_t k = 1; k <= statements.size(); ++k) Questions[k] = std::move(statements[k - 1]);
  QuestionCount = static_cast<int>(statements.size());
}

const ProgramStateReset resetEvaluation{[] {
  Questions.assign(36, std::string());
  Answers.assign(36, 0.0F);
  QuestionCount = 0;
  MessageCount = 0;
}};

}  // namespace tw
