#pragma once
// The panel metrics of a real window: its dialog units and base unit from its own font, text extents
// measured on a client context with the font its controls show (the window's own when that is not
// valid), the toolkit's scroll bar width and the program's
// touch-screen mode.

#include "attributes/ui/panel/PanelMetrics.h"

#include <wx/font.h>

class wxWindow;

class WxPanelMetrics : public PanelMetrics {
public:
  WxPanelMetrics(wxWindow& window, const wxFont& textFont) : m_window(window), m_textFont(textFont) {}

  RECT MapDialogRect(const RECT& dialogUnits) const override;
  int BaseUnitX() const override;
  int TextExtent(std::string_view text) const override;
  int ScrollBarWidth() const override;
  bool IsTouchScreen() const override;

private:
  wxWindow& m_window;
  wxFont m_textFont;
};
