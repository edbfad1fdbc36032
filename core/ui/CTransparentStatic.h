#pragma once
// A static text without a background of its own, so that a picture behind it shows through. A new text
// repaints the parent's area under the control at once, so that no trace of a longer old text stays. It
// takes the place of a layout's static (SubclassDlgItem) or is created as one.

#include "afx/WinTypes.h"
#include "core/ui/StaticTextDrawing.h"

#include <wx/control.h>

class wxDC;
class wxPaintEvent;

class CTransparentStatic : public wxControl {
  wxDECLARE_DYNAMIC_CLASS(CTransparentStatic);

public:
  CTransparentStatic() = default;
  CTransparentStatic(const CTransparentStatic&) = delete;
  CTransparentStatic& operator=(const CTransparentStatic&) = delete;

  bool Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& position, const wxSize& size,
              DWORD staticStyle = static_style::kLeft);
  // Takes the place of the parent's static `id` (its place, text, font and alignment); false when there
  // is none.
  bool SubclassDlgItem(int id, wxWindow* parent);

  // The static's text first; then the parent's area under the control is repainted at once.
  void SetLabel(const wxString& label) override;
  // Paints the text over whatever the context holds: no background, the text in the foreground colour.
  void Render(wxDC& dc) const;

private:
  void OnPaint(wxPaintEvent& event);
  wxSize DoGetBestClientSize() const override;
  bool AcceptsFocus() const override { return false; }

  DWORD m_staticStyle = static_style::kLeft;
};
