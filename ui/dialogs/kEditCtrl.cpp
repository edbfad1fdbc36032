#include "ui/dialogs/kEditCtrl.h"

#include "control/ui/windows/WxDrawingWindow.h"
#include "ui/dialogs/TextFormatRules.h"

#include <algorithm>

kEditCtrl::kEditCtrl(const RECT& textArea, int vertAlign) : m_textArea(textArea), m_vertAlign(vertAlign)
{
  Bind(wxEVT_TEXT, &kEditCtrl::OnTextTyped, this);
}

void kEditCtrl::AdjustToLines()
{
  wxWindow* parent = GetParent();
  const int lines = GetNumberOfLines();
  if (parent == nullptr || lines == m_lastLines)
    return;
  // The frame in the parent's client coordinates; without one the edit may use the whole client.
  wxRect frameRect(parent->GetClientSize());
  if (const wxWindow* frame = parent->FindWindow(kFrame); frame != nullptr && frame != this)
    frameRect = frame->GetRect();
  const RECT rect = EditRectForLines(m_textArea, m_vertAlign, lines, m_lineHeight, ToDeviceRect(frameRect));
  const wxRect placed(rect.left, rect.top, std::max<LONG>(0, rect.right - rect.left),
                      std::max<LONG>(0, rect.bottom - rect.top));
  SetSize(placed);
  // Back to the first lines, which the growth has made room for.
  ShowPosition(0);
  parent->RefreshRect(placed);
  m_lastLines = lines;
}

void kEditCtrl::OnTextTyped(wxCommandEvent& event)
{
  // The spell edit and the dialog still hear of the change.
  event.Skip();
  AdjustToLines();
}
