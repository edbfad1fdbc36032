#pragma once
// Where a backstage page with a target list puts its title, separator line, sub-title and sub-dialogs,
// all taken from the list's rectangle in the page's client coordinates.

#include "afx/WinRecords.h"

struct BackstagePageLayout {
  POINT title;         // the title label's top left (its size is its own)
  RECT line;           // the vertical line (its width is its own)
  POINT subTitle;      // the sub-title label's top left
  RECT subDialogArea;  // the area every sub-dialog fills
};

// `list` the target list's rectangle, `lineWidth` the line's width, `subTitleHeight` the sub-title's
// height, `client` the page's client size.
BackstagePageLayout LayOutBackstagePage(const RECT& list, int lineWidth, int subTitleHeight, const SIZE& client);

// The area of the sub-dialogs whose top left corner is `at` on a page of client size `client`.
RECT SubDialogArea(const POINT& at, const SIZE& client);
