// Reads arbitrary bytes as Loss.Dta the way Load List does, record by record until the end or
// until a record is cut short, and writes each entry back as Save List would: the entry read
// back from what was written is the same entry (its amount to the 7 digits the file keeps, its
// date text whole), so a list survives being saved and loaded whatever the file held before.

#include <cstddef>
#include <cstdint>
#include <string>

#include "calculators/loss_file.h"
#include "common/failure.h"
#include "common/number_text.h"
#include "common/rounding.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::TextReader in(std::string(reinterpret_cast<const char*>(data), size));
  float total = 0;
  size_t records = 0;
  try {
    while (!in.atEnd()) {
      const tw::LossEntry record = tw::readLossRecord(in);
      ++records;
      total = tw::toSingle(total + record.amount);
      (void)(record.date + "  =  " + tw::numberText(record.amount));

      tw::TextReader saved(tw::lossRecord(record.amount, record.date));
      const tw::LossEntry back = tw::readLossRecord(saved);
      FUZZ_CHECK(saved.atEnd());
      FUZZ_CHECK(sameAfterSingleText(record.amount, back.amount));
      std::string date = record.date;
      for (char& c : date) {
        if (c == '"') c = '\'';
      }
      FUZZ_CHECK(back.date == date);
    }
  } catch (const tw::Failure&) {
    // The file ended inside a record: the window stops there with a message.
    FUZZ_CHECK(in.atEnd());
  }
  FUZZ_CHECK(records <= size);
  (void)tw::numberText(total);
  return 0;
}
