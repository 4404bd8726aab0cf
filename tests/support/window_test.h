#pragma once
// A fixture for driving windows without a terminal: a headless backend, an App
// whose printer output is captured, and a fresh working folder as the current
// directory (data files are copied in by name).

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "shell/facility/app.h"
#include "shell/facility/headless_backend.h"
#include "shell/facility/printer.h"

namespace tw::testing {

class WindowTest : public ::testing::Test {
 protected:
  WindowTest();
  ~WindowTest() override;

  // Copies delivered files from data/ into the working folder.
  void copyData(std::initializer_list<const char*> names);
  void writeFile(const std::string& name, const std::string& bytes);
  std::string readFile(const std::string& name) const;
  bool fileExists(const std::string& name) const;

  // Sends events one by one as the loop would; message boxes inside handlers take
  // their keys from the same script (or from scriptAnswers).
  void send(std::initializer_list<Event> events);
  void type(std::string_view text);
  // Alt+letter, then the item's access letter.
  void menu(char title, char item);

  // The screen as a person sees it (UTF-8), after a render.
  std::string screenText();
  // One row of the screen as UTF-8 text.
  std::string row(int y);
  const MessageRecord& lastMessage() const;

  std::filesystem::path dir;
  HeadlessBackend backend;
  PrinterCapture printer;
  std::unique_ptr<App> app;

 private:
  std::filesystem::path previous_;
};

}  // namespace tw::testing
