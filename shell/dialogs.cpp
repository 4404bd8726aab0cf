#include "shell/dialogs.h"

#include "common/file_io.h"
#include "common/text_reader.h"
#include "facility/theme.h"

namespace tw {

std::string joinLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  bool first = true;
  for (std::string_view line : lines) {
    if (!first) text += "\r\n";
    text += line;
    first = false;
  }
  return text;
}

bool confirmPrint(App& app, std::string_view message, std::string_view title) {
  return app.msgBox(message, MsgButtons::OKCancel | MsgIcon::Question, title) != MsgAnswer::Cancel;
}

bool confirmYesNo(App& app, std::string_view message, std::string_view title) {
  return app.msgBox(message, MsgButtons::YesNo | MsgIcon::Exclamation, title) == MsgAnswer::Yes;
}

void printImage(Form& form) {
  // Drawn as the window in front: the window whose menu prints it is, and a hidden one
  // would come to the front when made visible. Drawing it alone changes nothing on the
  // screen, so there is no visibility to restore.
  form.app().printer().printImage(form.image(/*active=*/true, defaultTheme()));
}

PrintTrap formNotPrintedBox() {
  return {"The Form could not be printed.", MsgButtons::OK, ""};
}

void formNotPrinted(App& app) {
  const PrintTrap box = formNotPrintedBox();
  app.msgBox(box.text, box.type, box.title);
}

void printWindow(Form& form, std::string_view message, std::string_view title, bool newPage) {
  App& app = form.app();
  if (!confirmPrint(app, message, title)) return;
  // A print command that fails later, with the image held or released, is told in this box.
  const Printer::Trap trap(app.printer(), formNotPrintedBox());
  try {
    printImage(form);
  } catch (const std::exception&) {
    // One failed print is one box; a page eject after a lost image would only print a blank
    // page.
    formNotPrinted(app);
    return;
  }
  if (!newPage) return;
  try {
    app.printer().newPage();
  } catch (const std::exception&) {
    formNotPrinted(app);
  }
}

void endPrintJob(App& app, bool newPage) {
  Printer& printer = app.printer();
  if (newPage) printer.newPage();
  printer.endDoc();
}

void copyFileToPrinter(App& app, std::string_view fileName) {
  TextReader in = TextReader::fromFile(findFile(fileName));
  auto channel = app.printer().openChannel();
  while (!in.atEnd()) channel->writeLine(in.readLine());
  channel->close();
}

void closeToolWindow(Form& form, bool showMain) {
  App& app = form.app();
  app.unload(form);
  if (showMain) app.showMainWindow();
}

}  // namespace tw
