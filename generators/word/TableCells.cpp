/*
 * Turns the number texts of a cell record into table places and writes one value there. The
 * converters do not check against a table; WriteTableCell does, so a negative number passes
 * through them and is refused there.
 */
#include "generators/word/TableCells.h"

#include "generators/base/Conversions.h"
#include "generators/base/GeneratorError.h"
#include "generators/collector/FormItemInfoCls.h"
#include "office/document/Range.h"
#include "office/document/Tables.h"

#include <limits>

namespace generators {

std::int16_t TableRowOf(const std::string& field)
{
  const std::int16_t row = ToInt16(field);
  // Tested before adding, since 32768 does not fit the 16-bit result.
  if (row == std::numeric_limits<std::int16_t>::max())
    throw GeneratorError(kOverflow, "Overflow");
  return static_cast<std::int16_t>(row + 1);
}

std::int16_t TableColumnOf(const std::string& field)
{
  const std::int16_t column = ToInt16(field);
  return column == 0 ? std::int16_t{1} : column;
}

bool WriteTableCell(office::docx::Table& table, int row, int column, const std::string& value)
{
  // The missing rows at once, each like the table's last.
  office::docx::Rows rows = table.GetRows();
  // With 3 rows and `row` 5, two are added. This precedes the column test, so a refused column can
  // still lengthen the table.
  for (int missing = row - rows.Count(); missing > 0; --missing)
    rows.Add();
  if (column < 1 || column > table.GetColumns().Count() || row < 1 || row > rows.Count())
    return false;
  office::docx::Range cell = table.GetCell(row, column).GetRange();
  cell.SetText(FormItemInfoCls::ReplaceAll(value, "<br />", "\r\n"));
  // An appended row may take after a bold heading row.
  cell.SetBold(false);
  return true;
}

}  // namespace generators
