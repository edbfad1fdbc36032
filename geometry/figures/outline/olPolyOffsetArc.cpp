/*
 * Keeps a base path and derives from it a drawn path whose first and last segments can be replaced
 * by the outlines of offset arcs. The edits change the base path, the two arcs or their signed
 * shifts, and Exec_Rebuild then makes the drawn path anew from these; a plain translation moves
 * all of them together instead. Drawing, bounds and measurement text read the drawn path. A base
 * of one segment uses just the start slot, whose arc may then shift either end, so several methods
 * first work out which end it is.
 */
#include "geometry/figures/outline/olPolyOffsetArc.h"

#include "core/base/MathUtil.h"
#include "core/language/LoadResString.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/figure/SchemaByte.h"
#include "geometry/figures/handles/CArrowHandlePoint.h"
#include "geometry/kDgmScale.h"

#include <cmath>
#include <ostream>

IMPLEMENT_SERIAL(olPolyOffsetArc, outlineFigure, SerialSchemaOf("olPolyOffsetArc"))

namespace {
constexpr UINT kPolyOffsetArcName = 5422;
constexpr int kEndArrowPriority = 3;
// End arrows point across the path, their angles snapped within half a degree of 0.
constexpr double kAcrossTurn = 1.5707963267948966;
constexpr double kArrowAngleSnap = 0.0087266465;
// Where a new offset arc puts its transition: near the far end of a shifted start, near the far
// end of a one-segment path's shifted end, in the middle of a longer path's last segment.
constexpr double kNewStartPosition = 0.66;
constexpr double kNewSingleEndPosition = 0.33;
constexpr double kNewEndPosition = 0.5;

// A deep copy, so that two figures never share an arc that one of them edits; an empty slot stays
// empty.
std::unique_ptr<olOffsetArc> CopyOf(const std::unique_ptr<olOffsetArc>& arc)
{
  if (arc == nullptr)
    return nullptr;
  auto copy = std::make_unique<olOffsetArc>();
  *copy = *arc;
  return copy;
}

// The direction of travel at the distance along the segment, turned a quarter to the left.
double ArrowAngle(const olArc& segment, double distance)
{
  double angle = 0.0;
  // The returned point is not needed here, just the angle the call writes.
  segment.Qry_PointAndAngleAtDistance(distance, 0.0, &angle);
  return NormalizeAngle(angle + kAcrossTurn, kArrowAngleSnap);
}

// A stored shift that is not a number is none.
double FiniteShift(double value)
{
  // Infinities are turned into 0 as well as NaN.
  return std::isfinite(value) ? value : 0.0;
}
}  // namespace

olPolyOffsetArc::olPolyOffsetArc(const olPolyArc& base) : m_basePath(base)
{
  // Both arc slots are still empty, so the drawn path starts as a plain copy of the base.
  Exec_Rebuild();
}

olPolyOffsetArc::olPolyOffsetArc(const olPolyOffsetArc& other) : olDrawnPathFigure(other)
{
  *this = other;
}

olPolyOffsetArc& olPolyOffsetArc::operator=(const olPolyOffsetArc& other)
{
  if (&other == this)
    return *this;
  m_basePath = other.m_basePath;
  // Copied as it stands, since it already matches the base, arcs and shifts copied with it; no
  // rebuild is needed.
  m_drawnPath = other.m_drawnPath;
  m_startArc = CopyOf(other.m_startArc);
  m_endArc = CopyOf(other.m_endArc);
  m_startShift = other.m_startShift;
  m_endShift = other.m_endShift;
  return *this;
}

olPolyOffsetArc::~olPolyOffsetArc() = default;

// Takes the arc over. Without an arc the shift is forced to 0, and Exec_Rebuild also clears it
// when the arc's own offset is 0.
void olPolyOffsetArc::SetStartOffsetArc(std::unique_ptr<olOffsetArc> arc, double shift)
{
  m_startArc = std::move(arc);
  m_startShift = m_startArc != nullptr ? shift : 0.0;
  Exec_Rebuild();
}

