#pragma once
// The search box's colours, from the colour references white, 0xE8A766 (frame), 0xFFE8D1 (pressed
// button) and 0x7F7F7F (cue text).

#include <wx/colour.h>

namespace Ribbon::search_edit {

inline const wxColour kFrameColour(0x66, 0xA7, 0xE8);
inline const wxColour kPressedFill(0xD1, 0xE8, 0xFF);
inline const wxColour kCueColour(0x7F, 0x7F, 0x7F);

}  // namespace Ribbon::search_edit
