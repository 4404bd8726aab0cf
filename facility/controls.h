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
#include <string>
#include <vector>

#include "facility/event.h"
#include "facility/screen.h"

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

enum class ControlKind { Label, TextBox, CommandButton, Frame, ListBox, ComboBox };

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
  // A mouse press at (x, y) relative to the control's top-left cell.
  virtual void mouse(const Event&, int, int) {}
  // Called when the control receives the input focus; `byTab` when Tab brought it.
  virtual void focusEntered(bool byTab);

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

class Label : public Control {
 public:
  Label(Form* owner, ControlDesign design);
  const std::string& caption() const { return caption_; }
  void setCaption(std::string text) { caption_ = std::move(text); }
  void draw(ScreenBuffer&, Rect, bool, const Theme&) const override;

 private:
  std::string caption_;
};

class Frame : public Control {
 public:
  Frame(Form* owner, ControlDesign design);
  const std::string& caption() const { return caption_; }
  void setCaption(std::string text) { caption_ = std::move(text); }
  void draw(ScreenBuffer&, Rect, bool, const Theme&) const override;

 private:
  std::string caption_;
};

class CommandButton : public Control {
 public:
  CommandButton(Form* owner, ControlDesign design);
  const std::string& caption() const { return caption_; }
  void setCaption(std::string text) { caption_ = std::move(text); }
  bool focusable() const override { return visible && enabled; }
  void draw(ScreenBuffer&, Rect, bool, const Theme&) const override;
  Cursor cursorAt(Rect rect) const override;
  bool key(const Event&) override;
  void mouse(const Event&, int, int) override;
  // Presses the button as a click would.
  void click() { fire(onClick); }

  Handler onClick;

 private:
  std::string caption_;
};

class TextBox : public Control {
 public:
  TextBox(Form* owner, ControlDesign design);
  const std::string& text() const { return text_; }
  // Sets the text; raises the change event when it differs.
  void setText(std::string text);
  // Text colour, 0 to 15 of the palette; -1 for the theme's default.
  int foreColor = -1;
  bool multiLine() const { return multiLine_; }
  bool focusable() const override { return visible && enabled; }
  void draw(ScreenBuffer&, Rect, bool, const Theme&) const override;
  Cursor cursorAt(Rect rect) const override;
  bool key(const Event&) override;
  void mouse(const Event&, int, int) override;
  void focusEntered(bool byTab) override;

  int caret() const { return caret_; }
  bool allSelected() const { return selected_; }

  Handler onChange;

 private:
  Rect textArea(Rect rect) const;
  // The text laid out over the area's rows: start offset of each row.
  std::vector<int> rowStarts(int width) const;
  void edit(std::string text, int caret);

  std::string text_;
  bool multiLine_;
  int caret_ = 0;
  int scroll_ = 0;  // first shown character of a one-line box
  bool selected_ = false;
};

class ListBox : public Control {
 public:
  ListBox(Form* owner, ControlDesign design);
  // Appends an item; lists are never sorted.
  void addItem(std::string text);
  // Removes the item at a position; a position outside the list is a failure.
  void removeItem(int index);
  void clear();
  // Item text; -1 or a position past the end gives the empty text.
  std::string item(int index) const;
  int listCount() const { return static_cast<int>(items_.size()); }
  int listIndex() const { return index_; }
  // Selects a position (-1 for none) and raises the click event, as a user's move does.
  void setListIndex(int index);
  int topIndex() const { return top_; }
  int horizontalOffset() const { return hscroll_; }

  bool focusable() const override { return visible && enabled; }
  void draw(ScreenBuffer&, Rect, bool, const Theme&) const override;
  Cursor cursorAt(Rect rect) const override;
  bool key(const Event&) override;
  void mouse(const Event&, int, int) override;
  // Scrolls the view by rows without moving the selection (mouse wheel).
  void scrollBy(int rows);

  // A typed letter jumps to the next item whose first letter it is, rather than to the next
  // item beginning with it; for lists whose items begin with a number.
  bool matchFirstLetter = false;

  Handler onClick;

 private:
  bool hasScrollBar() const { return listCount() > height; }
  int textWidth() const { return hasScrollBar() ? width - 1 : width; }
  // Recomputes the widest item's length; kept in widest_ so that sideways scrolling
  // costs the same however long the list is.
  int widestItem() const;
  void moveTo(int index);
  void keepInView();

  std::vector<std::string> items_;
  int index_ = -1;
  int top_ = 0;
  int hscroll_ = 0;
  int widest_ = 0;
};

class ComboBox : public Control {
 public:
  ComboBox(Form* owner, ControlDesign design);
  void addItem(std::string text);
  void removeItem(int index);
  void clear();
  std::string item(int index) const;
  int listCount() const { return static_cast<int>(items_.size()); }
  int listIndex() const { return index_; }
  void setListIndex(int index);
  const std::string& text() const { return text_; }
  // Sets the text and raises the change event, as typing does.
  void setText(std::string text);
  bool droppedDown() const { return dropped_; }
  void setDroppedDown(bool open);

  bool focusable() const override { return visible && enabled; }
  void draw(ScreenBuffer&, Rect, bool, const Theme&) const override;
  // The open drop-down list, drawn above every window.
  void drawDropDown(ScreenBuffer&, Rect rect, const Theme&) const;
  Rect dropDownRect(Rect rect) const;
  Cursor cursorAt(Rect rect) const override;
  bool key(const Event&) override;
  void mouse(const Event&, int, int) override;
  void dropDownMouse(int row);
  void focusEntered(bool byTab) override;

  Handler onChange;
  Handler onClick;

 private:
  void choose(int index);

  std::vector<std::string> items_;
  std::string text_;
  int index_ = -1;
  int caret_ = 0;
  bool selected_ = false;
  bool dropped_ = false;
  int highlight_ = 0;
  int dropTop_ = 0;
};

}  // namespace tw
