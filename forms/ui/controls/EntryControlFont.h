#pragma once
// The font an entry control shows its item's text in: the parent window's font with the item's
// face, when the system has it, at the item's pixel height.

#include <wx/font.h>

class feItem;
class wxWindow;

// Not IsOk when no font can be made.
wxFont EntryItemFont(const feItem& item, const wxWindow& control);
