#pragma once
// Comma-separated values as spreadsheets exchange them (RFC 4180): what the program writes
// for export and what it reads for import.
//
//   std::string out = csvRow({"date", "item"}) + csvRow({"2026-12-21", "Milk, skim"});
//   // "date,item\r\n2026-12-21,\"Milk, skim\"\r\n"
//   CsvTable in = readCsv(bytes);   // rows with their line numbers, or the first error

#include <string>
#include <string_view>
#include <vector>

namespace tw {

// A field as written: between double quotes, inner quotes doubled, exactly when it holds a
// comma, a double quote, a CR or an LF, or begins or ends with a blank; otherwise unchanged.
std::string csvField(std::string_view text);

// The fields, each as csvField writes it, joined by commas and ended by CR LF.
std::string csvRow(const std::vector<std::string>& fields);

// Numbers as C's %.15g and %.7g write them in the C locale, whatever locale the user runs:
// 0.5, 160, -0.75, 1.23456789012345e+17. A negative zero is written 0. The 7-digit form is
// for single-precision values.
std::string csvNumber(double value);
std::string csvSingle(float value);

struct CsvRow {
  int line = 0;  // the physical line the row starts on, from 1
  std::vector<std::string> fields;
};

// Every row of a CSV text, or the rows before the first error and that error.
struct CsvTable {
  std::vector<CsvRow> rows;
  int errorLine = 0;  // 0: no error
  std::string error;
};

// Reads what spreadsheets write: a UTF-8 byte order mark at the start is passed over; rows end
// with CR LF, a lone LF or a lone CR, and the last row may lack its end; a field between
// double quotes keeps commas, line ends and doubled quotes (as one quote), and blanks just
// outside its quotes are passed over. A quoted field that is never closed, or that goes on
// after its closing quote, is an error on the line where its row starts. An empty line is a
// row of one empty field. Accepts any bytes, linear in their length.
CsvTable readCsv(std::string_view bytes);

}  // namespace tw