// Counterpart for the last segment. With a base of one segment the arc is destroyed at once,
// because Exec_Rebuild empties this slot then.
void olPolyOffsetArc::SetEndOffsetArc(std::unique_ptr<olOffsetArc> arc, double shift)
{
  m_endArc = std::move(arc);
  m_endShift = m_endArc != nullptr ? shift : 0.0;
  Exec_Rebuild();
}

// Fits the arc to the segment, moved sideways by the shift, and appends copies of the arc's
// outline to the parts. The shift goes through TruncateToInt, so the segment moves by a whole
// number of units while the stored shift keeps its fraction.
void olPolyOffsetArc::AppendShifted(olOffsetArc& arc, double shift, const olArc& segment, olPolyArc::Parts& parts)
{
  if (shift != 0.0) {
    // A segment that cannot be offset leaves the arc as it was.
    if (const std::unique_ptr<outlineFigure> moved = segment.Qry_Offset(TruncateToInt(shift)))
      arc.SetEndsFrom(*moved);
  } else {
    arc.SetEndsFrom(segment);
  }
  arc.Exec_AppendOutlineClones(parts);
}

// Derives the drawn path from the base path, the arcs and the shifts; call it after changing any
// of them. It also refits the arcs to the current end segments, so they follow a base that was
// moved or reshaped.
void olPolyOffsetArc::Exec_Rebuild()
{
  // An arc without offset must lie on the segment itself; a leftover shift would move it aside.
  if (m_startArc != nullptr && m_startArc->Qry_OffsetValue() == 0.0)
    m_startShift = 0.0;
  if (m_endArc != nullptr && m_endArc->Qry_OffsetValue() == 0.0)
    m_endShift = 0.0;
  const olPolyArc::Parts& base = m_basePath.Qry_Parts();
  olPolyArc::Parts parts;
  if (!base.empty()) {
    if (m_startArc != nullptr)
      AppendShifted(*m_startArc, m_startShift, *base.front(), parts);
    else
      parts.push_back(std::make_unique<olArc>(*base.front()));
    // The start arc, or the copied segment, already covers both ends, so an end arc would add the
    // same segment twice.
    if (base.size() == 1) {
      m_endArc.reset();
    } else {
      // The inner segments are copied unchanged: with four segments these are 1 and 2. Writing i +
      // 1 on the left avoids subtracting from the unsigned size.
      for (std::size_t i = 1; i + 1 < base.size(); ++i)
        parts.push_back(std::make_unique<olArc>(*base[i]));
      if (m_endArc != nullptr)
        AppendShifted(*m_endArc, m_endShift, *base.back(), parts);
      else
        parts.push_back(std::make_unique<olArc>(*base.back()));
    }
  }
  // SetSegments ignores an empty source, so the old drawn path has to be removed explicitly when
  // the base is empty.
  if (parts.empty())
    m_drawnPath.RemoveAll();
  else
    m_drawnPath.SetSegments(parts);
}

void olPolyOffsetArc::SetBasePath(const olPolyArc& path)
{
  // Must run before the base is replaced: the old drawn start lying on the old base start is what
  // shows that the arc shifted the far end.
  if (m_basePath.Qry_Parts().size() == 1 && path.Qry_Parts().size() > 1 && m_startArc != nullptr &&
      m_endArc == nullptr && m_drawnPath.Qry_Start() == m_basePath.Qry_Start())
  {
    // The single arc shifted the far end, which is now the last segment's.
    m_endArc = std::move(m_startArc);
    // The shift follows its arc. The move left the start slot empty, so its shift goes back to 0.
    m_endShift = m_startShift;
    m_startShift = 0.0;
  }
  m_basePath = path;
  Exec_Rebuild();
}

