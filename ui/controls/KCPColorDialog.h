#pragma once
// The colour dialog of the colour pickers: the basic colours (the named colours' palette), the sixteen
// custom colour slots of the shared array, a button to the toolkit's colour chooser for defining any
// colour, and one choice the system chooser lacks: the transparency button (10001), which ends the
// dialog with OK and the transparent value. For a picker that accepts none, a None button (10002) ends
// it with OK and the none value. OK and Cancel end it as usual.

#include "afx/WinTypes.h"
#include "ui/controls/CustomColors.h"

#include <vector>
#include <wx/control.h>
#include <wx/dialog.h>

class OwnerDrawnButton;

// The transparency button: a grey-beige face crossed by a red diagonal, in a sunken frame.
class KCPTransparentButton : public wxControl {
public:
  KCPTransparentButton(wxWindow* parent, wxWindowID id, const wxSize& size);
  // Paints the face on any context in the given rectangle.
  static void PaintFace(wxDC& dc, const wxRect& rect);

private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  wxSize DoGetBestClientSize() const override { return wxSize(24, 24); }
};

class KCPColorDialog : public wxDialog {
public:
  static constexpr int kTransparentId = 10001;
  static constexpr int kNoneId = 10002;
  // The flag that adds the None button; the dialog always opens with the basic colours.
  static constexpr int kOfferNone = 0x1;

  KCPColorDialog(COLORREF colour, int flags, wxWindow* parent);

  // The custom colours the dialog shows and edits in place; the caller keeps them.
  void SetCustomColors(CustomColors* custom);

  // 0xFFFFFFFF when the transparency button ended the dialog, 0x01000000 when None did, else the
  // colour chosen.
  COLORREF GetChosenColor() const;
  // What the dialog's buttons do: a basic or custom colour becomes the chosen one; the transparency
  // button ends the dialog with OK.
  void ChooseColor(COLORREF colour);
  void OnTransparent();
  void OnNone();
  bool IsTransparentChosen() const { return m_transparent; }

private:
  void BuildContents(bool offerNone);
  void EndWithOk();
  void RefreshCustomSlots();
  void DefineCustomColour();

  COLORREF m_colour;
  CustomColors* m_custom = nullptr;
  CustomColors m_ownCustom{};
  bool m_transparent = false;
  bool m_none = false;
  std::vector<OwnerDrawnButton*> m_customSlots;
  wxWindow* m_preview = nullptr;
};
