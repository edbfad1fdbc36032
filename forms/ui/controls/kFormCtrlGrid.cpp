/*
 * Shows a combo's rows as a virtual list that draws from its own copy of them, and works out the
 * size the drop list needs. Fill swaps the copy, drops the old marks and measures; SetMarks then
 * moves the colours by row index. While painting, the list asks OnGetItemText and OnGetItemAttr
 * for each row, so both have to agree with the last Fill.
 */
#include "forms/ui/controls/kFormCtrlGrid.h"

#include "forms/controls/ComboControlCore.h"

#include <algorithm>
#include <wx/dcclient.h>
#include <wx/settings.h>

kFormCtrlGrid::kFormCtrlGrid(wxWindow* parent, int listMode)
    : wxListCtrl(parent, kControlId, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_NO_HEADER | wxBORDER_SIMPLE),
      m_listMode(combo_list::Qry_ListMode(listMode))
{
  m_currentAttr.SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
  m_currentAttr.SetTextColour(*wxWHITE);
  m_suggestedAttr.SetTextColour(wxColour(kBlue & 0xFF, (kBlue >> 8) & 0xFF, (kBlue >> 16) & 0xFF));
  Bind(wxEVT_LIST_ITEM_SELECTED, &kFormCtrlGrid::OnSelected, this);
}

SIZE kFormCtrlGrid::Fill(const combo_list::Rows& rows)
{
  // The count goes to 0 before the rows are replaced, so the list cannot ask for rows of the old
  // set in between.
  SetItemCount(0);
  DeleteAllColumns();
  m_rows = rows;
  m_current = -1;
  m_suggested = -1;
  InsertColumn(0, wxString());
  if (rows.twoColumns)
    InsertColumn(1, wxString());
  const auto count = static_cast<long>(rows.rows.size());
  SetItemCount(count);
  combo_list::Measures measures;
  wxClientDC dc(this);
  dc.SetFont(GetFont());
  for (const combo_list::Row& row : rows.rows) {
    measures.widest0 = std::max(measures.widest0, dc.GetTextExtent(wxString::FromUTF8(row.first)).x);
    measures.widest1 = std::max(measures.widest1, dc.GetTextExtent(wxString::FromUTF8(row.second)).x);
  }
  measures.scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  SetColumnWidth(0, combo_list::Qry_ColumnWidth(measures.widest0, measures.scrollBar));
  if (rows.twoColumns)
    SetColumnWidth(1, combo_list::Qry_ColumnWidth(measures.widest1, measures.scrollBar));
  // A row's height as the list lays its rows out; the character height with its spacing before the
  // list has laid out any.
  wxRect first;
  measures.rowHeight = count > 0 && GetItemRect(0, first) ? first.height : GetCharHeight() + 4;
  wxRect last;
  // The bottom is made exclusive: a last row at y 40 with height 20 has GetBottom 59 and gives 60.
  // If the list cannot tell, 3 rows of 20 count as 60.
  if (count > 0)
    measures.lastRowBottom = GetItemRect(count - 1, last) ? last.GetBottom() + 1 : measures.rowHeight * count;
  return combo_list::Qry_ListSize(measures, rows.twoColumns);
}

// An index of -1 marks nothing, as rows start at 0. Attributes are asked for while painting, so
// the repaint is what makes new marks visible.
void kFormCtrlGrid::SetMarks(int current, int suggested)
{
  m_current = current;
  m_suggested = suggested;
  Refresh();
}

void kFormCtrlGrid::ClearSelection()
{
  for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
       row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    SetItemState(row, 0, wxLIST_STATE_SELECTED);
}

wxString kFormCtrlGrid::OnGetItemText(long item, long column) const
{
  if (item < 0 || item >= static_cast<long>(m_rows.rows.size()))
    return {};
  const combo_list::Row& row = m_rows.rows[static_cast<std::size_t>(item)];
  return wxString::FromUTF8(column == 0 ? row.first : row.second);
}

wxItemAttr* kFormCtrlGrid::OnGetItemAttr(long item) const
{
  // The list does not take ownership of the attributes; they are members and live as long as it
  // does. Null leaves a row in its default look.
  if (item == m_current)
    return &m_currentAttr;
  if (item == m_suggested)
    return &m_suggestedAttr;
  return nullptr;
}

void kFormCtrlGrid::OnSelected(wxListEvent& event)
{
  if (m_combo != nullptr)
    m_combo->Ntfy_RowSelected(static_cast<int>(event.GetIndex()), true);
}
