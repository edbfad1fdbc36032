#pragma once
// The "Measurement Points" dialog of a triangulation net apart from any window: the grid of marker
// points of a working copy of the net, filled from it and read back into it with its checks, the
// typed distances understood in feet or metres with unit words, the highlight of the current row's
// reference pair on the net shown in the drawing, and where the dialog goes and how its controls
// follow its size.

#include "afx/WinRecords.h"
#include "measure/triangulation/TriangNetPointsGrid.h"

#include <cstdint>
#include <optional>
#include <string>

class kDgmScale;
class kDrawWndContext;
class kTriangNet;

class TriangNetPoints {
public:
  // A distance beyond this many logical units is refused.
  static constexpr std::int64_t kLargestDistance = 11430000;

  // On the working copy `copy` of the net `shown` (neither owned), at the drawing's scale; the
  // context (may be null) repaints the shown net; `metric` is the unit flag.
  TriangNetPoints(kTriangNet& shown, kTriangNet& copy, kDrawWndContext* context, const kDgmScale& scale, bool metric);

  TriangNetPointsGrid& Grid() { return m_grid; }
  const TriangNetPointsGrid& Grid() const { return m_grid; }
  // 3 (metres) when metric, else 2 (feet): the unit of a number typed without a unit word.
  std::int32_t Qry_UnitKind() const;

  // A row per marker point of the working copy (distances in the unit kind), or one new row when
  // it has none.
  void Load();
  // The typed length in logical units and in metres; false (both 0) when it does not parse.
  bool ParseDistance(const std::string& text, int& logical, double& metres) const;
  // The rows into the working copy's markers (see the cpp); false, the markers untouched and `open`
  // the cell at fault when a row is refused, after its message.
  bool SaveToNet(std::optional<GridCell>& open);
  // The shown net highlights the reference points of the two letters (an empty letter none),
  // repainted before and after when that changes.
  void Highlight(const std::string& first, const std::string& second);

private:
  // The shown net's bounds repainted through the context.
  void RepaintShown();

  kTriangNet& m_shown;
  kTriangNet& m_copy;
  kDrawWndContext* m_context;
  const kDgmScale& m_scale;
  bool m_metric;
  TriangNetPointsGrid m_grid;
};

// The top-left corner of a dialog of the size placed in the quadrant of the work area diagonally
// opposite the net's centre (screen coordinates), the area first shrunk on every side by half a
// scroll bar's width.
POINT PlaceAwayFromNet(const RECT& workArea, const POINT& netCentre, SIZE dialog, int scrollBarWidth);

// The dialog's controls: the grid, the help box, the note and the OK, Cancel and Help buttons.
struct TriangNetPointsLayout {
  RECT grid{};
  RECT helpBox{};
  RECT note{};
  RECT ok{};
  RECT cancel{};
  RECT help{};
  friend bool operator==(const TriangNetPointsLayout&, const TriangNetPointsLayout&) = default;
};
// The controls after the client area changed by (dx, dy): help box and note wider by dx, the help
// box taller by dy, the note down by dy, the grid taller by dy, the buttons right by dx and down by
// dy; no left or top below 0, no width or height below 0.
TriangNetPointsLayout ResizedLayout(const TriangNetPointsLayout& layout, int dx, int dy);
