#pragma once
// How the pattern lists measure and paint one item, on any device context: the fill list shows a
// swatch of the pattern and its name, the line list a sample line of the pen style.

#include "afx/WinRecords.h"
#include "afx/WinTypes.h"
#include "gdi/objects/CBitmap.h"

#include <functional>
#include <optional>
#include <string>

class CDC;

// What the list asks an item to paint: all of it, or only its selection state changed.
enum class ItemDrawAction { kDrawEntire, kSelect };

struct PatternItem {
  RECT rect{};
  std::string text;
  UINT number = 0;  // the fill pattern or the pen style
  bool selected = false;
  ItemDrawAction action = ItemDrawAction::kDrawEntire;
};

// The system colours the items paint with.
struct PatternItemColours {
  COLORREF highlight = 0;
  COLORREF highlightText = 0;
  COLORREF window = 0;
  COLORREF windowText = 0;
};

// The 8 by 8 one-bit bitmap of a pattern number; invalid when it cannot be loaded.
using PatternBitmapLoader = std::function<CBitmap(UINT number)>;

// The item height: 20 when no text height can be measured, else the height of the parent font's text
// "abcjABCJ" with the margin above and below.
int PatternItemHeight(std::optional<int> textHeight, int margin);
// The text the item height is measured on.
inline constexpr char kPatternMeasureText[] = "abcjABCJ";

void DrawFillPatternItem(CDC& dc, const PatternItem& item, const PatternItemColours& colours,
                         const PatternBitmapLoader& loadBitmap);
void DrawLinePatternItem(CDC& dc, const PatternItem& item, const PatternItemColours& colours);
