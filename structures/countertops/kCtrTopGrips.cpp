// The countertop's grips: where each sits, the whole-shape rotation grip with the centre it turns
// about, and the drag that the grip under the pointer starts.
#include "core/base/MathUtil.h"
#include "geometry/PointMath.h"
#include "geometry/figures/handles/CArrowHandlePoint.h"
#include "geometry/figures/handles/CCircleHandlePoint.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/countertops/CtrGripOffset.h"
#include "structures/countertops/kCtrTop.h"

namespace {
constexpr int kCtrArrowCursor = CHandlePoint::kCrossCursor;
constexpr int kCtrTurnCursor = 4476;
// The handle kinds: arrows and the whole-shape turn 3, the section turns 2.
constexpr int kCtrArrowKind = 3;
constexpr int kCtrSectionTurnKind = 2;
constexpr int kCtrShapeTurnKind = 3;
// The whole-shape rotation grip stands this many device pixels beyond the line's half width.
constexpr double kCtrTurnGripPixels = 15.0;
// Directions within half a degree of 0 are 0.
constexpr double kCtrDirectionSnap = 0.0087266465;
// The section rotation grips sit at these shares of the first and the last centre line.
constexpr double kCtrFirstTurnShare = 0.25;
constexpr double kCtrLastTurnShare = 0.75;

// A counter-clockwise direction normalised, then as the handles take it: clockwise.
double CtrHandleAngle(double counterClockwise)
{
  const double direction = NormalizeAngle(counterClockwise, kCtrDirectionSnap);
  return NormalizeAngle(kFullTurnExact - direction, kCtrDirectionSnap);
}

// `from` moved toward `to` by `distance` (nothing for a distance of 0).
SPoint CtrMovedToward(SPoint from, const SPoint& to, double distance)
{
  if (distance != 0.0)
    from.MoveToward(to, distance);
  return from;
}
}  // namespace

bool kCtrTop::Qry_RotateGrip(double unitsPerPixel, SPoint& position, SPoint& centre) const
{
  if (m_sections.empty() || m_centreLines.empty())
    return false;
  // r: half the line's width and fifteen device pixels, in world units.
  const double r = Qry_Style().Qry_LineProfile() / 2.0 + kCtrTurnGripPixels * unitsPerPixel;
  if (m_sections.size() < 2) {
    // Behind the start, away from the first centre line's end; the turn is about its middle.
    position = CtrMovedToward(m_start, m_centreLines[0].Qry_End(), -r);
    centre = m_centreLines[0].Qry_MidPoint();
    return true;
  }
  // The longest section decides (the first of equal lengths).
  std::size_t g = 0;
  for (std::size_t i = 1; i < m_sections.size(); ++i)
    if (m_sections[i]->Qry_Length() > m_sections[g]->Qry_Length())
      g = i;
  const double angle = m_sections[g]->Qry_Angle();
  // A copy turned about the start so that section g lies along +x.
  kCtrTop level(*this);
  level.Exec_RotateAround(-angle, m_start);
  if (g >= level.m_centreLines.size())
    return false;
  // The two points half its depth and r above and below the middle of its centre line.
  const SPoint middle = level.m_centreLines[g].Qry_MidPoint();
  const double d = m_sections[g]->Qry_Depth() / 2.0 + r;
  const std::int32_t reach = RoundToInt(d);
  const SPoint above(middle.x, SaturateCoordinate(std::int64_t{middle.y} + reach));
  const SPoint below(middle.x, SaturateCoordinate(std::int64_t{middle.y} - reach));
  // The one farther from the centre of the copy's bounds, moved across to that centre's x.
  const SPoint boundsCentre = level.Qry_Bounds().Qry_Center();
  const bool takeBelow = SPoint::DistanceSquared(below, boundsCentre) > SPoint::DistanceSquared(above, boundsCentre);
  position = SPoint(boundsCentre.x, takeBelow ? below.y : above.y);
  centre = boundsCentre;
  // Both turned back by the section's angle about the start.
  position.RotateAbout(angle, m_start);
  centre.RotateAbout(angle, m_start);
  return true;
}

double kCtrTop::Qry_EndJointAngle(std::size_t section) const
{
  const std::size_t n = m_centreLines.size();
  if (n < 2 || section >= n)
    return kPi;
  // The last section meets the one before it at its start; the first meets the next at its end.
  if (section == 0)
    return AngleBetween(m_centreLines[0].Qry_End(), m_centreLines[0].Qry_Start(), m_centreLines[1].Qry_End());
  return AngleBetween(m_centreLines[section].Qry_Start(), m_centreLines[section - 1].Qry_Start(),
                      m_centreLines[section].Qry_End());
}

