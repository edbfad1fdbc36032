#pragma once
// The "Measurement Points" page of the station line's sheet apart from any window: the increment
// and the grid of points of a working copy of the line, filled from the line, read back into it
// with its checks (stations and distances typed in feet and inches, metres or segment form N+M),
// the raw-file import into the line, and the layout of the grid's columns.

#include "afx/WinTypes.h"
#include "measure/stations/StationPointsGrid.h"

#include <optional>
#include <string>
#include <vector>

class kDgmScale;
class kStationLn;

class StationPointsPage {
public:
  // A station or an offset beyond this many logical units is refused.
  static constexpr std::int64_t kLargestValue = 11430000;
  static constexpr WORD kLargestIncrement = 1000;

  // On the working copy of the line (not owned) at the drawing's scale; `metric` is the unit flag.
  StationPointsPage(kStationLn& line, const kDgmScale& scale, bool metric);

  StationPointsGrid& Grid() { return m_grid; }
  const StationPointsGrid& Grid() const { return m_grid; }
  kStationLn& Line() { return m_line; }
  WORD Qry_Increment() const { return m_increment; }
  void SetIncrement(WORD increment) { m_increment = increment; }

  // Takes the line's increment and fills the grid with a row per point (ID, description, the
  // station as the line formats it, "Left" for an offset above 0 else "Right", the absolute offset),
  // or with one new row when the line has none.
  void Load();
  // The increment field's text: a whole number 0..1000 becomes the increment; anything else shows
  // the range message and keeps the page.
  bool ExchangeIncrement(const std::string& text);
  // The rows into the line (see the cpp); false, the line untouched and `open` the cell at fault
  // when a row is refused, after its message.
  bool SaveToStationLine(std::optional<GridCell>& open);
  // Empties the line and reads the raw file into it; on failure the line gets its points back and
  // `error` the import's text. The grid is filled again on success.
  bool ImportRawFile(const std::string& path, std::string& error);

  // A distance typed in metres, or in feet with inches after a blank, in the unit kind.
  double ParseDistance(const std::string& text, std::int32_t unitKind) const;
  // A station, plain or as segment N+M of the current increment, signed by a leading "-", in
  // logical units rounded half away from zero.
  int ParseStation(const std::string& text) const;

private:
  kStationLn& m_line;
  const kDgmScale& m_scale;
  bool m_metric;
  WORD m_increment;
  StationPointsGrid m_grid;
};

// The widths of the five columns: column 0 half as wide again as its header needs, then 40 % of
// what is left beside a vertical scroll bar for column 1 and a third of the rest for each other.
std::vector<int> StationPointsColumnWidths(int headerWidth, int gridWidth, int scrollBarWidth);
