/*
 * Turns a CSV of foods into new food-file text, without writing a file itself. importFoods finds
 * its three columns by header name, checks each later row through readAmount and the list-line
 * width, and gathers refusals as it goes, so one run can report many bad rows. Only when there is
 * no refusal does it copy the old food file and append foodRecordLine for each new food. Amounts
 * pass through their displayed text before they are stored, so text and value agree.
 */
#include "food/food_import.h"

#include <limits>
#include <optional>

#include "common/csv.h"
#include "common/number_text.h"
#include "common/rounding.h"

namespace tw {

namespace {

constexpr size_t kListLineLimit = 36;

// Strips only the space character: a tab stays, so a name with an outer tab is refused as
// unprintable. The result views the caller's characters and must not outlive them.
std::string_view trimBlanks(std::string_view s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// An optional minus, digits, an optional point and digits: at least one digit in all.
bool isPlainDecimal(std::string_view s) {
  size_t i = s.starts_with('-') ? 1 : 0;
  size_t digits = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') {
      ++digits;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // Refuses "", "-" and ".", while "5." and ".5" pass.
  return digits > 0;
}

// The number text the food list shows: the single-precision text without its leading blank.
std::string shownNumber(float value) {
  const std::string text = numberText(value);
  return text.starts_with(' ') ? text.substr(1) : text;
}

// The value of a calories or fat cell, or the reason it is refused.
std::optional<float> readAmount(std::string_view cell, const char* what, std::string& reason) {
  const std::string_view text = trimBlanks(cell);
  if (!isPlainDecimal(text)) {
    reason = std::string(what) +
             (text.empty() ? " is empty" : " is not a plain number: " + std::string(text));
    return std::nullopt;
  }
  const float value = toSingle(numberValue(text));
  if (value < 0) {
    reason = std::string(what) + " is negative: " + std::string(text);
    return std::nullopt;
  }
  if (value > std::numeric_limits<float>::max()) {
    reason = std::string(what) + " is too large: " + std::string(text);
    return std::nullopt;
  }
  // The food file keeps 7 digits: the value is what the calculator will read back from them.
  return value == 0 ? 0.0F : toSingle(numberValue(shownNumber(value)));
}

}  // namespace

// The quotes keep a comma inside the name, as in "Milk, skim", from splitting the field. The name
// is not escaped, so it must hold no double quote.
std::string foodRecordLine(const FoodRecord& food) {
  return "\"" + food.FoodName + "\"," + food.CalorieText + "," + shownNumber(food.CaloriesPerUnit) +
         "," + food.FatText + "," + shownNumber(food.FatPerUnit) + "\r\n";
}

FoodImport importFoods(std::string_view csv, std::string_view foodFile) {
  FoodImport out;
  auto refuse = [&](int line, std::string reason) {
    out.refusals.push_back({line, std::move(reason)});
  };

  const CsvTable table = readCsv(csv);
  // A CSV fault with no rows passes on and is reported after the row loop.
  if (table.rows.empty() && table.errorLine == 0) {
    refuse(1, "no header: the first line must name the columns name, calories and fat");
    return out;
  }
  // The columns, from the header.
  size_t columns[3] = {};
  if (!table.rows.empty()) {
    const char* names[3] = {"name", "calories", "fat"};
    const std::vector<std::string>& header = table.rows[0].fields;
    for (int k = 0; k < 3; ++k) {
      int found = 0;
      for (size_t c = 0; c < header.size(); ++c) {
        // found++ runs only on a match, so the first match sets the column and later ones only
        // raise the count.
        if (lower(trimBlanks(header[c])) == names[k] && found++ == 0) columns[k] = c;
      }
      if (found == 0)
        refuse(table.rows[0].line, std::string("the header names no ") + names[k] + " column");
      if (found > 1)
        refuse(table.rows[0].line, std::string("the header names ") + names[k] + " more than once");
    }
  }
  // Stops before the rows, because a column not found still has index 0 and would read the wrong
  // cells.
  if (!out.refusals.empty()) return out;

  for (size_t r = 1; r < table.rows.size(); ++r) {
    const CsvRow& row = table.rows[r];
    bool empty = true;
    for (const std::string& cell : row.fields) empty = empty && trimBlanks(cell).empty();
    if (empty) continue;
    // A row shorter than the header gives an empty cell here, which is then refused as an empty
    // name or amount.
    auto cell = [&](int k) -> std::string_view {
      return columns[k] < row.fields.size() ? std::string_view(row.fields[columns[k]]) : "";
    };

    const std::string_view name = trimBlanks(cell(0));
    std::string reason;
    bool printable = true;
    for (const char c : name) printable = printable && c >= 0x20 && c <= 0x7E;
    if (name.empty()) {
      refuse(row.line, "the name is empty");
      continue;
    }
    if (!printable) {
      refuse(row.line, "the name holds a character that is not printable ASCII");
      continue;
    }
    if (name.find('"') != std::string_view::npos) {
      refuse(row.line, "the name holds a double quote, which the food file cannot keep");
      continue;
    }
    const std::optional<float> calories = readAmount(cell(1), "calories", reason);
    // Fat is read only after good calories, so reason keeps the first fault and a row gets one
    // refusal.
    const std::optional<float> fat = calories ? readAmount(cell(2), "fat", reason) : std::nullopt;
    if (!calories || !fat) {
      refuse(row.line, reason);
      continue;
    }
    FoodRecord food{std::string(name), shownNumber(*calories), *calories, shownNumber(*fat), *fat};
    // For "Oat bran muffin", 80.5 and 2.5 the line is 15 + 4 + 3 characters plus 6 fixed ones, 28
    // in all, within the limit.
    const std::string listLine = foodListLine(food);
    if (listLine.size() > kListLineLimit) {
      refuse(row.line, "the food list line \"" + listLine + "\" would be " +
                           std::to_string(listLine.size()) + " characters, more than " +
                           std::to_string(kListLineLimit));
      continue;
    }
    out.foods.push_back(std::move(food));
  }
  if (table.errorLine != 0) refuse(table.errorLine, table.error);

  const FoodFileContent existing = readFoodRecords(std::string(foodFile));
  if (existing.cutShort) {
    refuse(0, "it ends inside a food at line " + std::to_string(existing.endLine) +
                  "; mend that line before adding foods");
  }
  if (!out.refusals.empty()) return out;

  out.foodFile = foodFile;
  // Without this the first new record would run on from the last old one; an empty file needs no
  // line end.
  if (!out.foodFile.empty() && !out.foodFile.ends_with('\n') && !out.foodFile.ends_with('\r'))
    out.foodFile += "\r\n";
  for (const FoodRecord& food : out.foods) out.foodFile += foodRecordLine(food);
  return out;
}

}  // namespace tw
