/*
 * Runs the two CSV exports of the command line, one for the meal log and one for the weight-loss
 * list. The arguments are checked first; then the whole input is read into memory, converted by
 * exportMeals or exportWeights, and handed to writeResult. Problems inside the data are told on
 * standard error and raise the exit status to 1, but the rows that could be converted are still
 * written. Mistakes in the arguments return 2 before a file is read.
 */
#include "app/export_mode.h"

#include <string>

#include "app/mode_support.h"
#include "calculators/loss_file.h"
#include "calculators/weight_export.h"
#include "common/failure.h"
#include "common/file_io.h"
#include "food/meal_export.h"
#include "food/meal_log.h"

namespace tw {

namespace {

constexpr const char* kUsage = "trimwell export meals|weights [-o OUT] [FILE]";

constexpr const char* kHelp =
    "Usage: trimwell export meals [-o OUT] [FILE]\n"
    "       trimwell export weights [-o OUT] [FILE]\n"
    "\n"
    "Writes the meal log or the weight-loss list as CSV for a spreadsheet, to\n"
    "standard output or with -o to the file OUT (replaced whole). See\n"
    "'trimwell export meals --help' and 'trimwell export weights --help'.\n";

constexpr const char* kMealsHelp =
    "Usage: trimwell export meals [-o OUT] [FILE]\n"
    "\n"
    "Writes the meal log FILE (default: CALCALC.LOG in the current directory) as\n"
    "CSV, one row per meal line, in log order:\n"
    "\n"
    "  date,date_text,meal,item,units,calories,fat\n"
    "  2026-12-21,\"Dec 21, 2026\",Lunch,Apple,2,160,1\n"
    "\n"
    "date is the ISO form of the date text when that is a date as the calculator\n"
    "writes it, else empty. A line of the log that belongs to no meal (an edit by\n"
    "hand) is named on standard error with its line number and left out; every\n"
    "other row is still written, and the exit status is 1.\n"
    "\n"
    "  -o OUT   write to OUT, replaced whole, instead of standard output\n"
    "  --help   show this help\n"
    "\n"
    "Example: trimwell export meals -o meals.csv\n";

constexpr const char* kWeightsHelp =
    "Usage: trimwell export weights [-o OUT] [FILE]\n"
    "\n"
    "Writes the weight-loss list FILE (default: Loss.Dta in the current directory)\n"
    "as CSV, one row per entry, with the running total in pounds:\n"
    "\n"
    "  entry,date_text,date,change_lb,total_lb\n"
    "  1,\"Dec 21, 2026\",2026-12-21,-0.75,-0.75\n"
    "\n"
    "date is the ISO form of the date text when that is a date as the window\n"
    "writes it, else empty. A file that ends inside an entry is named on standard\n"
    "error; the entries before are still written, and the exit status is 1.\n"
    "\n"
    "  -o OUT   write to OUT, replaced whole, instead of standard output\n"
    "  --help   show this help\n"
    "\n"
    "Example: trimwell export weights | column -s, -t\n";

}  // namespace

int runExport(int argc, char** argv) {
  // The two flags accept -o and leave --dry-run to be refused as an unknown option.
  const ModeArgs args = parseModeArgs(argc, argv, true, false);
  if (!args.error.empty()) return usageError(args.error, kUsage, "trimwell export --help");
  const std::string kind = args.operands.empty() ? "" : args.operands[0];
  const bool meals = kind == "meals";
  if (!meals && kind != "weights") {
    // The general help needs an empty kind: "export --help" prints it, while "export foo --help"
    // is still a usage error.
    if (args.help && kind.empty()) return printHelp(kHelp);
    return usageError(kind.empty() ? "export what: meals or weights?"
                                   : "cannot export '" + visible(kind) + "': meals or weights?",
                      kUsage, "trimwell export --help");
  }
  if (args.help) return printHelp(meals ? kMealsHelp : kWeightsHelp);
  // operands[0] is the kind and operands[1] the file, so operands[2] is the first word too many.
  if (args.operands.size() > 2)
    return usageError("one file at most, not also '" + visible(args.operands[2]) + "'", kUsage,
                      meals ? "trimwell export meals --help" : "trimwell export weights --help");

  // The file the program itself would use, found without regard to case, or the one named.
  const bool named = args.operands.size() == 2;
  const std::filesystem::path input =
      named ? std::filesystem::path(args.operands[1])
            : findFile(meals ? kMealLogFile : kLossFile, std::filesystem::path("."));
  const std::string shownName = visible(named ? args.operands[1] : input.filename().string());
  std::string bytes;
  try {
    // A failed read returns before writeResult runs, so an existing OUT keeps its old content.
    bytes = readWholeFile(input);
  } catch (const Failure& e) {
    tell(visible(e.what()));
    return 1;
  }

  int status = 0;
  std::string csv;
  if (meals) {
    MealExport out = exportMeals(bytes);
    // Each message has the form name:line: reason: text. The text is a line of the log and may
    // hold control bytes, hence visible.
    for (const MealLogProblem& p : out.problems)
      tell(shownName + ":" + std::to_string(p.line) + ": " + p.reason + ": " + visible(p.text));
    status = out.problems.empty() ? 0 : 1;
    csv = std::move(out.csv);
  } else {
    WeightExport out = exportWeights(std::move(bytes));
    // A cutAtLine of 0 means that the list ended on a whole entry; otherwise it is the line number
    // to report.
    if (out.cutAtLine != 0) {
      tell(shownName + ":" + std::to_string(out.cutAtLine) +
           ": the file ends inside this entry; the entries before it are written");
      status = 1;
    }
    csv = std::move(out.csv);
  }
  // The input path goes along so that writeResult can refuse an OUT that is the same file.
  const int written = writeResult(csv, args.output, input);
  // A failed write decides the status; after a good one, the 1 for left-out data must still reach
  // the caller.
  return written != 0 ? written : status;
}

}  // namespace tw
