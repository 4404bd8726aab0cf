/*
 * Writes small question and message files into the working folder, loads them and compares the
 * resulting entries and counts. loadStatements splits its file into fields and fills the shared
 * Questions table from position 1, with QuestionCount marking the last valid entry. loadMessages
 * takes whole lines, returns them and sets MessageCount. The two also differ on a missing file:
 * the first leaves its table and count alone, the second sets its count to 0.
 */
#include "evaluation/question_file.h"

#include <gtest/gtest.h>

#include "common/failure.h"
#include "evaluation/message_file.h"
#include "evaluation_fixture.h"
#include "shell/program_state.h"

namespace tw {
namespace {

class QuestionFileTest : public testing::EvaluationTest {
 protected:
  // Returns only positions 1 to QuestionCount, since position 0 holds no statement and entries
  // above the count may remain from an earlier load.
  std::vector<std::string> load(const std::string& bytes) {
    writeFile("Diet_qes.txt", bytes);
    QuesFile = "Diet_qes.txt";
    loadStatements(QuesFile);
    return {Questions.begin() + 1, Questions.begin() + 1 + QuestionCount};
  }
};

TEST_F(QuestionFileTest, FieldsFollowTheQuestionFileRules) {
  struct Case {
    const char* bytes;
    std::vector<std::string> statements;
  };
  // A comma or a line end closes a field, except for a comma inside quotes. Blanks around a field
  // are dropped unless quoted, text after a closing quote becomes a field of its own, and a blank
  // line counts as an empty statement.
  const Case cases[] = {
      {"First\r\nSecond\r\nThird\r\n", {"First", "Second", "Third"}},
      {"eat slowly , chew well\r\n", {"eat slowly", "chew well"}},
      {"\"eat slowly , chew well\"\r\n", {"eat slowly , chew well"}},
      {"   padded   \r\n", {"padded"}},
      {"\"   padded   \"\r\n", {"   padded   "}},
      {"\"quoted\"  tail\r\n", {"quoted", "tail"}},
      {"First\r\n\r\n\r\n", {"First", "", ""}},
      {"lone\nfeed\r\n", {"lone", "feed"}},
      {"First\nSecond\n\nFourth\n", {"First", "Second", "", "Fourth"}},
      {"no line end", {"no line end"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(load(c.bytes), c.statements) << c.bytes;
}

TEST_F(QuestionFileTest, TableGrowsAndALaterLoadKeepsHigherPositionsAndAnswers) {
  writeStatements(40);
  QuesFile = "Diet_qes.txt";
  loadStatements(QuesFile);
  EXPECT_EQ(QuestionCount, 40);
  EXPECT_EQ(Questions[40], "Statement 40");
  Answers[2] = 4.0F;

  // Loading two statements over forty rewrites positions 1 and 2 only. Nothing above them is
  // cleared and no answer is reset, so readers must stop at QuestionCount.
  EXPECT_EQ(load("new one\r\nnew two\r\n"), (std::vector<std::string>{"new one", "new two"}));
  EXPECT_EQ(Questions[3], "Statement 3");
  EXPECT_EQ(Questions[40], "Statement 40");
  EXPECT_EQ(Answers[2], 4.0F);
}

TEST_F(QuestionFileTest, MissingFileIsNamedAndLeavesTheTableAlone) {
  load("kept\r\n");
  QuesFile = "Diet_qes.txt";
  // Removed only after a successful load, so the checks below can tell an untouched table from an
  // empty one.
  std::filesystem::remove(dir / "Diet_qes.txt");
  try {
    loadStatements(QuesFile);
    FAIL() << "no failure";
  } catch (const Failure& e) {
    EXPECT_STREQ(e.what(), "File not found: Diet_qes.txt");
  }
  EXPECT_EQ(QuestionCount, 1);
  EXPECT_EQ(Questions[1], "kept");
}

TEST_F(QuestionFileTest, FileNameIsMatchedWithoutRegardToCase) {
  writeFile("DIET_QES.TXT", "upper\r\n");
  QuesFile = "Diet_qes.txt";
  loadStatements(QuesFile);
  EXPECT_EQ(Questions[1], "upper");
}

using MessageFileTest = testing::EvaluationTest;

TEST_F(MessageFileTest, EachLineIsOneEntryTakenWhole) {
  // Unlike in the question file, commas, quotes and outer blanks stay in the entry. The empty line
  // and the last line without its end count as well, which makes six.
  writeFile("DietMess.txt", "Keep going!\r\n\r\n  Commas, \"quotes\"  \r\nlone\nfeed\r\nlast");
  EXPECT_EQ(loadMessages("DietMess.txt"),
            (std::vector<std::string>{"Keep going!", "", "  Commas, \"quotes\"  ", "lone", "feed",
                                      "last"}));
  EXPECT_EQ(MessageCount, 6);
}

// The delivered files, edited on a system that writes LF line ends, read as before.
TEST_F(MessageFileTest, DeliveredFilesReadTheSameWithLfLineEnds) {
  copyData({"Diet_qes.txt", "DietMess.txt"});
  auto read = [&] {
    QuesFile = "Diet_qes.txt";
    loadStatements(QuesFile);
    std::vector<std::string> lines(Questions.begin() + 1, Questions.begin() + 1 + QuestionCount);
    for (std::string& line : loadMessages("DietMess.txt")) lines.push_back(line);
    // The count travels with the joined lines because they alone would not show where the
    // statements end and the messages begin.
    return std::make_pair(QuestionCount, lines);
  };
  const auto withCrLf = read();
  // Keeps the comparison below from passing on two equally empty reads.
  ASSERT_EQ(withCrLf.first, 30);
  for (const char* name : {"Diet_qes.txt", "DietMess.txt"}) {
    std::string bytes = readFile(name);
    std::erase(bytes, '\r');
    writeFile(name, bytes);
  }
  EXPECT_EQ(read(), withCrLf);
}

TEST_F(MessageFileTest, MissingFileLeavesCountZero) {
  writeFile("DietMess.txt", "1\r\n2\r\n3\r\n4\r\n5\r\n");
  // Must be set before the window is created, which loads its list from this file.
  DocFile = "DietMess.txt";
  ListBox& list = app->get<Time2form>().List1;
  EXPECT_EQ(MessageCount, 5);
  // The failed load resets the count, but the open window keeps its five rows, so MessageCount
  // need not match a list already shown.
  EXPECT_THROW(loadMessages("Other.txt"), Failure);
  EXPECT_EQ(MessageCount, 0);
  EXPECT_EQ(list.listCount(), 5);
}

}  // namespace
}  // namespace tw
