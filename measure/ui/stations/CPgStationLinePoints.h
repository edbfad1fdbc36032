#pragma once
// The "Measurement Points" page (layout 1070) of the station line's sheet: the increment field
// (4608), the grid of points (4285) and the help box (4248) over the page's rules. The page is left,
// and OK takes effect, only once the increment and every row have been read into the line.

#include "measure/stations/StationPointsPage.h"

#include <wx/panel.h>

class kDgmScale;
class kListCtrlStationLn;
class kSliEdit;
class kStationLn;

class CPgStationLinePoints : public wxPanel {
public:
  static constexpr std::uint32_t kLayout = 1070;

  CPgStationLinePoints(kStationLn& line, const kDgmScale& scale, bool metric);

  // Builds the layout, puts the increment field and the grid in the places of its controls and
  // fills them from the line; false when the layout or a control is missing.
  bool Create(wxWindow* parent);
  // Reads the increment and the rows into the line; false (a message shown, the faulty cell opened)
  // when something is refused.
  bool OnKillActive();
  // The line's increment and points shown again, after an import.
  void Reload();

  StationPointsPage& Page() { return m_page; }
  kListCtrlStationLn* GridWindow() const { return m_grid; }
  kSliEdit* IncrementField() const { return m_increment; }

private:
  // The columns laid out over the grid's width and the rows shown.
  void ShowGrid();

  StationPointsPage m_page;
  bool m_metric;
  kListCtrlStationLn* m_grid = nullptr;
  kSliEdit* m_increment = nullptr;
};
