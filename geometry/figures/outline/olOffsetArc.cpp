/*
 * Builds a reverse curve from a base arc: the outline starts on one side of the base, ends on the
 * other, and changes over through two opposite arcs that meet at a transition point. Four values
 * define the figure: m_base, m_offset, m_ratio and m_position. The path, radius, handle points and
 * angles are derived from them by Exec_Rebuild, which first has Exec_Normalize bring the values
 * into range. Code that changes one of the four must rebuild afterwards, or move the derived
 * points itself as Exec_Offset does. Whenever the curve cannot be constructed, the base arc alone
 * is drawn.
 */
#include "geometry/figures/outline/olOffsetArc.h"

#include "core/base/MathUtil.h"
#include "core/language/LoadResString.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/PointMath.h"
#include "geometry/figures/figure/SchemaByte.h"
#include "geometry/figures/handles/CArrowHandlePoint.h"
#include "geometry/figures/handles/HandleDragRecord.h"
#include "geometry/figures/intersections/IntersectArcs.h"
#include "geometry/kDgmScale.h"

#include <cmath>
#include <ostream>

IMPLEMENT_SERIAL(olOffsetArc, outlineFigure, SerialSchemaOf("olOffsetArc"))

namespace {
constexpr UINT kOffsetArcName = 5405;
constexpr int kSideArrowPriority = 2;
constexpr int kTransitionPriority = 3;
constexpr double kQuarterTurn = 1.5707963267948966;
constexpr double kHalfDegree = 0.0087266465;
// Offsets strictly inside this are no shift.
constexpr double kLeastOffset = 10.0;
// A curved base whose transition circle would reach past this radius is made straight.
constexpr double kLargestCurvedReach = 1073741823.5;

// Keeps the first crossing reported, where kSingleIntersectColl keeps the last.
class FirstCrossing : public kIntersectColl {
public:
  FirstCrossing()
  {
    SetFirstOffset(0.0);
    SetSecondOffset(0.0);
  }
  void AddPoint(const SPoint& point, double, double) override
  {
    if (!m_point)
      m_point = point;
  }
  const std::optional<SPoint>& Qry_Point() const { return m_point; }

private:
  std::optional<SPoint> m_point;
};

// An empty result means that the arcs do not meet; Exec_Rebuild then gives up the reverse curve.
std::optional<SPoint> FirstArcCrossing(const olArc& first, const olArc& second)
{
  FirstCrossing found;
  IntersectArcs(first, second, found, false);
  return found.Qry_Point();
}

// The integer part of |2·k·o|, held to the int range.
std::int32_t TransitionRadiusOf(double offset, double ratio)
{
  // The two sides lie at -o and +o, so 2·o is the whole gap between them and the ratio is the
  // radius measured in gaps. An offset of 33 with ratio 0.7 gives 46.2, cut to 46.
  return TruncateToInt(std::fabs(2.0 * offset * ratio));
}

double FiniteOr(double value, double fallback)
{
  return std::isfinite(value) ? value : fallback;
}

// The arc of the same type and centre between the base's two end points moved sideways by `offset`.
olArc ConcentricArc(const olArc& base, const SPoint& start, const SPoint& end, double offset)
{
  return olArc(base.Qry_PerpendicularPoint(start, offset), base.Qry_PerpendicularPoint(end, offset), base.Qry_Type(),
               base.Qry_IsStraight() ? SPoint() : base.Qry_CenterPoint());
}
}  // namespace

olOffsetArc::olOffsetArc(const olArc& base, double offset, double ratio, double position)
    : m_base(base), m_offset(offset), m_ratio(ratio), m_position(position)
{
  Exec_Rebuild();
}

// Any figure is reduced to the arc through its start, end and middle; other detail of its shape is
// not kept.
olOffsetArc::olOffsetArc(const outlineFigure& figure, double offset, double ratio, double position)
    : m_base(figure.Qry_Start(), figure.Qry_End(), figure.Qry_MidPoint()),
      m_offset(offset),
      m_ratio(ratio),
      m_position(position)
{
  Exec_Rebuild();
}

olOffsetArc::olOffsetArc(const olOffsetArc& other)
    : olDrawnPathFigure(other),
      m_base(other.m_base),
      m_offset(other.m_offset),
      m_ratio(other.m_ratio),
      m_position(other.m_position)
{
  // The radius, handle points and angles are not in the initialiser list; this call fills them in.
  Exec_Rebuild();
}

