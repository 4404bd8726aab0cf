/*
 * Turns the bytes of the weight-loss list into CSV text, reading record after record and adding
 * each change to a running total. The first record that fails to read ends the export, and the
 * rows before it are kept.
 */
#include "calculators/weight_export.h"

#include "calculators/loss_file.h"
#include "common/csv.h"
#include "common/date_text.h"
#include "common/failure.h"
#include "common/rounding.h"
#include "common/text_reader.h"

namespace tw {

WeightExport exportWeights(std::string lossBytes) {
  const size_t last = lossBytes.find_last_not_of(" \t\r\n");
  if (last == std::string::npos) {
    lossBytes.clear();
  } else if (const size_t end = lossBytes.find_first_of("\r\n", last); end != std::string::npos) {
    // Cuts after the line end that closes the last non-blank line, taking CR LF as one:
    // "5\r\n\r\n" becomes "5\r\n".
    lossBytes.erase(end + (lossBytes.compare(end, 2, "\r\n") == 0 ? 2 : 1));
  }
  WeightExport out;
  out.csv = csvRow({"entry", "date_text", "date", "change_lb", "total_lb"});
  TextReader in(std::move(lossBytes));
  float total = 0;
  for (int entry = 1; !in.atEnd(); ++entry) {
    // Taken before the read, so a broken record is reported by the line it starts on.
    const int line = in.line();
    LossEntry record;
    try {
      record = readLossRecord(in);
    } catch (const Failure&) {
      out.cutAtLine = line;
      break;
    }
    total = toSingle(static_cast<double>(total) + record.amount);
    out.csv += csvRow({std::to_string(entry), record.date, isoDate(record.date),
                       csvSingle(record.amount), csvSingle(total)});
  }
  return out;
}

}  // namespace tw