// The order is schema byte, start arc, end arc, a shift for each arc present, then the base path;
// reading has to mirror it exactly. The drawn path is not stored.
void olPolyOffsetArc::Serialize(CArchive& ar)
{
  SerializeSchemaByte(ar);
  if (ar.IsStoring()) {
    ar.WriteObject(m_startArc.get());
    ar.WriteObject(m_endArc.get());
    if (m_startArc != nullptr)
      ar << m_startShift;
    if (m_endArc != nullptr)
      ar << m_endShift;
    m_basePath.Serialize(ar);
    return;
  }
  // A shift is read just for an arc that came back, so old values are cleared first or a reused
  // figure would keep them.
  m_startArc.reset();
  m_endArc.reset();
  m_startShift = 0.0;
  m_endShift = 0.0;
  m_startArc = ReadOwned<olOffsetArc>(ar);
  m_endArc = ReadOwned<olOffsetArc>(ar);
  if (m_startArc != nullptr)
    ar >> m_startShift;
  if (m_endArc != nullptr)
    ar >> m_endShift;
  // Done before the rebuild, which converts the shifts to integers.
  m_startShift = FiniteShift(m_startShift);
  m_endShift = FiniteShift(m_endShift);
  m_basePath.Serialize(ar);
  // Recreates the drawn path, which the archive does not hold.
  Exec_Rebuild();
}

std::string olPolyOffsetArc::Qry_Measurements(const kDgmScale& scale, int spare) const
{
  return m_drawnPath.Qry_Measurements(scale, spare);
}

UINT olPolyOffsetArc::Qry_NameId() const
{
  return kPolyOffsetArcName;
}

void olPolyOffsetArc::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  // Twice the shift is reported, without its sign: -12.5 is written as 25. The captions are
  // numbered when both ends have a value; with none, nothing is written.
  const int first = RoundToInt(2.0 * std::fabs(m_startShift));
  const int second = RoundToInt(2.0 * std::fabs(m_endShift));
  const std::string caption = LoadResString(olOffsetArc::kOffsetCaption);
  if (first != 0 && second != 0)
    out << caption << " 1: " << scale.FormatLength(first) << "   " << caption << " 2: " << scale.FormatLength(second);
  else if (first != 0 || second != 0)
    out << caption << ": " << scale.FormatLength(first != 0 ? first : second);
}

SRect olPolyOffsetArc::Qry_BoundingRect() const
{
  return m_drawnPath.Qry_BoundingRect();
}

// Adds nothing; the handles of this figure come from Ntfy_BaseChanged.
void olPolyOffsetArc::Exec_BuildHandles(const FigureDrawContext&, HandleList&) const {}

// Appends the handles and changes nothing in the figure: an arrow at each end of the drawn path
// and the transition handle of each arc present.
void olPolyOffsetArc::Ntfy_BaseChanged(const FigureDrawContext& dc, HandleList& handles) const
{
  const olPolyArc::Parts& base = m_basePath.Qry_Parts();
  if (base.empty())
    return;
  // The arrows sit on the drawn ends but take their direction from the base segments, so a shift
  // does not turn them.
  const SPoint start = m_drawnPath.Qry_Start();
  handles.push_back(std::make_unique<CArrowHandlePoint>(start, start, ArrowAngle(*base.front(), 0.0), this,
                                                        kEndArrowCursor, kEndArrowPriority, 0, dc));
  if (m_startArc != nullptr)
    m_startArc->Exec_AddTransitionHandle(dc, handles);
  const SPoint end = m_drawnPath.Qry_End();
  handles.push_back(std::make_unique<CArrowHandlePoint>(end, end, ArrowAngle(*base.back(), base.back()->Qry_Length()),
                                                        this, kEndArrowCursor, kEndArrowPriority, 0, dc));
  if (m_endArc != nullptr)
    m_endArc->Exec_AddTransitionHandle(dc, handles);
}

std::unique_ptr<kFigure> olPolyOffsetArc::Clone() const
{
  return std::make_unique<olPolyOffsetArc>(*this);
}

int olPolyOffsetArc::Qry_Cursor() const
{
  return olOffsetArc::kOutlineCursor;
}

bool olPolyOffsetArc::Qry_HandleAt(const SPoint& point, int& kind, int& index, double& angle) const
{
  return Qry_ExtraHandleAt(point, kind, index, angle);
}

// Tells which end of the segment the arc has moved away from more. With the end 30 away and the
// start 0 it compares 900 with 0 and answers true; equal distances count as the start. Squares are
// enough for comparing.
bool olPolyOffsetArc::ShiftsEnd(const olOffsetArc& arc, const olArc& segment)
{
  return SPoint::DistanceSquared(arc.Qry_End(), segment.Qry_End()) >
         SPoint::DistanceSquared(arc.Qry_Start(), segment.Qry_Start());
}

