/*
 * Builds the sheet as one string, record by record; rows and columns are counted from 1 here.
 */
#include "drawing/rows/FormFieldsSylk.h"

#include <array>
#include <string>

namespace form_fields_sylk {
constexpr int kColumns = 7;
constexpr std::array<std::string_view, kColumns> kHeader = {"Name",      "Label", "XML Path", "Value",
                                                            "Item Type", "Left",  "Top"};
}  // namespace form_fields_sylk

std::string FormFieldsSylk(std::string_view product, const std::vector<FormFieldRow>& rows)
{
  using namespace form_fields_sylk;
  // The product name is the module's own; it is escaped all the same, as it ends the ID record.
  std::string sheet = "ID;P" + SylkCellText(product) + "\r\n";
  // The header counts as a row: three items give "B;Y4;X7" and an empty list "B;Y1;X7".
  sheet += "B;Y" + std::to_string(rows.size() + 1) + ";X" + std::to_string(kColumns) + "\r\n";
  for (int column = 0; column < kColumns; ++column)
    sheet += SylkCellRecord(1, column + 1, kHeader[column]);
  int row = 2;
  for (const FormFieldRow& item : rows) {
    // Points at the row's strings to avoid copying them. The order has to match kHeader, since a
    // text lands under a heading by its position alone.
    const std::array<const std::string*, kColumns> cells = {&item.name,     &item.label, &item.xmlPath, &item.value,
                                                            &item.itemType, &item.left,  &item.top};
    for (int column = 0; column < kColumns; ++column)
      sheet += SylkCellRecord(row, column + 1, *cells[column]);
    ++row;
  }
  sheet += "E\r\n";
  return sheet;
}
