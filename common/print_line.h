#pragma once
// Print lines for the printer and for files, and write lines (the quoted form).

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "common/number_text.h"

namespace tw {

// The output of a sequence of print statements on one channel. It keeps the column across
// statements, so a statement ending in ";" (endJoined) leaves the next one on the same line.
// Columns are 1-based; a carriage return brings the column back to 1, a line feed does not
// move it, any other byte advances it by one.
class PrintLine {
 public:
  // A text item, unchanged.
  PrintLine& text(std::string_view s);
  // A number item: its printed number (number text plus one blank).
  PrintLine& number(double value, Precision p = Precision::Single);
  // The "," separator: blanks up to the start of the next 14-column zone (columns 1, 15, 29,
  // ...). The next zone is always strictly ahead: at column 1 it is 15, and text that ends
  // exactly where a zone begins (column 15) moves on to 29, so a zone is never left empty.
  PrintLine& zone();
  // A column move: blanks up to 1-based column n; when the line is already past n, the line
  // is ended first and the blanks are written on the next line. n below 1 counts as 1.
  PrintLine& column(int n);

  // Ends the statement with CR LF and hands over the bytes produced since the last hand-over.
  std::string end();
  // Ends a statement whose item list ends in ";": no line end; the column is kept.
  std::string endJoined();

  // The column the next byte goes to.
  int currentColumn() const { return column_; }

 private:
  void newLine();
  void blanksTo(int n);

  std::string out_;
  int column_ = 1;
};

// One item of a write line: a text (written between double quotes) or a number.
class WriteItem {
 public:
  WriteItem(std::string text) : text_(std::move(text)), isText_(true) {}
  WriteItem(std::string_view text) : text_(text), isText_(true) {}
  WriteItem(const char* text) : text_(text), isText_(true) {}
  template <typename T>
  requires(std::is_arithmetic_v<T> && !std::is_same_v<T, char> && !std::is_same_v<T, bool>)
      WriteItem(T value)
      : value_(static_cast<double>(value)) {}

  // A double-precision number item (15 digits).
  static WriteItem doubleNumber(double value) {
    WriteItem item(value);
    item.precision_ = Precision::Double;
    return item;
  }

  // The item as written: "text" quoted, or the number text without its leading blank.
  std::string written() const;

 private:
  std::string text_;
  double value_ = 0;
  Precision precision_ = Precision::Single;
  bool isText_ = false;
};

// A write line: the items separated by commas, then CR LF; writeLine({"Salt, iodized", 2.5})
// gives "\"Salt, iodized\",2.5\r\n".
std::string writeLine(std::initializer_list<WriteItem> items);
std::string writeLine(std::span<const WriteItem> items);

}  // namespace tw