// Takes the offset out of the arc and lays it back on the segment. The shift stored beside the arc
// and the drawn path stay as they are until the next Exec_Rebuild.
void olPolyOffsetArc::DropShift(olOffsetArc& arc, const olArc& segment)
{
  arc.SetOffset(0.0);
  arc.Exec_Rebuild();
  arc.SetEndsFrom(segment);
}

// Finds the handle at the point: the drawn start first, then the drawn end, then the transition
// points. Hitting an arrow can also change the figure: an arc that shifts the opposite end of the
// same segment loses its offset here, which const allows because the arcs are held by pointer. The
// angle is not written.
bool olPolyOffsetArc::Qry_ExtraHandleAt(const SPoint& point, int& kind, int& index, double&) const
{
  const olPolyArc::Parts& base = m_basePath.Qry_Parts();
  index = 0;
  if (!m_drawnPath.Qry_Parts().empty() && point == m_drawnPath.Qry_Start()) {
    kind = kStartHandle;
    // A one-segment arc that shifts the far end gives way to a new shift at this one.
    if (base.size() == 1 && m_startArc != nullptr && m_startArc->Qry_OffsetValue() != 0.0 &&
        ShiftsEnd(*m_startArc, *base.front()))
      DropShift(*m_startArc, *base.front());
    return true;
  }
  if (!m_drawnPath.Qry_Parts().empty() && point == m_drawnPath.Qry_End()) {
    kind = kEndHandle;
    // With one segment the start slot is checked for a shift at the near end; with more, the end
    // arc is checked for a shift at the inner end of the last segment.
    if (base.size() == 1 && m_startArc != nullptr && m_startArc->Qry_OffsetValue() != 0.0 &&
        !ShiftsEnd(*m_startArc, *base.front()))
      DropShift(*m_startArc, *base.front());
    else if (base.size() > 1 && m_endArc != nullptr && m_endArc->Qry_OffsetValue() != 0.0 &&
             !ShiftsEnd(*m_endArc, *base.back()))
      DropShift(*m_endArc, *base.back());
    return true;
  }
  if (m_startArc != nullptr && m_startArc->Qry_IsTransitionPoint(point)) {
    kind = kTransitionHandle;
    // The index carries the slot, from which Exec_MoveHandle picks the arc again.
    index = kStartArc;
    return true;
  }
  if (m_endArc != nullptr && m_endArc->Qry_IsTransitionPoint(point)) {
    kind = kTransitionHandle;
    index = kEndArc;
    return true;
  }
  return false;
}

void olPolyOffsetArc::Exec_Transform(const SMatrix& matrix)
{
  // Transforming the base is enough, as the rebuild lays the arcs on the new end segments.
  m_basePath.Exec_Transform(matrix);
  Exec_Rebuild();
}

void olPolyOffsetArc::Exec_Scale(double factor)
{
  m_basePath.Exec_Scale(factor);
  // Shifts are lengths, so they scale with the path; otherwise the rebuild would place the scaled
  // arcs at the old distance.
  m_startShift *= factor;
  m_endShift *= factor;
  for (olOffsetArc* arc : {m_startArc.get(), m_endArc.get()})
    if (arc != nullptr)
      arc->Exec_Scale(factor);
  Exec_Rebuild();
}

// Translation keeps every shape, so base, drawn path and arcs are moved alike and no rebuild is
// needed. Leaving one out would pull them apart.
int olPolyOffsetArc::Exec_Offset(int dx, int dy)
{
  m_basePath.Exec_Offset(dx, dy);
  m_drawnPath.Exec_Offset(dx, dy);
  for (olOffsetArc* arc : {m_startArc.get(), m_endArc.get()})
    if (arc != nullptr)
      arc->Exec_Offset(dx, dy);
  return 0;
}

void olPolyOffsetArc::Exec_RotateAround(double angle, const SPoint& pivot)
{
  // The shifts are measured from the segments, so they hold unchanged in the rotated position.
  m_basePath.Exec_RotateAround(angle, pivot);
  Exec_Rebuild();
}

