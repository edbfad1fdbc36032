#pragma once
// The outcomes of the workbook operations: every one carries module number 1.

#include "core/base/kResult.h"

inline constexpr int kWorkbookModule = 1;

inline kResult WorkbookOk(int line)
{
  return kResult(true, 0, kWorkbookModule, line);
}

inline kResult WorkbookRefusal(UINT number, int line)
{
  return kResult(false, number, kWorkbookModule, line);
}
