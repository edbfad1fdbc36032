#include "control/windows/RulerGeometry.h"

#include "core/base/MathUtil.h"
#include "core/base/StringHelpers.h"
#include "geometry/kDgmScale.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ruler {

namespace {

constexpr int kPointsPerInch = 72;
constexpr int kLeastThickness = 18;
constexpr int kThinnestKept = 19;
constexpr int kPaperLegal = 5;
constexpr int kPaperTabloid = 17;
constexpr int kLandscape = 2;
constexpr double kPageOverhangInches = 0.5;

}  // namespace

int Thickness(int pixelsPerInchY, int verticalScrollBarWidth, int horizontalScrollBarHeight)
{
  // The font height in pixels, rounded as the font mapping rounds it.
  const int fontPixels = MulDiv(kFontPoints, pixelsPerInchY, kPointsPerInch);
  // Five thirds of it, truncated; anything below 19 becomes the least thickness.
  int thickness = 5 * fontPixels / 3;
  if (thickness < kThinnestKept)
    thickness = kLeastThickness;
  // The rulers line up with the scroll bars, so they are never thinner than either.
  return std::max({thickness, verticalScrollBarWidth, horizontalScrollBarHeight});
}

EditorLayout LayoutEditorView(const RECT& client, int horizontalScrollBarHeight, int verticalScrollBarWidth,
                              int thickness, bool rulersOn)
{
  const LONG hs = horizontalScrollBarHeight;
  const LONG vs = verticalScrollBarWidth;
  const LONG g = thickness;
  EditorLayout layout;
  // The drawing window sits inside the rulers when they show; without them it starts above the
  // client so that its top edge hides under the view's border.
  layout.drawing = rulersOn ? RECT{g + 1, client.top + g + 1, client.right - vs - 1, client.bottom - hs - 1}
                            : RECT{1, client.top - 3, client.right - vs - 1, client.bottom - hs - 1};
  // The scroll bars run along the drawing window's bottom and right edges.
  layout.horizontalScrollBar = {layout.drawing.left, client.bottom + client.top - hs - 1, client.right - vs - 1,
                                client.bottom - 1};
  layout.verticalScrollBar = {client.right - vs - 1, client.top + 1 + (rulersOn ? g : 0), client.right - 1,
                              client.bottom - hs};
  // The ruler window covers the client inside a one-pixel border.
  layout.rulers = {1, client.top + 1, client.right - 1, client.bottom - 1};
  return layout;
}

std::int32_t UnitFor(bool formPage, bool metric)
{
  if (formPage)
    return metric ? kDgmScale::kCentimetre : kDgmScale::kInch;
  return metric ? kDgmScale::kMetre : kDgmScale::kFoot;
}

int Subdivisions(std::int32_t unit)
{
  switch (unit) {
  case kDgmScale::kInch:
    return 8;
  case kDgmScale::kFoot:
    return 12;
  default:
    return 10;
  }
}

ValueSpan SpanOf(double low, double high)
{
  return {static_cast<std::int64_t>(std::floor(low)) - 1, static_cast<std::int64_t>(std::ceil(high)) + 1};
}

int MajorStep(double pixelsPerUnit, int labelWidth)
{
  // Ten units leave room for a label: the finest step.
  if (10.0 * pixelsPerUnit >= labelWidth)
    return kMajorSteps[0];
  if (!(pixelsPerUnit > 0.0))
    return kMajorSteps[std::size(kMajorSteps) - 1];
  // The label's width in ruler units; the first step that holds it.
  const double labelUnits = labelWidth / pixelsPerUnit;
  for (const int step : kMajorSteps)
    if (step >= labelUnits)
      return step;
  return kMajorSteps[std::size(kMajorSteps) - 1];
}

std::int64_t FirstMajorTick(std::int64_t first, int step)
{
  // Integer division truncates toward zero, so a negative first value starts one step further down.
  return step * (first / step - 1);
}

TickLevels LevelsFor(double pixelsPerUnit, int subdivisions, int step, int squareGridDim)
{
  TickLevels levels;
  levels.subUnits = subdivisions > 0 && pixelsPerUnit / subdivisions > 10.0;
  levels.unitLabels = pixelsPerUnit > 10.0;
  levels.fiveUnits = pixelsPerUnit > 5.0;
  levels.squareGrid = step > 0 && pixelsPerUnit / step * squareGridDim > 0.5;
  return levels;
}

int TickLength(Tick tick, int thickness, bool subUnitsDrawn)
{
  switch (tick) {
  case Tick::SubUnit:
    return thickness / 4;
  case Tick::Unit:
    return subUnitsDrawn ? thickness : thickness / 3;
  case Tick::FiveUnit:
    return 2 * thickness / 3;
  case Tick::Major:
    return thickness;
  }
  return thickness;
}

PageInches FormPageSize(int paper, int orientation, const PageInches* ownSize, double drawingHeightInches)
{
  PageInches page;
  if (ownSize != nullptr) {
    page = *ownSize;
  } else {
    if (paper == kPaperLegal)
      page = {8.5, 14.0};
    else if (paper == kPaperTabloid)
      page = {11.0, 17.0};
    if (orientation == kLandscape)
      std::swap(page.width, page.height);
  }
  // A drawing taller than the paper gets a page that holds it with a margin below.
  if (drawingHeightInches > page.height)
    page.height = drawingHeightInches + kPageOverhangInches;
  return page;
}

