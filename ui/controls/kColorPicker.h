#pragma once
// The colour button: an owner-drawn push button with a swatch of its colour at its right end. A click
// opens the colour dialog with the picker's colour and the process's sixteen custom colours; when
// the user confirms, the picker stores the colour, the custom colours go to app.ini and the parent
// is told at once (IColourPickerOwner) before the button repaints. Cancel re-reads the custom
// colours from app.ini, dropping the dialog's edits.
//
// Colours are 0x00BBGGRR values; 0xFFFFFFFF is transparent, 0x01000000 none. Most owners have no use
// for none and the picker stores it as black for them; an owner that reads none as "leave the value
// alone" lets its picker keep it, and the dialog then offers None as a choice.

#include "afx/WinRecords.h"
#include "ui/controls/CustomColors.h"
#include "ui/controls/OwnerDrawnButton.h"

#include <functional>

// What the colour dialog answers: whether the user confirmed, and the colour chosen (0xFFFFFFFF for
// transparent).
struct ColourDialogResult {
  bool ok = false;
  COLORREF colour = 0;
};
// Runs the colour dialog over the parent, starting at `colour`, editing `custom` in place.
using ColourDialogRunner = std::function<ColourDialogResult(wxWindow* parent, COLORREF colour, CustomColors& custom)>;
// The dialog the pickers run; the program's own colour dialog unless another is set (tests).
ColourDialogRunner SetColourDialogRunner(ColourDialogRunner runner);
ColourDialogRunner GetColourDialogRunner();

class kColorPicker : public OwnerDrawnButton {
public:
  static constexpr COLORREF kTransparent = 0xFFFFFFFF;
  static constexpr COLORREF kNone = 0x01000000;

  kColorPicker();
  kColorPicker(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, int pickerIndex);

  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, int pickerIndex);
  // Takes the place of the parent's button `controlId` (which it hides) with its caption, font and
  // tab order; false when the parent has no such window.
  bool AttachToDlgItem(int controlId, wxWindow& parent, int pickerIndex);
  // The same for a button in hand; false when it has no parent.
  bool AttachToButton(wxWindow& button, int pickerIndex);

  COLORREF GetColor() const { return m_colour; }
  // Stores the colour; none is stored as black unless the picker accepts none.
  void SetColor(COLORREF colour);
  void AcceptNone(bool accept) { m_acceptsNone = accept; }
  bool Qry_AcceptsNone() const { return m_acceptsNone; }
  int Qry_PickerIndex() const { return m_pickerIndex; }
  // Runs after the user confirmed a colour, in place of telling the parent.
  void SetPickedHandler(std::function<void()> picked) { m_picked = std::move(picked); }

  // What a click does: the dialog, then the colour and the parent's notice on OK.
  void OnClicked();

  // The swatch inside the item rectangle: at the right end, half the height plus 8 wide, 4 inside.
  static RECT SwatchRect(const RECT& item);
  // Paints the swatch of a colour: transparent is a grey-beige fill with a red diagonal; framed black.
  static void PaintSwatch(wxDC& dc, const RECT& swatch, COLORREF colour);

  // The custom colours every picker shares; null before the first click loads them.
  static CustomColors* Qry_CustomColors();
  // (Re)reads the shared custom colours from app.ini ([ColorPicker] CustomColors).
  static void LoadCustomColors();
  // Makes the colours the shared ones and writes them to app.ini; a failed write is only logged.
  static void SaveCustomColors(const CustomColors& colours);

protected:
  void PaintOverFace(wxDC& dc, const wxRect& client) override;

private:
  void Init();

  int m_pickerIndex = 0;
  COLORREF m_colour = 0;
  bool m_acceptsNone = false;
  std::function<void()> m_picked;
};
