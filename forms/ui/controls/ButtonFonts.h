#pragma once
// The three button fonts of the application and the one that fits a button.

#include "afx/WinRecords.h"

#include <optional>
#include <wx/font.h>

struct ButtonFonts {
  std::optional<wxFont> large;
  std::optional<wxFont> medium;
  std::optional<wxFont> small;
};

// The font for the device rectangle (icon_buttons::ChooseButtonFont over the fonts' pixel heights);
// null when none fits.
const wxFont* ChooseButtonFont(const RECT& device, const ButtonFonts& fonts);
