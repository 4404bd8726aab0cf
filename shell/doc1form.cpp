#include "shell/doc1form.h"

#include <limits>
#include <utility>

#include "common/file_io.h"
#include "common/text_lines.h"
#include "common/text_reader.h"
#include "facility/app.h"
#include "shell/dialogs.h"
#include "shell/program_state.h"

namespace tw {

namespace {

// The document's lines as the list's items, read where they lie in the document.
class DocumentItems : public ItemSource {
 public:
  explicit DocumentItems(TextLines text) : text_(std::move(text)) {}
  // A list counts in ints; lines past that many are not shown.
  int count() const override {
    return static_cast<int>(std::min<size_t>(text_.count(), std::numeric_limits<int>::max()));
  }
  std::string_view at(int index) const override { return text_.line(static_cast<size_t>(index)); }
  int widest() const override {
    return static_cast<int>(std::min<size_t>(text_.widest(), std::numeric_limits<int>::max()));
  }
  // Found where it lies: the mapped bytes are searched in place, not line by line.
  std::string_view block() const override { return text_.bytes(); }
  size_t offsetOf(int index) const override { return text_.lineStart(static_cast<size_t>(index)); }
  int itemAt(size_t offset) const override { return static_cast<int>(text_.lineAt(offset)); }

 private:
  TextLines text_;
};

}  // namespace

Doc1form::Doc1form()
    : Form({.name = "Doc1form",
            .top = 1,
            .left = 0,
            .height = 24,
            .width = 79,
            .caption = "Information"}) {
  Mqmian.onClick = [this] { app().unload(*this); };
  Mprintprinter.onClick = [this] { print(); };
}

void Doc1form::Load() {
  centre();
  // A missing or unreadable document opens the viewer empty, with a box naming it,
  // so that the window the user asked for still appears.
  try {
    List1.setItems(std::make_shared<DocumentItems>(TextLines::fromFile(findFile(DocFile))));
  } catch (const std::exception& e) {
    MsgBox(e.what(), MsgIcon::Exclamation, "Information");
  }
}

void Doc1form::print() {
  App& app = this->app();
  // The lines and the page eject go out as one job, so a print command receives the
  // document whole rather than a second job holding a lone form feed.
  try {
    TextReader in = TextReader::fromFile(findFile(DocFile));
    while (!in.atEnd()) app.printer().printLine(in.readLine());
    app.printer().newPage();
    app.printer().endDoc();
  } catch (const std::exception&) {
    MsgBox("An error has occured trying to Print:  please correct problem and try again.",
           MsgIcon::Question, "Printer Error");
    return;
  }
  MsgBox(joinLines({"Sent to Spooler", "Will print in a moment."}), MsgIcon::Information,
         "Print Command Message");
}

Doc1form& showDocument(App& app, std::string file) {
  DocFile = std::move(file);
  return app.show<Doc1form>();
}

}  // namespace tw
