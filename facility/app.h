#pragma once
// The windowing facility's centre: the loaded windows and their order, the event loop
// that hands each event to the window in front, and the composition of the screen
// from the windows, their pop-ups and the layers over them. Also the program-wide
// printer and the message boxes, which it asks its message runner to answer.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "facility/backend.h"
#include "facility/form.h"
#include "facility/list_find.h"
#include "facility/message_box.h"
#include "facility/message_runner.h"
#include "facility/printer.h"
#include "facility/screen.h"
#include "facility/theme.h"

namespace tw {

class App {
 public:
  explicit App(Backend& backend, Printer::DeviceFactory printer = openPrintDevice);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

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
  MsgAnswer msgBox(std::string_view text, MsgType type = {}, std::string_view title = "");
  // Shows an input box with a text to edit and waits: the text entered on OK, nothing on
  // Cancel.
  std::optional<std::string> inputBox(std::string_view label, std::string_view title,
                                      std::string_view text = "");
  // The runner that answers message boxes: the nested loop unless another is set
  // (nullptr puts the loop back). The runner must outlive its use.
  void setMessageRunner(MessageRunner* runner) { runner_ = runner ? runner : &loop_; }
  MessageRunner& messageRunner() const { return *runner_; }

  Printer& printer() { return printer_; }

  // Screen-wide hide and show of every window.
  void hideScreen() { screenHidden_ = true; }
  void showScreen() { screenHidden_ = false; }
  bool screenHidden() const { return screenHidden_; }

  void end() { ended_ = true; }
  bool ended() const { return ended_; }

  // Runs the event loop until end() or until input closes.
  void run();
  // The next input event from the backend, for nested loops.
  Event nextEvent();
  // Whether input has ended for good.
  bool inputClosed() const { return closed_; }
  // Handles one event as the loop would.
  void dispatch(const Event& event);
  // Draws the screen and presents it on the backend.
  void render();
  const ScreenBuffer& screen() const { return screen_; }

  // Layers drawn over every window, the last on top with the cursor: message boxes
  // while they wait. A scope shows one for its lifetime.
  class LayerScope {
   public:
    LayerScope(App& app, const Layer& layer) : app_(app) { app.layers_.push_back(&layer); }
    ~LayerScope() { app_.layers_.pop_back(); }
    LayerScope(const LayerScope&) = delete;
    LayerScope& operator=(const LayerScope&) = delete;

   private:
    App& app_;
  };

  // Runs a handler; a failure it does not handle is shown in a message box and the
  // program goes on.
  void guard(const std::function<void()>& handler);

  // Closes every window's menu (before a message box, or when a window goes).
  void closeMenus();

  const Theme& theme() const { return *theme_; }

 private:
  struct Entry {
    std::type_index type;
    std::unique_ptr<Form> form;
  };

  void reportPrintFailures();
  Form* findType(std::type_index type) const;
  void load(std::unique_ptr<Form> form, std::type_index type);
  void collectUnloaded();

  void handleKey(const Event& e);
  void handleMouse(const Event& e);
  // The pop-up the focused control of a window has open, if any.
  static Popup* popupOf(const Form& form);

  void draw(ScreenBuffer& screen) const;
  Cursor cursor() const;

  Backend& backend_;
  Printer printer_;
  const Theme* theme_;
  ScreenBuffer screen_;
  std::vector<Entry> forms_;              // load order
  std::vector<Form*> zorder_;             // bottom first
  mutable std::vector<Rect> shownRects_;  // the visible windows' rectangles, while drawing
  std::vector<std::unique_ptr<Form>> unloaded_;
  std::vector<const Layer*> layers_;
  LoopRunner loop_{*this};
  MessageRunner* runner_ = &loop_;
  std::function<Form&()> mainWindow_;
  ListFinder finder_;  // the find keys of every window's lists
  bool screenHidden_ = false;
  bool ended_ = false;
  bool closed_ = false;
  int depth_ = 0;  // nesting of dispatch, so unloaded windows die only when no handler runs
};

}  // namespace tw
