#pragma once
// The static preview control that dialogs and property pages place on their layouts to show a
// drawing or a sample shape scaled into a small area; it takes no input. The owner sets the preview's
// members (kDrawingPreview) before showing it.

#include "control/windows/kDrawingPreview.h"

#include <wx/window.h>

class kDrawingWnd : public wxWindow {
public:
  kDrawingWnd() = default;
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);

  // The preview's drawing and how it shows (kDrawingPreview::SetDrawing); repaints on the next paint.
  void SetDrawing(IWindowDrawing* drawing, int margin, bool fit, bool fitWidth, bool erase, bool renderExtent)
  {
    m_preview.SetDrawing(drawing, margin, fit, fitWidth, erase, renderExtent);
  }
  // Centred mode about the world point; repaints with erasing.
  void SetCenter(const SPoint& centre);
  kDrawingPreview& Preview() { return m_preview; }

private:
  void OnPaint(wxPaintEvent& event);

  kDrawingPreview m_preview;
};
