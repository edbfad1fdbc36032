/*
 * Builds a colour chooser out of swatch buttons and paints the transparency button that sits in
 * it. A swatch click goes to ChooseColor, which changes the chosen colour and the preview and
 * leaves the dialog open; the transparency and none choices set a flag and end it with OK.
 * GetChosenColor folds the flags and the colour into one value for the caller to read afterwards.
 * The custom slots are drawn from, and edited in, the array behind m_custom, which SetCustomColors
 * can exchange after the window is built.
 */
#include "ui/controls/KCPColorDialog.h"

#include "core/language/LoadResString.h"
#include "ui/controls/NamedColorTable.h"
#include "ui/controls/OwnerDrawnButton.h"

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// The toolkit reads and gives colours as 0x00BBGGRR values, as the pickers keep them.
wxColour ColourOf(COLORREF colour)
{
  // The mask drops the top byte, so the two values that are not colours still give something to
  // draw: 0xFFFFFFFF turns white and 0x01000000 turns black.
  return wxColour(static_cast<unsigned long>(colour & 0x00FFFFFF));
}

// The transparency button's look: its fill, and the red of its diagonal.
constexpr COLORREF kTransparentFill = 0x00DCE1E6;
constexpr UINT kTransparentLabelText = 40811;
constexpr UINT kTransparentTipText = 40793;
// Has a bit above the 24 colour bits, so no real colour equals it. It must stay equal to the
// table's entry at kNamedNoneIndex.
constexpr COLORREF kNoneValue = 0x01000000;
// Swatches of the basic and custom colours, eight to a row.
constexpr int kSwatchSize = 20;
constexpr int kSwatchColumns = 8;

// The parent window owns the swatch. The plain look is needed because it fills the face with the
// background colour, which the themed look does not.
OwnerDrawnButton* MakeSwatch(wxWindow* parent, COLORREF colour)
{
  auto* swatch = new OwnerDrawnButton(parent, wxID_ANY, "", wxDefaultPosition, wxSize(kSwatchSize, kSwatchSize));
  swatch->SetLook(OwnerDrawnButton::Look::kPlain);
  swatch->SetBackgroundColour(ColourOf(colour));
  return swatch;
}

}  // namespace

KCPTransparentButton::KCPTransparentButton(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxControl(parent, id, wxDefaultPosition, size, wxBORDER_NONE)
{
  // wxAutoBufferedPaintDC in OnPaint requires this style; PaintFace covers the whole client area,
  // so nothing needs erasing first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &KCPTransparentButton::OnPaint, this);
  Bind(wxEVT_LEFT_UP, &KCPTransparentButton::OnLeftUp, this);
}

void KCPTransparentButton::PaintFace(wxDC& dc, const wxRect& rect)
{
  // Crisp pixels, as the swatches have always been drawn.
  if (wxGraphicsContext* context = dc.GetGraphicsContext())
    context->SetAntialiasMode(wxANTIALIAS_NONE);
  // The fill, then a 3-pixel red diagonal from 4 inside the bottom-left to 4 inside the top-right.
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(ColourOf(kTransparentFill)));
  dc.DrawRectangle(rect);
  dc.SetPen(wxPen(*wxRED, 3));
  // The + 1 turns the inclusive right and bottom into outer edges. In a 24 by 24 rectangle at the
  // origin the line runs from (4, 20) to (20, 4).
  dc.DrawLine(rect.GetLeft() + 4, rect.GetBottom() + 1 - 4, rect.GetRight() + 1 - 4, rect.GetTop() + 4);
  // The sunken edge: dark above and left, light below and right.
  const wxColour dark = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
  const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
  dc.SetPen(wxPen(dark));
  dc.DrawLine(rect.GetLeft(), rect.GetTop(), rect.GetRight(), rect.GetTop());
  dc.DrawLine(rect.GetLeft(), rect.GetTop(), rect.GetLeft(), rect.GetBottom());
  dc.SetPen(wxPen(light));
  // DrawLine leaves out its end point, so the + 1 is what fills the bottom-right corner. The dark
  // lines stop one pixel short, which leaves the other two shared corners to the light edge.
  dc.DrawLine(rect.GetLeft(), rect.GetBottom(), rect.GetRight() + 1, rect.GetBottom());
  dc.DrawLine(rect.GetRight(), rect.GetTop(), rect.GetRight(), rect.GetBottom());
}

