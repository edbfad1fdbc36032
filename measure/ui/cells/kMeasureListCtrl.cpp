/*
 * Shows the grid model's rows in a list and keeps at most one cell editor above them. Clicks,
 * editor keys and calls to EditCell meet in OpenResolved, which commits the open editor, lets the
 * model choose the cell, refreshes the rows and places the new editor. A commit comes back through
 * Ntfy_EditorGone and then EndEdit, whose event stores the text in the model before it travels on
 * to the parent. Moves asked for by an editor's keys are queued, so the editor is not replaced
 * while its own handler is still running.
 */
#include "measure/ui/cells/kMeasureListCtrl.h"

#include "measure/ui/cells/CellEvents.h"
#include "measure/ui/cells/kComboCell.h"
#include "measure/ui/cells/kEditCell.h"
#include "measure/ui/cells/kListCell.h"

#include <algorithm>
#include <wx/textctrl.h>

kMeasureListCtrl::kMeasureListCtrl(MeasureGrid& grid) : m_grid(grid) {}

kMeasureListCtrl::~kMeasureListCtrl()
{
  // The editor's window is destroyed after this body, by the base classes. Marked as finished, it
  // no longer reports to a grid that is being taken down.
  if (m_editor != nullptr)
    m_editor->Detach();
}

bool kMeasureListCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
{
  if (!wxListCtrl::Create(parent, id, position, size, wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxBORDER_SUNKEN))
    return false;
  Bind(EVT_CELL_MESSAGE, &kMeasureListCtrl::OnCellMessage, this);
  Bind(EVT_CELL_END_EDIT, &kMeasureListCtrl::OnEndEdit, this);
  Bind(wxEVT_SCROLLWIN_TOP, &kMeasureListCtrl::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_BOTTOM, &kMeasureListCtrl::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_LINEUP, &kMeasureListCtrl::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_LINEDOWN, &kMeasureListCtrl::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_PAGEUP, &kMeasureListCtrl::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_PAGEDOWN, &kMeasureListCtrl::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_THUMBTRACK, &kMeasureListCtrl::OnScroll, this);
  // Mouse events do not propagate to parent windows, so they are bound on the child that draws the
  // rows, which exists only once the base Create has succeeded.
  ListArea()->Bind(wxEVT_LEFT_DOWN, &kMeasureListCtrl::OnLeftDown, this);
  ListArea()->Bind(wxEVT_MOUSEWHEEL, &kMeasureListCtrl::OnWheel, this);
  return true;
}

wxWindow* kMeasureListCtrl::ListArea() const
{
  // The generic list draws its rows in the first child it makes; its header comes after it.
  const wxWindowList& children = GetChildren();
  return children.empty() ? const_cast<kMeasureListCtrl*>(this) : children.front();
}

void kMeasureListCtrl::ShowColumns()
{
  DeleteAllColumns();
  const auto& columns = m_grid.Qry_Columns();
  for (std::size_t i = 0; i < columns.size(); ++i)
    InsertColumn(static_cast<long>(i), wxString::FromUTF8(columns[i].title), wxLIST_FORMAT_LEFT, columns[i].width);
  // Makes the revision check in ShowRows fail, so the new columns are filled even when the rows
  // have not changed.
  m_shownRevision = ~0u;
  ShowRows();
}

void kMeasureListCtrl::ShowRows()
{
  if (m_shownRevision == m_grid.Qry_Revision())
    return;
  m_shownRevision = m_grid.Qry_Revision();
  const int rows = m_grid.Qry_RowCount();
  // Rows come and go at the end only: with 5 shown and 3 wanted, items 4 and 3 are deleted and the
  // rest are reused.
  while (GetItemCount() > rows)
    DeleteItem(GetItemCount() - 1);
  while (GetItemCount() < rows)
    InsertItem(GetItemCount(), wxString());
  const int columns = static_cast<int>(m_grid.Qry_Columns().size());
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      const wxString text = wxString::FromUTF8(m_grid.Qry_Text(row, column));
      // Unchanged cells are left alone, which spares them a repaint.
      if (GetItemText(row, column) != text)
        SetItem(row, column, text);
    }
}

void kMeasureListCtrl::SyncColumnWidths()
{
  // The user may have dragged a column's edge.
  for (int column = 0; column < GetColumnCount(); ++column)
    m_grid.SetColumnWidth(column, GetColumnWidth(column));
}

int kMeasureListCtrl::RowsPerPage() const
{
  // At least 1, even when the list is too low to show a whole row.
  return std::max(1, GetCountPerPage());
}

void kMeasureListCtrl::FocusListArea()
{
  ListArea()->SetFocus();
}

wxWindow* kMeasureListCtrl::ScrollFocusTarget()
{
  return GetParent();
}

