// The element's data and place: its stored form, its fraction and length on the line copy, the
// segment and band it covers, the transformations, which move the line copy, and the slide along
// the line.
#include "structures/joins/JoinElementShape.h"

#include "afx/CArchive.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/event_mouse.h"
#include "shapes/collections/kJoinColl.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/joins/SpanOnLine.h"

#include <cmath>

namespace {
// A double read from a file that is no finite number counts as 0.
double Finite(double value)
{
  return std::isfinite(value) ? value : 0.0;
}
}  // namespace

// Takes the fraction and length as given: the place rules run only in SetPosition and SetLength.
JoinElementShape::JoinElementShape(std::int32_t hostId, const olLn& line, double position, double length)
    : m_hostId(hostId), m_position(position), m_length(length), m_line(line)
{}

// The grab offset isn't copied and starts at 0, as it belongs to a drag of the other element.
JoinElementShape::JoinElementShape(const JoinElementShape& other)
    : IJoinElement(),
      kShape(),
      m_hostId(other.m_hostId),
      m_position(other.m_position),
      m_length(other.m_length),
      m_line(other.m_line)
{}

void JoinElementShape::SerializeHostId(CArchive& ar)
{
  if (ar.IsStoring())
    ar << m_hostId;
  else
    ar >> m_hostId;
}

// The order is the stored format: line, fraction, length, the same both ways.
void JoinElementShape::SerializeSpan(CArchive& ar)
{
  m_line.Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_position << m_length;
    return;
  }
  ar >> m_position >> m_length;
  // Only infinities and NaN are replaced. A finite fraction outside 0 to 1 stays as read, since
  // loading doesn't go through SetPosition.
  m_position = Finite(m_position);
  m_length = Finite(m_length);
}

// Limited by the length held now, as SetLength is by the fraction held now, so when both change
// the order of the two calls can alter the result.
void JoinElementShape::SetPosition(double position)
{
  m_position = ClampedSpanPosition(position, m_position, m_length, Qry_LineLength());
}

void JoinElementShape::SetLength(double length)
{
  m_length = ClampedSpanLength(length, m_length, m_position, Qry_LineLength());
}

olLn JoinElementShape::Qry_Segment() const
{
  return SpanOf(m_line, m_position, m_length);
}

cfRect JoinElementShape::Qry_SegmentBand() const
{
  return SpanBand(Qry_Segment(), m_length, JoinWidth(*this));
}

// The fraction is relative to the line and needs no change, but the length is an absolute measure
// and has to be transformed beside it.
void JoinElementShape::Exec_Transform(const SMatrix& matrix)
{
  m_length = TransformedSpanLength(m_length, matrix);
  m_line.Exec_Transform(matrix);
}

void JoinElementShape::Exec_Scale(double factor)
{
  // With factor 2, a line of 1000 with fraction 0.25 and length 200 becomes one of 2000 with
  // length 400; the centre goes from 250 to 500 along it, still at 0.25.
  m_length *= factor;
  m_line.Exec_Scale(factor);
}

void JoinElementShape::Exec_Offset(const SPoint& delta)
{
  m_line.Exec_Offset(delta.x, delta.y);
}

void JoinElementShape::Exec_RotateAround(double radians, const SPoint& centre)
{
  m_line.Exec_RotateAround(radians, centre);
}

ksDragTracker* JoinElementShape::Exec_BeginDrag(event_mouse& event)
{
  ksDragTracker* tracker = kShape::Exec_BeginDrag(event);
  // Without a tracker no slide begins, and the offset of the last drag stays.
  if (tracker != nullptr)
    m_grabOffset = SpanGrabOffset(Qry_Segment(), event.point);
  return tracker;
}

bool JoinElementShape::Exec_EndDrag(event_mouse&, ICmdMachine&)
{
  Qry_Style().Exec_RemoveDragTracker();
  return true;
}

void JoinElementShape::Exec_DragTo(const SPoint& point, kShape*)
{
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  // The negated comparison also turns away a NaN length, which a plain test for <= 0 would let
  // through.
  if (tracker == nullptr || tracker->Qry_DragKind() != kSlide || !(Qry_LineLength() > 0.0))
    return;
  // SetPosition is virtual, so an element with its own place rules has them applied during the
  // slide too.
  SetPosition(DraggedSpanPosition(m_line, point, m_grabOffset, m_length));
}