namespace {

// What PlanAxis gathers: the ticks and grid lines inside the usable length.
class AxisBuilder {
public:
  AxisBuilder(const AxisInput& input, AxisPlan& plan, double pixelsPerUnit)
      : m_input(input), m_plan(plan), m_pixelsPerUnit(pixelsPerUnit)
  {}

  void Tick(double value, Tick kind, bool labelled, std::int64_t labelValue, bool withUnit)
  {
    const std::int64_t position = PositionOf(value);
    if (position < 0 || position >= m_input.usable)
      return;
    const int length = TickLength(kind, m_input.thickness, m_plan.levels.subUnits);
    m_plan.ticks.push_back({static_cast<int>(position), length, labelled, labelValue, withUnit});
  }
  void GridLine(double value)
  {
    const std::int64_t position = PositionOf(value);
    if (position >= 0 && position < m_input.usable)
      m_plan.gridLines.push_back(static_cast<int>(position));
  }

private:
  // The pixel position of a value, from the low end (the high end when reversed), rounded in 64 bits.
  std::int64_t PositionOf(double value) const
  {
    const double offset = m_input.reversed ? m_input.high - value : value - m_input.low;
    return std::llround(offset * m_pixelsPerUnit);
  }

  const AxisInput& m_input;
  AxisPlan& m_plan;
  double m_pixelsPerUnit;
};

}  // namespace

Paper PaperOf(const std::string& printSettings)
{
  // The fields after the printer's name: orientation, then paper size.
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t bar = printSettings.find('|'); fields.size() < 3; bar = printSettings.find('|', start)) {
    fields.push_back(printSettings.substr(start, bar == std::string::npos ? bar : bar - start));
    if (bar == std::string::npos)
      break;
    start = bar + 1;
  }
  Paper paper;
  if (fields.size() > 1 && AtoiClamped(fields[1]) > 0)
    paper.orientation = AtoiClamped(fields[1]);
  if (fields.size() > 2 && AtoiClamped(fields[2]) > 0)
    paper.size = AtoiClamped(fields[2]);
  return paper;
}

AxisPlan PlanAxis(const AxisInput& input)
{
  AxisPlan plan;
  if (input.usable <= 0 || !(input.high > input.low))
    return plan;
  // Pixels per ruler unit over the visible range.
  const double p = input.usable / (input.high - input.low);
  const ValueSpan span = SpanOf(input.low, input.high);
  plan.step = MajorStep(p, input.endLabelWidth + 12);
  plan.levels = LevelsFor(p, input.subdivisions, plan.step, input.squareGridDim);
  AxisBuilder axis(input, plan, p);
  const std::int64_t first = FirstMajorTick(span.first, plan.step);
  const TickLevels& levels = plan.levels;
  const bool freeGrid = input.showGrid && !input.lockGrid;

  // Sub-unit ticks: every subdivision of every unit.
  if (levels.subUnits) {
    for (std::int64_t unit = first; unit <= span.last; ++unit) {
      for (int k = 0; k < input.subdivisions; ++k) {
        const double value = static_cast<double>(unit) + static_cast<double>(k) / input.subdivisions;
        axis.Tick(value, Tick::SubUnit, false, 0, false);
        if (freeGrid)
          axis.GridLine(value);
      }
    }
  }
  // Unit ticks with their labels; the labels are left out when units lie closer than three "X"s and
  // no sub-unit ticks are drawn.
  const bool unitLabelsLeftOut = levels.unitLabels && !levels.subUnits && p < 3.0 * input.xWidth;
  const bool unitLabelsDrawn = levels.unitLabels && !unitLabelsLeftOut;
  if (levels.unitLabels) {
    for (std::int64_t unit = first; unit <= span.last; ++unit) {
      axis.Tick(static_cast<double>(unit), Tick::Unit, unitLabelsDrawn, unit, unit == 0 || levels.subUnits);
      if (freeGrid && !levels.subUnits)
        axis.GridLine(static_cast<double>(unit));
    }
  }
  // Five-unit ticks, only without sub-unit ticks; they take the labels the units left out.
  const bool fiveUnitsDrawn = levels.fiveUnits && !levels.subUnits;
  if (fiveUnitsDrawn) {
    for (std::int64_t unit = first; unit <= span.last; unit += 5) {
      axis.Tick(static_cast<double>(unit), Tick::FiveUnit, unitLabelsLeftOut, unit, unit == 0);
      if (freeGrid && !levels.unitLabels)
        axis.GridLine(static_cast<double>(unit));
    }
  }
  // Major ticks, labelled while the units are not.
  for (std::int64_t unit = first; unit <= span.last; unit += plan.step) {
    axis.Tick(static_cast<double>(unit), Tick::Major, !unitLabelsDrawn, unit, unit == 0);
    if (freeGrid && !fiveUnitsDrawn)
      axis.GridLine(static_cast<double>(unit));
  }
  // With lock grid the square grid stands for the grid lines: from 0 outward when 0 lies in the
  // range, else from the first major tick upward.
  if (input.showGrid && input.lockGrid && levels.squareGrid && input.squareGridDim > 0) {
    const std::int64_t dim = input.squareGridDim;
    const bool zeroShows = span.first <= 0 && 0 <= span.last;
    for (std::int64_t value = zeroShows ? 0 : first; value <= span.last; value += dim)
      axis.GridLine(static_cast<double>(value));
    for (std::int64_t value = -dim; zeroShows && value >= span.first; value -= dim)
      axis.GridLine(static_cast<double>(value));
  }
  return plan;
}

}  // namespace ruler
