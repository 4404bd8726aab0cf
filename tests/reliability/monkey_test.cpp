// Random but valid input for every window: keys, typed text, clicks, wheel turns, menu
// choices, message-box answers and resizes, tens of thousands of them, with the facility's
// invariants checked after each. A failure names the seed and the event, so that
//   TRIMWELL_MONKEY_SEED=<seed> TRIMWELL_MONKEY_EVENTS=<n> window_tests --gtest_filter='Monkey*'
// replays it; a longer run only needs a larger TRIMWELL_MONKEY_EVENTS.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/form1.h"
#include "calculators/goalwt.h"
#include "calculators/heart2.h"
#include "calculators/lossavg.h"
#include "calculators/wtloss.h"
#include "common/program_state.h"
#include "converter/convert1.h"
#include "evaluation/time1form.h"
#include "evaluation/time2form.h"
#include "facility/caption.h"
#include "facility/menu.h"
#include "food/calcalc.h"
#include "food/dietshop.h"
#include "shell/doc1form.h"
#include "support/window_test.h"

namespace tw {
namespace {

uint64_t environmentNumber(const char* name, uint64_t fallback) {
  const char* s = std::getenv(name);
  if (s == nullptr || *s == '\0') return fallback;
  char* end = nullptr;
  const unsigned long long v = std::strtoull(s, &end, 10);
  return *end == '\0' ? v : fallback;
}

std::string describe(const Event& e) {
  std::ostringstream s;
  switch (e.type) {
    case EventType::Key:
      s << "key " << static_cast<int>(e.key) << " mods " << static_cast<int>(e.mods);
      if (e.key == Key::Char) s << " ch " << static_cast<int>(e.ch);
      break;
    case EventType::Mouse:
      s << "mouse " << static_cast<int>(e.action) << " button " << static_cast<int>(e.button)
        << " at " << e.x << "," << e.y;
      break;
    case EventType::Resize:
      s << "resize";
      break;
    case EventType::Closed:
      s << "closed";
      break;
    case EventType::Wake:
      s << "wake";
      break;
  }
  return s.str();
}

// Events per window by default: drawing every event costs far more under the sanitizers,
// whose build keeps to a few seconds a window.
#if defined(__SANITIZE_ADDRESS__)
constexpr uint64_t kDefaultEvents = 10000;
#else
constexpr uint64_t kDefaultEvents = 20000;
#endif

// A message box's nested loop reads its events here: made up like the others, but after
// kRandomAnswers of them only Enter and Esc, which answer any box. A loop still waiting
// after kHangEvents within one event never returns.
constexpr int kRandomAnswers = 40;
constexpr int kHangEvents = 2000;

// The headless backend, with the events a nested loop waits for made up on demand once
// the script is used up.
class MonkeyBackend : public testing::HeadlessBackend {
 public:
  std::function<Event()> makeNested;
  Event waitEvent() override {
    if (!scriptDone()) return HeadlessBackend::waitEvent();
    return makeNested ? makeNested() : Event::closed();
  }
};

// The program's own nested loop for message boxes, counting the boxes it answers.
class CountingRunner : public MessageRunner {
 public:
  explicit CountingRunner(App& app) : loop_(app) {}
  MsgAnswer run(MessageBox& box) override {
    ++answered;
    return loop_.run(box);
  }
  MsgAnswer ask(InputBox& box) override {
    ++answered;
    return loop_.ask(box);
  }
  uint64_t answered = 0;

 private:
  LoopRunner loop_;
};

// Aborts the run when one event does not return within the limit, naming it.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void started(std::string what) {
    std::lock_guard lock(mutex_);
    what_ = std::move(what);
    since_ = std::chrono::steady_clock::now();
    busy_ = true;
  }
  void finished() {
    std::lock_guard lock(mutex_);
    busy_ = false;
  }

 private:
  void watch() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
      wake_.wait_for(lock, std::chrono::milliseconds(200));
      if (busy_ && std::chrono::steady_clock::now() - since_ > limit_) {
        std::fprintf(stderr, "monkey: no return from %s within %lld s\n", what_.c_str(),
                     static_cast<long long>(limit_.count()));
        std::abort();
      }
    }
  }

  std::chrono::seconds limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string what_;
  std::chrono::steady_clock::time_point since_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
};

struct WindowCase {
  const char* name;
  // Brings the window up the way the program does.
  std::function<void(App&)> open;
  // The window when it is loaded.
  std::function<Form*(App&)> find;
  bool isOpen(App& app) const {
    Form* f = find(app);
    return f != nullptr && f->visible();
  }
};

template <class T>
Form* loaded(App& app) {
  return app.find<T>();
}

// Through the main window's menu, as the user opens it.
std::function<void(App&)> fromMenu(MenuItem Form1::*item) {
  return [item](App& app) {
    app.showMainWindow();
    (app.get<Form1>().*item).click();
  };
}

