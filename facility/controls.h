#pragma once
// The controls a window is built of. A control is declared as a member of its
// window with its design (name, place, caption) and registers itself there, so a
// window's class body reads like its design table:
//
//   Label Label2{this, {.name = "Label2", .top = 16, .left = 10, .height = 1, .width = 54,
//                       .caption = "..."}};
//
// Positions are in cells, relative to the window's client area, or to the frame
// given as `in`.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "facility/event.h"
#include "facility/item_list.h"
#include "facility/line_editor.h"
#include "facility/popup.h"
#include "facility/screen.h"
#include "facility/wrap.h"

namespace tw {

class Form;
class Frame;
struct Theme;

struct ControlDesign {
  std::string name;
  int top = 0, left = 0, height = 1, width = 10;
  std::string caption;     // caption of labels, buttons and frames; initial text of boxes
  Frame* in = nullptr;     // the frame the control sits in, if any
  bool multiLine = false;  // text boxes: wrap the text over the box's rows
};

using Handler = std::function<void()>;

// A Picture is a control that a window draws itself (a chart, say); it takes no input.
enum class ControlKind { Label, TextBox, CommandButton, Frame, ListBox, ComboBox, Picture };

class Control {
 public:
  Control(Form* owner, ControlKind kind, ControlDesign design);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  ControlKind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  Form& form() const { return *form_; }

  int top = 0, left = 0, height = 1, width = 10;
  bool visible = true;
  bool enabled = true;

  virtual bool focusable() const { return false; }
  // Screen rectangle of the control, given its window's client origin.
  Rect screenRect(int clientX, int clientY) const;

  // Drawing and input; rect is the control's screen rectangle.
  virtual void draw(ScreenBuffer& screen, Rect rect, bool focused, const Theme& theme) const = 0;
  virtual Cursor cursorAt(Rect rect) const;
  // Returns true when the key was used.
  virtual bool key(const Event&) { return false; }
  // A click or a wheel turn at (x, y) relative to the control's top-left cell.
  virtual void mouse(const Event&, int, int) {}
  // Called when the control receives the input focus; `byTab` when Tab brought it.
  virtual void focusEntered(bool byTab);
  // What the control has open over the windows, if anything.
  virtual Popup* popup() { return nullptr; }

  Handler onGotFocus;

 protected:
  // Runs a handler, if one is set.
  static void fire(const Handler& h) {
    if (h) h();
  }

 private:
  Form* form_;
  ControlKind kind_;
  std::string name_;
  Frame* in_;
};

// A control showing a caption: labels, frames and buttons.
class CaptionControl : public Control {
 public:
  CaptionControl(Form* owner, ControlKind kind, ControlDesign design);
  const std::string& caption() const { return caption_; }
  void setCaption(std::string text) { caption_ = std::move(text); }

 private:
  std::string caption_;
};

class Label : public CaptionControl {
 public:
  Label(Form* owner, ControlDesign design);
  void draw(ScreenBuffer&, Rect, bool, const Theme&) const override;

 private:
  WrapCache wrapped_;
};

class Frame : public CaptionControl {
 public:
  Frame(Form* owner, ControlDesign design);
  void draw(ScreenBuffer&, Rect, bool, const Theme&) const override;
};

class CommandButton : public CaptionControl {
 public:
  CommandButton(Form* owner, ControlDesign design);
  bool focusable() const override { return visible && enabled; }
  void draw(ScreenBuffer&, Rect, bool, const Theme&) const override;
  Cursor cursorAt(Rect rect) const override;
  bool key(const Event&) override;
  void mouse(const Event&, int, int) override;
  // Presses the button as a click would.
  void click() { fire(onClick); }

  Handler onClick;
};

class TextBox : public Control {
 public:
  TextBox(Form* owner, ControlDesign design);
  const std::string& text() const { return edit_.text(); }
  // Sets the text; raises the change event when it differs.
  void setText(std::string text);
  // Text colour of the palette; none for the theme's own.
  std::optional<Colour> foreColor;
  bool multiLine() const { return multiLine_; }
  bool focusable() const override { return visible && enabled; }
  void draw(ScreenBuffer&, Rect, bool, const Theme&) const override;
  Cursor cursorAt(Rect rect) const override;
  bool key(const Event&) override;
  void mouse(const Event&, int, int) override;
  void focusEntered(bool byTab) override;

  int caret() const { return edit_.caret(); }
  bool allSelected() const { return edit_.allSelected(); }

  Handler onChange;

 private:
  Rect textArea(Rect rect) const;
  // The text laid out over the area's rows: start offset of each row.
  std::vector<int> rowStarts(int width) const;

