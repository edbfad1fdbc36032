#pragma once
// What the about box and the splash screen share: the layout of a popup without caption, its client
// area the picture's size, the picture painted at the origin, the three lines in white over it, the
// window centred over its parent (or the display) and on top.

#include "ui/dialogs/SplashPicture.h"

#include <cstdint>

class wxDialog;
class wxWindow;

// The layout's text controls of the three lines.
struct SplashLayout {
  std::uint32_t number = 0;
  int contact = 0;
  int copyright = 0;
  int version = 0;
};

// Builds the layout into the dialog over the parent and shows the picture and the lines; false when
// the layout cannot be built. The dialog keeps a copy of the picture to paint.
bool BuildSplashWindow(wxDialog& dialog, wxWindow* parent, const SplashLayout& layout, const SplashPicture& picture,
                       const SplashTexts& texts);