olOffsetArc& olOffsetArc::operator=(const olOffsetArc& other)
{
  if (&other == this)
    return *this;
  m_base = other.m_base;
  m_offset = other.m_offset;
  m_ratio = other.m_ratio;
  m_position = other.m_position;
  Exec_Rebuild();
  return *this;
}

void olOffsetArc::SetBaseArc(const olArc& base)
{
  m_base = base;
  Exec_Rebuild();
}

// Expects m_transitionRadius to be computed from the current offset and ratio already. Its
// corrections are written into the figure's own values and stay: an offset reduced for a short
// base does not grow back when the base is lengthened again.
bool olOffsetArc::Exec_Normalize()
{
  bool changed = false;
  if (std::fabs(m_offset) < kLeastOffset && m_offset != 0.0) {
    m_offset = 0.0;
    changed = true;
  }
  const double halfChord = SPoint::Distance(m_base.Qry_Start(), m_base.Qry_End()) / 2.0;
  // A radius above the half chord is at least 1, so the ratio is not 0 and can be divided by. With
  // a half chord of 50 and ratio 0.5, an offset of 80 gives radius 80 and is reduced to 50 / (2 ·
  // 0.5) = 50, whose radius is 50.
  if (m_offset != 0.0 && m_transitionRadius > halfChord) {
    // The shift whose transition radius is the half chord, on the same side.
    const double reduced = std::fabs(halfChord / (2.0 * m_ratio));
    m_offset = m_offset > 0.0 ? reduced : -reduced;
    m_transitionRadius = TransitionRadiusOf(m_offset, m_ratio);
    changed = true;
  }
  const double length = m_base.Qry_Length();
  if (length == 0.0)
    return changed;
  // Keeps the transition at least one radius away from both ends: length 200 and radius 50 allow
  // positions 0.25 to 0.75. This has to follow the reduction above, which holds the radius to half
  // the chord and so keeps the lower limit from passing the upper one.
  const double ratio = m_transitionRadius / length;
  if (m_position < ratio) {
    m_position = ratio;
    changed = true;
  } else if (m_position > 1.0 - ratio) {
    m_position = 1.0 - ratio;
    changed = true;
  }
  if (!m_base.Qry_IsStraight() && static_cast<double>(m_transitionRadius) + m_base.Qry_Radius() > kLargestCurvedReach) {
    m_base = olArc(m_base.Qry_Start(), m_base.Qry_End(), olArc::kStraight, SPoint());
    changed = true;
  }
  return changed;
}

// The fallback outline. m_offset is left alone, so after a failed construction Qry_HasWidth and
// the side handles still follow the shift although only the base is drawn.
void olOffsetArc::SetPlainOutline()
{
  m_drawnPath.SetFromArc(m_base);
  m_transitionRadius = 0;
  m_transitionPoint = m_base.Qry_PointAtDistance(m_base.Qry_Length() * m_position);
}

