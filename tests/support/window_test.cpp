/*
 * Gives each test a temporary folder as current directory and a Form1 as main window, with helpers
 * that send keys and read back messages, files and images. The constructor enters the folder and
 * resets the program state before creating the window. Images are turned into text and compared
 * with golden files.
 */
#include "support/window_test.h"

#include <fstream>
#include <sstream>

#include "app/form1.h"
#include "common/program_state.h"

namespace tw::testing {

WindowTest::WindowTest() {
  previous_ = std::filesystem::current_path();
  // mkdtemp replaces the six X's in place, so the pattern must be a writable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "trimwell-test-XXXXXX").string();
  dir = mkdtemp(pattern.data());
  std::filesystem::current_path(dir);
  resetProgramState();
  app->setMainWindow<Form1>();
}

WindowTest::~WindowTest() {
  // The App goes while its folder is still current, and the old directory is restored before the
  // folder is deleted.
  app.reset();
  std::filesystem::current_path(previous_);
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

void WindowTest::useRealPrinter() {
  FacilityTest::useRealPrinter();
  app->setMainWindow<Form1>();
}

void WindowTest::copyData(std::initializer_list<const char*> names) {
  for (const char* name : names)
    std::filesystem::copy_file(std::filesystem::path(TRIMWELL_DATA_DIR) / name, dir / name,
                               std::filesystem::copy_options::overwrite_existing);
}

void WindowTest::writeFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A missing file reads as an empty string; fileExists tells the two apart.
std::string WindowTest::readFile(const std::string& name) const {
  std::ifstream in(dir / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool WindowTest::fileExists(const std::string& name) const {
  return std::filesystem::exists(dir / name);
}

void WindowTest::menu(char title, char item) {
  send({Event::alt(title), Event::typed(item)});
}

const MessageRecord& WindowTest::lastMessage() const {
  // Static, so the reference returned when no box was shown stays valid.
  static const MessageRecord none{};
  return messages().empty() ? none : messages().back();
}

std::string WindowTest::imageText(const Form& form) {
  app->render();
  return imageOf(form).toText() + "\n";
}

void WindowTest::expectGoldenImage(std::string_view name, const Form& form) {
  expectGolden(name, imageText(form));
}

void WindowTest::expectGoldenImage(std::string_view name, const MessageRecord& shown) {
  // The box is rebuilt from its record and drawn on a separate screen, so it need no longer be
  // open.
  MessageBox box(shown.text, MsgType::fromCode(shown.type), shown.title);
  ScreenBuffer screen;
  box.draw(screen, app->theme());
  expectGolden(name, screen.toText(box.rect()) + "\n");
}

}  // namespace tw::testing
