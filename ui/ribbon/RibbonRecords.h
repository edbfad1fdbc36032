#pragma once
// The records the ribbon is made of: tabs holding groups holding items, each with the mask that decides
// where it shows (bits 0 to 7 view kinds, 8 to 23 state flags, 24 to 31 restrictions under which it may
// still show). They are plain values copied between the tab records and the ordered tab list; the wx
// windows they point to belong to the ribbon bar and are refreshed each time the ribbon is rebuilt.

#include "afx/WinTypes.h"

#include <vector>

class RibbonGroupBuilder;
class wxRibbonButtonBar;
class wxRibbonButtonBarButtonBase;
class wxRibbonPage;
class wxRibbonPanel;
struct RibbonItem;

// Adds an item's control to the group being built; null when the group refuses it. Items without one
// are plain buttons.
using RibbonControlFactory = wxRibbonButtonBarButtonBase* (*)(RibbonGroupBuilder& group, RibbonItem& item);

struct RibbonItem {
  UINT commandId = 0;
  RibbonControlFactory factory = nullptr;
  DWORD visibilityMask = 0;
  DWORD enableMask = 0;
  // 16 or 32: the icon size outside touch-screen mode.
  int iconSize = 16;
  // The item starts a new block of its group.
  bool beginGroup = false;
  // Image numbers above 65535; their low 16 bits name the picture. A touch set with a disabled
  // number of 0 is no touch set.
  UINT disabledImage = 0;
  UINT secondImage = 0;
  UINT image = 0;
  UINT touchDisabledImage = 0;
  UINT touchSecondImage = 0;
  UINT touchImage = 0;
  // What the last context update decided; both start true, as the ribbon is first built whole.
  bool visible = true;
  bool enabled = true;
  // The block of buttons that holds the item's button while its group shows; not owned.
  wxRibbonButtonBar* control = nullptr;
};

struct RibbonGroup {
  UINT captionId = 0;
  DWORD mask = 0;
  std::vector<RibbonItem> items;
  bool shown = true;
  wxRibbonPanel* panel = nullptr;
};

struct RibbonTab {
  UINT tabId = 0;
  UINT captionId = 0;
  DWORD mask = 0;
  std::vector<RibbonGroup> groups;
  bool shown = true;
  wxRibbonPage* page = nullptr;
};
