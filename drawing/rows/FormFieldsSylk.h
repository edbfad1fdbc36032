#pragma once
// The form fields of a layer as a SYLK spreadsheet, the way the layer console copies them to the
// clipboard: a header row of seven columns, then one row per form item. Cell texts come from
// casebook content, which spreadsheets must take as plain text: they are written as SylkCellText
// gives them.

#include "core/base/TableCellText.h"

#include <string>
#include <string_view>
#include <vector>

// The seven cells of one form item, in column order.
struct FormFieldRow {
  std::string name;
  std::string label;
  std::string xmlPath;
  std::string value;
  std::string itemType;
  std::string left;
  std::string top;
};

// The clipboard name of the SYLK format.
inline constexpr char kSylkClipboardFormat[] = "application/x-sylk";

// "ID;P<product>", the size record (rows + 1 by 7), the header row, the item rows and "E", every
// record ending in CR LF.
std::string FormFieldsSylk(std::string_view product, const std::vector<FormFieldRow>& rows);
