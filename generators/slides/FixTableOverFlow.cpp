#include "generators/slides/FixTableOverFlow.h"

#include "com/variants/RoundHalfEven.h"
#include "generators/base/ErrorClass.h"
#include "generators/base/GeneratorError.h"
#include "generators/base/PresentationModel.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/slides/DuplicateCount.h"
#include "generators/slides/TagLookup.h"

#include <algorithm>
#include <boost/algorithm/string/predicate.hpp>
#include <limits>
#include <string>

namespace generators {
namespace {

constexpr const char* kTableSplitPrefix = "FormItemInfoCls::FixTableOverFlow - ";
// Splits one table may chain; each adds a slide.
constexpr int kMaxSplits = 500;

// Deletes every line of every cell of the row.
void ClearRow(Table& table, int row)
{
  for (int column = 1; column <= table.ColumnCount(); ++column)
    table.DeleteCellLines(row, column, 1, table.CellLineCount(row, column));
}

// The row as tall as the text of its cell in column `column`, as the 2003 version lays it out.
void FitRows(Table& table, int from, int column)
{
  for (int row = from; row <= table.RowCount(); ++row)
    table.RowHeight(row, table.CellLinesHeight(row, column, 1, table.CellLineCount(row, column)));
}

bool DataRowsEmpty(const Table& table, int firstDataRow)
{
  for (int row = firstDataRow; row <= table.RowCount(); ++row)
    for (int column = 1; column <= table.ColumnCount(); ++column)
      if (!table.CellText(row, column).empty())
        return false;
  return true;
}

class TableSplit {
public:
  TableSplit(ErrorClass& log, FormItemInfoCls& collector, Presentation& presentation)
      : m_log(log), m_collector(collector), m_presentation(presentation)
  {}

  void Run(Shape& shape, std::int32_t maxHeight, int depth)
  {
    // Step 1: a table that fits stays as it is.
    const std::string name = shape.Name();
    if (shape.Height() <= maxHeight)
      return;
    Table& table = shape.Table();
    // Step 2: the first data row.
    const int first = boost::iequals(GetShapeTag(shape, "HasHeader", ""), "FALSE") ? 1 : 2;
    // Step 3: the 2003 version fits its rows to their text first.
    if (m_collector.Version() == "11.0")
      FitRows(table, first, first);

    // Step 4: the first row past the limit; every row counts half a point more than its height.
    double sum = 0;
    int exceeding = 0;
    while (sum <= maxHeight) {
      ++exceeding;
      sum += table.RowHeight(exceeding) + 0.5;
    }

    // Step 5: the copy on a new last slide.
    AddDuplicate(m_collector);
    Slides& slides = m_presentation.Slides();
    Shape& copyShape = slides.Duplicate(slides.Count()).Shapes().Item(name);
    Table& copy = copyShape.Table();
    bool newRow = true;
    const int rows = table.RowCount();
    const int dataRows = rows - (first - 1);

    // Step 6: a single data row is cleared on the copy rather than added anew.
    if (first == rows) {
      ClearRow(copy, first);
      newRow = false;
    }

    // Step 7: the last row kept (split) and the lines it gives away (lines).
    const double overshoot = sum - maxHeight;
    int split = exceeding - 1;
    std::int32_t lines = 0;
    if (table.RowHeight(exceeding) > overshoot)
      ChooseLines(table, exceeding, overshoot, split, lines);
    // The table keeps its first data row whatever happens, so a copy is always shorter than its table.
    if (split < first) {
      split = first;
      lines = 0;
    }

    // Step 8: a split at the last row keeps that row, cleared, on the copy.
    if (first != rows && split == rows) {
      ClearRow(copy, split);
      newRow = false;
    }

    // Step 9: the copy keeps the header and the rows after the split, the table those up to it.
    if (first == 2) {
      const int copyRows = copy.RowCount();
      for (int row = first; row <= split; ++row)
        if (row < copyRows)
          copy.DeleteRow(first);
      for (int row = rows; row >= split + 1; --row)
        if (row > 1)
          table.DeleteRow(row);
    } else {
      for (int row = 1; row <= split; ++row) {
        if (copy.RowCount() != 1) {
          copy.DeleteRow(1);
        } else {
          ClearRow(copy, 1);
          newRow = false;
        }
      }
      for (int row = split + 1; row <= rows && table.RowCount() != split; ++row)
        table.DeleteRow(table.RowCount());
    }

    // Step 10: the straddling row's last lines open the copy, in the row's fills.
    if (lines != 0)
      MoveLines(table, copy, first, split, lines, newRow);

    // Step 11: the copy is split again while it is too tall, unless that would never end.
    if (copyShape.Height() <= maxHeight)
      return;
    // A copy that gained no ground (as many data rows and no lines moved) or holds no data would be
    // split the same way again and again.
    if ((lines == 0 && copy.RowCount() - (first - 1) >= dataRows) || DataRowsEmpty(copy, first)) {
      Stop("The table " + name + " cannot be split further: its rows do not fit the slide");
      return;
    }
    if (depth + 1 >= kMaxSplits) {
      Stop("The table " + name + " needs more than " + std::to_string(kMaxSplits) + " continuation slides");
      return;
    }
    Run(copyShape, maxHeight, depth + 1);
  }

private:
  // How much of the straddling row stays: `split` is the last row the table keeps and `lines` how many
  // lines of it go to the copy.
  static void ChooseLines(const Table& table, int row, double overshoot, int& split, std::int32_t& lines)
  {
    int filled = 0;
    for (int column = 1; column <= table.ColumnCount() && filled == 0; ++column)
      if (!table.CellText(row, column).empty())
        filled = column;
    if (filled == 0) {
      split = 0;
      lines = 0;
      return;
    }
    const double lineHeight = table.CellLinesHeight(row, filled, 1, -1);
    if (overshoot < lineHeight) {
      split = row - 1;
      lines = 0;
      return;
    }
    // The lines the overshoot covers, capped at the fullest cell's line count.
    const double covered = RoundHalfEven(overshoot / lineHeight);
    int most = 0;
    for (int column = 1; column <= table.ColumnCount(); ++column)
      if (!table.CellText(row, column).empty())
        most = std::max(most, table.CellLineCount(row, column));
    const std::int32_t wanted = covered > most ? most : static_cast<std::int32_t>(covered);
    if (wanted == most || wanted < 1) {
      split = row - 1;
      lines = 0;
    } else {
      split = row;
      lines = wanted;
    }
  }

