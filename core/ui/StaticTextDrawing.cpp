/*
 * Lets a control replace a layout's static, and draws and measures label text. FindStaticPlace
 * records the static before the control exists; RetireStatic later moves its font and tab position
 * over and destroys it. The drawing helpers keep no state.
 */
#include "core/ui/StaticTextDrawing.h"

#include "gdi/dc/GdiConstants.h"

#include <wx/control.h>
#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/window.h>

StaticPlace FindStaticPlace(wxWindow& parent, int id)
{
  StaticPlace place;
  wxWindow* window = nullptr;
  // Only a direct child: a static of a nested panel belongs to that panel.
  for (wxWindow* child : parent.GetChildren()) {
    if (child->GetId() == id) {
      window = child;
      break;
    }
  }
  if (window == nullptr)
    return place;
  place.window = window;
  place.rect = window->GetRect();
  place.label = window->GetLabel();
  place.font = window->GetFont();
  const long style = window->GetWindowStyleFlag();
  // A picture is recognised by its class before the alignment flags are read; text with neither
  // flag stays kLeft.
  if (auto* picture = dynamic_cast<wxStaticBitmap*>(window)) {
    place.style = static_style::kBitmap;
    place.bitmap = picture->GetBitmap();
  } else if (style & wxALIGN_CENTER_HORIZONTAL) {
    place.style = static_style::kCentre;
  } else if (style & wxALIGN_RIGHT) {
    place.style = static_style::kRight;
  }
  return place;
}

void RetireStatic(const StaticPlace& place, wxWindow& control)
{
  // The control shares the static's id, so a lookup may have found the control itself, which must
  // not be destroyed.
  if (place.window == nullptr || place.window == &control)
    return;
  if (place.font.IsOk())
    control.SetFont(place.font);
  // The tab position is taken while the static still exists; after Destroy the place's window
  // pointer must not be used.
  control.MoveAfterInTabOrder(place.window);
  place.window->Destroy();
}

void DrawStaticText(wxDC& dc, const wxString& text, const wxRect& rect, UINT format)
{
  // A lone "&" marks the next letter as the mnemonic and is not drawn; "&&" draws one "&".
  wxString shown = text;
  if ((format & DT_NOPREFIX) == 0)
    shown = wxControl::RemoveMnemonics(text);
  // DrawLabel starts a new line at each "\n", so single-line text gets spaces instead.
  if (format & DT_SINGLELINE)
    shown.Replace("\n", " ");

  int alignment = wxALIGN_LEFT;
  if (format & DT_CENTER)
    alignment = wxALIGN_CENTER_HORIZONTAL;
  else if (format & DT_RIGHT)
    alignment = wxALIGN_RIGHT;
  // The vertical placements apply to a single line only, as DrawText has them.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER)
      alignment |= wxALIGN_CENTER_VERTICAL;
    else if (format & DT_BOTTOM)
      alignment |= wxALIGN_BOTTOM;
  }
  if (format & DT_NOCLIP) {
    dc.DrawLabel(shown, rect, alignment);
    return;
  }
  wxDCClipper clip(dc, rect);
  dc.DrawLabel(shown, rect, alignment);
}

wxSize StaticTextExtent(const wxWindow& window, const wxString& label)
{
  wxClientDC dc(const_cast<wxWindow*>(&window));
  dc.SetFont(window.GetFont());
  return dc.GetMultiLineTextExtent(wxControl::RemoveMnemonics(label));
}

wxColour ColourOfRef(COLORREF colour)
{
  // For example, 0xE8A766 gives red 0x66, green 0xA7 and blue 0xE8.
  return wxColour(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}
