// The closed-figure shape's transforms. Each carries a gradient fill along, so that the gradient
// keeps its place and direction on the page: a centre gradient's centre point goes with the figure,
// and a shaded gradient's fill angle follows the figure's new axis.
#include "core/base/MathUtil.h"
#include "geometry/PointMath.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/closed/closedFigure.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksText.h"

#include <numbers>

namespace {
// Half a degree: a turned fill angle this close to 0 or a full turn becomes 0.
constexpr double kFillAngleTolerance = std::numbers::pi / 360.0;

bool IsCentreGradient(const kStyle& style)
{
  return style.Qry_HasGradient();
}

// The centre point of a centre gradient fill; false for any other fill.
bool GradientCentre(const kShape& shape, SPoint& point)
{
  const ksFill* fill = shape.Qry_Style().Qry_Fill();
  return fill != nullptr && IsCentreGradient(shape.Qry_Style()) && fill->Qry_GradientCentrePoint(shape, point);
}

// Gives the centre point back while the fill is still a centre gradient.
void SetGradientCentre(kShape& shape, const SPoint& point)
{
  ksFill* fill = shape.Qry_Style().Qry_Fill();
  if (fill != nullptr && IsCentreGradient(shape.Qry_Style()))
    fill->SetGradientCentreFromPoint(shape, point);
}

// The axis joining the midpoints of sides 0 and 2 of the figure's rectangle: the figure itself when
// it is a rectangle, else its conversion; false when it has none.
bool FigureAxis(const closedFigure& figure, kShape::Line& axis)
{
  std::unique_ptr<closedFigure> converted;
  const auto* rect = dynamic_cast<const cfRect*>(&figure);
  if (rect == nullptr) {
    converted = figure.ToRect();
    rect = dynamic_cast<const cfRect*>(converted.get());
  }
  if (rect == nullptr)
    return false;
  axis = {rect->Qry_Rect().Qry_SideMid(0), rect->Qry_Rect().Qry_SideMid(2)};
  return true;
}

// The fill angle that keeps the gradient's axis, taken before the change as `before` and moved by
// the matrix, on the page over the figure's new axis.
double FollowingFillAngle(const kShape::Line& before, const SMatrix& matrix, const closedFigure& figure, bool& found)
{
  kShape::Line axis;
  found = FigureAxis(figure, axis);
  if (!found)
    return 0.0;
  // D: the old gradient axis carried by the matrix; N: the new figure axis, about its midpoint m.
  SPoint dStart = before.first;
  dStart.Transform(matrix);
  const SPoint m = MidPoint(axis.first, axis.second);
  // The unsigned angle at m from N's start to D's start.
  double angle = AngleBetween(m, axis.first, dStart);
  if (angle == 0.0)
    return 0.0;
  // The sign of the turn that brings N's start nearer to D's start.
  SPoint plus = axis.first;
  plus.RotateAbout(angle, m);
  SPoint minus = axis.first;
  minus.RotateAbout(-angle, m);
  if (SPoint::DistanceSquared(minus, dStart) < SPoint::DistanceSquared(plus, dStart))
    angle = -angle;
  return angle;
}

// A gradient fill as a matrix transform finds it: a centre gradient's centre point, else the
// gradient axis of a shaded or centre gradient.
struct GradientPlacement {
  bool hasCentre = false;
  SPoint centre;
  bool hasAxis = false;
  kShape::Line axis;
};

GradientPlacement TakeGradientPlacement(const kShape& shape)
{
  GradientPlacement placement;
  placement.hasCentre = GradientCentre(shape, placement.centre);
  kShape::Line first;
  kShape::Line second;
  placement.hasAxis = shape.Qry_GradientLines(placement.axis, first, second);
  return placement;
}

// After `figure` changed by the matrix: the centre point moved by it, or the fill angle recomputed
// from the gradient axis taken before.
void CarryGradient(kShape& shape, const closedFigure& figure, const SMatrix& matrix, GradientPlacement placement)
{
  if (shape.Qry_Style().Qry_Fill() == nullptr)
    return;
  if (placement.hasCentre) {
    placement.centre.Transform(matrix);
    SetGradientCentre(shape, placement.centre);
    return;
  }
  if (!placement.hasAxis)
    return;
  bool found = false;
  const double angle = FollowingFillAngle(placement.axis, matrix, figure, found);
  if (found)
    shape.Qry_Style().SetFillAngle(angle);
}
}  // namespace

