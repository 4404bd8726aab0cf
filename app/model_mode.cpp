/*
 * Turns the words after "model" into the inputs of the adaptive model, runs the model day by day
 * and hands the rows to writeResult as one CSV text. The options are first gathered as text in a
 * map, so their order does not matter, and are converted and checked only after the last word is
 * read. The model then runs twice on the same inputs, once to learn whether it refuses a day and
 * once to build the rows. A bad option leaves with 2 and a refusal with 1, both before a row is
 * built.
 */
#include "app/model_mode.h"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/mode_support.h"
#include "calculators/adaptive_model.h"

namespace tw {

namespace {

constexpr const char* kUsage =
    "trimwell model --sex male|female --age YEARS --height H --weight W "
    "(--change KCAL | --intake KCAL) [--activity PAL] [--days N] [--metric]";

constexpr const char* kHelp =
    "Usage: trimwell model --sex male|female --age YEARS --height H --weight W\n"
    "                      (--change KCAL | --intake KCAL) [--activity PAL] [--days N]\n"
    "                      [--metric]\n"
    "\n"
    "Estimates the weight day by day after a lasting change of daily intake, by Kevin\n"
    "Hall's dynamic model of adult body weight, and writes it as CSV: a header line\n"
    "day,weight, then one row for each day from 0 to N (default 365).\n"
    "\n"
    "  --sex male|female   --age YEARS (18 to 100)\n"
    "  --height H          inches, or centimetres with --metric (120 to 230 cm)\n"
    "  --weight W          pounds, or kilograms with --metric (30 to 300 kg), today\n"
    "  --change KCAL       the change of daily intake, negative to lose (-500)\n"
    "  --intake KCAL       or the planned daily intake itself\n"
    "  --activity PAL      activity level, 1.4 sedentary to 1.8 very active (1.5)\n"
    "  --days N            the last day listed (365)\n"
    "  --metric            kilograms and centimetres in and out\n"
    "\n"
    "The weight is written in the unit of the input with two decimals. It is an\n"
    "estimate, not advice. Exit status: 0 written, 1 refused by the model or not\n"
    "written, 2 a bad option.\n";

// A bad, missing or unreadable option: its reason, then the usage line; status 2.
int usageError(const std::string& reason) {
  // The tw:: is needed: inside this namespace the plain name finds only the one-argument function
  // here, which hides the shared one.
  return tw::usageError(reason, kUsage, "trimwell model --help");
}

// The whole text as a finite number; a leading "+" is allowed.
std::optional<double> number(std::string_view text) {
  // from_chars takes a minus sign but no plus, so "+5" is read as "5". "+-5" keeps its plus and is
  // refused below.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test refuses trailing text such as "12kg". from_chars also reads "inf" and "nan",
  // which only isfinite keeps out.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Stricter than number(): "+5", "30.5", a negative number and one too large for int all give
// nullopt.
std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

}  // namespace

int modelMode(int argc, char** argv) {
  // The options that take a value. One added here is accepted by the loop but has no effect until
  // it is also read from the map below.
  const char* const valued[] = {"--sex",    "--age",    "--height",   "--weight",
                                "--change", "--intake", "--activity", "--days"};
  // std::less<> lets find and contains take a string_view without making a string of it.
  std::map<std::string, std::string, std::less<>> given;
  bool metric = false;
  for (int i = 0; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return printHelp(kHelp);
    if (arg == "--metric") {
      metric = true;
      continue;
    }
    std::string_view name = arg, value;
    bool valueInline = false;
    // Splits at the first "=": "--change=-500" gives "--change" and "-500". "--metric=1" ends as
    // unknown, since only the bare word is matched above.
    if (const size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      valueInline = true;
    }
    bool known = false;
    for (const char* option : valued) known = known || name == option;
    if (!known) return usageError("unknown argument '" + visible(arg) + "'");
    if (!valueInline) {
      if (i + 1 >= argc) return usageError(std::string(name) + " needs a value");
      // Takes the next word whatever it looks like. This lets "--change -500" work, and it also
      // makes "--sex --help" a bad value for --sex, not a call for help.
      value = argv[++i];
    }
    // emplace leaves an existing entry alone and reports false, so a repeated option is refused
    // and neither value silently wins.
    if (!given.emplace(std::string(name), std::string(value)).second)
      return usageError(std::string(name) + " is given twice");
  }

  ModelInputs in;
  if (auto sex = given.find("--sex"); sex != given.end()) {
    if (sex->second == "male")
      in.sex = Sex::Male;
    else if (sex->second == "female")
      in.sex = Sex::Female;
    else
      return usageError("--sex must be male or female, not '" + visible(sex->second) + "'");
  }
  // False only for an option that was given and is no number. One not given counts as success and
  // leaves its target untouched, so in.activity and the others keep what ModelInputs started them
  // with.
  auto read = [&](std::string_view name, double& to) {
    auto found = given.find(name);
    if (found == given.end()) return true;
    const std::optional<double> v = number(found->second);
    if (v) to = *v;
    return v.has_value();
  };
  double height = 0, weight = 0, planned = 0;
  const std::pair<std::string_view, double*> numbers[] = {
      {"--age", &in.age},     {"--height", &height},
      {"--weight", &weight},  {"--change", &in.intakeChange},
      {"--intake", &planned}, {"--activity", &in.activity}};
  for (const auto& [name, to] : numbers) {
    // The find in the message cannot miss, because read fails only for an option that is in the
    // map.
    if (!read(name, *to))
      return usageError(std::string(name) + " needs a number, not '" +
                        visible(given.find(name)->second) + "'");
  }
  // Set only when the option was given, so that the starting 0 of planned is not passed on as a
  // plan.
  if (given.contains(std::string_view("--intake"))) in.plannedIntake = planned;
  int days = 365;
  if (auto found = given.find("--days"); found != given.end()) {
    const std::optional<int> d = wholeNumber(found->second);
    if (!d)
      return usageError("--days needs a whole number from 0, not '" + visible(found->second) + "'");
    days = *d;
  }
  for (const char* required : {"--sex", "--age", "--height", "--weight"})
    if (!given.contains(std::string_view(required)))
      return usageError(std::string("missing ") + required);
  const bool change = given.contains(std::string_view("--change"));
  const bool intake = given.contains(std::string_view("--intake"));
  if (change && intake) return usageError("give --change or --intake, not both");
  if (!change && !intake) return usageError("missing --change or --intake");

  // The inputs are metric whatever the user typed; the rows turn the weight back to pounds below.
  in.heightCm = metric ? height : height * kCmPerInch;
  in.weightKg = metric ? weight : weight * kKgPerPound;
  const Units units = metric ? Units::Metric : Units::Imperial;

  // A first run finds a refusal on any day before anything is written.
  {
    AdaptiveModel model(in);
    while (model.refusal() == Refusal::None && model.day() < days) model.step();
    // The loop stops at the last day or at the first refusal, which may be present before any
    // step, so one test after it covers both.
    if (model.refusal() != Refusal::None) {
      tell(refusalReason(model.refusal(), model, units));
      return 1;
    }
  }

  std::string csv = "day,weight\r\n";
  // Starts again from day 0. The loop below does not ask for a refusal, as it relies on the same
  // inputs taking the same steps as in the first run.
  AdaptiveModel model(in);
  // An int day takes at most 11 characters, the comma 1 and the line end 2, which leaves 50 for
  // the weight.
  char row[64];
  while (true) {
    const double w = metric ? model.weightKg() : model.weightKg() / kKgPerPound;
    char* p = std::to_chars(row, row + sizeof row, model.day()).ptr;
    *p++ = ',';
    // Fixed two decimals as printf's %.2f gives them in the C locale, whatever the user's.
    p = std::to_chars(p, row + sizeof row - 2, w, std::chars_format::fixed, 2).ptr;
    *p++ = '\r';
    *p++ = '\n';
    csv.append(row, static_cast<size_t>(p - row));
    // Tested between the row and the step, so the last day gets its row and no day beyond the
    // checked ones is computed: --days 2 writes rows 0, 1 and 2 with two steps, and --days 0 only
    // today's row.
    if (model.day() >= days) break;
    model.step();
  }
  // A reader that goes away (| head) ends the mode quietly, with status 1.
  return writeResult(csv, "", {});
}

}  // namespace tw
