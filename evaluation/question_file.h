#pragma once
// The questionnaire's statements and ratings: program-wide tables that outlive the
// questionnaire window, filled from the question file.

#include <string>
#include <string_view>
#include <vector>

#include "common/text_reader.h"

namespace tw {

// Statement k of the question file at position k; position 0 is never used. The table grows
// to whatever the file holds; a later load overwrites positions 1 to its count and leaves any
// higher positions as they were.
inline std::vector<std::string> Questions(36);
// The number of statements read by the last load.
inline int QuestionCount = 0;
// The rating (1 to 5) given to statement k, at position k; never cleared by a load.
inline std::vector<float> Answers(36);

// The statements of a question file in file order: one text field each, read while the file
// is not at its end, so a final line end adds no statement while each further empty line adds
// an empty one.
std::vector<std::string> readStatements(TextReader& in);

// Reads the question file `name` field by field into Questions and sets QuestionCount.
// Throws Failure ("File not found: NAME") when the file cannot be read; the tables are then
// left as they were.
void loadStatements(std::string_view name);

}  // namespace tw
