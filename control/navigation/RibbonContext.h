#pragma once
// The masks the ribbon settings show tabs, groups and controls by: an allow mask whose top byte loses a
// bit for each absent condition, and a context mask chosen by the navigation kind.

#include "afx/WinTypes.h"

struct RibbonContext {
  DWORD allow = 0;
  DWORD context = 0;
};

struct RibbonConditions {
  int kind = 1;
  bool readOnly = false;      // the casebook is read-only
  bool hasRibbon = true;      // without a ribbon only the neutral context is given
  int attachmentsMode = 0;    // the attachments view's mode, read for kind 64
  bool formEntryMode = true;  // form pages open in the form entry view
  int docType = 0;            // the document's DocType: 1 zeruriz master, 6 template
};

RibbonContext ComputeRibbonContext(const RibbonConditions& conditions);