std::function<void(App&)> document(const char* file) {
  return [file](App& app) { showDocument(app, file); };
}

const std::vector<WindowCase>& windowCases() {
  static const std::vector<WindowCase> cases{
      {"Form1", [](App& app) { app.showMainWindow(); }, loaded<Form1>},
      {"Doc1form", document("Dietall.Doc"), loaded<Doc1form>},
      {"time1form", fromMenu(&Form1::Mdieteval), loaded<time1form>},
      {"Time2form",
       [](App& app) {
         const auto questionnaire = fromMenu(&Form1::Mdieteval);
         questionnaire(app);
         app.show<Time2form>();
       },
       loaded<Time2form>},
      {"Calcalc", fromMenu(&Form1::Mcalcalc), loaded<Calcalc>},
      {"dietshop", fromMenu(&Form1::Mfoodshop), loaded<dietshop>},
      {"LossAvg", fromMenu(&Form1::Mwtloss), loaded<LossAvg>},
      {"GoalWt", fromMenu(&Form1::Mgoal), loaded<GoalWt>},
      {"WtLoss", fromMenu(&Form1::Mcaloss), loaded<WtLoss>},
      {"Heart2", fromMenu(&Form1::Mheart), loaded<Heart2>},
      {"Convert1", fromMenu(&Form1::Mconvert), loaded<Convert1>},
  };
  return cases;
}

class Monkey : public testing::WindowTest, public ::testing::WithParamInterface<size_t> {
 protected:
  Monkey() {
    copyAllData();
    restart();
    monkey_.makeNested = [this] { return nestedEvent(); };
  }
  ~Monkey() override {
    app.reset();
    runner_.reset();
  }