void KCPTransparentButton::OnPaint(wxPaintEvent&)
{
  wxAutoBufferedPaintDC dc(this);
  PaintFace(dc, wxRect(GetClientSize()));
}

void KCPTransparentButton::OnLeftUp(wxMouseEvent& event)
{
  // A release outside the button is not a click.
  if (!wxRect(GetClientSize()).Contains(event.GetPosition()))
    return;
  // Sent as an ordinary button event with this control's id, so it can be bound on the button
  // itself or handled in a parent.
  wxCommandEvent click(wxEVT_BUTTON, GetId());
  click.SetEventObject(this);
  ProcessWindowEvent(click);
}

KCPColorDialog::KCPColorDialog(COLORREF colour, int flags, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxGetTranslation("Color")), m_colour(colour)
{
  // Must come before BuildContents, whose last step reads the custom colours through this pointer.
  m_custom = &m_ownCustom;
  BuildContents((flags & kOfferNone) != 0);
}

void KCPColorDialog::SetCustomColors(CustomColors* custom)
{
  // Only the pointer is kept, so the caller's array must outlive its use here. Null goes back to
  // the dialog's own array.
  m_custom = custom ? custom : &m_ownCustom;
  RefreshCustomSlots();
}

COLORREF KCPColorDialog::GetChosenColor() const
{
  // The flags win over m_colour, which still holds the last colour when one of them is set.
  if (m_none)
    return kNoneValue;
  return m_transparent ? 0xFFFFFFFF : m_colour;
}

void KCPColorDialog::ChooseColor(COLORREF colour)
{
  m_colour = colour;
  // The preview is null until BuildContents has made it.
  if (m_preview) {
    m_preview->SetBackgroundColour(ColourOf(colour));
    m_preview->Refresh();
  }
}

void KCPColorDialog::OnTransparent()
{
  m_transparent = true;
  EndWithOk();
}

void KCPColorDialog::OnNone()
{
  m_none = true;
  EndWithOk();
}

void KCPColorDialog::EndWithOk()
{
  // EndModal may only be called while the dialog runs modally; otherwise just the return code is
  // recorded and the window stays as it is.
  if (IsModal())
    EndModal(wxID_OK);
  else
    SetReturnCode(wxID_OK);
}

