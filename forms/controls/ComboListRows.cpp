/*
 * Turns an edit table into the rows of the drop list and computes the list's size from measured
 * texts. The list mode picks the columns, and a suggested row adds the hint.
 */
#include "forms/controls/ComboListRows.h"

#include "core/tables/kEditTable.h"

namespace combo_list {

int Qry_ListMode(int listMode)
{
  return listMode == 0 ? kShowTexts : listMode;
}

Rows Qry_Rows(const kEditTable& table, int listMode, int suggestedRow, const std::string& hint)
{
  const int mode = Qry_ListMode(listMode);
  Rows rows;
  // A suggestion forces the second column because mode 2 puts the hint there.
  rows.twoColumns = mode == kShowCodeText || mode == kShowTextCode || suggestedRow >= 0;
  for (int j = 0; j < table.GetCount(); ++j) {
    const std::string& code = table.GetCode(j);
    const std::string& text = table.GetText(j);
    const bool suggested = j == suggestedRow;
    // In mode 3, code "CH" with text "Bern" becomes "CH" and "Bern", two blanks and the hint.
    const std::string hinted = suggested ? text + "  " + hint : text;
    switch (mode) {
    case kShowCodes:
      rows.rows.push_back({code, {}});
      break;
    case kShowCodeText:
      rows.rows.push_back({code, hinted});
      break;
    case kShowTextCode:
      rows.rows.push_back({hinted, code});
      break;
    default:
      rows.rows.push_back({text, suggested ? hint : std::string()});
      break;
    }
  }
  return rows;
}

const std::string& Qry_ShownText(const kEditTable& table, int row, int listMode)
{
  return listMode == kShowCodes ? table.GetCode(row) : table.GetText(row);
}

int Qry_ColumnWidth(int widest, int scrollBar)
{
  return widest + scrollBar;
}

SIZE Qry_ListSize(const Measures& measures, bool twoColumns)
{
  // With texts 100 and 50 wide and a scroll bar of 17, the width is 117 + 17 = 134, plus 67 for a
  // second column, so 201.
  int width = Qry_ColumnWidth(measures.widest0, measures.scrollBar) + measures.scrollBar;
  if (twoColumns)
    width += Qry_ColumnWidth(measures.widest1, measures.scrollBar);
  return SIZE{width, measures.lastRowBottom + measures.rowHeight / 2};
}

}  // namespace combo_list
