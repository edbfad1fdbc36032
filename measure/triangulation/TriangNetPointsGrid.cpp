/*
 * Adapts the general MeasureGrid to marker points by supplying columns, editors, help texts and
 * cell navigation. When a cell opens, Ntfy_Opening reports the row's letters to the highlight
 * sink, sets the choices and leaves m_directionFilled, which Qry_EditorSpec reads for a Direction
 * cell. When editing ends, a distance passes through the formatter before the base class gets it.
 * The letters are fixed at construction, and having exactly two of them both presets the Pt cells
 * of new rows and makes navigation skip those columns.
 */
#include "measure/triangulation/TriangNetPointsGrid.h"

#include "core/base/GlobalUtil.h"
#include "core/language/LoadResString.h"
#include "core/language/MessageTexts.h"
#include "core/settings/ProfileAccess.h"
#include "measure/grids/CellInputFilter.h"

#include <cstdlib>

namespace {
constexpr UINT kNetColumnTitles = 5842;  // "ID,Description,Pt 1,Distance 1,Pt 2,Distance 2,Direction"
constexpr UINT kNetUnshaded = 5843;
constexpr UINT kNetShaded = 5844;
constexpr UINT kNetIdHelp = 5845;
constexpr UINT kNetDescriptionHelp = 5846;
constexpr UINT kNetDistanceFromHelp = 5847;
constexpr UINT kNetFirstPtHelp = 5848;
constexpr UINT kNetSecondPtHelp = 5849;
constexpr UINT kNetDistanceNoPtHelp = 5850;
constexpr UINT kNetDirectionHelp = 5851;
constexpr UINT kNetFeetUnitsHelp = 5852;
constexpr UINT kNetMetricUnitsHelp = 5853;
constexpr UINT kNetRemovePointNote = 5854;
constexpr UINT kNetDirectionNoPtHelp = 5860;
constexpr int kNetDefaultIdChars = 4;
constexpr int kNetDefaultDescriptionChars = 32;
constexpr char kNetBlankLine[] = "\r\n\r\n";

// The Pt column left of a Distance column.
int NetPtColumnOf(int distanceColumn)
{
  // Relies on each Distance column directly following its Pt column in the Column enum: 3 gives 2,
  // and 5 gives 4.
  return distanceColumn - 1;
}
}  // namespace

TriangNetPointsGrid::TriangNetPointsGrid(std::vector<std::string> letters, bool metric)
    : MeasureGrid(kIdColumn, kDirectionColumn),
      m_letters(std::move(letters)),
      m_regions{LoadResString(kNetUnshaded), LoadResString(kNetShaded)},
      m_metric(metric)
{
  // Split at each comma; a title may hold blanks.
  std::vector<std::string> titles;
  const std::string text = LoadResString(kNetColumnTitles);
  // The test is <= so that text ending in a comma still yields a last, empty title. For "A,B" the
  // starts are 0 and 2; the second find fails, comma becomes the size 3, and start 4 ends the
  // loop.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    titles.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  // Makes the indexing below valid whatever the string resource holds: missing titles become empty
  // and surplus ones are dropped.
  titles.resize(kColumnCount);
  std::vector<MeasureGridColumn> columns;
  for (int i = 0; i < kColumnCount; ++i)
    columns.push_back({titles[static_cast<std::size_t>(i)], CellEditorKind::kEdit, kCellAnyText, 0});
  columns[kFirstPtColumn].editor = CellEditorKind::kCombo;
  columns[kSecondPtColumn].editor = CellEditorKind::kCombo;
  columns[kDirectionColumn].editor = CellEditorKind::kCombo;
  SetColumns(std::move(columns));
}

// Only the distances count, so a row with an ID and letters can still be empty. atoi also gives 0
// for text without a leading number, such as a blank cell, while "12 m" reads as 12.
bool TriangNetPointsGrid::IsEmptyRow(int row) const
{
  // Read as the integer at the text's start, as the grid always has: "0.5 m" counts as 0 here.
  return std::atoi(Qry_Text(row, kFirstDistanceColumn).c_str()) == 0 &&
         std::atoi(Qry_Text(row, kSecondDistanceColumn).c_str()) == 0;
}

