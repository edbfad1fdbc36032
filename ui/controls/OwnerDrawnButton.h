#pragma once
// The program's one owner-drawn push button: a face (the toolkit's themed face, or a plain face of
// its own colour), a caption with an optional icon beside or above it, a focus frame, a lighter
// background while the mouse is over it, and a push-like toggle mode that stays down while checked.
// Buttons that need another look add a look to this class; the colour picker paints its swatch over
// the face through `PaintOverFace`.
//
// A click (the left button released over the button, or the space key) toggles a push-like button
// and then sends wxEVT_BUTTON, or wxEVT_TOGGLEBUTTON for a push-like one, to the button itself, from
// where it travels to the parent like any command event.

#include <optional>
#include <wx/bmpbndl.h>
#include <wx/colour.h>
#include <wx/control.h>

class wxDC;

class OwnerDrawnButton : public wxControl {
public:
  // How the face is drawn.
  enum class Look {
    kThemed,  // the toolkit's push button face
    kPlain,   // filled with the background colour, raised frame, sunken while pressed
    kFlat,    // white with a thin grey frame, light blue with a blue frame under the mouse; black
              // caption, grey while disabled; no pressed state and no focus frame
  };
  // Where the icon sits against the caption.
  enum class IconPlace { kRightOfCaption, kLeftOfCaption, kAboveCaption };

  OwnerDrawnButton() = default;
  OwnerDrawnButton(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize);

  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);

  void SetLook(Look look);
  Look GetLook() const { return m_look; }

  // The icon shown with the caption (both button states use the same icon); an empty bundle removes it.
  void SetIcon(const wxBitmapBundle& icon);
  bool HasIcon() const { return m_icon.IsOk(); }
  void SetIconPlace(IconPlace place);
  IconPlace GetIconPlace() const { return m_iconPlace; }

  // The background while the mouse is over the button; without one the face shows the toolkit's
  // own hot state.
  void SetHoverColour(const wxColour& colour);
  std::optional<wxColour> GetHoverColour() const { return m_hover; }

  // A push-like toggle stays pressed while checked; a click flips it.
  void SetPushLike(bool pushLike);
  bool IsPushLike() const { return m_pushLike; }
  void SetChecked(bool checked);
  bool IsChecked() const { return m_checked; }

  // Whether the mouse is over the button (between its enter and leave).
  bool IsHot() const { return m_hot; }

  // What a release over the button does: toggles a push-like button, then sends the click.
  void Click();

  // Paints the whole button on any context, as its window would show it.
  void Render(wxDC& dc);

protected:
  // Drawn after the face and before the caption, inside the client rectangle; nothing by default.
  virtual void PaintOverFace(wxDC& dc, const wxRect& client);

private:
  void Init();
  void PaintFace(wxDC& dc, const wxRect& client);
  void PaintCaption(wxDC& dc, const wxRect& client);
  int RendererFlags() const;
  void OnPaint(wxPaintEvent& event);
  void OnEnter(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnKeyUp(wxKeyEvent& event);
  void OnFocusChange(wxFocusEvent& event);
  wxSize DoGetBestClientSize() const override;
  bool AcceptsFocus() const override { return IsEnabled() && IsShown(); }

  Look m_look = Look::kThemed;
  IconPlace m_iconPlace = IconPlace::kRightOfCaption;
  wxBitmapBundle m_icon;
  std::optional<wxColour> m_hover;
  bool m_pushLike = false;
  bool m_checked = false;
  bool m_hot = false;
  bool m_pressed = false;
};

// The mouse-over background that goes with a face colour: each channel raised by the same amount, the
// smallest of 30 and what any channel can still take, so the colour gets lighter without changing hue.
wxColour RaisedHoverColour(const wxColour& face);

// Where the caption and the icon go inside a button's content rectangle: both centred as one group,
// `gap` pixels apart, the icon beside the caption (centred vertically) or above it (centred
// horizontally). Either size may be empty, and then no gap is left.
struct CaptionIconPlacement {
  wxRect caption;
  wxRect icon;
};
CaptionIconPlacement PlaceCaptionAndIcon(const wxRect& content, const wxSize& caption, const wxSize& icon,
                                         OwnerDrawnButton::IconPlace place, int gap);