void olOffsetArc::Exec_Rebuild()
{
  // The order matters: Exec_Normalize reads this radius, and the locals below must be taken after
  // it, since it may change the offset, the position and even the base.
  m_transitionRadius = TransitionRadiusOf(m_offset, m_ratio);
  Exec_Normalize();
  const double o = m_offset;
  const double k = m_ratio;
  const double length = m_base.Qry_Length();
  const SPoint start = m_base.Qry_Start();
  const SPoint end = m_base.Qry_End();
  m_outlineStart = m_base.Qry_PerpendicularPoint(start, -o);
  m_outlineEnd = m_base.Qry_PerpendicularPoint(end, o);

  // The side arrows a quarter of the way in from each end, the transition direction at its place.
  const double d1 = m_position * length * 0.25;
  m_startSideHandle = m_base.Qry_PerpendicularPoint(m_base.Qry_PointAtDistance(d1), -o);
  m_base.Qry_PointAndAngleAtDistance(d1, 0.0, &m_startSideAngle);
  const double d2 = length - (1.0 - m_position) * 0.25 * length;
  m_endSideHandle = m_base.Qry_PerpendicularPoint(m_base.Qry_PointAtDistance(d2), o);
  m_base.Qry_PointAndAngleAtDistance(d2, 0.0, &m_endSideAngle);
  m_base.Qry_PointAndAngleAtDistance(m_position * length, 0.0, &m_transitionAngle);

  if (k == 0.0 || o == 0.0)
    return SetPlainOutline();

  const double t = m_transitionRadius;
  // The offsets of the centre lines of the two transition arcs.
  const double a1 = o < 0.0 ? -o - t : t - o;
  const double a2 = o < 0.0 ? t + o : o - t;
  const bool curved = !m_base.Qry_IsStraight();
  const SPoint centre = curved ? m_base.Qry_CenterPoint() : SPoint();
  const olArc before = ConcentricArc(m_base, start, end, -o);
  const olArc after = ConcentricArc(m_base, start, end, o);

  // The centre lines run on past both ends: by 2T, on a curve by at most a quarter of the rest of
  // the circle.
  double reach = 2.0 * t;
  if (curved)
    reach = std::min(reach, (m_base.Qry_Radius() * kFullTurn - length) * 0.25);
  const SPoint q1 = m_base.Qry_PointAtDistance(-reach);
  const SPoint q2 = m_base.Qry_PointAtDistance(length + reach);
  const olArc a1Line = ConcentricArc(m_base, q1, q2, a1);
  const olArc a2Line = ConcentricArc(m_base, q1, q2, a2);

  const std::optional<SPoint> transition = Qry_TransitionPointOf(a1Line, a2Line, a1, a2);
  if (!transition)
    return SetPlainOutline();
  m_transitionPoint = *transition;
  // The circle of radius T about the transition point, in its two halves across the base.
  const SPoint pa = m_base.Qry_PerpendicularPoint(m_transitionPoint, t);
  const SPoint pb = m_base.Qry_PerpendicularPoint(m_transitionPoint, -t);
  const olArc ccw(pa, pb, olArc::kCounterClockwise, m_transitionPoint);
  const olArc cw(pa, pb, olArc::kClockwise, m_transitionPoint);

  const std::optional<SPoint> i1 = FirstArcCrossing(a1Line, ccw);
  if (!i1)
    return SetPlainOutline();
  olPolyArc::Parts parts;
  // The foot of the centre on the side is where side and transition arc touch, so the outline
  // passes from one to the other without a kink. If that foot is the outline's own start, the side
  // piece has no length and is left out, which brings the count below four.
  const SPoint j1 = before.Qry_Projection(*i1);
  if (j1 != m_outlineStart)
    parts.push_back(std::make_unique<olArc>(m_outlineStart, j1, m_base.Qry_Type(), centre));
  parts.push_back(
      std::make_unique<olArc>(j1, m_transitionPoint, o >= 0.0 ? olArc::kCounterClockwise : olArc::kClockwise, *i1));
  const std::optional<SPoint> i2 = FirstArcCrossing(a2Line, cw);
  if (!i2)
    return SetPlainOutline();
  const SPoint j2 = after.Qry_Projection(*i2);
  // Turns the opposite way to the first transition arc, which is what makes the curve reverse.
  parts.push_back(
      std::make_unique<olArc>(m_transitionPoint, j2, o < 0.0 ? olArc::kCounterClockwise : olArc::kClockwise, *i2));
  if (j2 != m_outlineEnd)
    parts.push_back(std::make_unique<olArc>(j2, m_outlineEnd, m_base.Qry_Type(), centre));
  // Only the whole reverse curve is kept; the radius and transition point stay as computed.
  if (parts.size() == 4)
    m_drawnPath.SetSegments(parts);
  else
    m_drawnPath.SetFromArc(m_base);
}

std::optional<SPoint> olOffsetArc::Qry_TransitionPointOf(const olArc& a1Line, const olArc& a2Line, double a1,
                                                         double a2) const
{
  const SPoint p = m_base.Qry_PointAtDistance(m_base.Qry_Length() * m_position);
  if (m_base.Qry_IsStraight())
    return p;
  // The two centre lines are circles about the base's centre. A radius of 0 is turned away because
  // both are divisors below.
  const double bigR = std::max(a1Line.Qry_Radius(), a2Line.Qry_Radius());
  const double smallR = std::min(a1Line.Qry_Radius(), a2Line.Qry_Radius());
  if (bigR == 0.0 || smallR == 0.0)
    return std::nullopt;
  // Two arcs of radius T that touch have their centres 2T apart. Circles of radius 100 and T = 50
  // give a cosine of 0.5, an angle of 60 degrees; T = 125 gives -2.125, for which no angle exists.
  // The range test is written as a negation so that it also catches a NaN.
  const double d = 2.0 * m_transitionRadius;
  // The law of cosines: the angle at the centre between points of the two circles d apart.
  const double cosine = (bigR - (bigR * bigR + d * d - smallR * smallR) / (2.0 * bigR)) / smallR;
  // No such points: a tight base with a large shift.
  if (!(cosine >= -1.0 && cosine <= 1.0))
    return std::nullopt;
  const double phi = std::acos(cosine);
  SPoint p3 = m_base.Qry_PerpendicularPoint(p, a1);
  SPoint p2 = m_base.Qry_PerpendicularPoint(p, a2);
  const SPoint middle = m_base.Qry_MidPoint();
  p3.RotateAbout(phi / 2.0, middle);
  p2.RotateAbout(-phi / 2.0, middle);
  return MidPoint(p3, p2);
}

