#pragma once
// An open figure made of arcs and straight parts joined end to start: the traced outline of rounded
// rectangles and the opened form of polygons. It owns its parts.

#include "geometry/figures/figure/kTracer.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/outlineFigure.h"

#include <memory>
#include <vector>

class SPointArray;

class olPolyArc : public outlineFigure {
  DECLARE_SERIAL(olPolyArc)

public:
  using Parts = std::vector<std::unique_ptr<olArc>>;

  olPolyArc() = default;
  // Takes the parts over, in order.
  explicit olPolyArc(Parts parts);
  // One straight part from each point to the next; none for fewer than two points.
  explicit olPolyArc(const SPointArray& points);
  // A copy of the arc as the only part.
  explicit olPolyArc(const olArc& arc);
  olPolyArc(const olPolyArc& other);
  olPolyArc& operator=(const olPolyArc& other);

  // A copy of the arc becomes the only part.
  void SetFromArc(const olArc& arc);
  // Takes the parts over, leaving the source empty; an empty source changes nothing.
  void SetSegments(Parts& parts);
  // Copies of the other's parts; an empty poly-arc changes nothing.
  void CopyFrom(const olPolyArc& other);
  void RemoveAll();
  // Appends copies of the parts.
  void AppendSegmentClones(Parts& parts) const;

  const Parts& Qry_Parts() const { return m_parts; }

  // An unfilled "path" of every part's path data; nothing without parts.
  bool SvgWrite(XmlCursor& svg, int context, bool enabled) override;
  // The piece between the distances: the whole path from 0 to exactly the length, else one element
  // for each part the piece touches.
  void SvgWritePart(XmlCursor& svg, int context, double from, double to) const override;
  // The traced outline that drawing uses: the parts' end points until the first drawing.
  const kTracer& Qry_Trace() const { return m_trace; }

  // Schema byte 1, then the parts as an object array: the count in the archive's count form, then
  // each part with its class.
  void Serialize(CArchive& ar) override;

  SRect Qry_BoundingRect() const override;
  double Qry_Distance(const SPoint& point) const override;
  bool Qry_HitTest(const SPoint& point, double tolerance) const override;
  std::unique_ptr<kFigure> Clone() const override;
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  int Exec_Offset(int dx, int dy) override;
  void Exec_RotateAround(double angle, const SPoint& pivot) override;
  void Exec_FlipHorzAbout(int x) override;
  void Exec_FlipVertAbout(int y) override;
  // One part draws itself; more are drawn as the trace, traced again when the drawing got finer.
  void Draw(FigureDrawContext& dc) const override;

