#pragma once
// What the image tool dialogs share beside their own controls: the margin their layouts keep, the
// check-style icon buttons they create when they open and the width their spin bars need.

#include <wx/string.h>

class wxToggleButton;
class wxWindow;

namespace tool_dialog_parts {

// The caption of every tool dialog; its left edge is the margin the dialog keeps.
inline constexpr int kCaption = 4248;
// The title the tools panel shows on the dialog's tab; the dialog itself never shows it.
inline constexpr int kTabTitle = 4977;

// The x position of the caption, or of the first child without one.
int Margin(wxWindow& dialog);
// Paints the page white under its controls and its caption, the header, in the panel colour.
void PaintAsToolPage(wxWindow& page);
// A check-style button with the icon on the left of its text, laid at (x, y) with the size; its text as
// FitToolButton fits it.
wxToggleButton* MakeToolButton(wxWindow& dialog, int id, unsigned icon, const wxString& text, int x, int y, int width,
                               int height);
// Gives the button the width, keeping its place and height, and shows as much of the text as the width
// leaves beside the icon: a longer text ends in an ellipsis, and the whole text shows as the button's tip.
void FitToolButton(wxToggleButton& button, const wxString& text, int width);
// Widens the spin bar to the width its toolkit needs to draw both of its buttons, keeping its right edge,
// top and height; a layout narrower than that would leave only one button to click.
void FitSpinBar(wxWindow& spin);

}  // namespace tool_dialog_parts
