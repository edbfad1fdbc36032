/*
 * Scans the cell records in stored order and writes field 4 of each one that matches, so of two
 * records for the same cell the later wins. The outcome of every write is gathered in `filled`,
 * which decides at the end whether the table stays.
 */
#include "generators/word/FillWDTable.h"

#include "afx/TextUtil.h"
#include "generators/base/Conversions.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/collector/RecordFields.h"
#include "generators/word/TableCells.h"
#include "office/document/Range.h"
#include "office/document/Tables.h"

#include <cstdint>
#include <string>
#include <vector>

namespace generators {

void FillWDTable(FormItemInfoCls& collector, const office::docx::Range& bookmarkRange,
                 const std::string& strBookmarkName, std::int16_t nTemplateNum)
{
  office::docx::Table table = bookmarkRange.GetTables().Item(1);
  bool filled = false;
  const std::int16_t last = LastRecord(collector.TableItems());
  for (int record = 1; record <= last; ++record) {
    const std::vector<std::string> fields =
        SplitRecord(collector.TableItems()[static_cast<std::size_t>(record)], collector.Delimiter());
    if (ToInt16(Field(fields, 0)) != nTemplateNum || !TextUtil::EqualsNoCase(Field(fields, 1), strBookmarkName))
      continue;
    const std::int16_t column = TableColumnOf(Field(fields, 3));
    const std::int16_t row = TableRowOf(Field(fields, 2));
    // The write stands before `||` on purpose: with `filled` first, short-circuiting would skip
    // every cell after the first success.
    filled = WriteTableCell(table, row, column, Field(fields, 4)) || filled;
  }
  if (!filled)
    table.Delete();
}

}  // namespace generators
