/*
 * Draws a colour swatch over a themed button face and lets a click change the colour through a
 * replaceable dialog runner. Direct creation and taking over an existing button both go through
 * Create, which sets the look and binds the click. A click lends the shared custom colours to the
 * runner for editing, then saves them or reads them back. A parent that supplies picker colours
 * overrides the stored one at each paint, so it must take over a picked colour when told, or the
 * next paint brings the old one back.
 */
#include "ui/controls/kColorPicker.h"

#include "core/base/Log.h"
#include "core/seams/module/ServiceSlot.h"
#include "core/settings/ProfileAccess.h"
#include "ui/controls/ColourPickerOwner.h"
#include "ui/controls/KCPColorDialog.h"

#include <memory>
#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/settings.h>

namespace {

// The stored custom colours.
constexpr char kSection[] = "ColorPicker";
constexpr char kKey[] = "CustomColors";
// The transparent swatch: its fill (red 230, green 225, blue 220) and its red diagonal.
constexpr COLORREF kTransparentSwatch = 0x00DCE1E6;

ServiceSlot<ColourDialogRunner> g_dialogRunner;

// Created on the first click and kept for the process; every picker edits the same sixteen.
std::unique_ptr<CustomColors>& SharedCustomColours()
{
  // Null means not loaded yet. Once made, the object is only assigned to, not replaced, so
  // references and pointers to it stay valid across loads and saves.
  static std::unique_ptr<CustomColors> shared;
  return shared;
}

wxColour SwatchColour(COLORREF colour)
{
  // The mask drops the marker byte, so none (0x01000000) paints as black.
  return wxColour(static_cast<unsigned long>(colour & 0x00FFFFFF));
}

ColourDialogResult RunColourDialog(wxWindow* parent, COLORREF colour, CustomColors& custom)
{
  // Only a picker that accepts none gets the None choice; with another kind of parent the cast
  // gives null and the flag is 0.
  const auto* picker = dynamic_cast<const kColorPicker*>(parent);
  KCPColorDialog dialog(colour, picker && picker->Qry_AcceptsNone() ? KCPColorDialog::kOfferNone : 0, parent);
  dialog.SetCustomColors(&custom);
  const bool ok = dialog.ShowModal() == wxID_OK;
  return ColourDialogResult{ok, dialog.GetChosenColor()};
}

}  // namespace

ColourDialogRunner SetColourDialogRunner(ColourDialogRunner runner)
{
  return g_dialogRunner.Exchange(std::move(runner));
}

ColourDialogRunner GetColourDialogRunner()
{
  // An empty slot is answered with the built-in dialog, so the result can be called without a
  // check.
  ColourDialogRunner runner = g_dialogRunner.Get();
  return runner ? runner : ColourDialogRunner(&RunColourDialog);
}

kColorPicker::kColorPicker() = default;

kColorPicker::kColorPicker(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, int pickerIndex)
{
  Create(parent, id, pos, size, pickerIndex);
}

bool kColorPicker::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, int pickerIndex)
{
  if (!OwnerDrawnButton::Create(parent, id, "", pos, size))
    return false;
  m_pickerIndex = pickerIndex;
  Init();
  return true;
}

bool kColorPicker::AttachToDlgItem(int controlId, wxWindow& parent, int pickerIndex)
{
  wxWindow* button = parent.FindWindow(controlId);
  // FindWindow also searches nested windows, so a match that is not a direct child is refused.
  return button && button->GetParent() == &parent && AttachToButton(*button, pickerIndex);
}

bool kColorPicker::AttachToButton(wxWindow& button, int pickerIndex)
{
  wxWindow* parent = button.GetParent();
  // Create comes last in the condition, so a refused button leaves nothing behind. The picker gets
  // a new id; the old id stays with the hidden button.
  if (!parent || &button == this || !Create(parent, wxID_ANY, button.GetPosition(), button.GetSize(), pickerIndex))
    return false;
  SetLabel(button.GetLabel());
  SetFont(parent->GetFont());
  MoveAfterInTabOrder(&button);
  button.Hide();
  return true;
}

