/*
 * Writes and reads comma-separated text. Writing builds a row from fields, quoting those that need
 * it, and numbers are formatted separately with a fixed count of digits. readCsv goes through the
 * bytes once with a single position, field by field, and stops at the first quoting error with the
 * rows completed so far.
 */
#include "common/csv.h"

#include <charconv>

namespace tw {

namespace {

std::string general(double value, int digits) {
  // Negative zero compares equal to 0, so this assignment drops its sign.
  if (value == 0) value = 0;  // -0 as 0
  char buf[64];
  const auto result =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
  return std::string(buf, result.ptr);
}

bool isLineEnd(char c) {
  return c == '\r' || c == '\n';
}

}  // namespace

std::string csvField(std::string_view text) {
  const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                      text.starts_with(' ') || text.ends_with(' ');
  if (!quoted) return std::string(text);
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::string csvRow(const std::vector<std::string>& fields) {
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += csvField(fields[i]);
  }
  out += "\r\n";
  return out;
}

std::string csvNumber(double value) {
  return general(value, 15);
}

std::string csvSingle(float value) {
  // Seven digits hide the tail that widening to double brings out: 0.1f is written 0.1, not
  // 0.100000001490116.
  return general(value, 7);
}

CsvTable readCsv(std::string_view bytes) {
  CsvTable table;
  // The three bytes are the UTF-8 byte order mark; left in, they would become part of the first
  // field.
  size_t i = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  int line = 1;
  // Passes one line end at i (CR LF, CR or LF) and counts it.
  auto passLineEnd = [&] {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    ++i;
    ++line;
  };
  while (i < bytes.size()) {
    CsvRow row;
    // Noted before the fields are read, since a quoted field may hold line ends and move the count
    // on.
    row.line = line;
    bool rowEnded = false;
    while (!rowEnded) {
      std::string field;
      const size_t from = i;
      // Looks past blanks for an opening quote without moving i, so that an unquoted field can
      // still be copied from its first blank.
      size_t start = i;
      while (start < bytes.size() && bytes[start] == ' ') ++start;
      if (start < bytes.size() && bytes[start] == '"') {
        i = start + 1;
        bool closed = false;
        while (i < bytes.size()) {
          if (bytes[i] == '"') {
            // A doubled quote stands for one quote and does not close the field: "a""b" in the
            // file gives a"b.
            if (i + 1 < bytes.size() && bytes[i + 1] == '"') {
              field += '"';
              i += 2;
              continue;
            }
            ++i;
            closed = true;
            break;
          }
          if (isLineEnd(bytes[i])) {
            const size_t end = i;
            passLineEnd();
            // The line end is kept in the field byte for byte, CR LF included, while passLineEnd
            // counts it.
            field.append(bytes.substr(end, i - end));
          } else {
            field += bytes[i++];
          }
        }
        if (!closed) {
          table.errorLine = row.line;
          table.error = "a quoted field is not closed";
          return table;
        }
        while (i < bytes.size() && bytes[i] == ' ') ++i;
        if (i < bytes.size() && bytes[i] != ',' && !isLineEnd(bytes[i])) {
          table.errorLine = row.line;
          table.error = "a quoted field goes on after its closing quote";
          return table;
        }
      } else {
        // Unquoted: the bytes as they stand, blanks included.
        i = start;
        while (i < bytes.size() && bytes[i] != ',' && !isLineEnd(bytes[i])) ++i;
        field.assign(bytes.substr(from, i - from));
      }
      row.fields.push_back(std::move(field));
      if (i >= bytes.size()) {
        rowEnded = true;
      } else if (bytes[i] == ',') {
        // The row stays open after a comma, even at the end of the bytes, so "a," gives two
        // fields, the second empty.
        ++i;
      } else {
        passLineEnd();
        rowEnded = true;
      }
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace tw
