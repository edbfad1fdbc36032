#include "generators/word/FillWDTable.h"

#include "afx/TextUtil.h"
#include "generators/base/Conversions.h"
#include "generators/base/GeneratorError.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/collector/RecordFields.h"
#include "office/document/Range.h"
#include "office/document/Tables.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace generators {
namespace {

// The table row of a cell record's row: one more, in 16 bits as the record's numbers are.
std::int16_t TableRowOf(const std::string& field)
{
  const std::int16_t row = ToInt16(field);
  if (row == std::numeric_limits<std::int16_t>::max())
    throw GeneratorError(kOverflow, "Overflow");
  return static_cast<std::int16_t>(row + 1);
}

}  // namespace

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
    std::int16_t column = ToInt16(Field(fields, 3));
    if (column == 0)
      column = 1;
    const std::int16_t row = TableRowOf(Field(fields, 2));
    // The missing rows at once, each like the table's last.
    office::docx::Rows rows = table.GetRows();
    const int rowCount = rows.Count();
    for (int missing = row - rowCount; missing > 0; --missing)
      rows.Add();
    if (column < 1 || column > table.GetColumns().Count() || row < 1 || row > rows.Count())
      continue;
    office::docx::Range cell = table.GetCell(row, column).GetRange();
    cell.SetText(FormItemInfoCls::ReplaceAll(Field(fields, 4), "<br />", "\r\n"));
    cell.SetBold(false);
    filled = true;
  }
  if (!filled)
    table.Delete();
}

}  // namespace generators
