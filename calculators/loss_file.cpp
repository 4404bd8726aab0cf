#include "calculators/loss_file.h"

#include <algorithm>

#include "common/print_line.h"
#include "common/program_state.h"
#include "common/rounding.h"

namespace tw {

void storeLossEntry(int at, std::string date, float amount) {
  const auto k = static_cast<size_t>(at);
  if (k >= LossDates.size()) LossDates.resize(k + 1);
  if (k >= LossAmounts.size()) LossAmounts.resize(k + 1);
  LossDates[k] = std::move(date);
  LossAmounts[k] = amount;
}

std::string lossRecord(float amount, std::string_view date) {
  std::string saved(date);
  std::replace(saved.begin(), saved.end(), '"', '\'');
  return PrintLine().number(amount).end() + writeLine({saved});
}

LossRecord readLossRecord(TextReader& in) {
  LossRecord record;
  record.amount = toSingle(in.readNumberField());
  record.date = in.readTextField();
  return record;
}

const ProgramStateReset resetLossList{[] {
  LossDates.assign(201, std::string());
  LossAmounts.assign(201, 0.0F);
  LossCount = 0;
  LossTotal = 0;
  ListLoaded = false;
}};

}  // namespace tw
