#pragma once
// The cell records' way into a document table: their 16-bit row and column numbers as table places,
// and one cell written, the rows it needs appended first.

#include <cstdint>
#include <string>

namespace office::docx {
class Table;
}

namespace generators {

// The table row of a cell record's row, whose row 0 is the table's heading row: one more, in 16 bits as
// the record's numbers are. A field that is no 16-bit number, or row 32767, fails (GeneratorError).
std::int16_t TableRowOf(const std::string& field);
// The table column of a cell record's column: 1 for 0, else the number. Fails as TableRowOf does.
std::int16_t TableColumnOf(const std::string& field);

// Appends rows at the table's end until it has `row`, then writes the value, every "<br />" a CR LF,
// into cell (row, column), not bold. False, with nothing written, when the cell lies outside the table:
// a row or column before the first, or a column past the table's last (columns are never added).
bool WriteTableCell(office::docx::Table& table, int row, int column, const std::string& value);

}  // namespace generators
