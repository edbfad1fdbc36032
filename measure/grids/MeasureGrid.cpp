/*
 * Keeps one text per column in each row of a measurement grid and decides which cell an editor
 * opens on. Keys, clicks and moves only work out a target row and column; EditCell then settles
 * it, appending a row if needed, refusing what cannot be entered and calling Ntfy_Opening last. An
 * empty result means that no editor opens. Columns have to be set before rows are added, because
 * AddRow cuts each row to the column count.
 */
#include "measure/grids/MeasureGrid.h"

#include <algorithm>
#include <cstdint>

namespace {
// The editor's inset from the column's start and its gap before the column's end.
constexpr int kEditorLeftInset = 4;
constexpr int kEditorRightGap = 3;
}  // namespace

MeasureGrid::MeasureGrid(int firstEditable, int lastEditable)
    : m_firstEditable(firstEditable), m_lastEditable(lastEditable)
{}

MeasureGrid::~MeasureGrid() = default;

void MeasureGrid::SetColumns(std::vector<MeasureGridColumn> columns)
{
  m_columns = std::move(columns);
  // Every row keeps exactly one text per column, so Qry_Text and SetText can check the column
  // against m_columns alone. Going from 5 columns to 3 drops each row's last two texts.
  for (auto& row : m_rows)
    row.resize(m_columns.size());
  ++m_revision;
}

void MeasureGrid::SetColumnWidth(int column, int width)
{
  if (column >= 0 && column < static_cast<int>(m_columns.size()))
    m_columns[static_cast<std::size_t>(column)].width = width;
}

