#include "measure/ui/triangulation/kListCtrlTriangNet.h"

#include <algorithm>

kListCtrlTriangNet::kListCtrlTriangNet(TriangNetPointsGrid& grid) : kMeasureListCtrl(grid) {}

bool kListCtrlTriangNet::Create(wxWindow* parent, const wxPoint& position, const wxSize& size)
{
  return kMeasureListCtrl::Create(parent, kGridId, position, size);
}

bool kListCtrlTriangNet::KeepRowAhead(int row)
{
  // The last row the page shows in full; the row being edited at or below it scrolls one row on.
  const long top = std::max(0L, GetTopItem());
  const long lastShown = top + RowsPerPage() - 1;
  if (lastShown <= 0 || lastShown > row)
    return false;
  wxRect bounds;
  if (!GetItemRect(row, bounds, wxLIST_RECT_BOUNDS) || bounds.GetHeight() <= 0)
    return false;
  ScrollList(0, bounds.GetHeight());
  return true;
}
