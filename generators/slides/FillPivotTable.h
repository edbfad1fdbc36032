#pragma once
// A pivot table's one column filled from the collected table cells.

#include <cstdint>
#include <string>

namespace generators {

class FormItemInfoCls;
class Shape;

// Writes the value of every table cell record of the slide id and table name (case ignored), as
// stored, into column 2 of the rows from `startRow` on, one row a record in list order; the records'
// rows and columns are not read and no row is added. A row past the table's last fails to the caller,
// the cells written before staying written. Always false: a pivot table never counts as filled.
bool FillPivotTable(FormItemInfoCls& collector, Shape& shape, std::int16_t slideId, const std::string& tableName,
                    std::int16_t startRow);

}  // namespace generators
