#pragma once
// The straight line from a start point to an end point, the simplest open figure. A line whose ends
// coincide is a single point: length 0, no direction.

#include "geometry/figures/outline/outlineFigure.h"

#include <string_view>

class SPointArray;

class olLn : public outlineFigure {
  DECLARE_SERIAL(olLn)

public:
  // Both ends at (0, 0).
  olLn() = default;
  olLn(const SPoint& start, const SPoint& end) : m_start(start), m_end(end) {}
  olLn(const olLn&) = default;
  olLn& operator=(const olLn&) = default;

  // Schema byte 1 (ignored when read), then start and end in the tagged point form.
  void Serialize(CArchive& ar) override;

  // String 5385 "Line", hint 5080 and cursor 4290.
  UINT Qry_NameId() const override;
  UINT Qry_HintTextId() const override;
  int Qry_Cursor() const override;
  // The normalised rectangle of the two ends.
  SRect Qry_BoundingRect() const override;
  // Distance to the nearest point of the segment.
  double Qry_Distance(const SPoint& point) const override;
  // False outside the bounds widened by the tolerance rounded up; else whether the segment lies
  // within the tolerance.
  bool Qry_HitTest(const SPoint& point, double tolerance) const override;
  // Square handles at start and end: cross cursor, priority 3, direction 0, no owner.
  void Exec_BuildHandles(const FigureDrawContext& dc, HandleList& handles) const override;
  // Kind 2 at the start, 3 at the end (the start wins when both coincide); index and angle 0.
  bool Qry_HandleAt(const SPoint& point, int& kind, int& index, double& angle) const override;
  // Kind 2 moves the start, 3 the end; any other kind changes nothing and gives kind - 3.
  int Exec_MoveHandle(const SPoint& point, int kind, int index, double angle) override;
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  int Exec_Offset(int dx, int dy) override;
  void Exec_RotateAround(double angle, const SPoint& pivot) override;
  // Each end's x becomes 2a - x unless it equals a.
  void Exec_FlipHorzAbout(int a) override;
  void Exec_FlipVertAbout(int a) override;
  void Draw(FigureDrawContext& dc) const override;
  std::unique_ptr<kFigure> Clone() const override;

  std::string Qry_FigureKind() const override;
  std::string Qry_GeometryName() const override;
  // "olLn" > "olLnCore" ("Version" 1, "PtStart", "PtStop").
  void XmlWrite(XmlCursor& xml, bool storing, int context) override;
  // A "line" from start to end.
  bool SvgWrite(XmlCursor& svg, int context, bool enabled) override;
  // The line between the points at the two distances from the start, when they differ.
  void SvgWritePart(XmlCursor& svg, int context, double from, double to) const override;
  SPoint Qry_Start() const override { return m_start; }
  SPoint Qry_End() const override { return m_end; }
  // Integer halving toward the start.
  SPoint Qry_MidPoint() const override;
  double Qry_Length() const override;
  bool Qry_IsStraight() const override { return true; }
  // The start for 0, else the start moved toward the end by the distance (beyond the end for a
  // longer one, backwards for a negative one).
  SPoint Qry_PointAtDistance(double distance) const override;
  // Moved by the distance along the left normal (-dy, dx); the point itself when |distance| < 1
  // or the line is a single point.
  SPoint Qry_PerpendicularPoint(const SPoint& point, double distance) const override;
  // The angle is 6.28318531 minus LineAngle(start, end), except that a LineAngle of 0 stays 0.
  SPoint Qry_PointAndAngleAtDistance(double distance, double offset, double* angle) const override;
  // The nearest point of the segment: the foot of the perpendicular between the ends, else the
  // nearer end; the start for a single point.
  SPoint Qry_Projection(const SPoint& point) const override;
  // Straight-line distance from the start to the point.
  double Qry_DistanceFromStart(const SPoint& point) const override;
  // Two points: the start for from = 0, else the point at from; the end when to is exactly the
  // length, else the point at to. The step plays no part.
  void Qry_DashPoints(SPointArray& points, double step, double from, double to) const override;
  // The parallel at the signed distance (positive to the left); a copy for |distance| < 1.
  std::unique_ptr<outlineFigure> Qry_Offset(double distance) const override;
  std::unique_ptr<outlineFigure> Qry_Offset(int distance) const;
  // One straight arc, end to start when reversed; nothing for a single point.
  void Qry_Segments(std::vector<std::unique_ptr<olArc>>& segments, bool reversed) const override;
  // Null when a + b reaches the length; each end moves only while the copy is not a single point.
  std::unique_ptr<outlineFigure> Qry_Trimmed(double a, double b) const override;
  // Sets the length that the user typed under "_length_", clamped to 11430000 and to at least
  // max(resolution / (2 x sub-units), 4), keeping the centre; 1 when the line changed.
  int Exec_SetMeasurement(const kDgmScale& scale, std::string_view key, int value);
  // Nothing when a + b reaches the length.
  void Draw_Dashed(FigureDrawContext& dc, double a, double b) const override;
  // Calls the other figure's Exec_IntersectLine with this line and the flag inverted.
  int Exec_Intersect(outlineFigure& other, kIntersectColl* found, bool flag) override;
  // As Exec_Intersect: the poly-arc intersects its segments with this line.
  int Exec_IntersectPolyArc(olPolyArc& other, kIntersectColl* found, bool flag) override;
  // IntersectSegments with this line first.
  int Exec_IntersectLine(olLn& other, kIntersectColl* found, bool flag) override;
  // IntersectLineArc with this line first.
  int Exec_IntersectArc(olArc& other, kIntersectColl* found, bool flag) override;
  void SetStart(const SPoint& point) override { m_start = point; }
  void SetEnd(const SPoint& point) override { m_end = point; }
  void SetEndsFrom(const outlineFigure& other) override;
  // Edits the start, or else the end, that equals the point; true when the user confirmed, even
  // without changing the coordinates.
  bool Exec_EditPoint(const SPoint& point) override;

  // The end for 0, else the end moved toward the start by the distance.
  virtual SPoint Qry_PointAtDistanceFromEnd(double distance) const;
  // One square end handle with tag `which` (1 the start, 2 the end; any other appends nothing),
  // anchored at that end: on the other end when `opposite`, else at that end moved by (dx, dy).
  virtual void Exec_BuildEndHandle(const FigureDrawContext& dc, HandleList& handles, int which, bool opposite, int dx,
                                   int dy) const;

  // Moves the start away from the end by the distance, then the end away from the new start; a
  // negative distance shortens. Nothing moves while the ends coincide.
  void Extend(double distance);
  void ExtendStart(double distance);
  void ExtendEnd(double distance);

  // The line as a filled band of the context's line width with square ends, in the pen colour;
  // a plain line when the width is 0.
  void Draw_Band(FigureDrawContext& dc) const;
  // The band with its ends cut at the angles (whole degrees, turning the end's cross line
  // counter-clockwise); 0 without painting when the line width is 0, else 1.
  int Draw_MitredBand(FigureDrawContext& dc, int startAngle, int endAngle) const;
  // The four corners of the mitred band of that width, in drawing order: start left, start right,
  // end right, end left (of the direction). Nothing for a width of 0 or less.
  void Qry_MitredBandCorners(int width, int startAngle, int endAngle, SPointArray& corners) const;

private:
  SPoint m_start;
  SPoint m_end;
};
