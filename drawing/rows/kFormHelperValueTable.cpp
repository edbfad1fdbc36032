/*
 * Collects one form item's values across all rows into a table, one entry per row with a non-blank
 * value. The row index is put into the item's name, the item is looked up on the drawing by that
 * name, and its text is read. The number of passes comes from the drawing's count property, while
 * the built records only supply the row Guids.
 */
#include "afx/CRuntimeClass.h"
#include "core/tables/ShapeProperties.h"
#include "core/tables/kEditTable.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/kFormHelper.h"

#include <cstdio>

namespace form_helper_value_table {

// Only spaces count as blank, and so does empty text; a tab or line break is content.
bool IsBlank(const std::string& text)
{
  return text.find_first_not_of(' ') == std::string::npos;
}
}  // namespace form_helper_value_table

std::unique_ptr<kEditTable> kFormHelper::Qry_RowValueTable(const std::string& reference)
{
  if (reference.find(':') != std::string::npos)
    return m_drawing.Qry_RowItemTable(reference);
  const int count = m_drawing.Qry_PropertyInt(kPropDrawingRowCount);
  if (count <= 0)
    return nullptr;
  // Rows number the last bracket pair of their items' names (ReplaceBracketIndex), so that pair takes
  // the row index; a name with a single pair reads the same either way.
  const std::size_t open = reference.rfind('[');
  const std::size_t close = open != std::string::npos ? reference.find(']', open + 1) : std::string::npos;
  const bool indexed = close != std::string::npos;
  // For "a[1]b[2]" the last pair is cut out, so the name ends in "_a[1]b".
  const std::string tableName =
      indexed ? m_drawing.Qry_Property(kPropZerurizName) + "_" + reference.substr(0, open) + reference.substr(close + 1)
              : std::string();
  Exec_EnsureRowsBuilt();
  const CRuntimeClass* formItem = CRuntimeClass::FromName("formItem");
  if (formItem == nullptr)
    return nullptr;
  std::unique_ptr<kEditTable> table;
  for (int i = 0; i < count; ++i) {
    // The pair's content is replaced and both brackets are kept: "a[1]b[2]" becomes "a[1]b[0]" for
    // row 0 and "a[1]b[1]" for row 1.
    const std::string name =
        indexed ? reference.substr(0, open + 1) + std::to_string(i) + reference.substr(close) : reference;
    kShape* item = m_drawing.Qry_FormItemByProperty(formItem, kPropName, name);
    if (item == nullptr)
      continue;
    const std::string value = FormItemValueText(*item).value_or(std::string());
    if (form_helper_value_table::IsBlank(value))
      continue;
    // Created with the first value, so that a form without values gives null and not an empty
    // table.
    if (!table)
      table = std::make_unique<kEditTable>(tableName);
    char ids[32];
    // Six digits are a minimum width: drawing 12 and item 345 give "000012000345". Longer numbers
    // are written in full, and two of them still fit the buffer.
    std::snprintf(ids, sizeof ids, "%06u%06u", static_cast<unsigned>(m_drawing.Qry_Id()),
                  static_cast<unsigned>(item->Qry_Id()));
    std::string code = ids;
    // The count property may exceed the number of records, so the index is checked before use; a
    // row without a Guid keeps the bare number code.
    const std::string guid = i < static_cast<int>(m_rows.size()) ? m_rows[i]->Qry_RowGuid(m_drawing) : std::string();
    if (!guid.empty())
      code += "_" + guid;
    table->AddEntry(code, value, item->Qry_Property(kPropComboValueCode));
  }
  return table;
}
