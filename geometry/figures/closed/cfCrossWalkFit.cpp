// Fitting a crosswalk across a street between the street's edge stripes, and the figure hooks by
// which the owning shape refits it after drags and rotations.
//
// The fit works in a frame turned about the axis start so that the axis runs along +x: there the
// new axis is read off the crossings' x values directly. Instead of a turned copy of the whole
// street, turned copies of its axis figure and edge stripes serve, which is all the fit reads.

#include "afx/CRuntimeClass.h"
#include "core/base/MathUtil.h"
#include "core/seams/model/IShape.h"
#include "geometry/PointMath.h"
#include "geometry/figures/closed/ICrossedStreet.h"
#include "geometry/figures/closed/cfCrossWalk.h"
#include "geometry/figures/figure/LayerStreets.h"
#include "geometry/figures/intersections/kSingleIntersectColl.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {
constexpr int kWidthHandle = cfCrossWalk::kWidthHandle;
constexpr int kExtentHandle = cfCrossWalk::kExtentHandle;

// A copy of the figure as an open figure; null when it cannot be copied.
std::unique_ptr<outlineFigure> OutlineCopy(const outlineFigure& figure)
{
  return DowncastFigure<outlineFigure>(figure.Clone());
}

// Where the line crosses the figure; nothing when it does not.
std::optional<SPoint> Crossing(outlineFigure& figure, olLn& line)
{
  kSingleIntersectColl found;
  figure.Exec_IntersectLine(line, &found, false);
  if (!found.Qry_Found())
    return std::nullopt;
  return found.Qry_Point();
}

// The signed angle in whole degrees at `at` between the direction to `toward` and the stripe's
// normal there, the normal's end taken on the side of the line's middle.
std::int16_t CutAngle(const outlineFigure& stripe, double reach, const SPoint& at, const SPoint& toward,
                      const SPoint& middle)
{
  const SPoint minus = stripe.Qry_PerpendicularPoint(at, -reach);
  const SPoint plus = stripe.Qry_PerpendicularPoint(at, reach);
  const SPoint normalEnd =
      SPoint::DistanceSquared(minus, middle) <= SPoint::DistanceSquared(plus, middle) ? minus : plus;
  const double angle = AngleBetween(at, toward, normalEnd);
  return RadToDegInt(IsLeftTurn(normalEnd, at, middle) ? angle : -angle);
}

bool SnapsToStreet(CObject* shape)
{
  const auto* flags = dynamic_cast<const IShape*>(shape);
  return flags != nullptr && flags->Qry_Flag(cfCrossWalk::kSnapFlagSet, cfCrossWalk::kSnapToStreet) != 0;
}

// The rotation command or a kind derived from it, known by its class name: the commands live in a
// later subsystem.
bool IsRotationCommand(const CObject* command)
{
  if (command == nullptr)
    return false;
  for (const CRuntimeClass* cls = command->GetRuntimeClass(); cls != nullptr; cls = cls->m_pBaseClass) {
    if (std::string_view(cls->m_lpszClassName) == "kCmdRotate")
      return true;
  }
  return false;
}
}  // namespace

bool cfCrossWalk::Qry_EdgeCrossings(olLn& line, outlineFigure& startStripe, outlineFigure& otherStripe, SPoint& p,
                                    SPoint& q, std::int16_t& angleAtP, std::int16_t& angleAtQ) const
{
  const std::optional<SPoint> atStart = Crossing(startStripe, line);
  const std::optional<SPoint> atOther = Crossing(otherStripe, line);
  if (!atStart || !atOther)
    return false;
  p = *atStart;
  q = *atOther;
  const double reach = Qry_Width();
  const SPoint middle = line.Qry_MidPoint();
  angleAtP = CutAngle(startStripe, reach, p, q, middle);
  angleAtQ = CutAngle(otherStripe, reach, q, p, middle);
  return true;
}