void kMeasureListCtrl::CloseEditor()
{
  // Commit runs through Finish to Ntfy_EditorGone, so m_editor is null when this returns.
  if (m_editor != nullptr)
    m_editor->Commit();
}

void kMeasureListCtrl::Ntfy_EditorGone(CellEditor& editor)
{
  // Only the editor now held is cleared; a call from an earlier one leaves its successor alone.
  // The window still exists at this point, hidden later and destroyed from the event queue.
  if (m_editor == &editor) {
    m_editor = nullptr;
    m_editorWindow = nullptr;
  }
}

template <typename Resolve>
wxWindow* kMeasureListCtrl::OpenResolved(Resolve resolve)
{
  // The open editor commits and goes before the grid looks at its rows.
  CloseEditor();
  // The model needs the widths on screen before it resolves a cell or works out the editor's
  // rectangle.
  SyncColumnWidths();
  const std::optional<GridCell> cell = resolve();
  // Rows changed by `resolve` must be in the list before an editor is placed on one of them.
  ShowRows();
  return cell ? OpenEditor(*cell) : nullptr;
}

wxWindow* kMeasureListCtrl::EditCell(int row, int column)
{
  return OpenResolved([&] { return m_grid.EditCell(row, column); });
}

wxRect kMeasureListCtrl::RowRect(int row) const
{
  wxRect rect;
  if (!GetItemRect(row, rect, wxLIST_RECT_BOUNDS))
    return {};
  // From the list's client area into the area the rows are drawn in.
  const wxPoint topLeft = ListArea()->ScreenToClient(ClientToScreen(rect.GetTopLeft()));
  return {topLeft, rect.GetSize()};
}

