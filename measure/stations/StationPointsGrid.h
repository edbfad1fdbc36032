#pragma once
// The station line's grid of measurement points apart from any window: the columns ID,
// Description, Station, Dir and Distance (titles from string 5588) with their editors and input
// modes, the two direction texts as the Dir column's choices, new rows, the empty-row test, the Dir
// taken over from the row above, and the help text of each column.

#include "measure/grids/MeasureGrid.h"

#include <functional>
#include <string>

class StationPointsGrid : public MeasureGrid {
public:
  enum Column : int { kIdColumn = 0, kDescriptionColumn, kStationColumn, kDirColumn, kDistanceColumn, kColumnCount };

  // Metric when `metric`, else feet; the columns are made at once, 0 pixels wide.
  explicit StationPointsGrid(bool metric);

  bool Qry_Metric() const { return m_metric; }
  // Where the Station help reads the increment field's text.
  void SetIncrementSource(std::function<std::string()> source) { m_incrementText = std::move(source); }
  std::string Qry_HelpText(int column) const override;

protected:
  // Station and Distance both exactly "0".
  bool IsEmptyRow(int row) const override;
  // ID row + 1, Station "0", Distance "0", the rest empty.
  void AppendRow(int row) override;
  // An empty Dir cell below the first row takes the Dir of the row above.
  void Ntfy_Opening(const GridCell& cell) override;

private:
  std::string StationHelp() const;
  std::string DistanceHelp() const;

  bool m_metric;
  std::function<std::string()> m_incrementText;
};

// The increment field's help: string 5580 with the unit name ("meters" or "feet").
std::string IncrementFieldHelp(bool metric);
