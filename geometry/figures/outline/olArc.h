#pragma once
// The circular arc about a centre, or the straight part between its ends when its type is 0: the
// sides of polygons, the segments of poly-arcs and the parts of rounded outlines. Type 1 runs
// clockwise about the centre from start to end (its points lie left of the directed chord), type 2
// counter-clockwise (right of the chord); type 3 is measured and edited as 1 but traces only its
// ends. The curve is rebuilt from the ends and one point on it after every transformation, so the
// centre and the integer radius always come from the same construction.
//
// Handles: kind 2 at the start, 3 at the end, 4 at the middle point on the curve.

#include "geometry/figures/outline/outlineFigure.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class SPointArray;

class olArc : public outlineFigure {
  DECLARE_SERIAL(olArc)

public:
  static constexpr std::uint8_t kStraight = 0;
  static constexpr std::uint8_t kClockwise = 1;
  static constexpr std::uint8_t kCounterClockwise = 2;
  static constexpr std::uint8_t kHidden = 3;

  olArc() = default;
  // With a type other than 0 the radius is the rounded distance from start to centre, else 0; the
  // centre is kept either way.
  olArc(const SPoint& start, const SPoint& end, std::uint8_t type, const SPoint& centre);
  // A curved part when `curved` (clockwise about the centre), else a straight one.
  olArc(const SPoint& start, const SPoint& end, bool curved, const SPoint& centre);
  // The arc from start to end through the point (straight when no arc fits).
  olArc(const SPoint& start, const SPoint& end, const SPoint& through);
  olArc(const olArc&) = default;
  olArc& operator=(const olArc&) = default;

  // Version byte 2, start and end in the tagged point form, the type byte, and for a curve the
  // centre and the radius (int32). Version 1 holds start, end, centre, radius and type; any other
  // version byte reads as 2.
  void Serialize(CArchive& ar) override;

  // "olArc" > "olArcCore" ("Version" 2, "PtStart", "PtStop", "PtCenter", "RadiusLu", "ArcType").
  void XmlWrite(XmlCursor& xml, bool storing, int context) override;
  // A straight arc as a "line"; a curve as an unfilled "path" of its path data.
  bool SvgWrite(XmlCursor& svg, int context, bool enabled) override;
  // The piece between the distances: a line for a straight arc, else the arc from the one point to
  // the other through the point halfway between them.
  void SvgWritePart(XmlCursor& svg, int context, double from, double to) const override;
  // "L%d,%d" of the end for a straight arc; "A%d,%d 0 %d,%d %d,%d" of the radius twice, the large-arc
  // and sweep flags and the end for a curve; with the move "M%d,%d " of the start first.
  std::string Qry_SvgPathData(bool withMove) const;

