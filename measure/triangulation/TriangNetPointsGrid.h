#pragma once
// The triangulation net's grid of marker points apart from any window: the columns ID,
// Description, Pt 1, Distance 1, Pt 2, Distance 2 and Direction (titles from string 5842), the
// reference letters and the two regions as the list columns' choices, new rows, the empty-row test,
// the editor and help of each cell, the Pt columns skipped while a net has only two reference
// points, the highlight of the row's reference pair and the distances shown in the program's
// length format once typed.

#include "measure/grids/MeasureGrid.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class TriangNetPointsGrid : public MeasureGrid {
public:
  enum Column : int {
    kIdColumn = 0,
    kDescriptionColumn,
    kFirstPtColumn,
    kFirstDistanceColumn,
    kSecondPtColumn,
    kSecondDistanceColumn,
    kDirectionColumn,
    kColumnCount
  };

  // The reference letters in the net's order; metric when `metric`, else feet. The columns are
  // made at once, 0 pixels wide.
  TriangNetPointsGrid(std::vector<std::string> letters, bool metric);

  const std::vector<std::string>& Qry_Letters() const { return m_letters; }
  // The region choices: "Unshaded", then "Shaded".
  const std::vector<std::string>& Qry_Regions() const { return m_regions; }
  // Told the row's two letters (empty for none) each time a cell opens.
  void SetHighlightSink(std::function<void(const std::string&, const std::string&)> sink)
  {
    m_highlight = std::move(sink);
  }
  // A typed distance in the program's length format; none when it does not parse.
  void SetDistanceFormatter(std::function<std::optional<std::string>(const std::string&)> format)
  {
    m_formatDistance = std::move(format);
  }

  // With exactly two reference points the Pt columns are never stopped in: 1829 on one goes to the
  // Distance on its right, 1830 from Description or Distance 1 and 1831 from Distance 1 or 2 step
  // over them.
  std::optional<GridCell> Dispatch(UINT message, const GridCell& cell) override;
  // A distance that parses is stored in the program's length format, anything else as typed.
  void EndEdit(const GridCell& cell, const std::optional<std::string>& text) override;
  std::string Qry_CellHelp(const GridCell& cell) const override;
  // The Distance cells tell how to remove a point.
  std::optional<std::string> Qry_NoteText(const GridCell& cell) const override;
  CellEditorSpec Qry_EditorSpec(const GridCell& cell) const override;

protected:
  // Distance 1 and Distance 2 both read as the integer 0.
  bool IsEmptyRow(int row) const override;
  // ID row + 1, the two letters preset when the net has exactly two, distances "0", the rest empty.
  void AppendRow(int row) override;
  // Highlights the row's pair, gives a Pt cell the letters the other Pt cell leaves and Direction
  // the regions (an empty Direction below the first row first takes the one above).
  void Ntfy_Opening(const GridCell& cell) override;

private:
  bool TwoPointsOnly() const { return m_letters.size() == 2; }
  bool BothLetters(int row) const;
  std::string DistanceHelp(const GridCell& cell) const;

  std::vector<std::string> m_letters;
  std::vector<std::string> m_regions;
  bool m_metric;
  // The opened Direction cell was empty or has just taken the row above's.
  bool m_directionFilled = false;
  std::function<void(const std::string&, const std::string&)> m_highlight;
  std::function<std::optional<std::string>(const std::string&)> m_formatDistance;
};

// The widths of the seven columns from the header widths of ID and Distance 1, the grid's width and
// a vertical scroll bar's: the Pt columns the ID's plus a scroll bar, Distance 2 as Distance 1,
// Direction Distance 1's plus a scroll bar, Description the rest less one more scroll bar.
std::vector<int> TriangNetPointsColumnWidths(int idHeaderWidth, int distanceHeaderWidth, int gridWidth,
                                             int scrollBarWidth);
