/*
 * Keeps a scrolling list whose texts live either in its own vector or in a shared source read in
 * place; count, widest and text hide which one is in use. Adding or removing an item first turns a
 * source into owned copies, while moving, searching and drawing leave it where it is. Moving keys
 * and searches only return a position: the caller stores it with setIndex and then calls
 * keepInView to bring it into the view. LineBlock is a source that packs its items into one
 * string, so that a search can run over all of them at once.
 */
#include "facility/item_list.h"

#include <algorithm>
#include <cstdint>

#include "common/failure.h"

namespace tw {

void LineBlock::reserve(size_t items, size_t bytes) {
  // One entry more than the items, because starts_ also holds where the next item would begin;
  // bytes should count one line end for each item.
  starts_.reserve(items + 1);
  bytes_.reserve(bytes);
}

void LineBlock::add(std::string_view text) {
  // Once set, the flag stays set: a single item with a line end inside turns off block searching
  // for the whole source.
  lineEnds_ = lineEnds_ || text.find_first_of("\r\n") != std::string_view::npos;
  bytes_ += text;
  bytes_ += '\n';
  // After adding "ab" and "c" the bytes are "ab\nc\n" and the starts 0, 3 and 5.
  starts_.push_back(bytes_.size());
  widest_ = std::max(widest_, static_cast<int>(text.size()));
}

std::string_view LineBlock::at(int index) const {
  if (index < 0 || index >= count()) return {};
  const size_t start = starts_[static_cast<size_t>(index)];
  // The next start less one leaves out the line end: with starts 0 and 3, item 0 is 2 bytes long.
  return std::string_view(bytes_).substr(start,
                                         starts_[static_cast<size_t>(index) + 1] - 1 - start);
}

int LineBlock::itemAt(size_t offset) const {
  // Finds the last start not beyond the offset. With starts 0, 3 and 5, offset 2 (the line end of
  // item 0) gives 0 and offset 3 gives 1. Starts strictly increase, as even an empty item adds its
  // line end.
  const auto it = std::upper_bound(starts_.begin(), starts_.end(), offset);
  return static_cast<int>(it - starts_.begin()) - 1;
}

namespace {

uint8_t lower(uint8_t c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<uint8_t>(c + 32) : c;
}

}  // namespace

void ItemList::setSource(std::shared_ptr<const ItemSource> source) {
  // Also drops the current position and the scroll, which belonged to the former items.
  clear();
  source_ = std::move(source);
}

// Copies a source's items into the list, keeping the current position and scroll; does nothing
// when the items are already its own. The copy is finished before the source is let go, since this
// may be its last owner and the texts are views into it.
void ItemList::own() {
  if (!source_) return;
  std::vector<std::string> items;
  items.reserve(static_cast<size_t>(source_->count()));
  for (int i = 0; i < source_->count(); ++i) items.emplace_back(source_->at(i));
  widest_ = source_->widest();
  source_.reset();
  items_ = std::move(items);
}

void ItemList::add(std::string text) {
  own();
  widest_ = std::max(widest_, static_cast<int>(text.size()));
  items_.push_back(std::move(text));
}

void ItemList::remove(int index) {
  // Checked before own, so a bad position fails without copying the source.
  if (index < 0 || index >= count()) throw Failure("Invalid procedure call or argument");
  own();
  const bool wasWidest = static_cast<int>(items_[static_cast<size_t>(index)].size()) == widest_;
  items_.erase(items_.begin() + index);
  // Only losing an item of the greatest length can lower the width, so the full rescan is limited
  // to that case. The first shown row is not adjusted here; scrollTo or keepInView brings it back
  // into range.
  if (wasWidest) {
    widest_ = 0;
    for (const auto& i : items_) widest_ = std::max(widest_, static_cast<int>(i.size()));
  }
  if (index_ == index)
    index_ = -1;
  else if (index_ > index)
    --index_;
}

// With 3 items taken out from position 2, a current position of 7 becomes 4, 3 becomes -1 and 1
// stays.
void ItemList::removedFromSource(int index, int count) {
  if (index_ >= index + count)
    index_ -= count;
  else if (index_ >= index)
    index_ = -1;
}

void ItemList::clear() {
  source_.reset();
  items_.clear();
  widest_ = 0;
  index_ = -1;
  top_ = 0;
}

std::string ItemList::item(int index) const {
  if (index < 0 || index >= count()) return "";
  return std::string(text(index));
}

void ItemList::scrollTo(int top, int rows) {
  // The last page stays full: 10 items in 4 rows scroll no further than 6, and a list shorter than
  // the view stays at 0.
  top_ = std::clamp(top, 0, std::max(0, count() - rows));
}

void ItemList::keepInView(int rows) {
  if (index_ >= 0) {
    if (index_ < top_) top_ = index_;
    // With 4 rows and item 9 current, the view starts at 6, so the item is on the last row.
    if (index_ >= top_ + rows) top_ = index_ - rows + 1;
  }
  // A step of 0 only clamps the scroll again, which is needed after items have gone, even with no
  // current item.
  scrollBy(0, rows);
}

std::optional<int> ItemList::target(Key key, int page) const {
  int to;
  switch (key) {
    case Key::Up:
      to = index_ < 0 ? 0 : index_ - 1;
      break;
    case Key::Down:
      to = index_ + 1;
      break;
    case Key::PageUp:
      to = index_ < 0 ? 0 : index_ - page;
      break;
    case Key::PageDown:
      to = index_ < 0 ? page : index_ + page;
      break;
    case Key::Home:
      to = 0;
      break;
    case Key::End:
      to = count() - 1;
      break;
    default:
      return std::nullopt;
  }
  // The key is still recognised on an empty list, but the position stays. This must come before
  // the clamp, whose upper bound would be -1, below its lower one.
  if (count() == 0) return index_;
  return std::clamp(to, 0, count() - 1);
}

std::optional<int> ItemList::nextStartingWith(uint8_t letter, bool firstLetter) const {
  const bool byLetter = firstLetter && lower(letter) >= 'a' && lower(letter) <= 'z';
  for (int step = 1; step <= count(); ++step) {
    // Starting from -1 when nothing is current makes item 0 the first one tried. With 5 items and
    // 3 current the order is 4, 0, 1, 2, 3, so the current item is matched last.
    int i = ((index_ < 0 ? -1 : index_) + step) % count();
    const std::string_view text = this->text(i);
    size_t p = byLetter ? text.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")
                        : text.find_first_not_of(' ');
    if (p != std::string_view::npos && lower(static_cast<uint8_t>(text[p])) == lower(letter))
      return i;
  }
  return std::nullopt;
}

std::optional<ItemMatch> ItemList::find(const TextSearch& search, bool backwards) const {
  const int n = count();
  if (n == 0 || search.empty()) return std::nullopt;
  // Two stretches, in the order they are met going round from the current item.
  const int current = index_ < 0 || index_ >= n ? -1 : index_;
  std::optional<int> found;
  if (!backwards) {
    // With 5 items and 2 current, going forwards tries 3, 4 and then 0, 1, 2; going backwards
    // tries 1, 0 and then 4, 3, 2.
    found = findIn(search, current + 1, n, false);
    if (!found && current >= 0) found = findIn(search, 0, current + 1, false);
  } else if (current < 0) {
    found = findIn(search, 0, n, true);
  } else {
    found = findIn(search, 0, current, true);
    if (!found) found = findIn(search, current, n, true);
  }
  if (!found) return std::nullopt;
  // Looked for again in the line alone, for the first place in it: a line of a document
  // cut short meanwhile may read as blanks and hold nothing.
  const size_t column = search.in(text(*found));
  if (column == std::string_view::npos) return std::nullopt;
  return ItemMatch{*found, static_cast<int>(column)};
}

std::optional<int> ItemList::findIn(const TextSearch& search, int from, int to,
                                    bool backwards) const {
  if (from >= to) return std::nullopt;
  // A document is looked through where it lies, at once; a text with a line end in it
  // would match across lines there, and no single line holds one.
  if (source_ && !source_->block().empty() && !search.spansLines()) {
    const std::string_view block = source_->block();
    // The end may be offsetOf(count()), which a source with a block must answer with the end of
    // its last item.
    const size_t begin = source_->offsetOf(from), end = source_->offsetOf(to);
    const std::string_view part = block.substr(begin, end - begin);
    const size_t at = backwards ? search.lastIn(part) : search.in(part);
    if (at == std::string_view::npos) return std::nullopt;
    // The match is relative to the part searched, so its start is added back before asking which
    // item the byte belongs to.
    return source_->itemAt(begin + at);
  }
  if (!backwards) {
    for (int i = from; i < to; ++i)
      if (search.in(text(i)) != std::string_view::npos) return i;
  } else {
    for (int i = to - 1; i >= from; --i)
      if (search.in(text(i)) != std::string_view::npos) return i;
  }
  return std::nullopt;
}

void ItemList::drawRows(ScreenBuffer& s, Rect area, int shift, Attr normal, Attr current) const {
  for (int row = 0; row < area.height; ++row) {
    int i = top_ + row;
    // Rows below the last item are not painted; they keep what the screen held.
    if (i >= count()) break;
    Attr a = i == index_ ? current : normal;
    const std::string_view text = this->text(i);
    // The row is the text's part from column shift on, blanks around it.
    const int64_t size = static_cast<int64_t>(text.size());
    const int width = std::max(0, area.width);
    // A negative shift leaves blanks on the left: -2 starts the text at cell 2. The sums are done
    // in 64 bits so that extreme shifts cannot overflow.
    const int from = static_cast<int>(std::clamp<int64_t>(-int64_t{shift}, 0, width));
    // For 10 characters shifted by 3 in 5 cells, the text fills cells 0 to 4. Shifted by 12, the
    // end clamps to the start and the row is all blank, which also keeps substr from being asked
    // for a start past the text.
    const int to = static_cast<int>(std::clamp<int64_t>(size - shift, from, width));
    const int y = area.top + row;
    s.fill({area.left, y, from, 1}, ' ', a);
    if (to > from)
      s.text(area.left + from, y,
             text.substr(static_cast<size_t>(shift + from), static_cast<size_t>(to - from)), a);
    s.fill({area.left + to, y, width - to, 1}, ' ', a);
  }
}

}  // namespace tw