wxWindow* kMeasureListCtrl::OpenEditor(const GridCell& cell)
{
  // Scrolling comes before measuring: the row's rectangle holds only for the current scroll
  // position, which is why it is read again after each later scroll.
  EnsureVisible(cell.row);
  wxRect row = RowRect(cell.row);
  if (row.IsEmpty())
    return nullptr;
  const int clientRight = ListArea()->GetClientSize().GetWidth();
  // A column starting outside the area scrolls in, to the area's left edge.
  const int start = row.GetLeft() + m_grid.Qry_LeadWidth(cell.column);
  // With the row's left at -120 and 100 of columns before this one, start is -20, so a scroll by
  // -20 is asked for.
  if (start < 0 || start > clientRight) {
    ScrollList(start, 0);
    row = RowRect(cell.row);
  }
  if (KeepRowAhead(cell.row))
    row = RowRect(cell.row);
  // wxRect's right and bottom are the last pixels inside, while GridRect's lie one past them: a
  // row from 0, 300 wide, has GetRight() 299 and is passed as 300, so the plain subtraction below
  // gives widths and heights.
  const GridRect bounds =
      m_grid.Qry_EditorRect(cell, {row.GetLeft(), row.GetTop(), row.GetRight() + 1, row.GetBottom() + 1}, clientRight);
  const wxRect rect(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
  const CellEditorSpec spec = m_grid.Qry_EditorSpec(cell);
  const wxString text = spec.blankText ? wxString() : wxString::FromUTF8(m_grid.Qry_Text(cell.row, cell.column));
  wxArrayString choices;
  for (const std::string& choice : m_grid.Qry_Choices())
    choices.Add(wxString::FromUTF8(choice));
  switch (spec.editor) {
  case CellEditorKind::kEdit: {
    wxListItem format;
    format.SetMask(wxLIST_MASK_FORMAT);
    GetColumn(cell.column, format);
    long align = wxTE_LEFT;
    if (format.GetAlign() == wxLIST_FORMAT_RIGHT)
      align = wxTE_RIGHT;
    else if (format.GetAlign() == wxLIST_FORMAT_CENTRE)
      align = wxTE_CENTRE;
    auto* editor = new kEditCell(*this, ListArea(), cell, text, spec.inputMode, rect, align);
    if (spec.textLimit > 0)
      editor->SetMaxLength(static_cast<unsigned long>(spec.textLimit));
    // One object is kept under two of its bases: CellEditor to end the edit, wxWindow for its
    // place and focus.
    m_editor = editor;
    m_editorWindow = editor;
    break;
  }
  case CellEditorKind::kList: {
    auto* editor = new kListCell(*this, ListArea(), cell, choices, text, rect);
    m_editor = editor;
    m_editorWindow = editor;
    break;
  }
  case CellEditorKind::kCombo: {
    auto* editor = new kComboCell(*this, ListArea(), cell, choices, text, rect);
    m_editor = editor;
    m_editorWindow = editor;
    break;
  }
  }
  wxWindow* parent = GetParent();
  // The parent may have no such box. ChangeValue sets the text without sending a text event.
  if (auto* help = dynamic_cast<wxTextCtrl*>(parent != nullptr ? parent->FindWindow(kHelpBoxId) : nullptr))
    help->ChangeValue(wxString::FromUTF8(m_grid.Qry_CellHelp(cell)));
  if (const std::optional<std::string> note = m_grid.Qry_NoteText(cell))
    if (wxWindow* target = parent != nullptr ? parent->FindWindow(kNoteId) : nullptr)
      target->SetLabel(wxString::FromUTF8(*note));
  return m_editorWindow;
}

bool kMeasureListCtrl::KeepRowAhead(int /*row*/)
{
  return false;
}

int kMeasureListCtrl::HitTestCell(const wxPoint& point, int& column) const
{
  column = -1;
  const int top = std::max(0L, GetTopItem());
  // GetCountPerPage counts whole rows, so one more is tried for a row cut off at the bottom: from
  // top row 10 with 8 per page, rows 10 to 18. An empty list gives last = -1 and no pass.
  const int last = std::min(top + GetCountPerPage(), GetItemCount() - 1);
  for (int row = top; row <= last; ++row) {
    const wxRect rect = RowRect(row);
    if (!rect.Contains(point))
      continue;
    column = m_grid.Qry_ColumnAt(point.x, rect.GetLeft());
    return column >= 0 ? row : -1;
  }
  return -1;
}

void kMeasureListCtrl::PostCellMessage(UINT message, const GridCell& cell)
{
  // QueueEvent takes ownership, so the event must be on the heap and is not deleted here.
  QueueEvent(new CellMessageEvent(message, cell));
}

void kMeasureListCtrl::PostRowKey(GridKey key, bool control, bool down, const GridCell& cell)
{
  // The cell is captured by value because the reference points into the editor, which may be gone
  // when this runs.
  CallAfter([this, key, control, down, cell] {
    OpenResolved([&] { return down ? m_grid.KeyDown(key, control, cell) : m_grid.KeyUp(key, cell, RowsPerPage()); });
  });
}

void kMeasureListCtrl::EndEdit(const GridCell& cell, const std::optional<std::string>& text)
{
  CellEndEditEvent event(GetId(), cell, text);
  event.SetEventObject(this);
  // Handled before the call returns, so a committed text is in the model by the time CloseEditor
  // comes back to OpenResolved.
  ProcessWindowEvent(event);
}

void kMeasureListCtrl::OnCellMessage(CellMessageEvent& event)
{
  OpenResolved([&] { return m_grid.Dispatch(event.Qry_Message(), event.Qry_Cell()); });
}

void kMeasureListCtrl::OnEndEdit(CellEndEditEvent& event)
{
  m_grid.EndEdit(event.Qry_Cell(), event.Qry_Text());
  ShowRows();
  // The parent hears of it too.
  event.Skip();
}

void kMeasureListCtrl::OnLeftDown(wxMouseEvent& event)
{
  // Stays set until the queued click has been handled, so an override called while the cell opens
  // can ask Qry_InClick.
  m_inClick = true;
  const wxPoint point = event.GetPosition();
  // The list's own handling first, then the cell under the pointer.
  event.Skip();
  CallAfter([this, point] {
    OnClick(point);
    m_inClick = false;
  });
}

void kMeasureListCtrl::OnClick(const wxPoint& point)
{
  int column = -1;
  const int row = HitTestCell(point, column);
  if (row >= 0) {
    OpenResolved([&] { return m_grid.ClickCell(row, column); });
    return;
  }
  const int count = GetItemCount();
  // Only a point under the last row counts: with its bottom at 179, y = 180 does. A click beside
  // the columns opens nothing.
  if (count > 0 && point.y > RowRect(count - 1).GetBottom())
    OpenResolved([&] { return m_grid.ClickBelow(); });
}

void kMeasureListCtrl::CloseForScroll()
{
  // With no editor open the focus stays where it is.
  if (m_editor == nullptr)
    return;
  CloseEditor();
  if (wxWindow* target = ScrollFocusTarget())
    target->SetFocus();
}

void kMeasureListCtrl::OnScroll(wxScrollWinEvent& event)
{
  CloseForScroll();
  event.Skip();
}

void kMeasureListCtrl::OnWheel(wxMouseEvent& event)
{
  const bool open = m_editorWindow != nullptr;
  // Read before CloseForScroll, which clears m_editorWindow. An editor at (40, 100) of 80 by 20
  // gives (80, 110), and whichever row lies there after the scroll is opened.
  const wxPoint centre = open ? m_editorWindow->GetRect().GetPosition() + m_editorWindow->GetSize() / 2 : wxPoint();
  CloseForScroll();
  event.Skip();
  if (!open)
    return;
  // Once the list has scrolled, the editor opens again over the same place.
  CallAfter([this, centre] {
    int column = -1;
    const int row = HitTestCell(centre, column);
    if (row >= 0)
      OpenResolved([&] { return m_grid.ClickCell(row, column); });
  });
}
