#pragma once
// The base of the line members of the compound shapes (a structure's walls, a circuit's wires, a
// form layout's ruled lines): a straight band as wide as its style's line profile (0 while the line
// is switched off) that keeps its line twice. The centre line lies in the owner's local, unturned
// frame and is what drags, keys and transformations change; the reference line is the centre line
// as the owner's recalculation last placed it in the drawing, and is what the member paints,
// hit-tests and shows grips on. The member's own flag word holds the owner's marks of joined ends;
// a copy starts without them, since joins are the owner's to find again.
//
// The base owns what every line member does alike: both lines with their archive forms, the drag
// kinds and the grip drags in the owner's local frame, the band and outline along the reference
// line, the hit tests, and the transformations, which change both lines alike. Each kind gives its
// stored form (JoinLineForm) and what its owner adds.

#include "geometry/figures/outline/olLn.h"
#include "shapes/seams/IJoinLine.h"
#include "shapes/shape/kShape.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class cfRect;

// What one kind of line member stores: the schema byte it writes, the first schema whose records
// hold the flag word, and the number of its flag word.
struct JoinLineForm {
  BYTE schema;
  BYTE flagsSince;
  int flagSet;
};

class JoinLineShape : public kShape, public IJoinLine {
public:
  static constexpr UINT kPropertyDialog = 1163;
  // Drag kinds of the member's tracker: the whole member, its start grip (the end stays), its end
  // grip (the start stays).
  enum DragKind : std::int32_t { kDragWhole = 1, kDragStartGrip = 2, kDragEndGrip = 3 };

  // The kind's schema byte, the flag word (presence byte and word, from the kind's first schema
  // with a flag word; older records load 0), the kShape part, then the contents.
  void Serialize(CArchive& ar) override;
  // A byte that is 1 when the reference line equals the centre line, the centre line, and the
  // reference line only after a 0 (a 1 reads the reference line as the centre line).
  void SerializeContents(CArchive& ar) override;

  // --- IJoinLine ---
  const olLn& Qry_CentreLine() const override { return m_centre; }
  void SetCentreLine(const olLn& line) override { m_centre = line; }
  const olLn& Qry_ReferenceLine() const override { return m_reference; }
  void SetReferenceLine(const olLn& line) override { m_reference = line; }
  // The bounds of the band along the centre line, as long as it (rounded up) plus the width and as
  // wide as the width, turned to its direction.
  SRect Qry_FrameBounds() const override;

  // --- The member's geometry ---
  // The style's line profile, 0 while the line is switched off.
  std::int32_t Qry_LineWidth() const;
  // The centre line's distance from the point less half the width, never below 0.
  double Qry_CentreDistance(const SPoint& point) const;
  // The band along the reference line, as long as it (rounded up) and as wide as the member.
  cfRect Qry_ReferenceBand() const;
  // The reference line moved sideways by half the width to its left (N) and right (O); both are
  // the reference line while half the width is 0.
  std::array<olLn, 2> Qry_ReferenceSides() const;
  // The same, N lengthened at its ends by ExtStartN and ExtStopN, O by ExtStartO and ExtStopO.
  std::array<olLn, 2> Qry_ExtendedSides() const;
  // N start, N end, O end, O start of the extended sides: the outline the member paints.
  std::array<SPoint, 4> Qry_BandOutline() const;
  // The pieces of the reference line the elements on the member leave, given in order of position:
  // with none the whole line; else a piece before each element but the first, before the first
  // only when its segment starts after the line's start, and after the last only when its segment
  // ends before the line's end.
  std::vector<olLn> Qry_PiecesBetween(const std::vector<kShape*>& elements) const;
  // The owner's marks of joined ends.
  DWORD Qry_JoinFlags() const { return m_joinFlags; }

  // --- kShape ---
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  void Exec_Offset(const SPoint& delta) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  // The reference line with its guides.
  void Draw_Handles(SDC& dc) override;
  // The band along the reference line, with the context's pen and brush as the tracker set them.
  void Draw_Tracking(SDC& dc) override;
  // The centre line's cached outline goes; then as for any shape.
  bool Exec_EndDrag(event_mouse& event, ICmdMachine& machine) override;
  // The bounding rectangle of the outline's four corners.
  SRect Qry_Bounds() const override;
  // The reference line's grips.
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  bool Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context) override;
  // Near the reference line within the tolerance; a thin member still within half its width and
  // one unit.
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  // The reference line's distance from the point less half the width, never below 0.
  double Qry_Distance(const SPoint& point) const override;
  UINT Qry_PropertyDialogId() const override;
  int Qry_FlagSet(DWORD*& word) override;

protected:
  // Both lines from start to end; no join flags.
  JoinLineShape(const JoinLineForm& form, const SPoint& start, const SPoint& end);
  // The same lines, the style, flags and properties; the join flags start at 0.
  JoinLineShape(const JoinLineShape& other);

  // The owner's line members but this one, in member order.
  std::vector<const kShape*> OtherMembers(const std::vector<kShape*>& members) const;
  // Remembers whether Alt is held at this drag move: the whole member then moves freely.
  void Exec_NoteFreeDrag(const event_mouse& event);
  // The drag of the tracker's kind applied to the centre line, the point and the drag's anchor both
  // in the owner's local frame: the whole line moved by the way from the anchor to the point (a
  // level or upright line along its own axis only, unless freed), else the grip's end moved to the
  // point; either landing on the other members it lies on.
  void Exec_DragCentreLine(const SPoint& local, const SPoint& localAnchor, const std::vector<const kShape*>& others);
  // The dragged grip's snap about the reference line's fixed end (SnapDraggedEnd), the owner turned
  // by the angle.
  void SnapGripAboutFixedEnd(event_mouse& event, std::int32_t kind, double angle) const;
  // The dragged grip drawn to the first other member whose centre line the pointer comes within
  // nine device pixels of (four times as many in touch-screen mode): the event's point becomes its
  // foot on that member's reference line. False when no member is that near.
  static bool SnapGripToOthers(event_mouse& event, const std::vector<const kShape*>& others);

private:
  const JoinLineForm* m_form;
  olLn m_centre;
  olLn m_reference;
  DWORD m_joinFlags = 0;
  // Alt was held at the last drag move. Never stored.
  bool m_freeDrag = false;
};
