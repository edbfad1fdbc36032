// The structure dimension line's label: measured beside the line for the screen or laid out along
// it for print, the side test that tells whether the line may use a side free of walls, and the
// search for a spot clear of the structure's other lines, walls, doors, handle and name.
#include "gdi/dc/CDC.h"
#include "geometry/PointMath.h"
#include "geometry/figures/intersections/IntersectSegments.h"
#include "geometry/figures/intersections/kSingleIntersectColl.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes-symbols/lines/kStructDimLine.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksText.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace {
// The measured text is widened by this many device pixels; the clearance rectangle grows by this
// many at top and bottom.
constexpr int kDimLineTextPaddingPixels = 4;
constexpr int kDimLineClearancePixels = 2;

// Whether any of the wall lines meets the segment (ends included).
bool DimLineMeetsAnyWall(const olLn& segment, const std::vector<olLn>& walls)
{
  for (const olLn& wall : walls) {
    kSingleIntersectColl found;
    if (IntersectSegments(segment, wall, found, false) != 0)
      return true;
  }
  return false;
}

// Whether a line blocks the rectangle: its bounding box overlaps it and it cuts a diagonal, or one
// of its ends lies inside.
bool DimLineBlocksLabel(const olLn& line, const SRect& rect, const SPoint& tl, const SPoint& br, const SPoint& bl,
                        const SPoint& tr)
{
  if (!RectFromPoints(line.Qry_Start(), line.Qry_End()).Overlaps(rect))
    return false;
  return SegmentsCross(line.Qry_Start(), line.Qry_End(), tl, br) ||
         SegmentsCross(line.Qry_Start(), line.Qry_End(), bl, tr) || rect.Contains(line.Qry_Start()) ||
         rect.Contains(line.Qry_End());
}

// The world size of a device rectangle of the given pixels, both sides positive.
SRect DimLineWorldSizeOf(const SDC& dc, int width, int height)
{
  const SRect world = dc.DeviceToWorld(RECT{0, 0, width, height});
  return SRect(0, std::abs(world.top - world.bottom), std::abs(world.right - world.left), 0);
}
}  // namespace

void kStructDimLine::PlaceLabel(SDC& dc)
{
  // 1. Unrotated; an empty text becomes the formatted length.
  m_labelAngle = 0.0;
  if (m_labelText.empty())
    m_labelText = Qry_LengthText(dc);
  // 2. The text measured in device pixels with the default font the picture paints with.
  RECT measured{0, 0, 0, 0};
  if (CDC* attrib = dc.Qry_AttribDC()) {
    dc.Exec_ResetToText();
    const CFont previous = attrib->SelectObject(CDC::StockFont(SYSTEM_FONT));
    attrib->DrawText(m_labelText, measured, DT_CALCRECT);
    attrib->SelectObject(previous);
    dc.Exec_RestoreMapping();
  }
  const int textWidth = measured.right - measured.left + kDimLineTextPaddingPixels;
  const int textHeight = measured.bottom - measured.top;
  m_labelRect = DimLineWorldSizeOf(dc, textWidth, textHeight);
  // 3. The clearance rectangle R: 2 pixels more at top and bottom, centred on the midpoint M.
  const SPoint middle = Qry_MidPoint();
  SRect clearance = DimLineWorldSizeOf(dc, textWidth, textHeight + 2 * kDimLineClearancePixels);
  clearance.CenterOn(middle);
  // 4. The reference corner K: (left, bottom) for a < pi/2 or pi < a < 3 pi/2, else (left, top).
  const double a = LineAngle(Qry_Start(), Qry_End());
  const bool lowCorner = a < std::numbers::pi / 2 || (a > std::numbers::pi && a < 3 * std::numbers::pi / 2);
  const SPoint corner(clearance.left, lowCorner ? clearance.bottom : clearance.top);
  // 5. The line lengthened at both ends by e = 2 (width + height of R); (o, t) = projection of K - K.
  const double e = 2.0 * (static_cast<double>(clearance.Width()) + static_cast<double>(clearance.Height()));
  olLn line(Qry_Start(), Qry_End());
  line.Extend(e);
  const SPoint foot = line.Qry_Projection(corner);
  const std::int64_t o = std::int64_t{foot.x} - corner.x;
  const std::int64_t t = std::int64_t{foot.y} - corner.y;
  // 6. Of M + (o, t) and M - (o, t), the one nearer the point e off M on the positive side wins.
  SPoint shift;
  if (o != 0 || t != 0) {
    const SPoint side = line.Qry_PerpendicularPoint(middle, e);
    SPoint plus = middle;
    plus.Offset(SaturateCoordinate(o), SaturateCoordinate(t));
    SPoint minus = middle;
    minus.Offset(SaturateCoordinate(-o), SaturateCoordinate(-t));
    const bool plusWins = SPoint::DistanceSquared(plus, side) <= SPoint::DistanceSquared(minus, side);
    shift = plusWins ? SPoint(SaturateCoordinate(o), SaturateCoordinate(t))
                     : SPoint(SaturateCoordinate(-o), SaturateCoordinate(-t));
  }
  // 7. The rectangle centred on M, then moved by the shift.
  m_labelShift = shift;
  m_labelRect.CenterOn(middle);
  m_labelRect.Offset(shift);
  m_labelCorners = SQuad(m_labelRect);
}

