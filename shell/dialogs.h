#pragma once
// The dialogs and printing patterns every window shares: confirmation before a
// job, printing a window's image, copying a file to the printer, and closing a
// tool window.

#include <initializer_list>
#include <string>
#include <string_view>

#include "facility/app.h"
#include "facility/form.h"

namespace tw {

// Message lines joined by carriage return and line feed.
std::string joinLines(std::initializer_list<std::string_view> lines);

// The OK/Cancel question (type 33): false only when the answer is Cancel.
bool confirmPrint(App& app, std::string_view message, std::string_view title);
// The Yes/No question (type 52): true only when the answer is Yes.
bool confirmYesNo(App& app, std::string_view message, std::string_view title);

// Writes the window's image to the printer stream, drawn as the window in front, each
// row exactly Width characters.
void printImage(Form& form);

// The box of a failed window print (type 0, no title), and showing it.
PrintTrap formNotPrintedBox();
void formNotPrinted(App& app);

// The print-window pattern: confirm, then print the image under a trap that shows
// "The Form could not be printed." and leaves the window as it was. With
// `newPage`, a new page follows the image under the same trap. The box is shown at
// most once: a failed image is not followed by a page eject.
void printWindow(Form& form, std::string_view message, std::string_view title,
                 bool newPage = false);

// The end of a printer text job: a new page when asked, then end of document.
void endPrintJob(App& app, bool newPage);

// Copies a text file unchanged, line by line, to a printer file channel on LPT1.
void copyFileToPrinter(App& app, std::string_view fileName);

// The closing convention of a tool window: unload it, then show the main window
// when `showMain` is set.
void closeToolWindow(Form& form, bool showMain);

}  // namespace tw
