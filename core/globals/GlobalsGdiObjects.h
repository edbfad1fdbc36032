#pragma once
// The fonts, brushes and colours that the whole module shares, made once at start-up from the
// profile, the language library's bitmaps and the screen.

#include "afx/WinTypes.h"
#include "gdi/objects/CBrush.h"
#include "gdi/objects/CFont.h"

#include <array>
#include <string>

// The shared fonts in their member order: 8, 9, 6, 8 and 11 points.
inline constexpr std::array<int, 5> kGlobalFontPoints = {8, 9, 6, 8, 11};
inline constexpr char kGlobalFontFace[] = "Segoe UI";

inline constexpr COLORREF kLightGreyColor = 0xF0F0F0;
inline constexpr COLORREF kTrueColorSelection = 0x9B3407;
inline constexpr COLORREF kFewColorsSelection = 0xFF0000;

struct GlobalsGdiObjects {
  std::array<CFont, kGlobalFontPoints.size()> fonts;
  CBrush backgroundBrush;      // pattern of bitmap 2005, white without it
  CBrush iconBackgroundBrush;  // [Colors] IconBackground, the pattern of bitmap 109 by default
  CBrush cmdSliderBrush;
  CBrush lightGreyBrush;
  COLORREF cmdSliderColor = 0xF7DEDE;
  COLORREF lightGreyColor = kLightGreyColor;
  COLORREF selectionColor = kFewColorsSelection;
  std::string typeFaceUI = "Arial";
  std::string typeFaceShapes = "Arial";
};

// Reads the colours and typefaces from the profile, the brush patterns from the current library and
// the screen's resolution and depth from the display metrics (96 dpi and few colours without one).
GlobalsGdiObjects LoadGlobalsGdiObjects();
