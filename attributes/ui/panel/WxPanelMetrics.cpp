/*
 * Answers the panel's measuring questions from a live window, asking it or the toolkit on each
 * call; the text font is the one thing it keeps.
 */
#include "attributes/ui/panel/WxPanelMetrics.h"

#include "geometry/figures/input/TouchScreenMode.h"

#include <algorithm>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/window.h>

RECT WxPanelMetrics::MapDialogRect(const RECT& dialogUnits) const
{
  // The corners are converted separately, so a size is the difference of two converted edges.
  const wxPoint topLeft = m_window.ConvertDialogToPixels(wxPoint(dialogUnits.left, dialogUnits.top));
  const wxPoint bottomRight = m_window.ConvertDialogToPixels(wxPoint(dialogUnits.right, dialogUnits.bottom));
  return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// At least 1, so a caller may divide by it.
int WxPanelMetrics::BaseUnitX() const
{
  // The toolkit's dialog units are quarters of the font's average character width.
  return std::max(1, m_window.GetCharWidth());
}

int WxPanelMetrics::TextExtent(std::string_view text) const
{
  wxClientDC dc(&m_window);
  dc.SetFont(m_textFont.IsOk() ? m_textFont : m_window.GetFont());
  return dc.GetTextExtent(wxString::FromUTF8(text.data(), text.size())).x;
}

int WxPanelMetrics::ScrollBarWidth() const
{
  return wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &m_window);
}

bool WxPanelMetrics::IsTouchScreen() const
{
  return IsTouchScreenMode();
}
