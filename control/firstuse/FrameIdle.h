#pragma once
// What the editor frame's idle pass decides without its windows: whether the start-up zeruriz
// selection shows before a new case starts, and the status bar's text while a form page is entered.

#include "afx/WinTypes.h"

#include <string>
#include <vector>

class CCasebookDoc;

namespace FrameIdle {

inline constexpr UINT kStrReady = 57345;

// Shows the start-up zeruriz selection when more than one zeruriz is loaded and [ZerurizCustomSettings]
// HideStartupZerurizSelectionWnd is 0 (the default); a confirmed selection sets that entry to 1, so
// that it does not show again. Whether it showed.
bool RunStartupZerurizSelection();

// The status text of the form item at the id path (its layer first) on the "Form Entry" layer of the
// casebook's drawing; "Ready" when it has none or there is no such item.
std::string FormEntryStatusText(CCasebookDoc& document, DWORD drawingId, const std::vector<DWORD>& path);

}  // namespace FrameIdle
