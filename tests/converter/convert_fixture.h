#pragma once
// Driving the converter as the user does: opened from the main menu, on a small table
// written into the working folder or on the delivered one.

#include <string>

#include "app/form1.h"
#include "converter/convert1.h"
#include "support/window_test.h"

namespace tw::testing {

// Three lines: the inch, the Celsius and a conversion amount of 0.
inline const std::string kSmallTable =
    "1,inch,2.54,centimeters,0\r\n"
    "1,Celsius,1.8,Fahrenheit,32\r\n"
    "1,nothing,0,zeros,0\r\n";

class ConvertTest : public WindowTest {
 protected:
  ConvertTest() { app->get<Form1>(); }

  // "Converting Values", the last item of Skill-Areas; nullptr when the window did not open.
  Convert1* open() {
    app->bringToFront(*app->find<Form1>());
    send({Event::alt('s'), key(Key::Up), key(Key::Enter)});
    return app->find<Convert1>();
  }
  Convert1& openWith(const std::string& table) {
    writeFile("Convert.dta", table);
    Convert1* f = open();
    EXPECT_NE(f, nullptr);
    return *f;
  }

  // Selects list position k with the arrow keys, from the list.
  void selectLine(Convert1& f, int k) {
    f.setFocus(f.List1);
    send({key(Key::Home)});
    for (int i = 0; i < k; ++i) send({key(Key::Down)});
    EXPECT_EQ(f.List1.listIndex(), k);
  }
  // Tabs from the list into the left (1) or right (2) box and types a value over its text.
  void typeInto(Convert1& f, int box, const std::string& value) {
    f.setFocus(f.List1);
    for (int i = 0; i < box; ++i) send({key(Key::Tab)});
    type(value);
  }
  void convert() { send({key(Key::F5)}); }

  // Both boxes and both unit labels.
  static std::string boxes(const Convert1& f) {
    return "[" + f.Text1.text() + "|" + f.Label1.caption() + "|" + f.Text2.text() + "|" +
           f.Label2.caption() + "]";
  }
};

}  // namespace tw::testing
