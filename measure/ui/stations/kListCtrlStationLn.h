#pragma once
// The station line's grid of measurement points on the "Measurement Points" page: the measurement
// grid window over the page's StationPointsGrid, which opens the first cell when it gains the focus
// other than by a click, and closes its editor towards the increment field (4608) before scrolling.

#include "measure/stations/StationPointsGrid.h"
#include "measure/ui/cells/kMeasureListCtrl.h"

class kListCtrlStationLn : public kMeasureListCtrl {
public:
  static constexpr int kGridId = 4285;
  static constexpr int kIncrementFieldId = 4608;

  explicit kListCtrlStationLn(StationPointsGrid& grid);

  bool Create(wxWindow* parent, const wxPoint& position, const wxSize& size);

protected:
  wxWindow* ScrollFocusTarget() override;

private:
  void OnSetFocus(wxFocusEvent& event);
};
