#pragma once
// The ribbon's content, written out here rather than read from a file: five tabs with their groups
// and items, the empty last tab, and the icons of the commands that sit in popups and menus instead of
// on the ribbon.

#include "ui/ribbon/RibbonRecords.h"

#include <vector>

// The five tab records, filled in the order MANAGE, DRAW, CASEBOOK, SHAPE, HOME; a group standing on
// several tabs is a separate copy on each.
struct RibbonTabRecords {
  RibbonTab manage;
  RibbonTab draw;
  RibbonTab casebook;
  RibbonTab shape;
  RibbonTab home;
};

RibbonTabRecords MakeRibbonTabRecords();
// The tab that closes the list and shows only while no view of the casebook is active.
RibbonTab MakeEmptyRibbonTab();
// The tabs in display order: HOME, CASEBOOK, DRAW, SHAPE, MANAGE and the empty tab.
std::vector<RibbonTab> RibbonTabOrder(const RibbonTabRecords& records);
// Commands whose icons are registered although no ribbon item carries them, in registration order.
std::vector<RibbonItem> FurtherRibbonIcons();
