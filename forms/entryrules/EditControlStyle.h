#pragma once
// When the form entry window's shared edit control must be made again for another item's style.

#include "afx/WinTypes.h"

namespace edit_control_style {

// True when the existing control cannot serve the requested style: another alignment (centred,
// right-aligned or left), several lines, upper or lower case.
bool Qry_NeedsNewControl(DWORD existing, DWORD requested);

}  // namespace edit_control_style
