#pragma once
// A static that paints its own text in a chosen colour, on a chosen background colour or on none (the
// picture behind shows through), with a DrawText format; the text is indented by a quarter of the
// control's height. Owners set the values and invalidate the control. It takes the place of a layout's
// static (SubclassDlgItem) or is created as one. The self-delete flag says that the object goes with
// its window; the toolkit deletes a child window's object with the window in any case, so owners that
// keep the object past its window do not make it a child window.

#include "afx/WinTypes.h"

#include <string>
#include <wx/control.h>

class wxDC;
class wxEraseEvent;
class wxPaintEvent;

class CColorStatic : public wxControl {
  wxDECLARE_DYNAMIC_CLASS(CColorStatic);

public:
  // No background: only the text is drawn.
  static constexpr COLORREF kNoBackground = 0xFFFFFFFF;
  // Single line, vertically centred, no prefix processing.
  static constexpr UINT kDefaultFormat = 2084;

  CColorStatic();
  CColorStatic(const CColorStatic&) = delete;
  CColorStatic& operator=(const CColorStatic&) = delete;

  bool Create(wxWindow* parent, wxWindowID id, const std::string& text, const wxPoint& position, const wxSize& size);
  // Takes the place of the parent's static `id` and its text; false when there is none.
  bool SubclassDlgItem(int id, wxWindow* parent);

  // The text drawn instead of the window's label.
  void SetText(std::string text) { m_text = std::move(text); }
  const std::string& GetText() const { return m_text; }
  void SetTextColor(COLORREF colour) { m_textColor = colour; }
  COLORREF GetTextColor() const { return m_textColor; }
  // kNoBackground for none.
  void SetBackColor(COLORREF colour) { m_backColor = colour; }
  COLORREF GetBackColor() const { return m_backColor; }
  void SetFormat(UINT format) { m_format = format; }
  UINT GetFormat() const { return m_format; }
  void SetSelfDelete(bool on) { m_selfDelete = on; }
  bool IsSelfDelete() const { return m_selfDelete; }

  // Erasing: with no background nothing is drawn and false is answered (not erased); otherwise the
  // client area is filled with the button face and true is answered.
  bool EraseInto(wxDC& dc) const;
  // Painting: the background colour when there is one, then the text.
  void Render(wxDC& dc) const;

private:
  void Init();
  void OnPaint(wxPaintEvent& event);
  void OnEraseBackground(wxEraseEvent& event);
  bool AcceptsFocus() const override { return false; }

  std::string m_text;
  COLORREF m_textColor = 0;
  COLORREF m_backColor = kNoBackground;
  UINT m_format = kDefaultFormat;
  bool m_selfDelete = false;
};
