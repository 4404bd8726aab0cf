#pragma once
// The meal log CALCALC.LOG read back into its entries. The calculator appends one entry per
// meal:
//
//   List of Foods/Calories/Fats for Lunch on Dec 21, 2026     heading: meal name, date text
//                                                              an empty line
//   Apple =  80c,  .5f,(1 units)                               the meal lines, if any
//   Total calories =  80 ---  Total Fats =  .5                 the totals as the window showed
//   ------------------------------------------------------------  60 hyphens close the entry
//
// The user may edit the log between runs, so the reader takes each line by its form rather
// than by its place: a line that fits no form of an entry is reported with its line number and
// left out, never guessed at, and the entries around it are still read.
//
//   MealLog log = readMealLog(readWholeFile(findFile("CALCALC.LOG")));
//   for (const MealLogProblem& p : log.problems) report(p.line, p.reason, p.text);

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// A meal line taken apart: item + " = " + calories + "c, " + fat + "f,(" + units + " units)".
// The calories and fat texts hold no "c, " and no "f,(" respectively; the item may itself hold
// " = ", so it runs to the last " = " that leaves a well-formed rest.
struct MealLineParts {
  std::string item;
  std::string calories;
  std::string fat;
  std::string units;
};
std::optional<MealLineParts> splitMealLine(std::string_view line);

struct MealLogLine {
  int line = 0;  // counted from 1, as an editor shows it
  MealLineParts parts;
};

struct MealLogEntry {
  int line = 0;          // of the heading
  std::string meal;      // between "for " and the last " on " of the heading
  std::string dateText;  // after that " on "
  std::vector<MealLogLine> lines;
  bool hasTotals = false;
  std::string totalCalories;  // the two texts of the totals line, leading blanks kept
  std::string totalFat;
  bool closed = false;  // its line of hyphens was found
};

// A line that has no place in the log: the reason says which, the text is the line unchanged.
struct MealLogProblem {
  int line = 0;
  // "not a meal line", "meal line outside an entry", "totals line outside an entry" or
  // "a second totals line"
  std::string reason;
  std::string text;
};

struct MealLog {
  std::vector<MealLogEntry> entries;
  std::vector<MealLogProblem> problems;  // in line order
};

// Reads every entry of a log. Lines end with CR LF, a lone CR or a lone LF. Blank lines are
// passed over wherever they stand; a line of hyphens alone closes the entry; a new heading
// starts a new entry even when the one before was never closed. A meal line after the totals
// but before the hyphens still belongs to its entry. Accepts any bytes, linear in their length.
MealLog readMealLog(std::string_view bytes);

}  // namespace tw
