#pragma once
// A static text drawn as a link: blue, underlined while the mouse is over it (or always, when its
// owner asks), with the hand cursor; a click posts message 1749 with the control's id to the parent,
// which decides what the click does. It takes the place of a layout's static (SubclassDlgItem) or is
// created as one.
//
// Like the static it stands for, it reports clicks only once its style has the notify bit, which its
// first paint adds; a static of the icon or bitmap type keeps the default drawing.

#include "afx/WinTypes.h"
#include "core/ui/StaticTextDrawing.h"

#include <optional>
#include <wx/brush.h>
#include <wx/control.h>
#include <wx/font.h>

class wxDC;
class wxMouseEvent;
class wxPaintEvent;

class CLinkBtn : public wxControl {
  wxDECLARE_DYNAMIC_CLASS(CLinkBtn);

public:
  // The text colour in both states, RGB 0, 0, 255.
  static constexpr COLORREF kLinkColour = 0x00FF0000;

  CLinkBtn();
  CLinkBtn(const CLinkBtn&) = delete;
  CLinkBtn& operator=(const CLinkBtn&) = delete;

  // Creates the control as a static of the style word (static_style), without the notify bit unless
  // the style has it.
  bool Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& position, const wxSize& size,
              DWORD staticStyle = static_style::kLeft);
  // Takes the place of the parent's static `id` (its place, text, font and type); false when there
  // is none.
  bool SubclassDlgItem(int id, wxWindow* parent);

  // The brush the text is drawn over; a brush that is not IsOk() (the start) leaves the parent
  // showing through.
  void SetBackgroundBrush(const wxBrush& brush) { m_background = brush; }
  const wxBrush& GetBackgroundBrush() const { return m_background; }
  // Nonzero: underlined also without the mouse over the control.
  void SetAlwaysUnderlined(int always) { m_alwaysUnderlined = always; }
  int GetAlwaysUnderlined() const { return m_alwaysUnderlined; }
  bool IsHover() const { return m_hover != 0; }
  DWORD GetStaticStyle() const { return m_staticStyle; }

  // The colour request of each paint: adds the notify bit; for a text static selects the plain or
  // underlined font and the link colour into the context and answers the brush to draw over (the
  // hollow brush when none is set); for an icon or bitmap static answers nothing.
  std::optional<wxBrush> OnCtlColor(wxDC& dc);
  // Paints the control on any context as its window shows it.
  void Render(wxDC& dc);
  // The shared cursor shown over every link.
  static const wxCursor& HandCursor();

  // The text fonts, made from the control's font on first use.
  const wxFont& PlainFont();
  const wxFont& UnderlinedFont();

private:
  void Init();
  void OnPaint(wxPaintEvent& event);
  void OnMouseMove(wxMouseEvent& event);
  void OnMouseLeave(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  wxSize DoGetBestClientSize() const override;
  bool AcceptsFocus() const override { return false; }

  wxBrush m_background;
  int m_alwaysUnderlined = 0;
  wxFont m_plainFont;
  wxFont m_underlinedFont;
  int m_hover = 0;
  DWORD m_staticStyle = static_style::kLeft;
  wxBitmap m_bitmap;
};
