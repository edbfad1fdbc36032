#pragma once
// The menu a ribbon popup drops down: the first popup of the menu resource of its number, its items
// showing the icons registered for their commands.

#include "afx/WinTypes.h"

#include <memory>

class XtpImageManager;
class wxMenu;

// Null when the resource library has no such menu or it holds no popup.
std::unique_ptr<wxMenu> LoadRibbonPopupMenu(UINT menuNumber, const XtpImageManager& icons, int iconSize);
