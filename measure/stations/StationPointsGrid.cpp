/*
 * Describes a five-column grid of measurement points and overrides its base class's hooks for
 * empty rows, new rows, opening a cell and column help. The unit flag given at construction
 * decides the input modes and help texts. Station help also depends on the increment field, which
 * is read through a callback whenever the help is requested, so it reflects the field's current
 * text.
 */
#include "measure/stations/StationPointsGrid.h"

#include "core/base/GlobalUtil.h"
#include "core/language/LoadResString.h"
#include "core/language/MessageTexts.h"
#include "measure/grids/CellInputFilter.h"

#include <charconv>

namespace {
constexpr UINT kColumnTitles = 5588;  // "ID,Description,Station,Dir,Distance"
constexpr UINT kMetersName = 5864;
constexpr UINT kFeetName = 5875;
constexpr UINT kIncrementHelp = 5580;
constexpr UINT kIdHelp = 5579;
constexpr UINT kDescriptionHelp = 5569;
constexpr UINT kDirHelp = 5570;
constexpr UINT kDistanceHelp = 5571;
constexpr UINT kFeetInchesHelp = 5578;
constexpr UINT kSegmentStationHelp = 5581;
constexpr UINT kZeroPointStationHelp = 5582;
constexpr UINT kRemovePointHelp = 5583;
constexpr UINT kFeetZeroExamples = 5572;
constexpr UINT kFeetSegmentExamples = 5573;
constexpr UINT kMetricSegmentExamples = 5574;
constexpr UINT kMetricZeroExamples = 5575;
constexpr char kBlankLine[] = "\r\n\r\n";

std::string UnitName(bool metric)
{
  return LoadResString(metric ? kMetersName : kFeetName);
}

// Whether the field holds a whole number that reads as 0; an empty field does not.
bool ReadsAsZero(const std::string& text)
{
  // from_chars does not skip blanks, so they are passed over here: " 0" reads as zero.
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos)
    return false;
  // The start value of -1 cannot be mistaken for a zero that was read. "12" parses but is not 0,
  // and "abc" gives an error, so both answer false.
  long value = -1;
  const auto [end, error] = std::from_chars(text.data() + first, text.data() + text.size(), value);
  return error == std::errc() && value == 0;
}
}  // namespace

StationPointsGrid::StationPointsGrid(bool metric) : MeasureGrid(kIdColumn, kDistanceColumn), m_metric(metric)
{
  std::vector<std::string> titles = GlobalUtil::SplitString(LoadResString(kColumnTitles), ",");
  // Pads with empty titles or drops surplus ones, so the loop can index a title for every column
  // however many the string resource holds.
  titles.resize(kColumnCount);
  std::vector<MeasureGridColumn> columns;
  for (int i = 0; i < kColumnCount; ++i)
    columns.push_back({titles[static_cast<std::size_t>(i)], CellEditorKind::kEdit, kCellAnyText, 0});
  // The loop gave all columns a plain edit field for any text; the columns that need something
  // else are changed before SetColumns takes the list.
  columns[kStationColumn].inputMode = metric ? kCellMetricStation : kCellFeetStation;
  columns[kDirColumn].editor = CellEditorKind::kList;
  columns[kDistanceColumn].inputMode = metric ? kCellMetricDistance : kCellFeetDistance;
  SetColumns(std::move(columns));
}

bool StationPointsGrid::IsEmptyRow(int row) const
{
  // Compares text, not numbers: "0.0" or a blank cell does not count. The "0" matches what
  // AppendRow writes, so a new row stays empty until its station or distance is changed.
  return Qry_Text(row, kStationColumn) == "0" && Qry_Text(row, kDistanceColumn) == "0";
}

void StationPointsGrid::AppendRow(int row)
{
  // Rows count from 0 and IDs from 1, so row 0 gets "1". The values must stand in the order of the
  // Column enum.
  AddRow({std::to_string(row + 1), "", "0", "", "0"});
}

void StationPointsGrid::Ntfy_Opening(const GridCell& cell)
{
  // The first row has none above it to copy from, and a direction already entered is kept.
  if (cell.column == kDirColumn && cell.row > 0 && Qry_Text(cell.row, kDirColumn).empty())
    SetText(cell.row, kDirColumn, Qry_Text(cell.row - 1, kDirColumn));
}

std::string StationPointsGrid::Qry_HelpText(int column) const
{
  switch (column) {
  case kIdColumn:
    return LoadResString(kIdHelp);
  case kDescriptionColumn:
    return LoadResString(kDescriptionHelp);
  case kStationColumn:
    return StationHelp();
  case kDirColumn:
    return LoadResString(kDirHelp);
  case kDistanceColumn:
    return DistanceHelp();
  default:
    return {};
  }
}

std::string StationPointsGrid::StationHelp() const
{
  // Without a callback the text is empty, which does not read as zero, so the segment help is
  // shown.
  const bool zero = ReadsAsZero(m_incrementText ? m_incrementText() : std::string());
  std::string help = LoadResString(zero ? kZeroPointStationHelp : kSegmentStationHelp);
  if (!m_metric)
    help += kBlankLine + LoadResString(kFeetInchesHelp);
  // Two choices give four example texts: an increment of "0" on a metric grid picks
  // kMetricZeroExamples, "50" on a feet grid picks kFeetSegmentExamples.
  UINT examples = 0;
  if (zero)
    examples = m_metric ? kMetricZeroExamples : kFeetZeroExamples;
  else
    examples = m_metric ? kMetricSegmentExamples : kFeetSegmentExamples;
  help += kBlankLine + LoadResString(examples);
  help += kBlankLine + LoadResString(kRemovePointHelp);
  return help;
}

std::string StationPointsGrid::DistanceHelp() const
{
  std::string help = FormatNumberedMessage(kDistanceHelp, {UnitName(m_metric)});
  // The note on feet and inches is added for a feet grid alone, between the general text and the
  // one on removing a point.
  if (!m_metric)
    help += kBlankLine + LoadResString(kFeetInchesHelp);
  help += kBlankLine + LoadResString(kRemovePointHelp);
  return help;
}

std::string IncrementFieldHelp(bool metric)
{
  return FormatNumberedMessage(kIncrementHelp, {UnitName(metric)});
}
