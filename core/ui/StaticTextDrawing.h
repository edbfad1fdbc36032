#pragma once
// What the self-painting statics share: taking the place of a layout's static (the toolkit has no
// subclassing of an existing window, so the control is made where the static was and the static goes),
// the static's style word as the layouts describe it, and drawing a text by the static formats.

#include "afx/WinTypes.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;
class wxWindow;

// The style word of a static: its type in the low byte (left, centre and right text, an icon, a
// bitmap) and whether it reports clicks.
namespace static_style {
inline constexpr DWORD kLeft = 0x00;
inline constexpr DWORD kCentre = 0x01;
inline constexpr DWORD kRight = 0x02;
inline constexpr DWORD kIcon = 0x03;
inline constexpr DWORD kBitmap = 0x0E;
inline constexpr DWORD kTypeMask = 0xFF;
inline constexpr DWORD kNotify = 0x100;
}  // namespace static_style

// A layout's static and what a control taking its place keeps of it.
struct StaticPlace {
  wxWindow* window = nullptr;
  wxRect rect;
  wxString label;
  DWORD style = static_style::kLeft;
  wxBitmap bitmap;
  wxFont font;
};

// The static `id` among the children of `parent`; `window` is null when there is none.
StaticPlace FindStaticPlace(wxWindow& parent, int id);
// The control, already created in the static's place under its id, takes the static's font and tab
// position, and the static is destroyed.
void RetireStatic(const StaticPlace& place, wxWindow& control);

// Draws the text into the rectangle as a static's DrawText format asks: left, centred or right; top,
// vertically centred or bottom for a single line; "&" as a mnemonic marker unless the format says no
// prefix; clipped to the rectangle unless the format says no clipping.
void DrawStaticText(wxDC& dc, const wxString& text, const wxRect& rect, UINT format);

// The size the label takes in the window's font, without its mnemonic markers.
wxSize StaticTextExtent(const wxWindow& window, const wxString& label);

// COLORREF (0x00BBGGRR) as a toolkit colour.
wxColour ColourOfRef(COLORREF colour);
