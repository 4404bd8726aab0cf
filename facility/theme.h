#pragma once
// The colours of every part of the screen, in one place.

#include "facility/screen.h"

namespace tw {

struct Theme {
  Attr desktop{Colour::LightGray, Colour::Black};
  Attr window{Colour::White, Colour::Blue};
  Attr frameActive{Colour::White, Colour::Blue};
  Attr frameInactive{Colour::LightGray, Colour::Blue};
  Attr caption{Colour::Yellow, Colour::Blue, Style::Bold};
  Attr menuBar{Colour::Black, Colour::LightGray};
  Attr menuAccess{Colour::Red, Colour::LightGray, Style::Underline};
  Attr menuSelected{Colour::White, Colour::Black, Style::Reverse};
  Attr menuSelectedAccess{Colour::Yellow, Colour::Black, Style::Reverse | Style::Underline};
  Attr menuDisabled{Colour::DarkGray, Colour::LightGray};
  Attr label{Colour::White, Colour::Blue};
  Attr frame{Colour::LightCyan, Colour::Blue};
  Attr button{Colour::Black, Colour::Cyan};
  Attr buttonFocused{Colour::White, Colour::Green, Style::Reverse | Style::Bold};
  Attr textBox{Colour::White, Colour::Black};
  Attr textBoxFrame{Colour::LightCyan, Colour::Blue};
  Attr textSelected{Colour::Black, Colour::LightGray, Style::Reverse};
  Attr list{Colour::Black, Colour::Cyan};
  Attr listSelected{Colour::White, Colour::Black, Style::Reverse};
  Attr listSelectedUnfocused{Colour::Black, Colour::LightGray};
  // A found text within its selected line; in monochrome reverse and underlined, so that it
  // shows in a reversed line too.
  Attr listMatch{Colour::Black, Colour::Yellow, Style::Reverse | Style::Underline};
  Attr scrollBar{Colour::Blue, Colour::Cyan};
  Attr boxWindow{Colour::Black, Colour::LightGray};
  Attr boxIcon{Colour::White, Colour::Red, Style::Bold};
  Attr boxButton{Colour::Black, Colour::Cyan};
  Attr boxButtonFocused{Colour::White, Colour::Green, Style::Reverse | Style::Bold};
  Attr notice{Colour::White, Colour::Red};
  // Charts: losses and gains in colours that read on the window's blue.
  Attr chartLoss{Colour::LightGreen, Colour::Blue};
  Attr chartGain{Colour::LightRed, Colour::Blue};
  Attr chartTotal{Colour::Yellow, Colour::Blue, Style::Bold};
  Attr chartAxis{Colour::LightCyan, Colour::Blue};
};

const Theme& defaultTheme();

}  // namespace tw
