#pragma once
// How a drawing window starts the drag a layer asked for (drag data left in the window context): a
// drag record starts a copy-only drag that shows the record's cursor, a symbol casebook (shape
// format) a copy drag with the toolkit's cursors, and any other format none.

#include "afx/GlobalBlock.h"
#include "afx/WinTypes.h"
#include "control/transfer/DragData.h"

#include <cstdint>
#include <string>

struct DragStart {
  bool start = false;
  // The resource number of the record's cursor; 0 for the toolkit's cursors.
  std::uint32_t cursor = 0;

  static DragStart Plan(UINT format, const GlobalBlock& block, const DragFormats& formats);
};