void olOffsetArc::Exec_AddTransitionHandle(const FigureDrawContext& dc, HandleList& handles) const
{
  if (m_offset == 0.0)
    return;
  handles.push_back(std::make_unique<CArrowHandlePoint>(m_transitionPoint, m_transitionPoint, m_transitionAngle, this,
                                                        kTransitionCursor, kTransitionPriority, 0, dc));
}

void olOffsetArc::Exec_AppendOutlineClones(std::vector<std::unique_ptr<olArc>>& segments) const
{
  m_drawnPath.AppendSegmentClones(segments);
}

void olOffsetArc::Serialize(CArchive& ar)
{
  SerializeSchemaByte(ar);
  m_base.Serialize(ar);
  if (ar.IsStoring()) {
    // Only the defining values are stored, in this order; the reading branch restores the derived
    // ones by rebuilding.
    ar << m_offset << m_ratio << m_position;
    return;
  }
  ar >> m_offset >> m_ratio >> m_position;
  // A NaN would slip through the comparisons in Exec_Normalize, so non-finite values are replaced
  // before the rebuild. Finite positions out of range are left for it to clamp.
  m_offset = FiniteOr(m_offset, 0.0);
  m_ratio = FiniteOr(m_ratio, kDefaultRatio);
  m_position = FiniteOr(m_position, kDefaultPosition);
  Exec_Rebuild();
}

UINT olOffsetArc::Qry_NameId() const
{
  return kOffsetArcName;
}

void olOffsetArc::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  // The gap between the sides is shown, not the stored half: an offset of -50 appears as 100.
  if (m_offset != 0.0)
    out << LoadResString(kOffsetCaption) << ": " << scale.FormatLength(RoundToInt(std::fabs(2.0 * m_offset)));
}

void olOffsetArc::Exec_BuildHandles(const FigureDrawContext& dc, HandleList& handles) const
{
  m_base.Exec_BuildHandles(dc, handles);
  Ntfy_BaseChanged(dc, handles);
}

// Appends this figure's own handles without those of the base. The side arrows are added even for
// offset 0, since dragging one is how a plain arc gets its shift. The quarter turns have opposite
// signs, so the two arrows point away from the base in opposite directions.
void olOffsetArc::Ntfy_BaseChanged(const FigureDrawContext& dc, HandleList& handles) const
{
  Exec_AddTransitionHandle(dc, handles);
  handles.push_back(std::make_unique<CArrowHandlePoint>(m_startSideHandle, m_startSideHandle,
                                                        NormalizeAngle(m_startSideAngle + kQuarterTurn, kHalfDegree),
                                                        this, kSideArrowCursor, kSideArrowPriority, 0, dc));
  handles.push_back(std::make_unique<CArrowHandlePoint>(m_endSideHandle, m_endSideHandle,
                                                        NormalizeAngle(m_endSideAngle - kQuarterTurn, kHalfDegree),
                                                        this, kSideArrowCursor, kSideArrowPriority, 0, dc));
}

SRect olOffsetArc::Qry_BoundingRect() const
{
  SRect box = m_drawnPath.Qry_BoundingRect();
  box.Union(m_base.Qry_BoundingRect());
  return box;
}

std::unique_ptr<kFigure> olOffsetArc::Clone() const
{
  return std::make_unique<olOffsetArc>(*this);
}

int olOffsetArc::Qry_Cursor() const
{
  return kOutlineCursor;
}

