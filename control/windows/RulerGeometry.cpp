#include "control/windows/RulerGeometry.h"

#include "core/base/MathUtil.h"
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

}  // namespace ruler
