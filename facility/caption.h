#pragma once
// Captions of labels, frames, buttons, menus and windows: "&" marks the access key
// ("&&" is a plain "&"), and in a menu item a TAB starts the shortcut text shown at
// the right.

#include <string>
#include <string_view>

#include "facility/screen.h"

namespace tw {

// The access key of a caption: the lower-cased letter after "&", or 0.
char accessKey(std::string_view caption);
// The caption without its "&" marks and without the shortcut part after a TAB.
std::string plainCaption(std::string_view caption);
// Its length, without building it: asked for every window drawn.
size_t plainCaptionLength(std::string_view caption);
// The shortcut text after a TAB, if any.
std::string shortcutText(std::string_view caption);
// Draws a caption up to its TAB, the "&"-marked letter in `access`; returns the
// columns used (at most maxWidth).
int drawCaption(ScreenBuffer& screen, int x, int y, std::string_view caption, int maxWidth,
                Attr attr, Attr access);
// Draws " title " into the top border of r, centred or from its second column, cut to
// fit inside the corners. Nothing for an empty title or a border too narrow for one.
void drawBorderTitle(ScreenBuffer& screen, Rect r, std::string_view title, Attr attr, bool centred);

}  // namespace tw