bool olOffsetArc::Qry_HandleAt(const SPoint& point, int& kind, int& index, double& angle) const
{
  // Tested first so that the transition wins over a base handle at the same place. For this
  // figure's own handles the angle argument is left as the caller set it.
  if (point == m_transitionPoint) {
    kind = kTransitionHandle;
    index = 0;
    return true;
  }
  if (m_base.Qry_HandleAt(point, kind, index, angle)) {
    index = 0;
    return true;
  }
  return Qry_ExtraHandleAt(point, kind, index, angle);
}

bool olOffsetArc::Qry_ExtraHandleAt(const SPoint& point, int& kind, int& index, double&) const
{
  if (point == m_transitionPoint)
    kind = kTransitionHandle;
  else if (point == m_startSideHandle)
    kind = kStartSideHandle;
  else if (point == m_endSideHandle)
    kind = kEndSideHandle;
  else
    return false;
  index = 0;
  return true;
}

void olOffsetArc::Exec_Transform(const SMatrix& matrix)
{
  m_base.Exec_Transform(matrix);
  Exec_Rebuild();
}

void olOffsetArc::Exec_Scale(double factor)
{
  m_base.Exec_Scale(factor);
  // The offset is a length and has to grow with the base; ratio and position are pure fractions
  // and stay.
  m_offset *= factor;
  Exec_Rebuild();
}

// Shifting changes no shape or angle, so the path and the derived points are moved along without a
// rebuild. A new derived point would have to join this list. MoveSide relies on this as its last
// step.
int olOffsetArc::Exec_Offset(int dx, int dy)
{
  m_base.Exec_Offset(dx, dy);
  m_drawnPath.Exec_Offset(dx, dy);
  for (SPoint* point : {&m_outlineStart, &m_outlineEnd, &m_startSideHandle, &m_endSideHandle, &m_transitionPoint})
    point->Offset(dx, dy);
  return 0;
}

void olOffsetArc::Exec_RotateAround(double angle, const SPoint& pivot)
{
  m_base.Exec_RotateAround(angle, pivot);
  Exec_Rebuild();
}

void olOffsetArc::Exec_FlipHorzAbout(int x)
{
  m_base.Exec_FlipHorzAbout(x);
  m_drawnPath.Exec_FlipHorzAbout(x);
  // The doubling is done in 64 bits, as 2 · 1500000000 already exceeds a 32-bit integer; the
  // result is then held to the coordinate range.
  for (SPoint* point : {&m_outlineStart, &m_outlineEnd, &m_startSideHandle, &m_endSideHandle, &m_transitionPoint})
    point->x = SaturateCoordinate(2 * std::int64_t{x} - point->x);
}

void olOffsetArc::Exec_FlipVertAbout(int y)
{
  m_base.Exec_FlipVertAbout(y);
  m_drawnPath.Exec_FlipVertAbout(y);
  for (SPoint* point : {&m_outlineStart, &m_outlineEnd, &m_startSideHandle, &m_endSideHandle, &m_transitionPoint})
    point->y = SaturateCoordinate(2 * std::int64_t{y} - point->y);
}

void olOffsetArc::Draw_Dashed(FigureDrawContext& dc, double a, double b) const
{
  m_drawnPath.Draw_Dashed(dc, a, b);
}

void olOffsetArc::Draw_WithGuides(FigureDrawContext& dc) const
{
  m_drawnPath.Draw(dc);
  m_base.Draw_WithGuides(dc);
}

void olOffsetArc::Exec_ConstrainHandleDrag(HandleDragRecord& drag, DrawTracker& tracker)
{
  if (drag.kind == kStartSideHandle || drag.kind == kEndSideHandle || drag.kind == kTransitionHandle)
    return;
  m_base.Exec_ConstrainHandleDrag(drag, tracker);
}

int olOffsetArc::Exec_MoveHandle(const SPoint& point, int kind, int index, double angle)
{
  if (kind == kTransitionHandle) {
    const double length = m_base.Qry_Length();
    // A point 400 from the start of a base of length 1000 gives position 0.4, which the rebuild
    // below may still clamp. A base without length keeps its old position, as there is nothing to
    // divide by.
    if (length > 0.0)
      m_position = m_base.Qry_DistanceFromStart(point) / length;
  } else if (kind == kStartSideHandle || kind == kEndSideHandle) {
    // MoveSide rebuilds and then shifts the figure itself, hence the early return.
    MoveSide(point, kind);
    return 0;
  } else {
    m_base.Exec_MoveHandle(point, kind, index, angle);
  }
  Exec_Rebuild();
  return 0;
}

