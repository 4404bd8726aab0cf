// Composing frames: the main window's screen, a list moving on a long list, and the
// layout of a message box.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/form1.h"
#include "bench_files.h"
#include "facility/app.h"
#include "facility/form.h"
#include "facility/message_box.h"
#include "facility/terminal/screen_writer.h"
#include "facility/theme.h"
#include "shell/doc1form.h"
#include "shell/program_state.h"
#include "support/headless_backend.h"

namespace {

void BM_ComposeMainWindow(benchmark::State& state) {
  tw::testing::HeadlessBackend backend;
  tw::App app(backend);
  app.setMainWindow<tw::Form1>();
  app.showMainWindow();
  for (auto _ : state) {
    app.render();
    benchmark::DoNotOptimize(backend.lastScreen());
  }
}
BENCHMARK(BM_ComposeMainWindow);

// Finding what to send: the whole main window on a screen of unknown content (start,
// resize, resume), and a list move of one row in the document viewer's list.
void BM_WriteFirstFrame(benchmark::State& state) {
  tw::testing::HeadlessBackend backend;
  tw::App app(backend);
  app.setMainWindow<tw::Form1>();
  app.showMainWindow();
  app.render();
  tw::ScreenWriter writer(tw::ansiCodes(), true, true, true);
  writer.setSize(25, 80);
  std::string out;
  for (auto _ : state) {
    writer.forget();
    out.clear();
    writer.update(backend.lastScreen(), backend.lastCursor(), out);
    benchmark::DoNotOptimize(out);
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_WriteFirstFrame);

class ListWindow : public tw::Form {
 public:
  ListWindow() : Form({.name = "ListWindow", .top = 1, .left = 0, .height = 24, .width = 79}) {}
  tw::ListBox List1{this, {.name = "List1", .top = 0, .left = 0, .height = 21, .width = 76}};
};

// One row down (and back at the end), then the list drawn: the cost of a list move.
void BM_ListMoveOneRow(benchmark::State& state) {
  tw::testing::HeadlessBackend backend;
  tw::App app(backend);
  auto& form = app.show<ListWindow>();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i)
    form.List1.addItem("Line " + std::to_string(i) + " of a long document, as the viewer shows it");
  form.List1.setListIndex(count / 2);
  tw::ScreenBuffer screen;
  const tw::Rect rect = form.controlRect(form.List1);
  const tw::Event down = tw::Event::pressed(tw::Key::Down), up = tw::Event::pressed(tw::Key::Up);
  bool forward = true;
  for (auto _ : state) {
    form.List1.key(forward ? down : up);
    forward = !forward;
    form.List1.draw(screen, rect, true, app.theme());
    benchmark::DoNotOptimize(screen);
  }
}
BENCHMARK(BM_ListMoveOneRow)->Arg(1000)->Arg(1000000);

void BM_WriteListMove(benchmark::State& state) {
  tw::testing::HeadlessBackend backend;
  tw::App app(backend);
  auto& form = app.show<ListWindow>();
  for (int i = 0; i < 1000; ++i)
    form.List1.addItem("Line " + std::to_string(i) + " of a long document, as the viewer shows it");
  form.List1.setListIndex(500);
  form.List1.setListIndex(490);  // mid-view: the move changes two rows, no scrolling
  app.render();
  tw::ScreenWriter writer(tw::ansiCodes(), true, true, true);
  writer.setSize(25, 80);
  std::string out;
  writer.update(backend.lastScreen(), backend.lastCursor(), out);
  bool forward = true;
  for (auto _ : state) {
    form.List1.key(tw::Event::pressed(forward ? tw::Key::Down : tw::Key::Up));
    forward = !forward;
    app.render();
    out.clear();
    writer.update(backend.lastScreen(), backend.lastCursor(), out);
    benchmark::DoNotOptimize(out);
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_WriteListMove);

// The document viewer on a document of 1,000 and 1,000,000 lines: one row down (and
// back), the frame composed; the lines stay in the document's own buffer.
void BM_ViewerMoveOneRow(benchmark::State& state) {
  const auto& path = tw::bench::documentFile(static_cast<int>(state.range(0)));
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(path.parent_path());
  tw::testing::HeadlessBackend backend;
  tw::App app(backend);
  auto& viewer = tw::showDocument(app, path.filename().string());
  viewer.List1.setListIndex(static_cast<int>(state.range(0)) / 2);
  bool forward = true;
  for (auto _ : state) {
    viewer.List1.key(tw::Event::pressed(forward ? tw::Key::Down : tw::Key::Up));
    forward = !forward;
    app.render();
    benchmark::DoNotOptimize(backend.lastScreen());
  }
  std::filesystem::current_path(here);
}
BENCHMARK(BM_ViewerMoveOneRow)->Arg(1000)->Arg(1000000);

// Finding a text in the viewer's document of 1,000,000 lines that no line holds, so that
// every line is looked through: forward, backward, and a text whose first and last
// letters meet at their distance all the time (many near misses) with a dash no line has.
void BM_ViewerFindToTheEnd(benchmark::State& state) {
  const auto& path = tw::bench::documentFile(1000000);
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(path.parent_path());
  tw::testing::HeadlessBackend backend;
  tw::App app(backend);
  auto& viewer = tw::showDocument(app, path.filename().string());
  viewer.List1.setListIndex(0);
  const bool backwards = state.range(0) == 1;
  const char* text = state.range(0) == 2 ? "a fat-goal" : "Sodium";
  for (auto _ : state) benchmark::DoNotOptimize(viewer.List1.find(text, backwards));
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(path)));
  std::filesystem::current_path(here);
}
BENCHMARK(BM_ViewerFindToTheEnd)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ListEnd(benchmark::State& state) {
  tw::testing::HeadlessBackend backend;
  tw::App app(backend);
  auto& form = app.show<ListWindow>();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) form.List1.addItem("Line " + std::to_string(i));
  tw::ScreenBuffer screen;
  const tw::Rect rect = form.controlRect(form.List1);
  bool end = true;
  for (auto _ : state) {
    form.List1.key(tw::Event::pressed(end ? tw::Key::End : tw::Key::Home));
    end = !end;
    form.List1.draw(screen, rect, true, app.theme());
    benchmark::DoNotOptimize(screen);
  }
}
BENCHMARK(BM_ListEnd)->Arg(1000)->Arg(1000000);

void BM_MessageBoxLayout(benchmark::State& state) {
  const std::string text =
      "One Skill Area offers you a 30 question self evaluation.  "
      "Take the quiz and then read the messages.  "
      "Other skill areas will calculate weight loss for you.  "
      "There is a Diet FOODS shopper that makes a list for you "
      "to take to the grocery store.  "
      "Several other areas are messages to read and/or print for later review.  "
      "By all means, print out ANY information that seems helpful to you.  ";
  tw::ScreenBuffer screen;
  for (auto _ : state) {
    tw::MessageBox box(text, tw::MsgIcon::Information, "How to Use the Dieting modules");
    box.draw(screen, tw::defaultTheme());
    benchmark::DoNotOptimize(screen);
  }
}
BENCHMARK(BM_MessageBoxLayout);

}  // namespace
