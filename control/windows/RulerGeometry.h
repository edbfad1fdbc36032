#pragma once
// The arithmetic of the diagram editor's rulers and grid, without their window: how thick the rulers
// are, where the view's children go, which unit and step the rulers count in, which ticks are dense
// enough to draw and the paper page that a form page's background shows.

#include "afx/WinRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ruler {

// The rulers' font size in points.
inline constexpr int kFontPoints = 7;
// The major steps in ruler units, from fine to coarse.
inline constexpr int kMajorSteps[] = {10, 20, 50, 100, 200, 500, 1000, 5000};

// The thickness in pixels of both rulers: the font height at the screen's vertical resolution times
// five thirds, at least 18, and no thinner than either scroll bar.
int Thickness(int pixelsPerInchY, int verticalScrollBarWidth, int horizontalScrollBarHeight);

// Where the diagram editor view places its children inside its client rectangle.
struct EditorLayout {
  RECT drawing{};
  RECT horizontalScrollBar{};
  RECT verticalScrollBar{};
  RECT rulers{};
};
EditorLayout LayoutEditorView(const RECT& client, int horizontalScrollBarHeight, int verticalScrollBarWidth,
                              int thickness, bool rulersOn);

// The ruler's world unit (kDgmScale's numbers): centimetre or inch on a form page, metre or foot
// elsewhere.
std::int32_t UnitFor(bool formPage, bool metric);
// Tick subdivisions of one ruler unit: 10 metric, 8 for inches, 12 for feet.
int Subdivisions(std::int32_t unit);

// The values a ruler counts from and to: one unit beyond each visible end, in ruler units from the
// origin.
struct ValueSpan {
  std::int64_t first = 0;
  std::int64_t last = 0;
};
ValueSpan SpanOf(double low, double high);

// The major step: 10 while ten units are at least as wide on screen as a label, else the first step
// at least one label wide (5000 when none is).
int MajorStep(double pixelsPerUnit, int labelWidth);
// The first major tick at or below the first value: step x (first / step - 1), integer division.
std::int64_t FirstMajorTick(std::int64_t first, int step);

// Which tick levels are dense enough to draw.
struct TickLevels {
  bool subUnits = false;
  bool unitLabels = false;
  bool fiveUnits = false;
  bool squareGrid = false;
};
TickLevels LevelsFor(double pixelsPerUnit, int subdivisions, int step, int squareGridDim);

enum class Tick { SubUnit, Unit, FiveUnit, Major };
// A tick's length from the ruler's edge: a quarter, a third, two thirds and the whole thickness. A
// unit tick is as long as the thickness when sub-unit ticks are drawn.
int TickLength(Tick tick, int thickness, bool subUnitsDrawn);

// One ruler's scale as the window lays it out: the visible values, their density and the widths of
// the texts that label them.
struct AxisInput {
  // The visible range in ruler units from the origin, low to high.
  double low = 0.0;
  double high = 0.0;
  // Pixels along the ruler: marks at or beyond `usable` are not drawn.
  int usable = 0;
  // Positions grow toward low values (the vertical ruler, whose values grow upward).
  bool reversed = false;
  int thickness = 18;
  int subdivisions = 10;
  // The wider label of the first and last values, in pixels, and the width of "X".
  int endLabelWidth = 0;
  int xWidth = 0;
  int squareGridDim = 2;
  bool showGrid = false;
  bool lockGrid = false;
};

// A tick: its pixel position along the ruler, its length from the ruler's edge, and its label when it
// has one (the value, with the unit name when `withUnit`).
struct AxisTick {
  int position = 0;
  int length = 0;
  bool labelled = false;
  std::int64_t value = 0;
  bool withUnit = false;
  friend bool operator==(const AxisTick&, const AxisTick&) = default;
};

struct AxisPlan {
  int step = kMajorSteps[0];
  TickLevels levels;
  std::vector<AxisTick> ticks;
  // Pixel positions of the grid lines across the background.
  std::vector<int> gridLines;
};

// The ticks, labels and grid lines of one ruler: sub-unit ticks when dense enough (five-unit ticks
// then not), unit ticks labelled unless closer than three "X"s (without sub-unit ticks), five-unit
// ticks labelled when the unit labels were left out, major ticks labelled when unit labels are not
// drawn; grid lines follow the finest ticks drawn, or with lock grid the square grid outward from 0.
AxisPlan PlanAxis(const AxisInput& input);

// The paper a form page's background shows: letter (1) in portrait (1) unless the casebook's print
// settings text ("printer|orientation|paper|source|margins…", document property 27) names another;
// codes that are missing or not above 0 keep the defaults.
struct Paper {
  int size = 1;
  int orientation = 1;
};
Paper PaperOf(const std::string& printSettings);

// The size in inches of the paper page a form page's background shows.
struct PageInches {
  double width = 8.5;
  double height = 11.0;
};
// Letter, legal (paper 5) or tabloid (17), landscape (orientation 2) swapped; the form page's own
// page size instead when it has one (no swap); a drawing taller than its page makes the page half an
// inch taller than the drawing.
PageInches FormPageSize(int paper, int orientation, const PageInches* ownSize, double drawingHeightInches);

}  // namespace ruler
