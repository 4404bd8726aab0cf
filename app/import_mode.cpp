/*
 * Adds the foods of a CSV file to the food list of the current directory, either all of them or
 * none. It starts from the list found here, else from the delivered one, else from nothing.
 * importFoods works on the bytes of both files and returns the foods, the refusals and the
 * complete new list. One refusal ends the run; otherwise the new list is written in one step,
 * unless --dry-run was given or the CSV holds no foods.
 */
#include "app/import_mode.h"

#include <filesystem>
#include <string>

#include "app/mode_support.h"
#include "common/failure.h"
#include "common/file_io.h"
#include "food/food_import.h"

namespace tw {

namespace {

constexpr const char* kUsage = "trimwell import foods [--dry-run] CSV";

constexpr const char* kHelp =
    "Usage: trimwell import foods [--dry-run] CSV\n"
    "\n"
    "Adds the foods of the CSV file to the food list Calcalc.Dta in the current\n"
    "directory; the meal calculator shows them when it is next opened. Without a\n"
    "Calcalc.Dta here, the delivered food list is copied first. The CSV's first\n"
    "line names at least the columns name, calories and fat (any order, any case;\n"
    "other columns are ignored), as a spreadsheet saves it:\n"
    "\n"
    "  name,calories,fat\n"
    "  \"Oat bran muffin, small\",80.5,2.5\n"
    "\n"
    "Numbers are plain decimals, not negative; a name is printable ASCII without\n"
    "a double quote, short enough that its line in the food list (name @ calories\n"
    "& fat) has at most 36 characters. Every bad row is named with its line, and\n"
    "then nothing is added (exit status 1).\n"
    "\n"
    "  --dry-run   check the CSV only; add nothing\n"
    "  --help      show this help\n"
    "\n"
    "Example: trimwell import foods --dry-run my-foods.csv\n";

}  // namespace

int runImport(int argc, char** argv) {
  // The flags accept --dry-run and refuse -o, as the file written is the food list itself.
  const ModeArgs args = parseModeArgs(argc, argv, false, true);
  if (!args.error.empty()) return usageError(args.error, kUsage, "trimwell import --help");
  const std::string kind = args.operands.empty() ? "" : args.operands[0];
  if (kind != "foods") {
    if (args.help && kind.empty()) return printHelp(kHelp);
    return usageError(
        kind.empty() ? "import what: foods?" : "cannot import '" + visible(kind) + "': foods?",
        kUsage, "trimwell import --help");
  }
  // Help is answered before the operands are counted, so it works without a CSV name.
  if (args.help) return printHelp(kHelp);
  if (args.operands.size() != 2)
    return usageError(args.operands.size() < 2
                          ? "which CSV file?"
                          : "one CSV file at most, not also '" + visible(args.operands[2]) + "'",
                      kUsage, "trimwell import foods --help");

  const std::string csvName = visible(args.operands[1]);
  // The food file of this folder; without one, the delivered list is where it starts from.
  const std::filesystem::path target = findFile(kFoodFile, std::filesystem::path("."));
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link still counts as present and is not
  // replaced by a copy of the delivered list.
  const bool here = std::filesystem::exists(std::filesystem::symlink_status(target, ec));
  std::filesystem::path base = target;
  if (!here) {
    base = findFile(kFoodFile);
    // An empty base means that there is no list to start from; foodFile then stays empty.
    if (!std::filesystem::is_regular_file(base, ec)) base.clear();
  }
  std::string csv;
  std::string foodFile;
  try {
    csv = readWholeFile(args.operands[1]);
    if (!base.empty()) foodFile = readWholeFile(base);
  } catch (const Failure& e) {
    tell(visible(e.what()));
    return 1;
  }

  const FoodImport result = importFoods(csv, foodFile);
  for (const FoodImportRefusal& r : result.refusals) {
    if (r.line == 0) {
      tell(visible(base.filename().string()) + ": " + visible(r.reason));
    } else {
      tell(csvName + ":" + std::to_string(r.line) + ": " + visible(r.reason));
    }
  }
  // With nine good rows and one bad one, nothing is written.
  if (!result.refusals.empty()) {
    tell("nothing was added to " + std::string(kFoodFile));
    return 1;
  }
  const std::string count =
      std::to_string(result.foods.size()) + (result.foods.size() == 1 ? " food" : " foods");
  // This check comes after the refusals, so a dry run reports the same bad rows, with the same
  // status, as a real import.
  if (args.dryRun) {
    std::printf("%s of %s can be added to %s (--dry-run: nothing was written)\n", count.c_str(),
                csvName.c_str(), kFoodFile);
    // Output is buffered, so a failed write may show only at the flush.
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  // Without this return, an empty CSV would still rewrite the list, or create one where there was
  // none.
  if (result.foods.empty()) {
    std::printf("%s holds no foods; %s is as it was\n", csvName.c_str(), kFoodFile);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  try {
    // The write goes to target, not to base, so the delivered list is only read.
    replaceFileAtomically(target, result.foodFile);
  } catch (const Failure& e) {
    tell(visible(e.what()));
    return 1;
  }
  std::printf("%s added to %s%s\n", count.c_str(), visible(target.filename().string()).c_str(),
              here           ? ""
              : base.empty() ? " (a new food list)"
                             : " (a copy of the delivered food list with them)");
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace tw
