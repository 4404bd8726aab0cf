#pragma once
// The conversion table and its file, Convert.dta: records of five fields (first number,
// first label, conversion amount, second label, added number) read field by field, so a
// record may spread over lines and a quoted label may hold commas. The user extends the
// file with a text editor; the program only reads it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// One line of the table: SecondLabel value = FirstLabel value x ConversionAmount +
// AddedNumber. FirstNumber (1 by the file's convention) is shown, never computed with. The
// labels are views into the table's bytes (or whatever a caller makes one from).
struct Conversion {
  float FirstNumber = 0;
  std::string_view FirstLabel;
  float ConversionAmount = 0;
  std::string_view SecondLabel;
  float AddedNumber = 0;
};

struct ConversionFile;

// The conversions of a file, in file order: the file's bytes, kept whole, and for each
// conversion where its labels lie in them and its three numbers. A conversion costs a few
// bytes beside the file instead of two strings and a list line.
class ConversionTable {
 public:
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  Conversion operator[](size_t k) const {
    const Entry& e = entries_[k];
    const std::string_view bytes(bytes_);
    return {e.first, bytes.substr(e.firstAt, e.firstSize), e.amount,
            bytes.substr(e.secondAt, e.secondSize), e.added};
  }

 private:
  friend ConversionFile readConversions(std::string content);
  struct Entry {
    size_t firstAt;
    size_t secondAt;
    uint32_t firstSize;
    uint32_t secondSize;
    float first;
    float amount;
    float added;
  };
  std::string bytes_;
  std::vector<Entry> entries_;
};

// The records read from a conversion file.
struct ConversionFile {
  ConversionTable table;
  // The line where a record that the end of the file cuts short begins; 0 when the file
  // ends after a complete record.
  int cutShortLine = 0;
};

// A value in single precision; a value beyond its range becomes an infinity of its sign
// (a plain conversion of such a value is undefined).
float single(double value);

// Reads the records of a file's bytes until only blank lines are left. A record cut short by
// the end of the file is left out and its first line noted; the complete records before it
// are kept.
ConversionFile readConversions(std::string content);

// Reads Convert.dta in the current directory, found without regard to letter case.
// Throws Failure "File not found: Convert.dta" or "Cannot read NAME: reason".
ConversionFile loadConversions();

// The list line of a conversion: " 1 inch =  2.54 centimeters", with " + " and the number
// text of the added number only when that is not 0 (" 1 Celsius =  1.8 Fahrenheit +  32").
std::string listLine(const Conversion& c);
// The same line written into `line`, which is cleared first, so that lines made one after
// another reuse one buffer.
void writeListLine(const Conversion& c, std::string& line);

}  // namespace tw