void kColorPicker::Init()
{
  // The themed face, a lighter background under the mouse; the picker's icon is not in the library.
  SetLook(Look::kThemed);
  SetIconPlace(IconPlace::kRightOfCaption);
  SetHoverColour(RaisedHoverColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
  // Each call adds another handler, so running this twice on one picker would open the dialog
  // twice per click.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnClicked(); });
}

void kColorPicker::SetColor(COLORREF colour)
{
  // The choice is made when the colour is stored, so AcceptNone must be called before none is set.
  // Nothing is repainted here.
  m_colour = colour == kNone && !m_acceptsNone ? 0 : colour;
}

RECT kColorPicker::SwatchRect(const RECT& item)
{
  // For an item from (0, 0) to (100, 24) the left is 100 - 12 - 8 = 80, giving a swatch from (80,
  // 4) to (96, 20).
  return RECT{item.right - (item.bottom - item.top) / 2 - 8, item.top + 4, item.right - 4, item.bottom - 4};
}

void kColorPicker::PaintSwatch(wxDC& dc, const RECT& swatch, COLORREF colour)
{
  // Crisp pixels, as the swatches have always been drawn.
  if (wxGraphicsContext* context = dc.GetGraphicsContext())
    context->SetAntialiasMode(wxANTIALIAS_NONE);
  const wxRect rect(wxPoint(swatch.left, swatch.top), wxSize(swatch.right - swatch.left, swatch.bottom - swatch.top));
  dc.SetPen(*wxTRANSPARENT_PEN);
  // Transparent has to be swapped before SwatchColour, whose mask would turn 0xFFFFFFFF into
  // white.
  dc.SetBrush(wxBrush(SwatchColour(colour == kTransparent ? kTransparentSwatch : colour)));
  dc.DrawRectangle(rect);
  if (colour == kTransparent) {
    // A 2-pixel red diagonal from 2 inside the bottom-left to 2 inside the top-right.
    dc.SetPen(wxPen(SwatchColour(0x000000FF), 2));
    dc.DrawLine(swatch.left + 2, swatch.bottom - 2, swatch.right - 2, swatch.top + 2);
  }
  // A one-pixel black frame over the fill.
  dc.SetPen(*wxBLACK_PEN);
  // Without the transparent brush the frame would cover the fill and the diagonal.
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(rect);
}

void kColorPicker::PaintOverFace(wxDC& dc, const wxRect& client)
{
  // A parent that knows its pickers' colours decides what this one shows, and the picker keeps it.
  if (const auto* source = dynamic_cast<const IPickerColourSource*>(GetParent()))
    m_colour = source->Qry_PickerColor(m_pickerIndex);
  // GetRight and GetBottom name the last pixel inside, while the RECT's edges are exclusive, hence
  // the + 1.
  const RECT item{client.GetLeft(), client.GetTop(), client.GetRight() + 1, client.GetBottom() + 1};
  PaintSwatch(dc, SwatchRect(item), m_colour);
}

void kColorPicker::OnClicked()
{
  if (!SharedCustomColours())
    LoadCustomColors();
  CustomColors& custom = *SharedCustomColours();
  const ColourDialogResult result = GetColourDialogRunner()(this, m_colour, custom);
  if (!result.ok) {
    // The dialog's edits of the custom colours are dropped.
    LoadCustomColors();
    return;
  }
  SaveCustomColors(custom);
  // Stored before anyone is told, so a handler that calls GetColor reads the new colour.
  SetColor(result.colour);
  if (m_picked)
    m_picked();
  else if (auto* owner = dynamic_cast<IColourPickerOwner*>(GetParent()))
    owner->Ntfy_ColourPicked(static_cast<WPARAM>(m_pickerIndex), 0);
  // Repainting comes after the notice, because painting may ask the parent for the colour again.
  Refresh();
}

CustomColors* kColorPicker::Qry_CustomColors()
{
  return SharedCustomColours().get();
}

void kColorPicker::LoadCustomColors()
{
  const CustomColors colours = TextToCustomColors(IniReadString(kSection, kKey, ""));
  if (!SharedCustomColours())
    SharedCustomColours() = std::make_unique<CustomColors>(colours);
  else
    *SharedCustomColours() = colours;
}

void kColorPicker::SaveCustomColors(const CustomColors& colours)
{
  QLOG(kLogInfo) << "Writing custom colors to app.ini";
  // OnClicked passes the shared object itself, which is then simply assigned to itself.
  if (!SharedCustomColours())
    SharedCustomColours() = std::make_unique<CustomColors>(colours);
  else
    *SharedCustomColours() = colours;
  // After a failed write the shared colours still hold the new values, until a cancelled dialog
  // re-reads app.ini.
  if (!IniWriteString(kSection, kKey, CustomColorsToText(colours)))
    QLOG(kLogFatal) << "Failed to write custom colors to app.ini ";
}
