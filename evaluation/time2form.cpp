#include "evaluation/time2form.h"

#include <string>
#include <utility>

#include "evaluation/message_file.h"
#include "evaluation/time1form.h"
#include "facility/app.h"
#include "shell/program_state.h"

namespace tw {

Time2form::Time2form()
    : Form({.name = "Time2form",
            .top = 1,
            .left = 2,
            .height = 24,
            .width = 78,
            .caption = "Inspirational Message"}) {
  Mqmian.onClick = [this] { app().unload(*this); };
  Mexit.onClick = [this] {
    App& app = this->app();
    app.showMainWindow();
    app.unload<time1form>();
    app.unload(*this);
  };
}

void Time2form::Load() {
  centre();
  // A missing message file opens the window empty, with a box naming the file, so that
  // the window the user asked for still appears.
  try {
    for (std::string& line : loadMessages(DocFile)) List1.addItem(std::move(line));
    messagesRead = true;
  } catch (const std::exception& e) {
    MsgBox(e.what(), MsgIcon::Exclamation, "Inspirational Message");
  }
}

}  // namespace tw
