#include "measure/ui/stations/kListCtrlStationLn.h"

kListCtrlStationLn::kListCtrlStationLn(StationPointsGrid& grid) : kMeasureListCtrl(grid) {}

bool kListCtrlStationLn::Create(wxWindow* parent, const wxPoint& position, const wxSize& size)
{
  if (!kMeasureListCtrl::Create(parent, kGridId, position, size))
    return false;
  ListArea()->Bind(wxEVT_SET_FOCUS, &kListCtrlStationLn::OnSetFocus, this);
  return true;
}

wxWindow* kListCtrlStationLn::ScrollFocusTarget()
{
  wxWindow* field = GetParent() != nullptr ? GetParent()->FindWindow(kIncrementFieldId) : nullptr;
  return field != nullptr ? field : kMeasureListCtrl::ScrollFocusTarget();
}

void kListCtrlStationLn::OnSetFocus(wxFocusEvent& event)
{
  event.Skip();
  // The focus coming back from one of the grid's own editors (Esc, or an editor closing) opens
  // nothing: only the focus arriving from outside the grid does.
  const wxWindow* from = event.GetWindow();
  const bool fromEditor = from != nullptr && from->GetParent() == ListArea();
  if (fromEditor || Qry_InClick() || Qry_Editor() != nullptr || Grid().Qry_RowCount() == 0)
    return;
  // Once the focus has settled: a click or a move between cells may already have opened a cell.
  CallAfter([this] {
    if (!Qry_InClick() && Qry_Editor() == nullptr && wxWindow::FindFocus() == ListArea())
      EditCell(0, Grid().Qry_FirstEditable());
  });
}