  void copyAllData() {
    for (const auto& entry : std::filesystem::directory_iterator(TRIMWELL_DATA_DIR))
      if (entry.is_regular_file())
        std::filesystem::copy_file(entry.path(), dir / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
  }

  // A fresh program, at the start and after the last one ended (the main window's Exit).
  void restart() {
    app.reset();
    resetProgramState();
    app = std::make_unique<App>(monkey_, printer.factory());
    const uint64_t answered = runner_ ? runner_->answered : 0;
    runner_ = std::make_unique<CountingRunner>(*app);
    runner_->answered = answered;
    app->setMessageRunner(runner_.get());
    app->setMainWindow<Form1>();
    app->guard([&] { app->showMainWindow(); });
  }

  int pick(int n) { return static_cast<int>(rng_() % static_cast<uint64_t>(n)); }
  bool chance(int percent) { return pick(100) < percent; }
  template <class T>
  const T& oneOf(const std::vector<T>& v) {
    return v[static_cast<size_t>(pick(static_cast<int>(v.size())))];
  }

  uint8_t randomChar() {
    static const std::string common = "0123456789.-+, eE";
    const int r = pick(100);
    if (r < 45) return static_cast<uint8_t>(common[static_cast<size_t>(pick(17))]);
    if (r < 85) return static_cast<uint8_t>(32 + pick(95));
    return static_cast<uint8_t>(128 + pick(128));
  }

  Event randomKey() {
    static const std::vector<Key> keys{
        Key::Enter,  Key::Escape, Key::Tab,      Key::BackTab, Key::Backspace, Key::Delete,
        Key::Insert, Key::Up,     Key::Down,     Key::Left,    Key::Right,     Key::Home,
        Key::End,    Key::PageUp, Key::PageDown, Key::F1,      Key::F2,        Key::F3,
        Key::F4,     Key::F5,     Key::F6,       Key::F7,      Key::F8,        Key::F9,
        Key::F10,    Key::F11,    Key::F12};
    Mod mods = Mod::None;
    if (chance(10)) mods = static_cast<Mod>(1 + pick(7));
    return Event::pressed(oneOf(keys), mods);
  }

  // Alt with the access letter of one of the window's titles, mostly.
  Event menuKey() {
    Form* f = app->activeForm();
    std::vector<char> letters;
    if (f != nullptr)
      for (MenuTitle* t : f->menuTitles())
        if (char c = accessKey(t->caption())) letters.push_back(c);
    if (letters.empty() || chance(15)) return Event::alt(static_cast<char>('a' + pick(26)));
    return Event::alt(oneOf(letters));
  }

  Event randomClick() {
    Form* f = app->activeForm();
    const int r = pick(100);
    MouseAction action = MouseAction::Press;
    if (chance(10))
      action = oneOf(std::vector<MouseAction>{MouseAction::Release, MouseAction::WheelUp,
                                              MouseAction::WheelDown});
    const auto button = static_cast<uint8_t>(chance(85) ? 0 : pick(3));
    if (f != nullptr && r < 55) {
      // Inside one of the window's controls.
      std::vector<Rect> rects;
      for (const Control* c : f->controls())
        if (c->visible) rects.push_back(f->controlRect(*c));
      if (!rects.empty()) {
        const Rect& rc = oneOf(rects);
        return Event::mouse(action, rc.left + pick(std::max(1, rc.width)),
                            rc.top + pick(std::max(1, rc.height)), button);
      }
    }
    if (f != nullptr && r < 75) {
      // On the menu bar, or just under it where menus drop down.
      return Event::mouse(action, f->Left + pick(std::max(1, f->Width)), f->menuRow() + pick(8),
                          button);
    }
    // Anywhere, the edges of the screen included.
    return Event::mouse(action, pick(kScreenWidth + 2) - 1, pick(kScreenHeight + 2) - 1, button);
  }

  Event randomEvent() {
    const int r = pick(100);
    if (r < 28) return randomKey();
    if (r < 55) return Event::typed(randomChar());
    if (r < 68) return menuKey();
    if (r < 90) return randomClick();
    if (r < 94) return Event::ctrl(chance(50) ? 'w' : static_cast<char>('a' + pick(26)));
    if (r < 97) return Event::resize();
    // Esc then a title letter, as a terminal sends Alt without meta.
    return Event::pressed(Key::Escape);
  }

  // What a waiting message box gets: its own keys mostly, then the answers that close it.
  Event nestedEvent() {
    ++nested_;
    if (nested_ > kHangEvents) {
      hung_ = true;
      return Event::closed();  // ends every loop, so the failure can be reported
    }
    if (nested_ > kRandomAnswers * (nestedBoxes() + 1))
      return Event::pressed(nested_ % 2 ? Key::Enter : Key::Escape);
    Event e;
    const int r = pick(100);
    if (r < 15)
      e = Event::pressed(Key::Enter);
    else if (r < 25)
      e = Event::pressed(Key::Escape);
    else if (r < 45)
      e = Event::pressed(oneOf(std::vector<Key>{Key::Tab, Key::BackTab, Key::Left, Key::Right}));
    else if (r < 60)
      e = Event::typed(
          static_cast<uint8_t>(oneOf(std::vector<char>{'o', 'c', 'y', 'n', 'O', 'Y'})));
    else if (r < 75)
      e = Event::mouse(MouseAction::Press, 10 + pick(60), 6 + pick(14));
    else
      e = randomEvent();
    remember("  in box: " + describe(e));
    return e;
  }
  // How many boxes this event has opened so far, so each gets its share of random keys.
  int nestedBoxes() const { return static_cast<int>(runner_->answered - messagesBefore_); }

  void remember(std::string what) {
    if (trace_) std::fprintf(stderr, "%s\n", what.c_str());
    recent_.push_back(std::move(what));
    if (recent_.size() > 30) recent_.pop_front();
  }
  std::string recent() const {
    std::string s;
    for (const std::string& line : recent_) s += "\n    " + line;
    return s;
  }

  // The facility's promises, checked after every event; the first broken one is returned.
  std::string brokenInvariant() {
    if (app->ended()) return {};
    if (app->screenHidden()) return "the screen is left hidden";
    const std::vector<Form*> visible = app->visibleForms();
    if (visible.empty()) return "no window is visible and the program goes on";
    Form* active = app->activeForm();
    if (active != visible.back()) return "the active window is not the one on top";
    if (!app->isLoaded(*active)) return "the active window is not loaded";
    if (active->menuBar().active() && active->menuBar().empty())
      return "a menu is open in " + active->name() + ", which has no menu bar";
    for (Form* f : visible) {
      const std::string where = f->name() + ": ";
      if (Control* c = f->focused()) {
        const auto& all = f->controls();
        if (std::find(all.begin(), all.end(), c) == all.end())
          return where + "the focus is on a control of another window";
        if (!c->visible) return where + "the focus is on the hidden control " + c->name();
        if (!c->enabled) return where + "the focus is on the disabled control " + c->name();
      } else if (f == active && !f->tabStops().empty()) {
        return where + "no control has the focus";
      }
      for (const Control* c : f->controls()) {
        const std::string what = where + c->name() + " ";
        if (c->kind() == ControlKind::ListBox) {
          const auto& l = static_cast<const ListBox&>(*c);
          if (l.listIndex() < -1 || l.listIndex() >= l.listCount())
            return what + "selects " + std::to_string(l.listIndex()) + " of " +
                   std::to_string(l.listCount());
          if (l.topIndex() < 0 || (l.listCount() > 0 && l.topIndex() >= l.listCount()) ||
              (l.listCount() == 0 && l.topIndex() != 0))
            return what + "shows from " + std::to_string(l.topIndex()) + " of " +
                   std::to_string(l.listCount());
        } else if (c->kind() == ControlKind::ComboBox) {
          const auto& b = static_cast<const ComboBox&>(*c);
          if (b.listIndex() < -1 || b.listIndex() >= b.listCount())
            return what + "selects " + std::to_string(b.listIndex()) + " of " +
                   std::to_string(b.listCount());
        } else if (c->kind() == ControlKind::TextBox) {
          const auto& t = static_cast<const TextBox&>(*c);
          if (t.caret() < 0 || t.caret() > static_cast<int>(t.text().size()))
            return what + "has its caret at " + std::to_string(t.caret()) + " in " +
                   std::to_string(t.text().size()) + " characters";
        }
      }
    }
    const Cursor& cur = monkey_.lastCursor();
    if (cur.visible && (cur.x < 0 || cur.y < 0 || cur.x >= kScreenWidth || cur.y >= kScreenHeight))
      return "the cursor is off the screen at " + std::to_string(cur.x) + "," +
             std::to_string(cur.y);
    return {};
  }

  MonkeyBackend monkey_;
  std::unique_ptr<CountingRunner> runner_;
  std::mt19937_64 rng_;
  std::deque<std::string> recent_;
  int nested_ = 0;
  uint64_t messagesBefore_ = 0;
  bool hung_ = false;
  // TRIMWELL_MONKEY_TRACE=1 writes every event to standard error, for a run that crashes.
  bool trace_ = environmentNumber("TRIMWELL_MONKEY_TRACE", 0) != 0;
};

TEST_P(Monkey, RandomEventsKeepTheWindowsSound) {
  const WindowCase& window = windowCases()[GetParam()];
  const uint64_t seed = environmentNumber("TRIMWELL_MONKEY_SEED", 20260101) + GetParam();
  const uint64_t events = environmentNumber("TRIMWELL_MONKEY_EVENTS", kDefaultEvents);
  rng_.seed(seed);
  const std::string replay = std::string(window.name) + " with seed " + std::to_string(seed) +
                             " (TRIMWELL_MONKEY_SEED=" + std::to_string(seed - GetParam()) + ")";
  Watchdog watchdog(std::chrono::seconds(environmentNumber("TRIMWELL_MONKEY_HANG_SECONDS", 60)));

  uint64_t reopened = 0, restarts = 0, boxes = 0, inFront = 0;
  for (uint64_t i = 0; i < events; ++i) {
    if (app->ended()) {
      restart();
      ++restarts;
    }
    // The window under test comes back now and then once it is closed.
    if (!window.isOpen(*app) && (i == 0 || chance(5))) {
      remember("open " + std::string(window.name));
      messagesBefore_ = runner_->answered;
      nested_ = 0;
      app->guard([&] { window.open(*app); });
      ++reopened;
    }
    // Or to the front, as a click on it or Ctrl+W would bring it.
    if (Form* f = window.find(*app); f != nullptr && f->visible() && f != app->activeForm() &&
                                     !app->screenHidden() && chance(5)) {
      remember("front " + std::string(window.name));
      app->bringToFront(*f);
    }
    if (app->activeForm() != nullptr && app->activeForm() == window.find(*app)) ++inFront;
    const Event e = randomEvent();
    const std::string what = "event " + std::to_string(i) + ": " + describe(e);
    remember(what);
    messagesBefore_ = runner_->answered;
    nested_ = 0;
    watchdog.started(what + " in " + replay);
    try {
      app->dispatch(e);
      app->render();
    } catch (const std::exception& ex) {
      FAIL() << replay << ": " << what << " threw " << ex.what() << recent();
    } catch (...) {
      FAIL() << replay << ": " << what << " threw something that is no exception" << recent();
    }
    watchdog.finished();
    ASSERT_FALSE(hung_) << replay << ": a message box loop did not return after " << kHangEvents
                        << " answers" << recent();
    const uint64_t shownNow = runner_->answered - messagesBefore_;
    ASSERT_LT(shownNow, 100U) << replay << ": one event showed " << shownNow << " boxes"
                              << recent();
    boxes += shownNow;
    const std::string broken = brokenInvariant();
    ASSERT_TRUE(broken.empty()) << replay << ": after " << what << ": " << broken << recent();
    // The records grow without end otherwise.
    if (printer.jobs.size() > 100) printer.jobs.clear();
  }
  std::printf(
      "monkey %s: %llu events (%llu with it in front), %llu boxes answered, %llu reopenings, "
      "%llu restarts\n",
      window.name, static_cast<unsigned long long>(events),
      static_cast<unsigned long long>(inFront), static_cast<unsigned long long>(boxes),
      static_cast<unsigned long long>(reopened), static_cast<unsigned long long>(restarts));
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, Monkey, ::testing::Range<size_t>(0, windowCases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return std::string(windowCases()[info.param].name);
                         });

}  // namespace
}  // namespace tw