  // "Multiple Arc" (5423); the drawing hint for touch or mouse (5298, 5085); cursor 4287.
  UINT Qry_NameId() const override;
  UINT Qry_HintTextId() const override;
  int Qry_Cursor() const override;
  // A single part answers for the poly-arc; else no measurement text and the length line.
  std::string Qry_Measurements(const kDgmScale& scale, int spare) const override;
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  // The middle handle (4) of a part gives that part's lines, any other handle the poly-arc's;
  // nothing for an index outside the parts.
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale, int kind, int index) const override;
  // The single part itself (still owned here); else the poly-arc.
  const outlineFigure* Qry_Simplified() const override;

  // Intersections part by part, each part's crossings offset by the lengths before it.
  int Exec_Intersect(outlineFigure& other, kIntersectColl* found, bool flag) override;
  int Exec_IntersectLine(olLn& other, kIntersectColl* found, bool flag) override;
  int Exec_IntersectArc(olArc& other, kIntersectColl* found, bool flag) override;
  int Exec_IntersectPolyArc(olPolyArc& other, kIntersectColl* found, bool flag) override;

  std::string Qry_FigureKind() const override;
  std::string Qry_GeometryName() const override;
  // The first part's start and the last part's end; (0, 0) without parts.
  SPoint Qry_Start() const override;
  SPoint Qry_End() const override;
  double Qry_Length() const override;
  bool Qry_IsStraight() const override;

  // Walking a distance: a part answers for every distance up to its length, the last part beyond.
  // An empty poly-arc answers (0, 0).
  SPoint Qry_MidPoint() const override;
  SPoint Qry_PointAtDistance(double distance) const override;
  SPoint Qry_PointAndAngleAtDistance(double distance, double offset, double* angle) const override;
  // The part projection nearest the point, the first on ties; (0, 0) when empty.
  SPoint Qry_Projection(const SPoint& point) const override;
  // Answered by the part whose projection is nearest; the point itself when empty.
  SPoint Qry_PerpendicularPoint(const SPoint& point, double distance) const override;
  // The nearest part's distance plus the lengths before it; 0 when empty.
  double Qry_DistanceFromStart(const SPoint& point) const override;
  // The whole trace from 0 to the full length; else each part's piece, a joint appended once.
  void Qry_DashPoints(SPointArray& points, double step, double from, double to) const override;
  // Parts wholly within a of the start or b of the end are dropped, the next one cut; a single
  // part answers with its own trimmed figure; null when nothing would remain.
  std::unique_ptr<outlineFigure> Qry_Trimmed(double a, double b) const override;
  void Qry_Segments(std::vector<std::unique_ptr<olArc>>& segments, bool reversed) const override;
  // Each part's parallel piece, an arc that would turn inside out skipped after the first; joints
  // that no longer meet are cut where the pieces cross, else met at the gap's middle when it is
  // under 1000, else bridged by an arc about the corner. Null without pieces.
  std::unique_ptr<outlineFigure> Qry_Offset(double distance) const override;
  // A square at each part's start and a diamond at its middle, and a square at the end.
  void Exec_BuildHandles(const FigureDrawContext& dc, HandleList& handles) const override;
  // The first part that has a handle at the point gives its kind; the index is that part's.
  bool Qry_HandleAt(const SPoint& point, int& kind, int& index, double& angle) const override;
  // Moves the indexed part's handle, and with a start (2) or end (3) handle the neighbouring
  // part's end or start, so the chain stays joined; -1 for an index outside the parts.
  int Exec_MoveHandle(const SPoint& point, int kind, int index, double angle) override;
  // A part's middle handle (4) constrains as that part; a start (2) or end (3) handle snaps to 15
  // degrees about its neighbouring vertex with Control; without, only the poly-arc's own ends
  // snap: onto the other end first when there are three parts or more (closing the figure), then
  // onto the axes of the neighbouring vertex.
  void Exec_ConstrainHandleDrag(HandleDragRecord& drag, DrawTracker& tracker) override;
  // The symmetric edit of a poly-arc of an even number of parts, for the vertex dragged by the
  // handle (kind 2: vertex index, kind 3: vertex index + 1) to the point: the axis is the
  // perpendicular bisector of the farthest symmetric vertex pair without the dragged vertex; the
  // middle vertex is kept on the axis, any other's mirror vertex moves to the point's mirror image
  // (the caller moves the dragged vertex). The part count (odd counts) or half of it when there is
  // no mirror vertex; else the handle move's result.
  int Exec_MoveMirrorVertex(const SPoint& point, int kind, int index, double angle);
  // The first part that ends at the point lets the user type it; the parts are joined afterwards.
  bool Exec_EditPoint(const SPoint& point) override;
  // A poly-arc's parts, or one arc through the other figure's start, middle and end.
  void SetEndsFrom(const outlineFigure& other) override;
  // Drawn shortened by a at the start and b at the end; nothing when that leaves nothing.
  void Draw_Dashed(FigureDrawContext& dc, double a, double b) const override;
  // The first part's start, the last part's end; nothing when empty.
  void SetStart(const SPoint& point) override;
  void SetEnd(const SPoint& point) override;

  // True when the point is a part's start or the last part's end; false when empty.
  bool Qry_IsVertex(const SPoint& point) const;
  // The last part; null when empty.
  olArc* Qry_LastSegment() const;
  // Splits the first part whose middle is exactly the point there; 1 when one was split.
  int SplitAt(const SPoint& point);
  // Joins the parts on both sides of an inner vertex at the point; 1 when one was removed. The
  // ends are no inner vertices.
  int RemoveVertex(const SPoint& point);
  // Continues the poly-arc from its end with its own mirror image about the vertical through its end.
  void Mirror();
  // Moves ends so that each part starts where the one before it ends: straight parts give way to
  // arcs, flatter arcs to tighter ones, the earlier of equal radii.
  void ConnectSegments();

  // Creation click by click: the first click makes a part of no length that the rubber band
  // stretches, each further click a new corner, a drag with the button held a freehand chain;
  // Control snaps to 15 degrees about the last part's start. Right-click or Enter ends without the
  // rubber band (cancelled below two parts); Escape takes back the last corner, or cancels with
  // the information beep below two parts.
  TrackResult Exec_TrackCreate(event_mouse& event, DrawTracker& tracker) override;

  // Traces every part in order into the points at the step (world units); returns the new count.
  std::ptrdiff_t Exec_Trace(SPointArray& points, double step) const;

private:
  // The trace of the parts' end points, traced again at the first drawing.
  void BuildTrace();

  Parts m_parts;
  mutable kTracer m_trace;
};
