#pragma once
// The collected table cells written into a table shape of a slide, the table grown to take them, a
// search text coloured in one column and whole rows highlighted.

#include <cstdint>
#include <string>

namespace generators {

class ErrorClass;
class FormItemInfoCls;
class Shape;

// Writes every table cell record of the slide id and table name (case ignored) into the table: data
// row r into table row r + 1 below a header row (none when the "HasHeader" tag is "false"), column 0
// into the first column, rows appended as the records need them. With a "TextColor" tag ("r,g,b")
// the "Text" tag's search text ("text, column") is coloured and put on a line of its own in that
// column of every row; every highlight record of the table name then makes its row's fills visible,
// coloured when it gives a colour. Failures before the first coloured cell reach the caller, with the
// cells written so far kept; from there on each failing step is logged and the next one runs. True
// when a record was written.
bool FillTable(ErrorClass& log, FormItemInfoCls& collector, Shape& shape, std::int16_t slideId,
               const std::string& tableName);

}  // namespace generators