// Gives the signed distance of the point from the base, positive on the side that
// Qry_PerpendicularPoint takes for positive distances. The turn is seen from the chosen end, and
// from the two ends the same side of the base turns opposite ways, so `startSide` enters the
// comparison.
double olOffsetArc::SideDistance(const SPoint& point, int kind) const
{
  const bool startSide = kind == kStartSideHandle;
  const SPoint end = startSide ? m_base.Qry_Start() : m_base.Qry_End();
  const SPoint foot = m_base.Qry_Projection(point);
  const double d = SPoint::Distance(point, foot);
  if (foot != end) {
    const bool left = IsLeftTurn(end, point, foot);
    return startSide == left ? -d : d;
  }
  // Beyond that end: the side whose perpendicular point at d is nearer in angle decides.
  const SPoint plus = m_base.Qry_PerpendicularPoint(end, d);
  const SPoint minus = m_base.Qry_PerpendicularPoint(end, -d);
  // Only the part of the distance square to the base counts here: a point 100 away and 60 degrees
  // off the positive perpendicular gives 100 · cos 60° = 50.
  const double towardPlus = AngleBetween(end, point, plus);
  const double towardMinus = AngleBetween(end, point, minus);
  if (towardPlus < towardMinus)
    return d * std::cos(towardPlus);
  return -d * std::cos(towardMinus);
}

void olOffsetArc::MoveSide(const SPoint& point, int kind)
{
  const bool startSide = kind == kStartSideHandle;
  const double s = m_offset;
  const double sigma = SideDistance(point, kind);
  // Half the new gap between the dragged side and the other one. With s = 50 the sides are at -50
  // and 50; dragging the end side to 70 makes the gap 120 and f = 60, and the middle moves by f -
  // s = 10.
  const double f = startSide ? (s - sigma) / 2.0 : (s + sigma) / 2.0;
  const double chord = SPoint::Distance(m_base.Qry_Start(), m_base.Qry_End());
  // A drag that would take the transition radius past a third of the chord is ignored and leaves
  // the figure as it was.
  if (std::fabs(2.0 * m_ratio * f) > chord / 3.0)
    return;
  m_offset = f;
  // The base moves half the change, so that the side not dragged keeps its place.
  if (!m_base.Qry_IsStraight())
    m_base = ConcentricArc(m_base, m_base.Qry_Start(), m_base.Qry_End(), startSide ? s - f : f - s);
  // Must be copied before the rebuild overwrites it. The final shift puts this point back where it
  // was: for a straight base that is the whole move, for a curved one it removes what is left
  // after the concentric step.
  const SPoint kept = startSide ? m_outlineEnd : m_outlineStart;
  Exec_Rebuild();
  const SPoint now = startSide ? m_outlineEnd : m_outlineStart;
  Exec_Offset(SaturateCoordinate(std::int64_t{kept.x} - now.x), SaturateCoordinate(std::int64_t{kept.y} - now.y));
}

std::string olOffsetArc::Qry_FigureKind() const
{
  return "offsetarc";
}

bool olOffsetArc::Qry_HasWidth() const
{
  return m_offset != 0.0;
}

void olOffsetArc::SetStart(const SPoint& point)
{
  m_base.SetStart(point);
  Exec_Rebuild();
}

void olOffsetArc::SetEnd(const SPoint& point)
{
  m_base.SetEnd(point);
  Exec_Rebuild();
}

void olOffsetArc::SetEndsFrom(const outlineFigure& other)
{
  // An arc replaces only the base, so this figure keeps its own offset, ratio and position;
  // another offset arc is copied whole.
  if (const auto* arc = dynamic_cast<const olArc*>(&other)) {
    m_base = *arc;
    Exec_Rebuild();
  } else if (const auto* offsetArc = dynamic_cast<const olOffsetArc*>(&other)) {
    *this = *offsetArc;
  } else {
    SetBaseArc(olArc(other.Qry_Start(), other.Qry_End(), other.Qry_MidPoint()));
  }
}

void olOffsetArc::Exec_ClampOffset(double threshold)
{
  // An offset equal to the threshold is kept: with 20, an offset of -15 becomes 0 while -20 stays.
  if (threshold > std::fabs(m_offset)) {
    m_offset = 0.0;
    Exec_Rebuild();
  }
}