  UINT Qry_NameId() const override;
  UINT Qry_HintTextId() const override;
  int Qry_Cursor() const override;
  // Straight: "_length_=%d;_rotation_=%f;_radius_=0;_ordinate_=0.0"; curved:
  // "_length_=-1;_rotation_=%f;_radius_=%d;_ordinate_=%f;_chord_=%f". The rotation is 6.28318531
  // minus LineAngle(start, end); the scale plays no part.
  std::string Qry_Measurements(const kDgmScale& scale, int spare) const override;
  // A straight part writes its length; a curved one writes nothing.
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  bool Qry_HitTest(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  // Square handles at start and end, a diamond at the middle point.
  void Exec_BuildHandles(const FigureDrawContext& dc, HandleList& handles) const override;
  // The ends, and for a curve each extreme point of the circle that lies on the arc's side.
  SRect Qry_BoundingRect() const override;
  std::unique_ptr<kFigure> Clone() const override;
  // Nothing when the length is not above 0; else a copy, or when reversed the arc from the end to
  // the start (through the middle when curved).
  void Qry_Segments(std::vector<std::unique_ptr<olArc>>& segments, bool reversed) const override;
  // Null when a + b reaches the length; else the arc from the point at a to the point at
  // length - b about the same centre.
  std::unique_ptr<outlineFigure> Qry_Trimmed(double a, double b) const override;
  // Curved: along the radius, positive to the left of travel; straight (or at the centre): along
  // the chord's left normal. The point itself for |distance| < 1 or coinciding ends.
  SPoint Qry_PerpendicularPoint(const SPoint& point, double distance) const override;
  // The concentric arc at the signed distance; past the centre, the reversed arc with the bend in
  // the same proportion to its chord.
  std::unique_ptr<outlineFigure> Qry_Offset(double distance) const override;
  // The whole trace for a dash over the whole figure; a straight figure's dash as a line's; else
  // the trace of the sub-arc between the two distances.
  void Qry_DashPoints(SPointArray& points, double step, double from, double to) const override;
  // Draw for a = b = 0; nothing when a + b reaches the length; else the shortened figure.
  void Draw_Dashed(FigureDrawContext& dc, double a, double b) const override;
  // Both call the other figure's Exec_IntersectArc with this arc and the flag inverted.
  int Exec_Intersect(outlineFigure& other, kIntersectColl* found, bool flag) override;
  int Exec_IntersectPolyArc(olPolyArc& other, kIntersectColl* found, bool flag) override;
  // IntersectArcs with this arc first.
  int Exec_IntersectArc(olArc& other, kIntersectColl* found, bool flag) override;
  // IntersectLineArc with the line first, so the flag is inverted.
  int Exec_IntersectLine(olLn& other, kIntersectColl* found, bool flag) override;
  bool Qry_HandleAt(const SPoint& point, int& kind, int& index, double& angle) const override;
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  int Exec_Offset(int dx, int dy) override;
  void Exec_RotateAround(double angle, const SPoint& pivot) override;
  // The mirrored curve keeps its bulge: the direction flips between types 1 and 2.
  void Exec_FlipHorzAbout(int x) override;
  void Exec_FlipVertAbout(int y) override;
  // The context's arc; type 3 draws nothing.
  void Draw(FigureDrawContext& dc) const override;
  // Kinds 2 and 3: the point aligned with the other end, or with CONTROL snapped to 15-degree steps
  // around it. Kind 4: a bend under 6 device pixels snaps back to the chord's midpoint.
  void Exec_ConstrainHandleDrag(HandleDragRecord& drag, DrawTracker& tracker) override;
  // Kind 2 sets the start, 3 the end, 4 bends the curve through the point; 0 for those, else -1.
  int Exec_MoveHandle(const SPoint& point, int kind, int index, double angle) override;

  std::string Qry_FigureKind() const override;
  std::string Qry_GeometryName() const override;
  SPoint Qry_Start() const override { return m_start; }
  SPoint Qry_End() const override { return m_end; }
  SPoint Qry_MidPoint() const override;
  double Qry_Length() const override;
  bool Qry_IsStraight() const override { return m_type == kStraight; }
  SPoint Qry_PointAtDistance(double distance) const override;
  // The angle is the direction of travel at the point (counter-clockwise radians): a straight
  // part's as a line's; on a curve the normal toward the centre turned back a quarter, normalised
  // into [0, 6.28318531] and 0 within half a degree of either end.
  SPoint Qry_PointAndAngleAtDistance(double distance, double offset, double* angle) const override;
  SPoint Qry_Projection(const SPoint& point) const override;
  // Along the curve from the start to the point's angle about the centre, the long way round when
  // the point lies on the far side of the start.
  double Qry_DistanceFromStart(const SPoint& point) const override;
  // Setting an end keeps the bend in proportion to the chord, so a curve stays curved.
  void SetStart(const SPoint& point) override;
  void SetEnd(const SPoint& point) override;
  // Edits the start or end that equals the point through the point editor; true when confirmed.
  bool Exec_EditPoint(const SPoint& point) override;

  SPoint Qry_CenterPoint() const { return m_centre; }
  std::int32_t Qry_Radius() const { return m_radius; }
  std::uint8_t Qry_Type() const { return m_type; }
  // The bend: 0 when straight, else the height of the curve over its chord's midpoint.
  double Qry_Ordinate() const;
  // The ordinate over the chord length; 0 when the ends coincide.
  double Qry_OrdinateRatio() const;
  bool Qry_IsMajorArc() const;
  // Rebuilds the curve through the point with the ends unchanged; straight when no arc with a
  // radius from 10 to 214748364.7 fits.
  void Exec_SetThroughPoint(const SPoint& point);
  // A bend of h on the current side (a straight part bends to the left); 0 makes it straight.
  void Exec_SetOrdinate(double h);
  // The radius for Exec_SetRadius that makes the half circle over the chord.
  static constexpr int kHalfCircleRadius = -1;
  // Sets the radius with the ends unchanged, the centre where both ends' circles of the radius
  // cross: a straight part bends into the minor arc right of its chord, a half circle into the
  // major arc on its side, any other curve keeps the side of its centre. A radius short of the half
  // chord by under a tenth of it makes the half circle; 0 and nothing changed for a shorter one or
  // for coinciding ends.
  int Exec_SetRadius(int radius);
  // Sets the value the user typed for a measurement: "_radius_" (below the half chord a half
  // circle), "_ordinate_" (a positive bend at most ten chords), "_length_" of a straight part or
  // "_chord_" of a curve (stretched along the chord about the centre of the bounds, at least the
  // scale's floor and 4). Values are clamped to 11430000. 1 when the figure changed.
  int Exec_SetMeasurement(const kDgmScale& scale, std::string_view key, int value);
  // Appends the outline at the step (world units): the start unless it is the last point, the
  // points at each multiple of the step along a curve, then the end. Returns the new count.
  std::ptrdiff_t Exec_Trace(SPointArray& points, double step) const;

private:
  void MakeStraight();
  // Whether the computation at `line` takes the chord: a straight part, or a curve of radius 0
  // (from a record or an offset by the radius), which reports the zero divisor.
  bool WalksChord(int line) const;
  // Whether the point lies strictly on the arc's side of the chord.
  bool OnArcSide(const SPoint& point) const;
  void SetEndKeepingBend(SPoint& end, const SPoint& point);
  // Mirrors one coordinate of both ends about the axis; a curve keeps its bend on the mirrored side.
  void MirrorKeepingBend(std::int32_t SPoint::*coordinate, int axis);

  SPoint m_start;
  SPoint m_end;
  SPoint m_centre;
  std::int32_t m_radius = 0;
  std::uint8_t m_type = kStraight;
};

// Copies of the arcs, in order.
std::vector<std::unique_ptr<olArc>> CopyArcs(const std::vector<std::unique_ptr<olArc>>& arcs);
