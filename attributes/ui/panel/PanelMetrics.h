#pragma once
// What the attribute panel's row layout measures with: dialog units taken to pixels, the dialog base
// unit, the extent of a text in the panel's font, the width of a vertical scroll bar and whether the
// program runs in touch-screen mode. The panel measures through this interface so that the layout is
// plain arithmetic that tests can check exactly.

#include "afx/WinRecords.h"

#include <string_view>

class PanelMetrics {
public:
  virtual ~PanelMetrics() = default;
  // The rectangle in dialog units taken to pixels, corner by corner.
  virtual RECT MapDialogRect(const RECT& dialogUnits) const = 0;
  // The horizontal dialog base unit in pixels (four dialog units across).
  virtual int BaseUnitX() const = 0;
  // The width in pixels of the text in the panel's font.
  virtual int TextExtent(std::string_view text) const = 0;
  // The width in pixels of a vertical scroll bar.
  virtual int ScrollBarWidth() const = 0;
  virtual bool IsTouchScreen() const = 0;
};

// Dialog units taken to pixels with fixed base units, as the system does it: x × base x / 4 and
// y × base y / 8, each rounded to the nearest pixel.
RECT MapDialogRectWithBaseUnits(const RECT& dialogUnits, int baseX, int baseY);
