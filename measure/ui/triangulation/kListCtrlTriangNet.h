#pragma once
// The triangulation net's grid of marker points in the "Measurement Points" dialog: the measurement
// grid window over the dialog's TriangNetPointsGrid, which keeps one row of look-ahead below the
// row being edited.

#include "measure/triangulation/TriangNetPointsGrid.h"
#include "measure/ui/cells/kMeasureListCtrl.h"

class kListCtrlTriangNet : public kMeasureListCtrl {
public:
  static constexpr int kGridId = 4285;

  explicit kListCtrlTriangNet(TriangNetPointsGrid& grid);

  bool Create(wxWindow* parent, const wxPoint& position, const wxSize& size);

protected:
  // Scrolls down a row when the row is the last one the page shows, so that the next stays in view.
  bool KeepRowAhead(int row) override;
};
