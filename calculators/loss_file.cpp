#include "calculators/loss_file.h"

#include <algorithm>
#include <utility>

#include "common/print_line.h"
#include "common/program_state.h"
#include "common/rounding.h"

namespace tw {

void LossList::add(std::string date, double amount) {
  LossTotal = toSingle(LossTotal + amount);
  entries.push_back({std::move(date), toSingle(amount)});
}

LossList& lossList() {
  static LossList list;
  return list;
}

std::string lossRecord(float amount, std::string_view date) {
  std::string saved(date);
  std::replace(saved.begin(), saved.end(), '"', '\'');
  return PrintLine().number(amount).end() + writeLine({saved});
}

LossEntry readLossRecord(TextReader& in) {
  LossEntry record;
  record.amount = toSingle(in.readNumberField());
  record.date = in.readTextField();
  return record;
}

const ProgramStateReset resetLossList{[] { lossList() = LossList{}; }};

}  // namespace tw