void KCPColorDialog::BuildContents(bool offerNone)
{
  auto* top = new wxBoxSizer(wxVERTICAL);
  // Adds a title and an empty grid under it to the given sizer, which owns both, and returns the
  // grid for the caller to fill.
  const auto grid = [this](wxSizer* parent, const wxString& title) {
    parent->Add(new wxStaticText(this, wxID_ANY, title), 0, wxLEFT | wxTOP | wxRIGHT, 8);
    auto* cells = new wxGridSizer(kSwatchColumns, 2, 2);
    parent->Add(cells, 0, wxALL, 8);
    return cells;
  };

  wxGridSizer* basic = grid(top, wxGetTranslation("Basic colors:"));
  // Stops before Transparent and None, which have buttons of their own. The 37 colours fill four
  // rows of eight and one of five.
  for (std::size_t index = 0; index < kNamedPaletteSize; ++index) {
    const NamedColor& named = NamedColorTable()[index];
    OwnerDrawnButton* swatch = MakeSwatch(this, named.value);
    swatch->SetToolTip(wxString::FromUTF8(named.name));
    // Copied so that the handler holds the number itself and not a reference into the table.
    const COLORREF value = named.value;
    swatch->Bind(wxEVT_BUTTON, [this, value](wxCommandEvent&) { ChooseColor(value); });
    basic->Add(swatch);
  }

  wxGridSizer* custom = grid(top, wxGetTranslation("Custom colors:"));
  for (std::size_t index = 0; index < m_ownCustom.size(); ++index) {
    // Black for now; RefreshCustomSlots gives the slot its colour once all are made.
    OwnerDrawnButton* slot = MakeSwatch(this, 0);
    // Captures the slot's index, not its colour, so a click gives what the array holds at that
    // moment, even after an edit or a change of array.
    slot->Bind(wxEVT_BUTTON, [this, index](wxCommandEvent&) { ChooseColor((*m_custom)[index]); });
    custom->Add(slot);
    m_customSlots.push_back(slot);
  }
  auto* define = new wxButton(this, wxID_ANY, wxGetTranslation("Define Custom Colors..."));
  define->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DefineCustomColour(); });
  top->Add(define, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);

  // The chosen colour, and the transparency choice with its label and tip.
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_preview = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxSize(3 * kSwatchSize, kSwatchSize), wxBORDER_SIMPLE);
  row->Add(m_preview, 0, wxALIGN_CENTER_VERTICAL);
  row->AddStretchSpacer();
  row->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(LoadResString(kTransparentLabelText))), 0,
           wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  auto* transparent = new KCPTransparentButton(this, kTransparentId, wxSize(kSwatchSize + 4, kSwatchSize + 4));
  transparent->SetToolTip(wxString::FromUTF8(LoadResString(kTransparentTipText)));
  transparent->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnTransparent(); });
  row->Add(transparent, 0, wxALIGN_CENTER_VERTICAL);
  if (offerNone) {
    // The named colours' last entry is the none value; its name is the button's caption.
    auto* none = new wxButton(this, kNoneId, wxString::FromUTF8(NamedColorTable()[kNamedNoneIndex].name));
    none->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNone(); });
    row->Add(none, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
  }
  top->Add(row, 0, wxALL | wxEXPAND, 8);

  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 8);
  SetSizerAndFit(top);
  // Needs m_preview to exist. Opened on the transparent value, the dialog starts at black, so a
  // plain OK then returns 0.
  ChooseColor(m_colour == 0xFFFFFFFF ? 0 : m_colour);
  RefreshCustomSlots();
}

void KCPColorDialog::RefreshCustomSlots()
{
  // Walks the slots that exist, so a call before they are built does nothing.
  for (std::size_t index = 0; index < m_customSlots.size(); ++index) {
    m_customSlots[index]->SetBackgroundColour(ColourOf((*m_custom)[index]));
    m_customSlots[index]->Refresh();
  }
}

void KCPColorDialog::DefineCustomColour()
{
  // The toolkit's chooser starts at the chosen colour with the custom colours, and gives both back.
  wxColourData data;
  data.SetChooseFull(true);
  data.SetColour(ColourOf(m_colour));
  for (std::size_t index = 0; index < m_custom->size(); ++index)
    data.SetCustomColour(static_cast<int>(index), ColourOf((*m_custom)[index]));
  wxColourDialog chooser(this, &data);
  // On cancel neither the custom colours nor the chosen colour change.
  if (chooser.ShowModal() != wxID_OK)
    return;
  const wxColourData& result = chooser.GetColourData();
  // A slot the chooser leaves without a valid colour keeps its old value. The rest are written
  // straight into the array behind m_custom, so they remain even if this dialog is cancelled
  // later.
  for (std::size_t index = 0; index < m_custom->size(); ++index)
    if (result.GetCustomColour(static_cast<int>(index)).IsOk())
      (*m_custom)[index] = static_cast<COLORREF>(result.GetCustomColour(static_cast<int>(index)).GetRGB());
  RefreshCustomSlots();
  // The chooser's colour becomes the chosen one, but this dialog stays open until its own buttons
  // end it.
  ChooseColor(static_cast<COLORREF>(result.GetColour().GetRGB()));
}