void olPolyOffsetArc::Exec_FlipHorzAbout(int x)
{
  m_basePath.Exec_FlipHorzAbout(x);
  Exec_Rebuild();
}

void olPolyOffsetArc::Exec_FlipVertAbout(int y)
{
  m_basePath.Exec_FlipVertAbout(y);
  Exec_Rebuild();
}

void olPolyOffsetArc::Draw_Outline(FigureDrawContext& dc) const
{
  m_drawnPath.Draw(dc);
}

void olPolyOffsetArc::Draw_WithGuides(FigureDrawContext& dc) const
{
  m_drawnPath.Draw(dc);
  m_basePath.Draw_WithGuides(dc);
}

// Gives the distance between the points the sign that Qry_Offset needs, by trying both sides. For
// points 5 apart it takes the perpendicular points at -5 and 5; if the one at -5 falls on the base
// point, 0 is less than 100 and the result is -5. A tie gives the positive value.
double olPolyOffsetArc::ShiftBetween(const olArc& segment, const SPoint& segmentPoint, const SPoint& basePoint)
{
  const double m = SPoint::Distance(segmentPoint, basePoint);
  const double towardMinus = SPoint::DistanceSquared(basePoint, segment.Qry_PerpendicularPoint(segmentPoint, -m));
  const double towardPlus = SPoint::DistanceSquared(basePoint, segment.Qry_PerpendicularPoint(segmentPoint, m));
  return towardMinus < towardPlus ? -m : m;
}

// Drags one end of the drawn path to the point, creating the arc when its slot is empty. The base
// must have a segment, which Exec_MoveHandle checks.
void olPolyOffsetArc::MoveEnd(const SPoint& point, int kind)
{
  const olPolyArc::Parts& base = m_basePath.Qry_Parts();
  const bool single = base.size() == 1;
  // A single segment uses the start slot even for its far end, since Exec_Rebuild discards an end
  // arc there.
  const bool startSlot = kind == kStartHandle || single;
  const olArc& segment = kind == kStartHandle ? *base.front() : *base.back();
  // A reference to the slot, so that an arc created below is stored in the figure.
  std::unique_ptr<olOffsetArc>& arc = startSlot ? m_startArc : m_endArc;
  if (arc == nullptr) {
    const double position =
        kind == kStartHandle ? kNewStartPosition : (single ? kNewSingleEndPosition : kNewEndPosition);
    // Starts with offset 0; the handle move below gives it its offset.
    arc = std::make_unique<olOffsetArc>(segment, 0.0, olOffsetArc::kDefaultRatio, position);
  }
  arc->Exec_MoveHandle(point, kind == kStartHandle ? olOffsetArc::kStartSideHandle : olOffsetArc::kEndSideHandle, 0,
                       0.0);
  // The shift is read after the move, at the dragged end, as the gap between the segment and the
  // arc's base arc.
  const bool atStart = kind == kStartHandle;
  const SPoint segmentPoint = atStart ? segment.Qry_Start() : segment.Qry_End();
  const SPoint basePoint = atStart ? arc->Qry_BaseArc().Qry_Start() : arc->Qry_BaseArc().Qry_End();
  (startSlot ? m_startShift : m_endShift) = ShiftBetween(segment, segmentPoint, basePoint);
}

int olPolyOffsetArc::Exec_MoveHandle(const SPoint& point, int kind, int index, double angle)
{
  if (m_basePath.Qry_Parts().empty())
    return 0;
  if (kind == kStartHandle || kind == kEndHandle) {
    MoveEnd(point, kind);
  } else if (kind == kTransitionHandle) {
    // An index that names neither slot moves nothing.
    olOffsetArc* arc = index == kStartArc ? m_startArc.get() : index == kEndArc ? m_endArc.get() : nullptr;
    if (arc != nullptr)
      arc->Exec_MoveHandle(point, olOffsetArc::kTransitionHandle, 0, angle);
  }
  Exec_Rebuild();
  return 0;
}

