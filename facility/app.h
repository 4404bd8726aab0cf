#pragma once
// The windowing facility's centre: the loaded windows and their order, the event
// loop, menus, message boxes, the screen image and the printer.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "facility/backend.h"
#include "facility/form.h"
#include "facility/printer.h"
#include "facility/screen.h"
#include "facility/theme.h"

namespace tw {

class MessageBox;

// A message box as it was shown, and the button that answered it.
struct MessageRecord {
  std::string text;
  int type = 0;
  std::string title;
  int answer = 0;
};

// Message box answers: 1 OK, 2 Cancel, 6 Yes, 7 No.
enum MsgAnswer { kOK = 1, kCancel = 2, kYes = 6, kNo = 7 };

class App {
 public:
  explicit App(Backend& backend, Printer::DeviceFactory printer = openPrintDevice);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The App of this run (there is one at a time).
  static App& current();

  // The loaded window of type T, loading it hidden when it is not loaded.
  template <class T>
  T& get() {
    if (T* f = find<T>()) return *f;
    auto owned = std::make_unique<T>();
    T& form = *owned;
    load(std::move(owned), typeid(T));
    return form;
  }
  // Loads when needed, makes visible and brings to the front; never waits.
  template <class T>
  T& show() {
    T& f = get<T>();
    show(f);
    return f;
  }
  template <class T>
  void unload() {
    if (T* f = find<T>()) unload(*f);
  }
  template <class T>
  T* find() const {
    return static_cast<T*>(findType(typeid(T)));
  }
  template <class T>
  bool isLoaded() const {
    return find<T>() != nullptr;
  }

  // The program's main window: named once by the program, shown and hidden for the
  // tool windows, which never name its type. Loaded on first use.
  template <class T>
  void setMainWindow() {
    mainWindow_ = [this]() -> Form& { return get<T>(); };
  }
  bool hasMainWindow() const { return static_cast<bool>(mainWindow_); }
  void showMainWindow() {
    if (mainWindow_) show(mainWindow_());
  }
  void hideMainWindow() {
    if (mainWindow_) hide(mainWindow_());
  }

  void show(Form& form);
  void hide(Form& form);
  // Destroys the window and all it holds; the next get or show loads it afresh.
  void unload(Form& form);
  bool isLoaded(const Form& form) const;
  // The visible windows, bottom first.
  std::vector<Form*> visibleForms() const;
  Form* activeForm() const;
  void bringToFront(Form& form);

  // Shows a message box and waits for the answer.
  int msgBox(std::string_view text, int type = 0, std::string_view title = "");
  // Tests: answers for the next message boxes, taken in order instead of waiting.
  void scriptAnswers(std::vector<int> answers);
  const std::vector<MessageRecord>& messages() const { return messages_; }
  void clearMessages() { messages_.clear(); }

  Printer& printer() { return printer_; }

  // Screen-wide hide and show of every window.
  void hideScreen() { screenHidden_ = true; }
  void showScreen() { screenHidden_ = false; }
  bool screenHidden() const { return screenHidden_; }

  void end() { ended_ = true; }
  bool ended() const { return ended_; }

  // Runs the event loop until end() or until input closes.
  void run();
  // Handles one event as the loop would.
  void dispatch(const Event& event);
  // Draws the screen and presents it on the backend.
  void render();
  const ScreenBuffer& screen() const { return screen_; }
  // The window's image as drawn on the screen, Width x Height cells.
  ScreenBuffer imageOf(const Form& form) const;

  // Runs a handler; a failure it does not handle is shown in a message box and the
  // program goes on.
  void guard(const std::function<void()>& handler);

  // Menu state, for tests and drawing.
  bool menuActive() const { return menu_.active; }
  bool menuDropped() const { return menu_.active && menu_.dropped; }

  const Theme& theme() const { return *theme_; }

 private:
  struct MenuState {
    bool active = false;
    bool dropped = false;
    int title = 0;
    int item = -1;
  };
  struct Entry {
    std::type_index type;
    std::unique_ptr<Form> form;
  };

  void reportPrintFailures();
  Form* findType(std::type_index type) const;
  void load(std::unique_ptr<Form> form, std::type_index type);
  void collectUnloaded();
  Event nextEvent();

  void handleKey(const Event& e);
  void handleMouse(const Event& e);
  bool menuKey(const Event& e);
  void menuMouse(const Event& e);
  void openMenu(Form& form, int title, bool dropped);
  void closeMenu() { menu_ = {}; }
  void chooseItem(const MenuItem& item);
  bool shortcut(Form& form, Key key);
  void moveTitle(Form& form, int step);
  void moveItem(Form& form, int step);
  Rect dropDownRect(const Form& form, int title) const;
  std::vector<int> titleColumns(const Form& form) const;

  void draw(ScreenBuffer& screen) const;
  void drawForm(ScreenBuffer& screen, const Form& form, int x, int y, bool active) const;
  void drawMenuBar(ScreenBuffer& screen, const Form& form, int x, int y) const;
  void drawDropDown(ScreenBuffer& screen, const Form& form) const;
  Cursor cursor() const;

  Backend& backend_;
  Printer printer_;
  const Theme* theme_;
  ScreenBuffer screen_;
  std::vector<Entry> forms_;   // load order
  std::vector<Form*> zorder_;  // bottom first
  std::vector<std::unique_ptr<Form>> unloaded_;
  std::vector<MessageBox*> boxes_;
  std::deque<int> answers_;
  std::vector<MessageRecord> messages_;
  MenuState menu_;
  std::function<Form&()> mainWindow_;
  bool screenHidden_ = false;
  bool ended_ = false;
  bool closed_ = false;
  int depth_ = 0;  // nesting of dispatch, so unloaded windows die only when no handler runs
};

// The message box of the current App, as handlers call it.
inline int MsgBox(std::string_view text, int type = 0, std::string_view title = "") {
  return App::current().msgBox(text, type, title);
}

}  // namespace tw
