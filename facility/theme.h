#pragma once
// The colours of every part of the screen, in one place.

#include "facility/screen.h"

namespace tw {

struct Theme {
  Attr desktop{kLightGray, kBlack};
  Attr window{kWhite, kBlue};
  Attr frameActive{kWhite, kBlue};
  Attr frameInactive{kLightGray, kBlue};
  Attr caption{kYellow, kBlue, kBold};
  Attr menuBar{kBlack, kLightGray};
  Attr menuAccess{kRed, kLightGray, kUnderline};
  Attr menuSelected{kWhite, kBlack, kReverse};
  Attr menuSelectedAccess{kYellow, kBlack, kReverse | kUnderline};
  Attr menuDisabled{kDarkGray, kLightGray};
  Attr label{kWhite, kBlue};
  Attr frame{kLightCyan, kBlue};
  Attr button{kBlack, kCyan};
  Attr buttonFocused{kWhite, kGreen, kReverse | kBold};
  Attr textBox{kWhite, kBlack};
  Attr textBoxFrame{kLightCyan, kBlue};
  Attr textSelected{kBlack, kLightGray, kReverse};
  Attr list{kBlack, kCyan};
  Attr listSelected{kWhite, kBlack, kReverse};
  Attr listSelectedUnfocused{kBlack, kLightGray};
  Attr scrollBar{kBlue, kCyan};
  Attr boxWindow{kBlack, kLightGray};
  Attr boxIcon{kWhite, kRed, kBold};
  Attr boxButton{kBlack, kCyan};
  Attr boxButtonFocused{kWhite, kGreen, kReverse | kBold};
  Attr notice{kWhite, kRed};
};

const Theme& defaultTheme();

}  // namespace tw
