#pragma once
// Which tabs, groups and items the ribbon shows, and which items it enables, for one view kind (one of
// bits 0 to 7), restriction byte (bits 24 to 31; a cleared bit is a restriction in force) and set of
// state flags (bits 8 to 23, and bit 26 for an attachment that is not a drawing). Decided on the records
// alone: the toolkit only mirrors the result.

#include "afx/WinTypes.h"
#include "ui/ribbon/RibbonRecords.h"

#include <vector>

// The mask ORed with the restriction byte has all of bits 24 to 31: the element may show under every
// restriction in force.
bool PassesRibbonRestriction(DWORD mask, DWORD restriction);
// A tab or group: the mask names the view kind or one of the flags, and passes the restriction test.
bool IsRibbonElementShown(DWORD mask, DWORD kind, DWORD restriction, DWORD flags);
bool IsRibbonItemVisible(DWORD visibilityMask, DWORD kind, DWORD restriction, DWORD flags);
bool IsRibbonItemEnabled(DWORD enableMask, DWORD visibilityMask, DWORD kind, DWORD restriction, DWORD flags);

// Records the decisions in the tabs' records. The groups of a hidden tab and the items of a hidden
// group keep what they recorded before.
void ApplyRibbonContext(std::vector<RibbonTab>& tabs, DWORD kind, DWORD restriction, DWORD flags);