const std::string& MeasureGrid::Qry_Text(int row, int column) const
{
  // Static, because the function returns a reference that has to outlive the call.
  static const std::string kNone;
  if (row < 0 || row >= Qry_RowCount() || column < 0 || column >= static_cast<int>(m_columns.size()))
    return kNone;
  return m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void MeasureGrid::SetText(int row, int column, const std::string& text)
{
  if (row < 0 || row >= Qry_RowCount() || column < 0 || column >= static_cast<int>(m_columns.size()))
    return;
  m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text;
  ++m_revision;
}

void MeasureGrid::AddRow(std::vector<std::string> texts)
{
  texts.resize(m_columns.size());
  m_rows.push_back(std::move(texts));
  ++m_revision;
}

void MeasureGrid::DeleteAllRows()
{
  m_rows.clear();
  ++m_revision;
}

std::optional<GridCell> MeasureGrid::EditCell(int row, int column)
{
  if (row < 0)
    return std::nullopt;
  // One past an empty last row works on that row, so moving past it never adds a second one.
  if (row > 0 && row == Qry_RowCount() && IsEmptyRow(row - 1))
    row = Qry_RowCount() - 1;
  // One append per call: row 3 of a one-row grid leaves two rows, and 3 is still past the end, so
  // it is refused. The row is settled before the column, so an added row stays even if the column
  // is refused.
  if (row >= Qry_RowCount()) {
    AppendRow(row);
    if (row >= Qry_RowCount())
      return std::nullopt;
  }
  if (column < 0 || column >= static_cast<int>(m_columns.size()) ||
      m_columns[static_cast<std::size_t>(column)].width <= kHiddenColumnWidth)
    return std::nullopt;
  const GridCell cell{row, column};
  // Runs after the last refusal, so an override that alters texts touches only a cell that really
  // opens.
  Ntfy_Opening(cell);
  return cell;
}

std::optional<GridCell> MeasureGrid::NextCell(const GridCell& from)
{
  if (from.column < m_lastEditable)
    return EditCell(from.row, from.column + 1);
  return EditCell(from.row + 1, m_firstEditable);
}

std::optional<GridCell> MeasureGrid::PrevCell(const GridCell& from)
{
  if (from.column > m_firstEditable)
    return EditCell(from.row, from.column - 1);
  if (from.row > 0)
    return EditCell(from.row - 1, m_lastEditable);
  return std::nullopt;
}

std::optional<GridCell> MeasureGrid::Dispatch(UINT message, const GridCell& cell)
{
  switch (message) {
  case UWM_START_EDIT:
  case UWM_EDIT_CELL:
    return EditCell(cell.row, cell.column);
  case UWM_NEXT_CELL:
    return NextCell(cell);
  case UWM_PREV_CELL:
    return PrevCell(cell);
  default:
    return std::nullopt;
  }
}

// Down goes through EditCell, so on the last row it appends a row unless that one is empty.
// Ctrl+End in a grid without rows asks for row -1, which EditCell refuses.
std::optional<GridCell> MeasureGrid::KeyDown(GridKey key, bool control, const GridCell& at)
{
  switch (key) {
  case GridKey::kEnd:
    return control ? EditCell(Qry_RowCount() - 1, at.column) : std::nullopt;
  case GridKey::kHome:
    return control ? EditCell(0, at.column) : std::nullopt;
  case GridKey::kUp:
    return at.row > 0 ? EditCell(at.row - 1, at.column) : std::nullopt;
  case GridKey::kDown:
    return EditCell(at.row + 1, at.column);
  case GridKey::kPageUp:
  case GridKey::kPageDown:
  case GridKey::kOther:
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<GridCell> MeasureGrid::KeyUp(GridKey key, const GridCell& at, int rowsPerPage)
{
  switch (key) {
  case GridKey::kPageUp:
    return EditCell(std::max(0, at.row - rowsPerPage), at.column);
  case GridKey::kPageDown:
    // Held to the last row, so paging never appends one; without rows the target is -1 and is
    // refused.
    return EditCell(std::min(at.row + rowsPerPage, Qry_RowCount() - 1), at.column);
  case GridKey::kUp:
  case GridKey::kDown:
  case GridKey::kHome:
  case GridKey::kEnd:
  case GridKey::kOther:
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<GridCell> MeasureGrid::ClickCell(int row, int column)
{
  return EditCell(row, std::min(m_lastEditable, column));
}

std::optional<GridCell> MeasureGrid::ClickBelow()
{
  const int count = Qry_RowCount();
  if (count == 0)
    return std::nullopt;
  if (IsEmptyRow(count - 1))
    return EditCell(count - 1, 0);
  AppendRow(count);
  return EditCell(count, m_firstEditable);
}

void MeasureGrid::EndEdit(const GridCell& cell, const std::optional<std::string>& text)
{
  if (text)
    SetText(cell.row, cell.column, *text);
}

int MeasureGrid::Qry_ColumnAt(int x, int rowLeft) const
{
  // 64-bit sums: a grid of many wide columns stays exact.
  std::int64_t left = rowLeft;
  for (std::size_t i = 0; i < m_columns.size(); ++i) {
    const std::int64_t right = left + m_columns[i].width;
    // Neighbours share an edge and the walk stops at the first hit, so the shared pixel goes to
    // the left column.
    if (x >= left && x <= right)
      return static_cast<int>(i);
    left = right;
  }
  return -1;
}

int MeasureGrid::Qry_LeadWidth(int column) const
{
  int lead = 0;
  for (int i = 0; i < column && i < static_cast<int>(m_columns.size()); ++i)
    lead += m_columns[static_cast<std::size_t>(i)].width;
  return lead;
}

GridRect MeasureGrid::Qry_EditorRect(const GridCell& cell, const GridRect& rowBounds, int clientRight) const
{
  // The column must exist: at() throws std::out_of_range here instead of giving an empty result.
  const MeasureGridColumn& column = m_columns.at(static_cast<std::size_t>(cell.column));
  const CellEditorKind editor = Qry_EditorSpec(cell).editor;
  GridRect rect = rowBounds;
  // The column starts at the row's left edge plus the columns before it.
  rect.left = rowBounds.left + Qry_LeadWidth(cell.column) + kEditorLeftInset;
  // Counted from the inset left edge, not from the column's start: left 74 and width 40 give 74 +
  // 40 - 3 = 111.
  rect.right = std::min(clientRight, rect.left + column.width - kEditorRightGap);
  // A list shows every choice below the cell; a drop-down list sizes its closed box and its list.
  const int height = rowBounds.bottom - rowBounds.top;
  // Signed, so that an empty list gives -1 below instead of wrapping round. With a row 16 high and
  // two choices, a list grows by 16 and a drop-down list by 48.
  const int choices = static_cast<int>(m_choices.size());
  switch (editor) {
  case CellEditorKind::kEdit:
    break;
  case CellEditorKind::kList:
    rect.bottom += height * (choices - 1);
    break;
  case CellEditorKind::kCombo:
    rect.bottom += height * (choices + 1);
    break;
  }
  return rect;
}

std::string MeasureGrid::Qry_HelpText(int /*column*/) const
{
  return {};
}

std::string MeasureGrid::Qry_CellHelp(const GridCell& cell) const
{
  return Qry_HelpText(cell.column);
}

std::optional<std::string> MeasureGrid::Qry_NoteText(const GridCell& /*cell*/) const
{
  return std::nullopt;
}

CellEditorSpec MeasureGrid::Qry_EditorSpec(const GridCell& cell) const
{
  const MeasureGridColumn& column = m_columns.at(static_cast<std::size_t>(cell.column));
  return {column.editor, column.inputMode};
}

void MeasureGrid::Ntfy_Opening(const GridCell& /*cell*/) {}
