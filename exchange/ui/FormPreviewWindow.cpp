/*
 * Puts a drawing control where a dialog layout reserved a place and shows drawings in it.
 * AttachInPlace comes first; until then, and after Detach, the other methods do without the
 * window. The control only borrows the drawing wrapper, which this object owns, so the control is
 * always given its new drawing or null before the old wrapper is destroyed.
 */
#include "exchange/ui/FormPreviewWindow.h"

#include "control/ui/windows/kDrawingWnd.h"
#include "control/windows/WindowDrawing.h"
#include "drawing/drawings/kDrawing.h"

#include <wx/statbox.h>

FormPreviewWindow::FormPreviewWindow() = default;

FormPreviewWindow::~FormPreviewWindow() = default;

bool FormPreviewWindow::AttachInPlace(wxWindow& parent, int preview, int caption)
{
  wxWindow* place = parent.FindWindow(preview);
  if (place == nullptr)
    return false;
  // The layout only keeps the place: the drawing control takes its rectangle and identifier.
  const wxRect rect = place->GetRect();
  // The rectangle is read first, and the old window goes before the new one takes over its
  // identifier.
  place->Destroy();
  m_window = new kDrawingWnd;
  m_window->Create(&parent, preview, rect.GetPosition(), rect.GetSize());
  m_caption = dynamic_cast<wxStaticBox*>(parent.FindWindow(caption));
  return true;
}

void FormPreviewWindow::Detach()
{
  // Has to precede the reset of m_shown, which the control still points to.
  if (m_window != nullptr)
    m_window->SetDrawing(nullptr, 10, true, false, true, true);
  m_window = nullptr;
  m_caption = nullptr;
  m_shown.reset();
}

void FormPreviewWindow::SetDrawing(kDrawing* drawing, int margin, bool fit, bool fitWidth, bool erase,
                                   bool renderExtent)
{
  // A null drawing gives a null wrapper, which empties the preview.
  std::unique_ptr<WindowDrawing> shown = drawing ? std::make_unique<WindowDrawing>(*drawing) : nullptr;
  if (m_window != nullptr) {
    m_window->SetDrawing(shown.get(), margin, fit, fitWidth, erase, renderExtent);
    m_window->Refresh();
  }
  // The control lets go of the previous drawing before it is destroyed.
  m_shown = std::move(shown);
}

int FormPreviewWindow::DialogUnitsToPixelsX(int units) const
{
  // Without a window the units come back unconverted.
  return m_window != nullptr ? m_window->GetParent()->ConvertDialogToPixels(wxSize(units, 0)).GetWidth() : units;
}

void FormPreviewWindow::SetCaption(const std::string& text)
{
  if (m_caption != nullptr)
    m_caption->SetLabel(wxString::FromUTF8(text));
}

void FormPreviewWindow::Repaint()
{
  if (m_window != nullptr)
    m_window->Refresh();
}
