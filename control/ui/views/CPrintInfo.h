#pragma once
// One print or preview run as the view's print steps see it: whether it is a preview or a print
// straight to the printer, the page range the run offers and the page being printed, and the print
// dialog the run shows (the casebook's own page dialog when the view put one in).

#include "afx/WinTypes.h"
#include "control/ui/views/PrintDialogCustom.h"

#include <memory>

class CPrintInfo {
public:
  bool preview = false;
  // Printed without asking: no dialog is shown.
  bool direct = false;
  UINT minPage = 1;
  UINT maxPage = 0xFFFF;
  UINT currentPage = 1;
  std::unique_ptr<IPrintDialogCustom> dialog;

  // The run's preparation: a preview or a direct print goes on at once; otherwise the dialog decides,
  // and without one nothing prints.
  bool DoPreparePrinting();
};
