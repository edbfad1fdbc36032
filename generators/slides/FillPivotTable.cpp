/*
 * Writes one pivot table's values from the collected table items, taking those whose slide id and
 * table name both match.
 */
#include "generators/slides/FillPivotTable.h"

#include "generators/base/Conversions.h"
#include "generators/base/PresentationModel.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/collector/RecordFields.h"

#include <boost/algorithm/string/predicate.hpp>
#include <vector>

namespace generators {
namespace {

// The pivot table's value column.
constexpr int kPivotColumn = 2;

}  // namespace

bool FillPivotTable(FormItemInfoCls& collector, Shape& shape, std::int16_t slideId, const std::string& tableName,
                    std::int16_t startRow)
{
  // Moves on only after a match, so values stay in item order without gaps: from start row 2,
  // three matches fill rows 2, 3 and 4.
  int row = startRow;
  const std::int16_t last = LastRecord(collector.TableItems());
  for (std::int16_t item = 1; item <= last; ++item) {
    const std::vector<std::string> fields =
        SplitRecord(collector.TableItems()[static_cast<std::size_t>(item)], collector.Delimiter());
    if (ToInt16(Field(fields, 0)) != slideId)
      continue;
    if (boost::iequals(Field(fields, 1), tableName)) {
      shape.Table().CellText(row, kPivotColumn, Field(fields, 4));
      ++row;
    }
  }
  return false;
}

}  // namespace generators