// The row index is zero-based, so row 2 gets ID "3". The "0" distances make a fresh row pass
// IsEmptyRow until one is typed. Indexing m_letters is valid only behind the TwoPointsOnly test,
// as the list may be shorter.
void TriangNetPointsGrid::AppendRow(int row)
{
  const std::string first = TwoPointsOnly() ? m_letters[0] : std::string();
  const std::string second = TwoPointsOnly() ? m_letters[1] : std::string();
  AddRow({std::to_string(row + 1), "", first, "0", second, "0", ""});
}

// Direction depends on this test in three places that must agree: its preset in Ntfy_Opening, its
// editor kind and its help text.
bool TriangNetPointsGrid::BothLetters(int row) const
{
  return !Qry_Text(row, kFirstPtColumn).empty() && !Qry_Text(row, kSecondPtColumn).empty();
}

void TriangNetPointsGrid::Ntfy_Opening(const GridCell& cell)
{
  // The sink is optional, and calling an empty std::function would throw. It is told for a cell in
  // any column, so the highlight follows the row.
  if (m_highlight)
    m_highlight(Qry_Text(cell.row, kFirstPtColumn), Qry_Text(cell.row, kSecondPtColumn));
  // Reset before the switch because the early return for a row lacking a letter would otherwise
  // keep the value of an earlier Direction cell.
  m_directionFilled = false;
  switch (cell.column) {
  case kFirstPtColumn:
  case kSecondPtColumn: {
    // The other Pt column's letter is never offered here.
    const std::string& other = Qry_Text(cell.row, cell.column == kFirstPtColumn ? kSecondPtColumn : kFirstPtColumn);
    std::vector<std::string> letters;
    // The cell's own letter stays in the list. With A, B and C and the other cell holding B, the
    // choices are A and C; an empty other cell removes none of them.
    for (const std::string& letter : m_letters)
      if (letter != other)
        letters.push_back(letter);
    SetChoices(std::move(letters));
    return;
  }
  case kDirectionColumn:
    SetChoices(m_regions);
    if (!BothLetters(cell.row))
      return;
    // Must be read before SetText, after which the cell may no longer be empty. In row 0 there is
    // nothing above to copy, so the cell stays empty with the flag set.
    m_directionFilled = Qry_Text(cell.row, kDirectionColumn).empty();
    if (m_directionFilled && cell.row > 0)
      SetText(cell.row, kDirectionColumn, Qry_Text(cell.row - 1, kDirectionColumn));
    return;
  default:
    SetChoices({});
    return;
  }
}

CellEditorSpec TriangNetPointsGrid::Qry_EditorSpec(const GridCell& cell) const
{
  switch (cell.column) {
  case kIdColumn:
    // Read each time the cell opens: the limits may change while the dialog is open.
    return {CellEditorKind::kEdit, kCellAnyText, IniReadInt("FM", "RefPtIdMaxChars", kNetDefaultIdChars)};
  case kDescriptionColumn:
    return {CellEditorKind::kEdit, kCellAnyText, IniReadInt("FM", "DescripMaxChars", kNetDefaultDescriptionChars)};
  case kFirstPtColumn:
  case kSecondPtColumn:
    return {CellEditorKind::kCombo, kCellAnyText, 0, Qry_Text(cell.row, cell.column).empty()};
  case kDirectionColumn:
    // Without both letters the cell gets a plain edit instead of the combo, matching the
    // missing-letter help in Qry_CellHelp.
    if (!BothLetters(cell.row))
      return {CellEditorKind::kEdit, kCellAnyText, 0, false, true};
    return {CellEditorKind::kCombo, kCellAnyText, 0, m_directionFilled};
  default:
    return {CellEditorKind::kEdit, kCellAnyText};
  }
}

