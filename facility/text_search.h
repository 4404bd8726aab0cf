#pragma once
// A text to look for in item texts, as the find keys of a list look for it: ASCII letters
// match in either case, every other byte (the PC characters above 127 among them) only
// itself. Fast enough to run through a mapped document of a million lines at a key press.
//
//   TextSearch search("yogurt");
//   size_t at = search.in(line);   // std::string_view::npos when it is not there

#include <cstddef>
#include <string>
#include <string_view>

namespace tw {

class TextSearch {
 public:
  explicit TextSearch(std::string_view text);

  bool empty() const { return folded_.empty(); }
  size_t size() const { return folded_.size(); }
  // Whether the text holds a line end, which no line holds.
  bool spansLines() const { return folded_.find_first_of("\r\n") != std::string::npos; }

  // Where the text first starts in `hay`, or npos (also for an empty text).
  size_t in(std::string_view hay) const;
  // Where it last starts in `hay`, or npos.
  size_t lastIn(std::string_view hay) const;

 private:
  bool at(const unsigned char* p) const;

  std::string folded_;  // lower-case letters
  std::string masks_;   // 0x20 under a letter, which folds either case onto the lower
};

}  // namespace tw