void kStructDimLine::LayoutRotatedLabel(SDC& dc)
{
  // 1. An empty text becomes the formatted length; nothing more without a text component.
  const std::string length = Qry_LengthText(dc);
  if (m_labelText.empty())
    m_labelText = length;
  ksText* text = Qry_Style().Qry_Text();
  if (text == nullptr)
    return;
  // 2. and 3. The component shows the length; the line's text position gives rectangle and angle.
  text->SetText(length);
  SRect rect;
  double angle = 0.0;
  if (!Qry_TextRect(dc, rect, angle))
    return;
  m_labelRect = rect;
  m_labelAngle = angle;
  // 4. The corners turned with the text; the shift from the midpoint to the rectangle's centre.
  m_labelCorners = SQuad(m_labelRect);
  if (m_labelAngle != 0.0)
    m_labelCorners.Rotate(m_labelAngle, m_labelRect.Qry_Center());
  const SPoint centre = m_labelRect.Qry_Center();
  const SPoint middle = Qry_MidPoint();
  m_labelShift = SPoint(SaturateCoordinate(std::int64_t{centre.x} - middle.x),
                        SaturateCoordinate(std::int64_t{centre.y} - middle.y));
}

void kStructDimLine::Exec_TestOutside(const std::vector<olLn>& wallLines, double probeLength)
{
  // 1. A line whose midpoint is its end has no sides.
  const SPoint middle = Qry_MidPoint();
  const SPoint end = Qry_End();
  if (middle == end) {
    m_outsideFlag = 0;
    return;
  }
  // 2. The probe: the end moved d further from M, turned a quarter about M; the segment probe-M.
  SPoint probe = end;
  probe.MoveToward(middle, -probeLength);
  probe.RotateAbout(std::numbers::pi / 2, middle);
  const olLn segment(probe, middle);
  // 3. Free when no wall meets it; else the same segment on the other side decides.
  if (!DimLineMeetsAnyWall(segment, wallLines)) {
    m_outsideFlag = 1;
    return;
  }
  const SPoint opposite(SaturateCoordinate(2 * std::int64_t{middle.x} - probe.x),
                        SaturateCoordinate(2 * std::int64_t{middle.y} - probe.y));
  m_outsideFlag = DimLineMeetsAnyWall(olLn(middle, opposite), wallLines) ? 0 : 1;
}

bool kStructDimLine::Qry_Obstructs(IStructDimLine& other) const
{
  if (&other == static_cast<const IStructDimLine*>(this) || other.Qry_Key() == m_dimensionKey)
    return false;
  // A unique line gives way only to unique lines.
  if (Qry_Flag(1, kUniqueFlag) != 0 && other.Qry_LineShape().Qry_Flag(1, kUniqueFlag) == 0)
    return false;
  return true;
}

