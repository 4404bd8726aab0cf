#pragma once
// A fixture for driving windows without a terminal: the facility fixture's headless
// App with captured printer output, plus a fresh working folder as the current
// directory (data files are copied in by name) and the program-wide strings reset.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "support/facility_test.h"
#include "support/golden.h"

namespace tw::testing {

class WindowTest : public FacilityTest {
 protected:
  WindowTest();
  ~WindowTest() override;

  // Copies delivered files from data/ into the working folder.
  void copyData(std::initializer_list<const char*> names);
  void writeFile(const std::string& name, const std::string& bytes);
  std::string readFile(const std::string& name) const;
  bool fileExists(const std::string& name) const;

  // Starts a fresh App whose printer is the real device named by TRIMWELL_PRINTER.
  void useRealPrinter();

  // Alt+letter, then the item's access letter.
  void menu(char title, char item);
  const MessageRecord& lastMessage() const;
  // The window's image as drawn on the screen, one line of text per row.
  std::string imageText(const Form& form);
  // Compares the window's image with its golden file under tests/golden/.
  void expectGoldenImage(std::string_view name, const Form& form);
  // The same for a message box as it was shown.
  void expectGoldenImage(std::string_view name, const MessageRecord& box);

  std::filesystem::path dir;

 private:
  std::filesystem::path previous_;
};

}  // namespace tw::testing
