#pragma once
// What the spelling options pages take from their layouts in the language resource library: the
// caption, and the page's window.

#include "afx/WinTypes.h"

#include <string>

class wxPanel;
class wxWindow;

// The label of the page's layout.
std::string SpellPageCaption(UINT templateId);
// The layout as a panel in `parent`; a plain panel when the library has no such layout, so that the
// sheet still runs (without the page's controls).
wxPanel* MakeSpellPageWindow(wxWindow* parent, UINT templateId);