void kCtrTop::Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles)
{
  const std::size_t n = m_sections.size();
  if (n == 0)
    return;
  if (m_centreLines.size() == n && m_edgeA.size() == n && m_edgeB.size() == n) {
    const SPoint boundsCentre = Qry_Bounds().Qry_Center();
    for (std::size_t i = 0; i < n; ++i) {
      const olLn& centreLine = m_centreLines[i];
      const double angle = m_sections[i]->Qry_Angle();
      // The start grip: half the previous section's depth into the section, pointing back.
      const double startInset = i > 0 ? m_sections[i - 1]->Qry_Depth() / 2.0 : 0.0;
      const SPoint start = CtrMovedToward(centreLine.Qry_Start(), centreLine.Qry_End(), startInset);
      handles.push_back(std::make_unique<CArrowHandlePoint>(start, centreLine.Qry_Start(), CtrHandleAngle(angle + kPi),
                                                            this, kCtrArrowCursor, kCtrArrowKind,
                                                            static_cast<int>(GripCode(kStartGrip, i)), dc));
      // The end grip: half the next section's depth back from the end, pointing on.
      const double endInset = i + 1 < n ? m_sections[i + 1]->Qry_Depth() / 2.0 : 0.0;
      const SPoint end = CtrMovedToward(centreLine.Qry_End(), centreLine.Qry_Start(), endInset);
      handles.push_back(std::make_unique<CArrowHandlePoint>(end, centreLine.Qry_End(), CtrHandleAngle(angle), this,
                                                            kCtrArrowCursor, kCtrArrowKind,
                                                            static_cast<int>(GripCode(kEndGrip, i)), dc));
      // The end sections turn by a grip a quarter into the first and three quarters into the last.
      if (n >= 2 && (i == 0 || i + 1 == n)) {
        const double share = i == 0 ? kCtrFirstTurnShare : kCtrLastTurnShare;
        const SPoint turn = centreLine.Qry_PointAtDistance(share * centreLine.Qry_Length());
        handles.push_back(std::make_unique<CCircleHandlePoint>(turn, turn, this, kCtrTurnCursor, kCtrSectionTurnKind,
                                                               static_cast<int>(GripCode(kRotateSectionGrip, i)), dc));
      }
      // One depth grip, on the edge whose middle is nearer the centre of the bounds.
      const SPoint middleA = m_edgeA[i].Qry_MidPoint();
      const SPoint middleB = m_edgeB[i].Qry_MidPoint();
      const bool onA = SPoint::DistanceSquared(middleA, boundsCentre) < SPoint::DistanceSquared(middleB, boundsCentre);
      const double edgeAngle =
          ReverseLineAngle((onA ? m_edgeA : m_edgeB)[i].Qry_Start(), (onA ? m_edgeA : m_edgeB)[i].Qry_End());
      const SPoint at = onA ? middleA : middleB;
      handles.push_back(std::make_unique<CArrowHandlePoint>(
          at, at, CtrHandleAngle(edgeAngle + (onA ? kPi / 2.0 : 3.0 * kPi / 2.0)), this, kCtrArrowCursor, kCtrArrowKind,
          static_cast<int>(GripCode(onA ? kDepthFromB : kDepthFromA, i)), dc));
    }
  }
  SPoint position;
  SPoint centre;
  if (Qry_RotateGrip(dc.Qry_WorldUnitsPerPixel(), position, centre))
    handles.push_back(std::make_unique<CCircleHandlePoint>(position, centre, this, kCtrTurnCursor, kCtrShapeTurnKind,
                                                           static_cast<int>(GripCode(kRotateShapeGrip, 0)), dc));
}

bool kCtrTop::Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context)
{
  const CHandlePoint* handle = Qry_HitHandle(point, context);
  if (handle == nullptr)
    return false;
  auto* dc = context.HasDC() ? dynamic_cast<SDC*>(&context.Qry_DC()) : nullptr;
  const SRect start = dc != nullptr ? Qry_InvalidBounds(*dc, 0) : Qry_Bounds();
  SPoint turnGrip;
  SPoint turnCentre;
  const bool turnsShape = Qry_RotateGrip(dc != nullptr ? dc->Qry_WorldUnitsPerPixel() : 1.0, turnGrip, turnCentre) &&
                          handle->Qry_Position() == turnGrip;
  if (turnsShape) {
    // The turn keeps the grip's place as its start point and the centre as its pivot.
    ksDragTracker* tracker = Qry_Style().Exec_BeginDragTracker(*this, start, kRotateDrag, turnGrip);
    if (tracker == nullptr)
      return false;
    tracker->SetPivot(turnCentre);
    tracker->SetCurrentPoint(turnGrip);
    return true;
  }
  ksDragTracker* tracker = Qry_Style().Exec_BeginDragTracker(*this, start, kGripDrag, point);
  if (tracker == nullptr)
    return false;
  // The code, the section's angle as the drag found it, and how far the grip stands from the
  // centre-line point it stands for.
  const auto code = static_cast<std::uint32_t>(handle->Qry_Direction());
  const std::size_t section = code & 0xFFFF;
  tracker->SetHandleIndex(handle->Qry_Direction());
  if (section < m_sections.size())
    tracker->SetValue(m_sections[section]->Qry_Angle());
  const double offset = SPoint::Distance(handle->Qry_Position(), handle->Qry_Anchor());
  SetCtrGripOffset(*tracker, offset);
  tracker->SetCurrentPoint(point);
  return true;
}