void kCfWrap::Exec_Transform(const SMatrix& matrix)
{
  Exec_ResetHandles();
  if (!m_figure)
    return;
  if (Qry_CircleMayBecomeEllipse())
    if (std::unique_ptr<closedFigure> ellipse = m_figure->ToEllipse())
      m_figure = std::move(ellipse);
  const GradientPlacement placement = TakeGradientPlacement(*this);
  m_figure->Exec_Transform(matrix);
  CarryGradient(*this, *m_figure, matrix, placement);
}

void kCfWrap::Exec_Scale(double factor)
{
  Qry_Style().Exec_Scale(factor);
  if (m_figure)
    m_figure->Exec_Scale(factor);
  Exec_ResetHandles();
}

void kCfWrap::Exec_Offset(const SPoint& delta)
{
  if (m_figure)
    m_figure->Exec_Offset(delta.x, delta.y);
  if (ksText* text = Qry_Style().Qry_Text(); text != nullptr && text->Qry_Layout() != nullptr)
    text->Exec_OffsetLayout(delta);
}

void kCfWrap::Exec_RotateAround(double radians, const SPoint& centre)
{
  Exec_ResetHandles();
  if (!m_figure)
    return;
  // Other kinds turn a gradient with their own rotation; a circle has none.
  if (dynamic_cast<const cfCirc*>(m_figure.get()) == nullptr) {
    m_figure->Exec_RotateAround(radians, centre);
    return;
  }
  SPoint gradientCentre;
  if (GradientCentre(*this, gradientCentre)) {
    gradientCentre.RotateAbout(radians, centre);
    m_figure->Exec_RotateAround(radians, centre);
    SetGradientCentre(*this, gradientCentre);
    return;
  }
  m_figure->Exec_RotateAround(radians, centre);
  if (Qry_Style().Qry_HasShadedGradient())
    Qry_Style().SetFillAngle(NormalizeAngle(Qry_Style().Qry_FillAngle() + radians, kFillAngleTolerance));
}

void kCfWrap::Exec_FlipHorzAbout(std::int32_t x)
{
  Exec_FlipAbout(&SPoint::x, x, [this, x] { m_figure->Exec_FlipHorzAbout(x); });
}

void kCfWrap::Exec_FlipVertAbout(std::int32_t y)
{
  Exec_FlipAbout(&SPoint::y, y, [this, y] { m_figure->Exec_FlipVertAbout(y); });
}

void kCfWrap::Exec_FlipAbout(std::int32_t SPoint::*coordinate, std::int32_t axis, const std::function<void()>& flip)
{
  Exec_ResetHandles();
  if (!m_figure)
    return;
  SPoint centre;
  const bool hasCentre = GradientCentre(*this, centre);
  flip();
  if (!hasCentre)
    return;
  // Mirrored across the axis; a point on the axis stays where it is.
  if (centre.*coordinate != axis)
    centre.*coordinate = SaturateCoordinate(2 * std::int64_t{axis} - centre.*coordinate);
  SetGradientCentre(*this, centre);
}

std::unique_ptr<kShape> kCfWrap::Qry_CloneStyled(const kStyle& style, const SMatrix& matrix) const
{
  if (!m_figure)
    return nullptr;
  std::unique_ptr<closedFigure> figure;
  if (Qry_CircleMayBecomeEllipse()) {
    figure = m_figure->ToEllipse();
    if (figure)
      figure->Exec_Transform(matrix);
  } else {
    figure = m_figure->Qry_TransformedCopy(matrix);
  }
  if (!figure)
    return nullptr;
  const GradientPlacement placement = TakeGradientPlacement(*this);
  auto clone = std::make_unique<kCfWrap>(std::move(figure));
  clone->Exec_CopyFrom(*this);
  clone->Qry_Style().Assign(style);
  CarryGradient(*clone, *clone->Qry_Figure(), matrix, placement);
  return clone;
}
