#include "food/meal_log_file.h"

#include "common/text_reader.h"

namespace tw {

namespace {

constexpr std::string_view kHeading = "List of Foods/Calories/Fats for ";
constexpr std::string_view kTotals = "Total calories = ";
constexpr std::string_view kTotalFat = " ---  Total Fats = ";
constexpr std::string_view kUnitsEnd = " units)";
constexpr auto kNpos = std::string_view::npos;

bool isBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == kNpos;
}

bool isHyphenLine(std::string_view line) {
  const size_t end = line.find_last_not_of(" \t");
  return end != kNpos && line.substr(0, end + 1).find_first_not_of('-') == kNpos;
}

}  // namespace

std::optional<MealLineParts> splitMealLine(std::string_view line) {
  if (!line.ends_with(kUnitsEnd)) return std::nullopt;
  const size_t unitsEnd = line.size() - kUnitsEnd.size();
  // A split after " = " at p is well formed exactly when some "c, " starts at p + 3 or later
  // and some "f,(" starts after it and ends by the units: so the last such "f,(", the last
  // "c, " before it and the last " = " before that give the item in one pass.
  if (unitsEnd < 3) return std::nullopt;
  const size_t lastFat = line.rfind("f,(", unitsEnd - 3);
  if (lastFat == kNpos || lastFat < 3) return std::nullopt;
  const size_t lastCalories = line.rfind("c, ", lastFat - 3);
  if (lastCalories == kNpos || lastCalories < 3) return std::nullopt;
  const size_t equals = line.rfind(" = ", lastCalories - 3);
  if (equals == kNpos) return std::nullopt;

  const size_t calories = line.find("c, ", equals + 3);
  const size_t fat = line.find("f,(", calories + 3);
  MealLineParts parts;
  parts.item = line.substr(0, equals);
  parts.calories = line.substr(equals + 3, calories - (equals + 3));
  parts.fat = line.substr(calories + 3, fat - (calories + 3));
  parts.units = line.substr(fat + 3, unitsEnd - (fat + 3));
  return parts;
}

MealLog readMealLog(std::string_view bytes) {
  MealLog log;
  // The entry that meal lines and totals go to; none before the first heading or after the
  // hyphens.
  MealLogEntry* open = nullptr;
  const std::vector<std::string> lines = TextReader(std::string(bytes)).readLines();
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view text = lines[i];
    const int number = static_cast<int>(i) + 1;
    auto problem = [&](const char* reason) {
      log.problems.push_back({number, reason, std::string(text)});
    };

    if (text.starts_with(kHeading)) {
      const std::string_view rest = text.substr(kHeading.size() - 1);  // from the blank
      const size_t on = rest.rfind(" on ");
      if (on != kNpos && on > 0) {
        MealLogEntry& entry = log.entries.emplace_back();
        entry.line = number;
        entry.meal = rest.substr(1, on - 1);
        entry.dateText = rest.substr(on + 4);
        open = &entry;
        continue;
      }
    }
    if (isBlank(text)) continue;
    if (isHyphenLine(text)) {
      if (open != nullptr) open->closed = true;
      open = nullptr;
      continue;
    }
    if (text.starts_with(kTotals)) {
      if (const size_t split = text.find(kTotalFat, kTotals.size()); split != kNpos) {
        if (open == nullptr) {
          problem("totals line outside an entry");
        } else if (open->hasTotals) {
          problem("a second totals line");
        } else {
          open->hasTotals = true;
          open->totalCalories = text.substr(kTotals.size(), split - kTotals.size());
          open->totalFat = text.substr(split + kTotalFat.size());
        }
        continue;
      }
    }
    if (std::optional<MealLineParts> parts = splitMealLine(text)) {
      if (open == nullptr) {
        problem("meal line outside an entry");
      } else {
        open->lines.push_back({number, std::move(*parts)});
      }
      continue;
    }
    problem("not a meal line");
  }
  return log;
}

}  // namespace tw
