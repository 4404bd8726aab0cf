#pragma once
// A text file held whole as lines: its bytes as they lie in the file (mapped, so that they
// are read once, by whoever looks, and go back when done) and a table of where each line
// starts, so that a line costs 4 bytes beyond its text and reading one is a look-up
// whatever the file's size. Opening counts the lines; the table is written a part of
// 65,536 lines at a time, when a line of that part is first asked for.
//
// Lines end as TextReader::readLine ends them: a carriage return with the line feed after
// it, a lone carriage return or a lone line feed; the last line may lack its end. The bytes
// are PC character codes and are kept as they are. Should the file be cut short while it is
// held, the lines read as blanks from then on rather than stopping the program.
//
//   TextLines doc = TextLines::fromFile(findFile("Dietall.Doc"));
//   for (size_t i = 0; i < doc.count(); ++i) show(doc.line(i));

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace tw {

class TextLines {
 public:
  // Throws the failures of readWholeFile.
  static TextLines fromFile(const std::filesystem::path& path);

  // The comparisons that find the line ends: the widest the processor has, or (to test
  // each against the others) one of them; one the processor lacks gives way to SSE2.
  enum class Width { Widest, Avx512Compress, Avx512, Avx2, Sse2 };
  static bool has(Width width);
  explicit TextLines(std::string_view bytes, Width width = Width::Widest);

  TextLines(TextLines&& other) noexcept;
  TextLines& operator=(TextLines&& other) noexcept;
  TextLines(const TextLines&) = delete;
  TextLines& operator=(const TextLines&) = delete;
  ~TextLines();

  size_t count() const { return count_; }
  // Line i without its line end; i below count().
  std::string_view line(size_t i) const;
  // The length of the longest line (counted on first asking).
  size_t widest() const;

  // The bytes held, line ends and all, for looking through every line at once: where line i
  // starts in them (i up to count(), which gives their end), and the line a byte belongs to
  // (its line end counts as its own).
  std::string_view bytes() const { return {data_, size_}; }
  size_t lineStart(size_t i) const { return start(i); }
  size_t lineAt(size_t offset) const;

 private:
  TextLines() = default;
  void index(Width width = Width::Widest);
  void fill(size_t chunk) const;
  size_t start(size_t i) const;
  void release();

  const char* data_ = nullptr;
  size_t size_ = 0;
  size_t mapped_ = 0;  // the length of the mapping that holds the bytes (0: none)
  int guard_ = -1;     // the slot that watches the mapping for the file being cut short
  Width width_ = Width::Widest;
  // The low 32 bits of each line's start, one more entry for the end of the last line,
  // and for each further 4 GiB of a very large file, the first line that starts there.
  // The table is written a chunk of lines at a time, when first looked at: where each
  // chunk's first line starts, and which chunks are written.
  uint32_t* starts_ = nullptr;
  size_t tableBytes_ = 0;
  std::vector<size_t> wraps_;
  std::vector<size_t> chunks_;
  mutable std::vector<bool> filled_;
  size_t count_ = 0;
  bool endsWithLineEnd_ = false;
  mutable size_t widest_ = SIZE_MAX;
};

}  // namespace tw
