#include "forms/entry/FormEntryCore.h"

#include "control/windows/IDrawingHost.h"
#include "control/windows/IWindowDrawing.h"
#include "forms/entry/EntryScrollRules.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"

#include <utility>

namespace {

// The margin round the page, in twips.
constexpr double kMarginTwips = 360.0;

}  // namespace

void FormEntryCore::UpdateScrollBars()
{
  if (!m_drawing || !HasPage())
    return;
  const std::int32_t margin = m_drawing->Qry_Scale().TwipsToLogical(kMarginTwips);
  const SRect visible = m_view.Qry_VisibleRect(m_host.Qry_ClientRect());
  const entry_scroll::Bars bars = entry_scroll::Qry_Bars(m_page, margin, visible);
  m_host.SetScrollBar(false, bars.horizontal);
  m_host.SetScrollBar(true, bars.vertical);
}

bool FormEntryCore::Exec_Wheel(int delta)
{
  if (!m_drawing || !HasPage())
    return false;
  const RECT pageDevice = m_dc.WorldToDevice(std::as_const(m_page));
  const int offset = entry_scroll::Qry_WheelOffset(delta, m_host.Qry_ClientRect(), pageDevice);
  if (offset == 0)
    return false;
  ScrollByPixels(0, offset);
  UpdateScrollBars();
  return true;
}