  LineEditor edit_;
  bool multiLine_;
  WrapCache wrapped_;
};

class ListBox : public Control {
 public:
  ListBox(Form* owner, ControlDesign design);
  // Appends an item; lists are never sorted.
  void addItem(std::string text) { list_.add(std::move(text)); }
  void reserveItems(size_t items) { list_.reserve(items); }
  // Shows the items of a source in place of the list's own, without copying them.
  void setItems(std::shared_ptr<const ItemSource> items);
  // Removes the item at a position; a position outside the list is a failure.
  void removeItem(int index);
  // The source set by setItems has taken out `count` items from a position: the selection
  // follows its item as it does in removeItem.
  void itemsRemoved(int index, int count);
  void clear();
  // Item text; -1 or a position past the end gives the empty text.
  std::string item(int index) const { return list_.item(index); }
  int listCount() const { return list_.count(); }
  int listIndex() const { return list_.index(); }
  // Selects a position (-1 for none) and raises the click event, as a user's move does.
  void setListIndex(int index);
  int topIndex() const { return list_.top(); }
  int horizontalOffset() const { return shift_; }

  bool focusable() const override { return visible && enabled; }
  void draw(ScreenBuffer&, Rect, bool, const Theme&) const override;
  Cursor cursorAt(Rect rect) const override;
  bool key(const Event&) override;
  void mouse(const Event&, int, int) override;
  // Scrolls the view by rows without moving the selection (mouse wheel).
  void scrollBy(int rows) { list_.scrollBy(rows, height); }

  // Finds a text in the items as the list shows them (ASCII letters in either case), from
  // the item after the selected one round to the selected one itself, or `backwards` from
  // the one before it. The item found is selected as a click selects it, brought into view
  // (sideways too) and shown with the text marked in it. False, the selection unchanged,
  // when no item holds the text.
  bool find(std::string_view text, bool backwards = false);
  // The text marked in the selected item by the last find, while that item stays selected.
  struct Marked {
    int column = 0, length = 0;
  };
  std::optional<Marked> marked() const;

  // A typed letter jumps to the next item whose first letter it is, rather than to the next
  // item beginning with it; for lists whose items begin with a number.
  bool matchFirstLetter = false;

  Handler onClick;

 private:
  bool hasScrollBar() const { return listCount() > height; }
  int textWidth() const { return hasScrollBar() ? width - 1 : width; }
  void moveTo(int index);

  ItemList list_;
  int shift_ = 0;    // characters scrolled sideways
  ItemMatch found_;  // the last find's item (-1 for none) and column
  int foundLength_ = 0;
};

class ComboBox : public Control {
 public:
  ComboBox(Form* owner, ControlDesign design);
  void addItem(std::string text) { list_.add(std::move(text)); }
  void removeItem(int index);
  void clear();
  std::string item(int index) const { return list_.item(index); }
  int listCount() const { return list_.count(); }
  int listIndex() const { return chosen_; }
  // Chooses an item as a click in the drop-down does (-1: none, the text stays).
  void setListIndex(int index);
  const std::string& text() const { return edit_.text(); }
  // Sets the text, as typing does: raises the change event when it differs.
  void setText(std::string text);
  bool droppedDown() const { return dropped_; }
  void setDroppedDown(bool open);

  bool focusable() const override { return visible && enabled; }
  void draw(ScreenBuffer&, Rect, bool, const Theme&) const override;
  Cursor cursorAt(Rect rect) const override;
  bool key(const Event&) override;
  void mouse(const Event&, int, int) override;
  void focusEntered(bool byTab) override;
  Popup* popup() override { return dropped_ ? &dropDown_ : nullptr; }

  Handler onChange;
  Handler onClick;

 private:
  // The open list below (or above) the box; its current item is the highlighted row.
  class DropDown : public Popup {
   public:
    explicit DropDown(ComboBox& box) : box_(box) {}
    Rect rect() const override;
    void draw(ScreenBuffer&, const Theme&) const override;
    Cursor cursor() const override;
    bool handleEvent(const Event&) override;

   private:
    bool key(const Event&);
    ComboBox& box_;
  };
  static constexpr int kDropRows = 8;

  void choose(int index);
  // The item the text stands for: the chosen one while the text is still its text, else the
  // first item the text equals, else the last chosen (-1 for none).
  int current() const;
  int textWidth() const { return width - 1; }

  LineEditor edit_;
  ItemList list_;
  int chosen_ = -1;
  bool dropped_ = false;
  DropDown dropDown_{*this};
};

}  // namespace tw