// Removes arcs whose offset is 0, which Exec_Rebuild keeps and just lays on the segment. Their
// segments are then drawn as plain copies again.
void olPolyOffsetArc::Exec_ReleaseCache(int)
{
  if (m_startArc != nullptr && m_startArc->Qry_OffsetValue() == 0.0) {
    m_startArc.reset();
    m_startShift = 0.0;
  }
  if (m_endArc != nullptr && m_endArc->Qry_OffsetValue() == 0.0) {
    m_endArc.reset();
    m_endShift = 0.0;
  }
  Exec_Rebuild();
}

bool olPolyOffsetArc::Qry_HasWidth() const
{
  // An arc with offset 0 counts too, until Exec_ReleaseCache removes it.
  return m_startArc != nullptr || m_endArc != nullptr;
}

// Reports the offset and transition distance for each end and rebuilds nothing. The outputs are
// set to 0 first, so they are defined even when the answer is false.
bool olPolyOffsetArc::Exec_RebuildOffsets(double& startOffset, double& startPosition, double& endOffset,
                                          double& endPosition)
{
  startOffset = startPosition = endOffset = endPosition = 0.0;
  if (m_startArc == nullptr && m_endArc == nullptr)
    return false;
  const olPolyArc::Parts& base = m_basePath.Qry_Parts();
  // The one arc fills the pair of values for the end it shifts; the other pair stays 0.
  if (base.size() == 1 && m_startArc != nullptr) {
    const double along = m_startArc->Qry_BaseArc().Qry_Length() * m_startArc->Qry_Position();
    if (ShiftsEnd(*m_startArc, *base.front())) {
      endOffset = m_startArc->Qry_OffsetValue();
      endPosition = along;
    } else {
      startOffset = m_startArc->Qry_OffsetValue();
      startPosition = along;
    }
    return true;
  }
  if (m_startArc != nullptr) {
    startOffset = m_startArc->Qry_OffsetValue();
    // The position is a fraction of the base arc: 0.66 of a length of 200 gives 132.
    startPosition = m_startArc->Qry_BaseArc().Qry_Length() * m_startArc->Qry_Position();
  }
  if (m_endArc != nullptr) {
    const double baseLength = m_endArc->Qry_BaseArc().Qry_Length();
    endOffset = m_endArc->Qry_OffsetValue();
    // From the start of the whole path.
    endPosition = m_basePath.Qry_Length() - (baseLength - baseLength * m_endArc->Qry_Position());
  }
  return true;
}

std::string olPolyOffsetArc::Qry_GeometryName() const
{
  return "polyoffsetarc";
}

// The result can point into the drawn path, which still owns it; Exec_Rebuild replaces those
// parts, so do not keep the pointer across an edit.
const outlineFigure* olPolyOffsetArc::Qry_Simplified() const
{
  if (m_drawnPath.Qry_Parts().empty())
    return this;
  return m_drawnPath.Qry_Simplified();
}

void olPolyOffsetArc::SetStart(const SPoint& point)
{
  // This sets the start of the base; a shifted start is drawn away from the point.
  m_basePath.SetStart(point);
  Exec_Rebuild();
}

void olPolyOffsetArc::SetEnd(const SPoint& point)
{
  m_basePath.SetEnd(point);
  Exec_Rebuild();
}

void olPolyOffsetArc::SetEndsFrom(const outlineFigure& other)
{
  // Goes through SetBasePath so that a far-end shift moves to the last segment when the path grows
  // from one segment to more.
  if (const auto* path = dynamic_cast<const olPolyArc*>(&other))
    return SetBasePath(*path);
  // Any other figure is reduced to one arc, so the rebuild also drops an end arc.
  m_basePath.SetFromArc(olArc(other.Qry_Start(), other.Qry_End(), other.Qry_MidPoint()));
  Exec_Rebuild();
}

// Removes each arc whose shift is smaller than the threshold, whatever its sign: with 5, a shift
// of -4 goes and one of 5 stays. A threshold of 0 removes nothing.
void olPolyOffsetArc::Exec_ClampOffset(double threshold)
{
  if (m_startArc != nullptr && threshold > std::fabs(m_startShift)) {
    m_startArc.reset();
    m_startShift = 0.0;
    Exec_Rebuild();
  }
  if (m_endArc != nullptr && threshold > std::fabs(m_endShift)) {
    m_endArc.reset();
    m_endShift = 0.0;
    Exec_Rebuild();
  }
}
