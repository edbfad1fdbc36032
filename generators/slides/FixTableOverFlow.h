#pragma once
// A table taller than the height it may use is split row by row onto a copy of the presentation's last
// slide, which is split again while it is still too tall. A row that straddles the limit gives its
// last lines to a new first data row of the copy, which takes its cell fills. The header row (unless
// the table's "HasHeader" tag reads "false") stays on both. Under version "11.0" rows are first fitted
// to the text of their cell in the first data column.

#include <cstdint>

namespace generators {

class ErrorClass;
class FormItemInfoCls;
class Presentation;
class Shape;
class Slide;

// Each copy counts as an added slide. A failing step ends the call (and the splits above it) and
// reaches the caller; what was changed stays. The table always keeps its first data row; a copy that is
// no shorter than its table, or whose data rows are all empty, is not split again, and splits nest at
// most 500 deep: each such stop is logged as "FormItemInfoCls::FixTableOverFlow - " and the record.
void FixTableOverFlow(ErrorClass& fErrFile, FormItemInfoCls& collector, Presentation& pPres, Slide& pSlide,
                      Shape& oShape, std::int32_t nMaxHeight);

// The first row (from 1) at which the rows no longer fit `nMaxHeight`: the exact height of the row is
// added to the rounded total of the rows before it (a 16-bit total, kOverflow past it); 0 when all fit.
std::int32_t GetRowOverFlowIndex(Shape& oShape, Presentation& oPres, std::int32_t nMaxHeight);

}  // namespace generators
