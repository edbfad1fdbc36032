#pragma once
// The panel metrics of a real window: its dialog units and base unit from its font, text extents
// measured on a client context with that font, the toolkit's scroll bar width and the program's
// touch-screen mode.

#include "attributes/ui/panel/PanelMetrics.h"

class wxWindow;

class WxPanelMetrics : public PanelMetrics {
public:
  explicit WxPanelMetrics(wxWindow& window) : m_window(window) {}

  RECT MapDialogRect(const RECT& dialogUnits) const override;
  int BaseUnitX() const override;
  int TextExtent(std::string_view text) const override;
  int ScrollBarWidth() const override;
  bool IsTouchScreen() const override;

private:
  wxWindow& m_window;
};
