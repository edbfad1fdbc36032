#pragma once
// The base of the elements placed along a line member of a compound shape (a wall's doors and
// windows, a circuit's elements, a form layout's tags). An element knows its line member only by
// the member's id and keeps a copy of the member's reference line, which the owner refreshes
// whenever its members change; it covers the span of its length about its centre, which sits at a
// fraction of that line (0 at its start, 1 at its end).
//
// The base owns what every element does alike: the member's id, the fraction, the length and the
// line copy with their stored form, the span and the band around it, the transformations, which
// move the line copy, and the slide along the line, which the owner records. Its place rules keep
// the centre a third of the length from either end of the line and the length within twice the
// distance from the centre to the nearer end; an element with other rules gives its own.

#include "geometry/figures/outline/olLn.h"
#include "shapes/seams/IJoinElement.h"
#include "shapes/shape/kShape.h"

#include <cstdint>

class cfRect;

class JoinElementShape : public kShape, public virtual IJoinElement {
public:
  // The drag kind that slides the element along its line member.
  static constexpr std::int32_t kSlide = 1;

  // --- IJoinElement ---
  std::int32_t Qry_HostId() const override { return m_hostId; }
  void SetHostId(std::int32_t id) override { m_hostId = id; }
  double Qry_Position() const override { return m_position; }
  // The fraction kept a third of the length from either end; the middle when the element is longer
  // than one and a half times the line.
  void SetPosition(double position) override;
  void SetLine(const olLn& line) override { m_line = line; }

  // --- The element's place ---
  // The length, no more than twice the distance from the centre to the nearer end of the line.
  virtual void SetLength(double length);
  double Qry_Length() const { return m_length; }
  // The copy of the line member's reference line.
  const olLn& Qry_Line() const { return m_line; }
  // The stretch of the line the element covers: its length about its centre.
  olLn Qry_Segment() const;
  // The band along the segment, as long as the element and as wide as its style's line profile,
  // both rounded up, turned with the line.
  cfRect Qry_SegmentBand() const;

  // --- kShape ---
  // The length of a segment as long as the element, transformed; the line transformed.
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  void Exec_Offset(const SPoint& delta) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  // Takes hold of the segment where the pointer is: the grabbed point keeps its place in the
  // element while it slides.
  ksDragTracker* Exec_BeginDrag(event_mouse& event) override;
  // Drops the tracker; the owner records the edit, so no command of its own.
  bool Exec_EndDrag(event_mouse& event, ICmdMachine& machine) override;
  // The slide: the centre follows the pointer's distance along the line with the grabbed point's
  // place kept; a line without length gives no fraction, so the element stays.
  void Exec_DragTo(const SPoint& point, kShape* shape) override;

protected:
  // Member id 0, fraction 0, length 0, a zero line.
  JoinElementShape() = default;
  JoinElementShape(std::int32_t hostId, const olLn& line, double position, double length);
  // The same member, line, fraction and length; the copy's own constructor takes the style, flags
  // and properties (kShape::Exec_CopyFrom), so that its own flag word is copied too.
  JoinElementShape(const JoinElementShape& other);

  double Qry_LineLength() const { return m_line.Qry_Length(); }
  void StorePosition(double position) { m_position = position; }
  void StoreLength(double length) { m_length = length; }
  // Where in the element the slide took hold, as the kind's own drag keeps it. Never stored.
  double Qry_GrabOffset() const { return m_grabOffset; }
  void SetGrabOffset(double offset) { m_grabOffset = offset; }

  // Stores or loads the member's id (32 bits).
  void SerializeHostId(CArchive& ar);
  // Stores or loads the line, the fraction and the length; a fraction or length that is no finite
  // number loads as 0.
  void SerializeSpan(CArchive& ar);

private:
  std::int32_t m_hostId = 0;
  double m_position = 0.0;
  double m_length = 0.0;
  olLn m_line{SPoint(0, 0), SPoint(0, 0)};
  // The signed distance from the grabbed point's foot on the segment to the segment's middle,
  // positive when the foot lies nearer the start.
  double m_grabOffset = 0.0;
};
