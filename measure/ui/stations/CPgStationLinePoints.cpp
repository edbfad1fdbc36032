/*
 * Connects the page's increment field and grid window to the rules object m_page, which holds the
 * rows and reads and writes the line. Create swaps the layout's plain controls for the page's own
 * and then calls Reload, which loads m_page and shows it. OnKillActive goes the other way, from
 * the controls through m_page into the line. Create must have succeeded before either is called,
 * as both use m_grid and m_increment unchecked.
 */
#include "measure/ui/stations/CPgStationLinePoints.h"

#include "measure/ui/cells/ReplaceControl.h"
#include "measure/ui/cells/kSliEdit.h"
#include "measure/ui/stations/kListCtrlStationLn.h"
#include "wx/WxResources.h"

#include <string>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

CPgStationLinePoints::CPgStationLinePoints(kStationLn& line, const kDgmScale& scale, bool metric)
    : m_page(line, scale, metric), m_metric(metric)
{}

bool CPgStationLinePoints::Create(wxWindow* parent)
{
  if (!LoadPanel(*this, parent, kLayout))
    return false;
  auto* field = dynamic_cast<wxTextCtrl*>(FindWindow(kSliEdit::kId));
  auto* list = dynamic_cast<wxListCtrl*>(FindWindow(kListCtrlStationLn::kGridId));
  if (field == nullptr || list == nullptr ||
      dynamic_cast<wxTextCtrl*>(FindWindow(kMeasureListCtrl::kHelpBoxId)) == nullptr)
    return false;
  m_increment = new kSliEdit(this, field->GetPosition(), field->GetSize(), m_metric);
  ReplaceControl(*field, *m_increment);
  m_grid = new kListCtrlStationLn(m_page.Grid());
  // A grid whose Create failed has no parent window to destroy it, so it is deleted here and the
  // pointer cleared.
  if (!m_grid->Create(this, list->GetPosition(), list->GetSize())) {
    delete m_grid;
    m_grid = nullptr;
    return false;
  }
  ReplaceControl(*list, *m_grid);
  // The source reads the field at each call, so the grid gets the text as it stands, even before
  // ExchangeIncrement has accepted it.
  m_page.Grid().SetIncrementSource([this] { return m_increment->GetValue().utf8_string(); });
  Layout();
  Reload();
  return true;
}

void CPgStationLinePoints::Reload()
{
  m_grid->CloseEditor();
  m_page.Load();
  // ChangeValue, unlike SetValue, raises no text event, so a reload does not look like typing.
  m_increment->ChangeValue(std::to_string(m_page.Qry_Increment()));
  ShowGrid();
}

void CPgStationLinePoints::ShowGrid()
{
  // Column 0 sized to its header first, the others share what is left of the grid's width.
  m_grid->DeleteAllColumns();
  m_grid->InsertColumn(0, wxString::FromUTF8(m_page.Grid().Qry_Columns().at(0).title));
  m_grid->SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
  const std::vector<int> widths = StationPointsColumnWidths(m_grid->GetColumnWidth(0), m_grid->GetSize().GetWidth(),
                                                            wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_grid));
  for (std::size_t column = 0; column < widths.size(); ++column)
    m_page.Grid().SetColumnWidth(static_cast<int>(column), widths[column]);
  m_grid->ShowColumns();
}

bool CPgStationLinePoints::OnKillActive()
{
  // The editor is closed first so that a cell still being typed in is finished before the rows are
  // read.
  m_grid->CloseEditor();
  if (!m_page.ExchangeIncrement(m_increment->GetValue().utf8_string())) {
    m_increment->SetFocus();
    m_increment->SelectAll();
    return false;
  }
  std::optional<GridCell> open;
  if (m_page.SaveToStationLine(open))
    return true;
  // A refusal may come without a cell to open; the page is kept either way.
  if (open)
    m_grid->EditCell(open->row, open->column);
  return false;
}
