#include "generators/slides/FillTable.h"

#include "generators/base/Conversions.h"
#include "generators/base/IniValues.h"
#include "generators/base/PresentationModel.h"
#include "generators/base/StepRunner.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/collector/RecordFields.h"
#include "generators/slides/TagLookup.h"

#include <boost/algorithm/string/predicate.hpp>
#include <functional>
#include <vector>

namespace generators {
namespace {

// The version of the presentation program whose cells keep "<br />" as text unless it is replaced and
// the table made to lay itself out again.
constexpr std::string_view kLineBreakVersion = "11.0";

// Writes a value into a cell, line breaks as the presentation program of the setting shows them.
void WriteCell(Table& table, int row, int column, const std::string& value, const std::string& version)
{
  if (version != kLineBreakVersion) {
    table.CellText(row, column, value);
    return;
  }
  table.CellText(row, column, ReplaceAll(value, "<br />", "\r\n"));
  // A row added and taken away again makes the table lay out its new line.
  table.AddRow();
  table.DeleteRow(table.RowCount());
}

// The text-colour pass's settings from the "Text" ("search text, column") and "TextColor" ("r,g,b")
// tags; the colour's parts are converted where they are used.
struct SearchColour {
  std::string text;
  std::int16_t column = 0;
  std::string red, green, blue;
};

SearchColour ReadSearchColour(const std::string& textTag, const std::string& colourTag)
{
  const std::vector<std::string> search = SplitRecord(textTag, ", ");
  const std::vector<std::string> parts = SplitRecord(colourTag, ",");
  return {Field(search, 0), ToInt16(Field(search, 1)), Field(parts, 0), Field(parts, 1), Field(parts, 2)};
}

}  // namespace

bool FillTable(ErrorClass& log, FormItemInfoCls& collector, Shape& shape, std::int16_t slideId,
               const std::string& tableName)
{
  StepRunner run(log, "FormItemInfoCls::FillTable - ", {}, StepRunner::RecordForm::kWithoutLine);
  // Until the first coloured cell a failure reaches the caller; from there on it is logged.
  bool armed = false;
  const auto statement = [&](const std::function<void()>& body) {
    if (armed)
      run(0, body);
    else
      body();
  };

  const std::string name = shape.Name();
  const std::string colourTag = GetShapeTag(shape, "TextColor", "");
  const std::string textTag = GetShapeTag(shape, "Text", "");
  SearchColour search;
  if (!colourTag.empty())
    search = ReadSearchColour(textTag, colourTag);
  const int headerShift = boost::iequals(GetShapeTag(shape, "HasHeader", ""), "false") ? 0 : 1;

  bool written = false;
  const std::string& delimiter = collector.Delimiter();
  const std::int16_t lastCell = LastRecord(collector.TableItems());
  for (std::int16_t item = 1; item <= lastCell; ++item) {
    const std::vector<std::string> fields =
        SplitRecord(collector.TableItems()[static_cast<std::size_t>(item)], delimiter);
    if (ToInt16(Field(fields, 0)) != slideId || !boost::iequals(Field(fields, 1), tableName))
      continue;
    const int row = ToInt16(Field(fields, 2)) + headerShift;
    int column = ToInt16(Field(fields, 3));
    Table& table = shape.Table();
    // Counted here rather than asked again after every row added.
    int rows = table.RowCount();
    for (; row > rows; ++rows)
      table.AddRow();
    const bool rowInTable = 1 <= row && row <= rows;
    if (rowInTable && 1 <= column && column <= table.ColumnCount()) {
      WriteCell(table, row, column, Field(fields, 4), collector.Version());
      written = true;
    } else if (rowInTable && column <= 0) {
      // Column 0 is the first column.
      column = column + 1;
      WriteCell(table, row, column, Field(fields, 4), collector.Version());
      written = true;
    }
  }

  if (!colourTag.empty()) {
    Table& table = shape.Table();
    const int rows = table.RowCount();
    for (int row = 1; row <= rows; ++row) {
      armed = true;
      statement([&] {
        const std::int32_t colour = RGB(ToInt16(search.red), ToInt16(search.green), ToInt16(search.blue));
        table.ColourFirstFound(row, search.column, search.text, colour);
      });
      // The found text again, now on a line of its own and written as the tag writes it.
      statement([&] { table.ReplaceFirstFound(row, search.column, search.text, "\r\n" + search.text); });
    }
  }

  const std::int16_t lastHighlight = LastRecord(collector.HighlightItems());
  for (std::int16_t item = 1; item <= lastHighlight; ++item) {
    std::vector<std::string> fields;
    bool named = true;
    statement([&] {
      fields = SplitRecord(collector.HighlightItems()[static_cast<std::size_t>(item)], delimiter);
      named = boost::iequals(Field(fields, 1), tableName);
    });
    if (!named)
      continue;
    int row = 0, columns = 0;
    statement([&] {
      row = ToInt16(Field(fields, 2)) + headerShift;
      columns = shape.Table().ColumnCount();
    });
    for (int column = 1; column <= columns; ++column) {
      statement([&] { shape.Table().CellFillVisible(row, column, true); });
      statement([&] {
        if (!Field(fields, 3).empty())
          shape.Table().CellFillColour(row, column, ToInt32(FormItemInfoCls::HEXCOL2RGB(Field(fields, 3))));
      });
    }
  }

  statement([&] { shape.Name(name); });
  return written;
}

}  // namespace generators
