#pragma once
// Panel metrics with fixed numbers, so that layouts come out exact: base units 8 across and 16 down
// (one dialog unit is two pixels either way), text 6 pixels a character from the fixed measurer, a
// scroll bar 17 pixels wide.

#include "attributes/ui/panel/PanelMetrics.h"
#include "gdi/text/FixedTextMeasurer.h"

#include <cmath>

class FixedPanelMetrics : public PanelMetrics {
public:
  RECT MapDialogRect(const RECT& dialogUnits) const override
  {
    return MapDialogRectWithBaseUnits(dialogUnits, kBaseX, kBaseY);
  }
  int BaseUnitX() const override { return kBaseX; }
  int TextExtent(std::string_view text) const override
  {
    return static_cast<int>(std::lround(m_measurer.Width(m_font, text)));
  }
  int ScrollBarWidth() const override { return kScrollBar; }
  bool IsTouchScreen() const override { return touch; }

  static constexpr int kBaseX = 8;
  static constexpr int kBaseY = 16;
  static constexpr int kScrollBar = 17;
  static constexpr int kCharWidth = 6;
  bool touch = false;

private:
  mutable FixedTextMeasurer m_measurer;
  FontSpec m_font{"Fixed", 12};
};