void cfCrossWalk::FitToStreet(const ICrossedStreet& street)
{
  m_streetId = 0;
  m_endAngles = {};
  const outlineFigure* streetAxis = street.Qry_AxisFigure();
  if (streetAxis == nullptr)
    return;
  const double totalWidth = street.Qry_TotalWidth();

  // Centre on the street: where the axis, reaching a street's width beyond both ends, meets the
  // street's axis.
  std::unique_ptr<outlineFigure> axisCopy = OutlineCopy(*streetAxis);
  if (axisCopy == nullptr)
    return;
  olLn reach = m_axis;
  reach.Extend(totalWidth);
  if (const std::optional<SPoint> centre = Crossing(*axisCopy, reach)) {
    const SPoint middle = m_axis.Qry_MidPoint();
    Exec_Offset(SaturateCoordinate(std::int64_t{centre->x} - middle.x),
                SaturateCoordinate(std::int64_t{centre->y} - middle.y));
  }

  const outlineFigure* firstStripe = nullptr;
  const outlineFigure* lastStripe = nullptr;
  if (!street.Qry_EdgeStripes(firstStripe, lastStripe))
    return;
  std::unique_ptr<outlineFigure> first = OutlineCopy(*firstStripe);
  std::unique_ptr<outlineFigure> last = OutlineCopy(*lastStripe);
  if (first == nullptr || last == nullptr)
    return;

  // Turn the lines and the street's figures so that the axis runs along +x, then straighten the
  // lines exactly and let them reach across the whole street.
  olLn axis = m_axis;
  olLn sideA = m_sideA;
  olLn sideB = m_sideB;
  const double angle = LineAngle(m_axis.Qry_Start(), m_axis.Qry_End());
  const SPoint pivot = m_axis.Qry_Start();
  if (angle != 0.0) {
    for (olLn* line : {&axis, &sideA, &sideB}) {
      line->Exec_RotateAround(angle, pivot);
      line->SetEnd(SPoint(line->Qry_End().x, line->Qry_Start().y));
    }
    for (outlineFigure* figure : {axisCopy.get(), first.get(), last.get()})
      figure->Exec_RotateAround(angle, pivot);
  }
  for (olLn* line : {&axis, &sideA, &sideB})
    line->Extend(totalWidth);

  // The start-side stripe is the one the axis crosses first.
  outlineFigure* startStripe = first.get();
  outlineFigure* otherStripe = last.get();
  const std::optional<SPoint> firstCrossing = Crossing(*first, axis);
  const std::optional<SPoint> lastCrossing = Crossing(*last, axis);
  if (firstCrossing && lastCrossing && firstCrossing->x > lastCrossing->x)
    std::swap(startStripe, otherStripe);

  // Z marks a crossing not found.
  const SPoint none = axisCopy->Qry_Start();
  SPoint q[6] = {none, none, none, none, none, none};
  std::int16_t cut[6] = {};
  if (!Qry_EdgeCrossings(sideA, *startStripe, *otherStripe, q[0], q[1], cut[0], cut[1]) ||
      !Qry_EdgeCrossings(sideB, *startStripe, *otherStripe, q[2], q[3], cut[2], cut[3]) ||
      !Qry_EdgeCrossings(axis, *startStripe, *otherStripe, q[4], q[5], cut[4], cut[5]))
    return;
  if (std::find(std::begin(q), std::end(q), none) != std::end(q))
    return;

  // The stretch where both side lines lie between the stripes.
  const olLn fitted(SPoint(std::max(q[0].x, q[2].x), q[4].y), SPoint(std::min(q[1].x, q[3].x), q[5].y));
  olLn turnedBack = fitted;
  if (angle != 0.0)
    turnedBack.Exec_RotateAround(-angle, pivot);
  m_axis = turnedBack;

  // Each extent reaches from its side's middle to that side's crossing.
  const double half = m_width * 0.5;
  const SPoint middle = fitted.Qry_MidPoint();
  const SPoint a = fitted.Qry_PerpendicularPoint(middle, half);
  const SPoint b = fitted.Qry_PerpendicularPoint(middle, -half);
  SetStartExtentA(RoundToInt(SPoint::Distance(a, q[0])));
  SetEndExtentA(RoundToInt(SPoint::Distance(a, q[1])));
  SetStartExtentB(RoundToInt(SPoint::Distance(b, q[2])));
  SetEndExtentB(RoundToInt(SPoint::Distance(b, q[3])));

  m_endAngles = {cut[0], cut[1], cut[2], cut[3]};
  Exec_Rebuild();
  m_streetId = street.Qry_Id();
}

void cfCrossWalk::Exec_RefitAfterDrag(CObject* shape, CObject* layer, int handleKind)
{
  if (handleKind != kWidthHandle && handleKind != kExtentHandle && layer != nullptr && SnapsToStreet(shape))
    Exec_FitToShapes(layer);
  else
    Exec_Rebuild();
}

void cfCrossWalk::Exec_FitToShapes(CObject* layer)
{
  const SPoint middle = m_axis.Qry_MidPoint();
  for (const ICrossedStreet* street : StreetsOfLayer(layer)) {
    if (street != nullptr && street->Qry_IsNear(middle, 0.0)) {
      FitToStreet(*street);
      return;
    }
  }
}

void cfCrossWalk::Ntfy_CommandDone(CObject* command, CObject* layer, CObject* shape)
{
  if (SnapsToStreet(shape) && IsRotationCommand(command))
    Exec_FitToShapes(layer);
}
