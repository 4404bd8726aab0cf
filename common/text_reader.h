#pragma once
// Reading the records of a text file field by field or line by line.
//
// The bytes are PC character codes and are kept as they are. A line end is a carriage return
// with the line feed after it, a lone carriage return or a lone line feed, so that a file
// edited with LF line ends reads as its user sees it (files are still written with CR LF).
// Every read is linear in what it consumes and accepts any bytes.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw {

class TextReader {
 public:
  explicit TextReader(std::string content) : bytes_(std::move(content)) {}

  // The reader of a whole file; throws Failure "File not found: NAME" or
  // "Cannot read NAME: reason".
  static TextReader fromFile(const std::filesystem::path& path);

  // True when every byte has been consumed; every reader tests this before each record.
  bool atEnd() const { return pos_ >= bytes_.size(); }
  // True when nothing but blanks, tabs and line ends is left: the clean end of a file of
  // records, which editors often leave with an empty line or two after the last record.
  bool atBlankEnd() const;
  // The 1-based line of the next byte to read, so that a reader can say where a record began.
  // Lines are counted as a text editor shows them: CR LF, a lone CR and a lone LF each end one.
  int line() const { return lineAt(pos_); }
  // The line of a byte offset, as line() counts them; an offset at or after the last one asked
  // for is counted on from there. Where the next byte to read lies, for lineAt.
  int lineAt(size_t offset) const;
  size_t offset() const { return pos_; }
  // The lines of the whole text that hold more than blanks: a reader of records that take a
  // line or more reserves this many, and a file of empty lines reserves nothing.
  size_t filledLines() const;

  // The next text field. Leading blanks are skipped. A field beginning with a double quote
  // runs to the next double quote (or to the end of the file), keeping commas, blanks and line
  // ends inside; after the closing quote blanks are passed over and a comma or line end there
  // ends the field, any other character begins the next one. Otherwise the field runs to the
  // next comma or line end and loses its trailing blanks. The comma or line end that ended the
  // field is consumed, and an empty line is an empty field. Throws Failure "Input past end of
  // file" at the end.
  std::string readTextField();
  // The same field as a view into the reader's bytes, valid while the reader lives.
  std::string_view readTextView();

  // The next number field: leading blanks skipped, ends at a blank, comma or line end, valued
  // by numberValue (empty -> 0); then blanks and one comma or one line end are passed over.
  // Throws Failure "Input past end of file" at the end.
  double readNumberField();

  // The next whole line, unchanged, without its line end; the last line of a file may lack its
  // line end. Throws Failure "Input past end of file".
  std::string readLine();

  // Every line from here to the end of the file, each as readLine gives it; none at the end.
  // A file of one item per line (the message file, the shopping items) is read with this.
  std::vector<std::string> readLines();

  // The whole text, into which the views above point.
  std::string_view bytes() const { return bytes_; }
  // Gives the whole text away, so that records kept as places in it need no copy of their
  // fields; the reader is then empty.
  std::string takeBytes() {
    pos_ = 0;
    blankTail_ = std::string::npos;
    countedTo_ = 0;
    countedLines_ = 1;
    std::string bytes = std::move(bytes_);
    bytes_.clear();
    return bytes;
  }

 private:
  void requireMore() const;
  void skipBlanks();
  void passLineEnd();
  void passSeparator();

  std::string bytes_;
  size_t pos_ = 0;
  // Where the blanks, tabs and line ends at the end of the bytes begin, found on first use.
  mutable size_t blankTail_ = std::string::npos;
  // Lines counted so far, up to countedTo_: each line() call counts only what was read since
  // the last, so asking at every record stays linear in the file.
  mutable size_t countedTo_ = 0;
  mutable int countedLines_ = 1;
};

}  // namespace tw