void kStructDimLine::Exec_MoveLabelTo(double fraction)
{
  SPoint centre = Qry_Figure().Qry_PointAtDistance(fraction * Qry_Length());
  centre.Offset(m_labelShift);
  m_labelRect.CenterOn(centre);
}

bool kStructDimLine::Qry_SpotBlocked(const SPoint& candidate, const std::vector<IStructDimLine*>& lines,
                                     const StructDimLineObstacles& obstacles) const
{
  const SRect& rect = m_labelRect;
  const SPoint tl(rect.left, rect.top), tr(rect.right, rect.top);
  const SPoint bl(rect.left, rect.bottom), br(rect.right, rect.bottom);
  // Other lines: their labels overlapping, or their segments cutting a diagonal.
  for (IStructDimLine* other : lines) {
    if (other == nullptr || !Qry_Obstructs(*other))
      continue;
    const SPoint start = other->Qry_Start(), end = other->Qry_End();
    if (other->Qry_LabelRect().Overlaps(rect) || SegmentsCross(start, end, tl, br) || SegmentsCross(start, end, bl, tr))
      return true;
  }
  // Walls and hinged doors crossing a diagonal or ending inside.
  for (const std::vector<olLn>* group : {&obstacles.walls, &obstacles.doors})
    for (const olLn& line : *group)
      if (DimLineBlocksLabel(line, rect, tl, br, bl, tr))
        return true;
  // The extra handle point inside.
  if (obstacles.handle && rect.Contains(*obstacles.handle))
    return true;
  // An exterior label too near the name: closer than the two half widths.
  if (m_outsideFlag != 0 && obstacles.hasName) {
    const double reach = rect.Width() / 2.0 + obstacles.nameWidth / 2.0;
    if (SPoint::Distance(candidate, obstacles.nameAnchor) < reach)
      return true;
  }
  return false;
}

bool kStructDimLine::Exec_TrySpots(bool turned, const std::function<bool(const SPoint& candidate)>& blocked)
{
  if (m_labelText.empty())
    return true;
  for (const double fraction : kSpots) {
    const SPoint candidate = Qry_Figure().Qry_PointAtDistance(fraction * Qry_Length());
    Exec_MoveLabelTo(fraction);
    m_labelCorners = SQuad(m_labelRect);
    if (turned && m_labelAngle != 0.0)
      m_labelCorners.Rotate(m_labelAngle, m_labelRect.Qry_Center());
    if (!blocked(candidate))
      return true;
  }
  return false;
}

bool kStructDimLine::FindFreeLabelSpot(const std::vector<IStructDimLine*>& lines,
                                       const StructDimLineObstacles& obstacles)
{
  return Exec_TrySpots(false, [&](const SPoint& candidate) { return Qry_SpotBlocked(candidate, lines, obstacles); });
}

bool kStructDimLine::Qry_RotatedSpotBlocked(const std::vector<IStructDimLine*>& lines,
                                            const StructDimLineObstacles& obstacles) const
{
  const SQuad& quad = m_labelCorners;
  for (IStructDimLine* other : lines) {
    if (other == nullptr || !Qry_Obstructs(*other))
      continue;
    if (quad.CrossesSegment(other->Qry_Start(), other->Qry_End()) || other->Qry_LabelCorners().CrossesQuad(quad))
      return true;
  }
  for (const olLn& wall : obstacles.walls)
    if (quad.CrossesSegment(wall.Qry_Start(), wall.Qry_End()))
      return true;
  return m_outsideFlag != 0 && obstacles.hasName && obstacles.nameQuad.CrossesQuad(quad);
}

bool kStructDimLine::FindFreeRotatedLabelSpot(const std::vector<IStructDimLine*>& lines,
                                              const StructDimLineObstacles& obstacles)
{
  return Exec_TrySpots(true, [&](const SPoint&) { return Qry_RotatedSpotBlocked(lines, obstacles); });
}