std::string TriangNetPointsGrid::Qry_CellHelp(const GridCell& cell) const
{
  switch (cell.column) {
  case kIdColumn:
    return LoadResString(kNetIdHelp);
  case kDescriptionColumn:
    return LoadResString(kNetDescriptionHelp);
  case kFirstPtColumn:
    return LoadResString(kNetFirstPtHelp);
  case kSecondPtColumn:
    return LoadResString(kNetSecondPtHelp);
  case kFirstDistanceColumn:
  case kSecondDistanceColumn:
    return DistanceHelp(cell);
  case kDirectionColumn:
    if (!BothLetters(cell.row))
      return LoadResString(kNetDirectionNoPtHelp);
    return FormatNumberedMessage(kNetDirectionHelp,
                                 {Qry_Text(cell.row, kFirstPtColumn), Qry_Text(cell.row, kSecondPtColumn)});
  default:
    return {};
  }
}

std::string TriangNetPointsGrid::DistanceHelp(const GridCell& cell) const
{
  const std::string& letter = Qry_Text(cell.row, NetPtColumnOf(cell.column));
  if (letter.empty())
    return FormatNumberedMessage(kNetDistanceNoPtHelp, {cell.column == kFirstDistanceColumn ? "1" : "2"});
  return FormatNumberedMessage(kNetDistanceFromHelp, {letter}) + kNetBlankLine +
         LoadResString(m_metric ? kNetMetricUnitsHelp : kNetFeetUnitsHelp);
}

std::optional<std::string> TriangNetPointsGrid::Qry_NoteText(const GridCell& cell) const
{
  if (cell.column == kFirstDistanceColumn || cell.column == kSecondDistanceColumn)
    return LoadResString(kNetRemovePointNote);
  return std::nullopt;
}

std::optional<GridCell> TriangNetPointsGrid::Dispatch(UINT message, const GridCell& cell)
{
  // Pt cells need no visit here, as AppendRow has already filled in both letters. An edit request
  // for Pt 1 (column 2) therefore opens Distance 1 (column 3).
  if (TwoPointsOnly()) {
    switch (message) {
    case UWM_EDIT_CELL:
      if (cell.column == kFirstPtColumn || cell.column == kSecondPtColumn)
        return EditCell(cell.row, cell.column + 1);
      break;
    case UWM_NEXT_CELL:
      // Moving on from the column before a Pt column starts from the Pt column itself.
      if (cell.column == kDescriptionColumn || cell.column == kFirstDistanceColumn)
        return NextCell({cell.row, cell.column + 1});
      break;
    case UWM_PREV_CELL:
      // Mirrors the forward case: from Distance 2 (column 5) the backward step starts at Pt 2
      // (column 4), so the search goes on to the left of it.
      if (cell.column == kFirstDistanceColumn || cell.column == kSecondDistanceColumn)
        return PrevCell({cell.row, cell.column - 1});
      break;
    default:
      break;
    }
  }
  return MeasureGrid::Dispatch(message, cell);
}

void TriangNetPointsGrid::EndEdit(const GridCell& cell, const std::optional<std::string>& text)
{
  // Text that does not parse is stored as typed, so the entry is not lost and
  // TriangNetPoints::SaveToNet can refuse it by cell later. A missing text goes to the base class
  // unchanged.
  if (text && m_formatDistance && (cell.column == kFirstDistanceColumn || cell.column == kSecondDistanceColumn)) {
    const std::optional<std::string> formatted = m_formatDistance(*text);
    MeasureGrid::EndEdit(cell, formatted ? formatted : text);
    return;
  }
  MeasureGrid::EndEdit(cell, text);
}

// With an ID header of 30, a distance header of 60, a grid of 500 and a scroll bar of 16, each Pt
// column gets 46 and Direction 76. The six fixed columns take 318, leaving 500 - 318 - 16 = 166
// for Description, which stays at or above 0 only while the grid is at least 334 wide.
std::vector<int> TriangNetPointsColumnWidths(int idHeaderWidth, int distanceHeaderWidth, int gridWidth,
                                             int scrollBarWidth)
{
  const int pt = idHeaderWidth + scrollBarWidth;
  const int direction = distanceHeaderWidth + scrollBarWidth;
  // Description takes what the six others and one more scroll bar leave.
  const int others = idHeaderWidth + 2 * pt + 2 * distanceHeaderWidth + direction;
  return {idHeaderWidth, gridWidth - others - scrollBarWidth, pt, distanceHeaderWidth, pt, distanceHeaderWidth,
          direction};
}
