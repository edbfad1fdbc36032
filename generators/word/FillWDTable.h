#pragma once
// A document table filled from the collector's table cells: the bookmark of a column names the table,
// each cell record of the part and name writes its cell, and a table no record wrote is removed.

#include <cstdint>
#include <string>

namespace office::docx {
class Range;
}

namespace generators {

class FormItemInfoCls;

// The table is the first one in `bookmarkRange`. Rows count from 0 and columns from 1 (0 counts as 1);
// missing rows are appended, and a cell outside the table is skipped. Failures reach the caller: no
// table, a field that is no 16-bit number, a row of 32767 (its successor leaves 16 bits).
void FillWDTable(FormItemInfoCls& collector, const office::docx::Range& bookmarkRange,
                 const std::string& strBookmarkName, std::int16_t nTemplateNum);

}  // namespace generators
