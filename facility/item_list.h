#pragma once
// A list of item texts with a current position and the first row shown: the list
// box's items and selection, and the combo box's items with the highlighted row of its
// drop-down.
//
//   ItemList list;
//   list.add("Cups");
//   if (auto to = list.target(event.key, rows - 1)) list.setIndex(*to), list.keepInView(rows);

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "facility/event.h"
#include "facility/screen.h"
#include "facility/text_search.h"

namespace tw {

// Items kept elsewhere (a document held whole), shown in place without a copy. A source may
// make a text when it is asked for; its view is used before the next item is asked for.
class ItemSource {
 public:
  virtual ~ItemSource() = default;
  virtual int count() const = 0;
  virtual std::string_view at(int index) const = 0;
  virtual int widest() const = 0;

  // Items that lie one after another in one block of bytes, each followed by a line end
  // (a document's lines), are searched as one block: the block, where item i starts in it
  // (i up to count(), which gives the end of the last), and the item a byte of it belongs
  // to. A source laid out otherwise keeps the empty block and is searched item by item.
  virtual std::string_view block() const { return {}; }
  virtual size_t offsetOf(int) const { return 0; }
  virtual int itemAt(size_t) const { return 0; }
};

// Where a text was found: the item, and the column where the text starts in it.
struct ItemMatch {
  int index = -1;
  int column = 0;
  bool operator==(const ItemMatch&) const = default;
};

// Items written one after another into one block of bytes, each followed by a line end: a
// list filled once from a file keeps a few bytes an item beside its texts, instead of a
// string each, and is searched as one block.
class LineBlock : public ItemSource {
 public:
  void reserve(size_t items, size_t bytes);
  void add(std::string_view text);

  int count() const override { return static_cast<int>(starts_.size()) - 1; }
  std::string_view at(int index) const override;
  int widest() const override { return widest_; }
  // An item that holds a line end of its own would split in a search of the block.
  std::string_view block() const override { return lineEnds_ ? std::string_view() : bytes_; }
  size_t offsetOf(int index) const override { return starts_[static_cast<size_t>(index)]; }
  int itemAt(size_t offset) const override;

 private:
  std::string bytes_;
  std::vector<size_t> starts_{0};  // where each item begins, and where the next would
  int widest_ = 0;
  bool lineEnds_ = false;
};

class ItemList {
 public:
  // Shows the items of a source instead of its own (clearing them); adding or removing an
  // item afterwards takes a copy of the source's items first.
  void setSource(std::shared_ptr<const ItemSource> source);

  // Appends an item; lists are never sorted.
  void add(std::string text);
  // Room for this many items in all, so that a list filled from a file grows once.
  void reserve(size_t items) { items_.reserve(items); }
  // Removes the item at a position; a position outside the list is a failure. The
  // current position follows its item, and is -1 when the item itself goes.
  void remove(int index);
  // The source has taken out `count` items from a position: the current position follows
  // its item as it does in remove.
  void removedFromSource(int index, int count);
  void clear();

  int count() const { return source_ ? source_->count() : static_cast<int>(items_.size()); }
  // Item text; -1 or a position past the end gives the empty text.
  std::string item(int index) const;
  // The length of the longest item, kept up to date so that it costs nothing to ask.
  int widest() const { return source_ ? source_->widest() : widest_; }

  // The current position, -1 for none.
  int index() const { return index_; }
  void setIndex(int index) { index_ = index; }
  // The first item shown.
  int top() const { return top_; }
  // Scrolls a view of `rows` rows to a first item, or by a step, as far as the items go.
  void scrollTo(int top, int rows);
  void scrollBy(int step, int rows) { scrollTo(top_ + step, rows); }
  // Moves the view of `rows` rows so that the current item shows.
  void keepInView(int rows);

  // The position a moving key leads to (Up, Down, PgUp, PgDn by `page`, Home, End),
  // inside the list; nullopt for any other key.
  std::optional<int> target(Key key, int page) const;
  // The next item after the current one, round the list, whose first non-blank
  // character is `letter` (case ignored); nullopt when none is. With `firstLetter`, a
  // letter is matched against an item's first letter instead, past a leading number.
  std::optional<int> nextStartingWith(uint8_t letter, bool firstLetter = false) const;
  // The next item after the current one that holds the text, round the list and ending
  // with the current one itself (from the first item when none is current); `backwards`,
  // the one before, round from the last. The column is that of the text's first
  // occurrence in the item.
  std::optional<ItemMatch> find(const TextSearch& search, bool backwards) const;

  // Draws the rows of a view over `area`, from the first shown item, each `shift`
  // characters scrolled sideways; the current item in `current`.
  void drawRows(ScreenBuffer& screen, Rect area, int shift, Attr normal, Attr current) const;

 private:
  std::string_view text(int index) const {
    return source_ ? source_->at(index) : std::string_view(items_[static_cast<size_t>(index)]);
  }
  void own();
  // The item in [from, to) holding the text: the first, or the last `backwards`.
  std::optional<int> findIn(const TextSearch& search, int from, int to, bool backwards) const;

  std::shared_ptr<const ItemSource> source_;
  std::vector<std::string> items_;
  int index_ = -1;
  int top_ = 0;
  int widest_ = 0;
};

}  // namespace tw