  void MoveLines(Table& table, Table& copy, int first, int split, std::int32_t lines, bool newRow)
  {
    if (newRow)
      copy.AddRowBefore(first);
    for (int column = 1; column <= table.ColumnCount(); ++column) {
      // The colour first: giving a fill a colour makes it visible, and the visibility must be the row's.
      const bool visible = table.CellFillVisible(split, column);
      if (visible)
        copy.CellFillColour(first, column, table.CellFillColour(split, column));
      copy.CellFillVisible(first, column, visible);
      if (table.CellText(split, column).empty())
        continue;
      const int count = table.CellLineCount(split, column);
      if (count <= lines)
        continue;
      table.CopyCellLines(split, column, count - lines + 1, lines);
      copy.PasteCellLines(first, column, 1, lines);
      table.DeleteCellLines(split, column, count - lines + 1, lines);
    }
    if (m_collector.Version() == "11.0")
      FitRows(table, first, first);
  }

  void Stop(const std::string& why)
  {
    m_log.LogProcessError(std::string(kTableSplitPrefix) +
                          ErrorRecord(GeneratorError(kInvalidProcedureCall, why, m_collector.ProgramName())));
  }

  ErrorClass& m_log;
  FormItemInfoCls& m_collector;
  Presentation& m_presentation;
};

}  // namespace

// The slide is the caller's; every split works on the presentation's last slide.
void FixTableOverFlow(ErrorClass& fErrFile, FormItemInfoCls& collector, Presentation& pPres, Slide&, Shape& oShape,
                      std::int32_t nMaxHeight)
{
  TableSplit(fErrFile, collector, pPres).Run(oShape, nMaxHeight, 0);
}

std::int32_t GetRowOverFlowIndex(Shape& oShape, Presentation&, std::int32_t nMaxHeight)
{
  Table& table = oShape.Table();
  std::int16_t total = 0;
  for (int row = 1; row <= table.RowCount(); ++row) {
    const double height = table.RowHeight(row);
    if (total + height > nMaxHeight)
      return row;
    // The total is a whole number: the sum is rounded as it is stored.
    const double stored = RoundHalfEven(total + height);
    if (stored > std::numeric_limits<std::int16_t>::max())
      throw GeneratorError(kOverflow, "Overflow");
    total = static_cast<std::int16_t>(stored);
  }
  return 0;
}

}  // namespace generators
