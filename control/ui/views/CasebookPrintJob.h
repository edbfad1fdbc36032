#pragma once
// The runs of a casebook view's print steps: a print on the application's printer, and a print
// preview in the window toolkit's preview frame over a printout that asks the view for each page.

#include "afx/WinTypes.h"

#include <memory>
#include <vector>

class CCasebookViewCommon;
class wxPrintout;

// Prepares the job, prints its pages in order on the application's printer (each page turned to its
// own orientation) and submits the job; false when nothing was printed.
bool RunCasebookPrintJob(CCasebookViewCommon& view);

// What a preview printout did with one page: whether the view prepared and rendered it and whether the
// page, wider than high, was turned onto the upright preview sheet.
struct PreviewPageRecord {
  UINT page = 0;
  bool landscape = false;
  bool rotated = false;
};

// The printout a preview draws through, over the view's prepared job (OnPreparePrinting with the
// preview flag); null when the view's preparation refused. `records` (may be null) receives a record
// per page drawn. The printout ends the job (OnEndPrinting) when it goes.
std::unique_ptr<wxPrintout> PrepareCasebookPreviewPrintout(CCasebookViewCommon& view,
                                                           std::vector<PreviewPageRecord>* records = nullptr);

// Opens the preview frame over the view's pages; when it cannot start, shows the "command failed"
// message (61705) and returns false.
bool RunCasebookPrintPreview(CCasebookViewCommon& view);
