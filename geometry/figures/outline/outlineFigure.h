#pragma once
// The interface of open figures: lines, arcs, poly-arcs and their offset curves. Adds what a path
// along which something is measured or drawn needs: ends, middle, length, points along it,
// perpendicular points, projections, parallel offsets, trimming, setters for the ends, and
// intersection with other open figures by double dispatch. A family that overrides nothing has no
// length, no ends (both (0, 0)) and no intersections.

#include "geometry/figures/figure/kFigure.h"
#include "geometry/figures/intersections/kIntersectColl.h"

#include <memory>
#include <string>
#include <vector>

class SPointArray;
class kTracer;
class olArc;
class olLn;
class olPolyArc;

class outlineFigure : public kFigure {
  DECLARE_SERIAL(outlineFigure)

public:
  // "_length_=%d;_rotation_=%f" of the rounded length and the direction 6.28318531 minus
  // LineAngle(start, end) when the figure is straight (a line pointing right reports 6.283185);
  // "" otherwise.
  virtual std::string Qry_Measurements(const kDgmScale& scale, int spare) const;
  // A short kind text ("line"); "" here.
  virtual std::string Qry_FigureKind() const;
  virtual SPoint Qry_Start() const;
  virtual SPoint Qry_End() const;
  virtual SPoint Qry_MidPoint() const;
  virtual double Qry_Length() const;
  virtual bool Qry_IsStraight() const;
  virtual SPoint Qry_PointAtDistance(double distance) const;
  // The point moved sideways by the signed distance (positive to the left of the direction).
  virtual SPoint Qry_PerpendicularPoint(const SPoint& point, double distance) const;
  // The point at the distance, moved sideways by the offset; `angle`, when given, receives the
  // direction there.
  virtual SPoint Qry_PointAndAngleAtDistance(double distance, double offset, double* angle) const;
  // The nearest point of the figure.
  virtual SPoint Qry_Projection(const SPoint& point) const;
  virtual double Qry_DistanceFromStart(const SPoint& point) const;
  // Appends the points that a dash running from one distance to the other passes; `step` is the
  // chord tolerance of curved figures. Nothing here.
  virtual void Qry_DashPoints(SPointArray& points, double step, double from, double to) const;
  // A parallel figure at the signed distance; null here.
  virtual std::unique_ptr<outlineFigure> Qry_Offset(double distance) const;
  // Appends the figure as arcs, end to start when reversed. Nothing here.
  virtual void Qry_Segments(std::vector<std::unique_ptr<olArc>>& segments, bool reversed) const;
  // The figure without a from its start and b from its end; null here.
  virtual std::unique_ptr<outlineFigure> Qry_Trimmed(double a, double b) const;
  virtual bool Qry_HasWidth() const;
  // Reports the shifts of a figure's offset end arcs; false here, with the outputs untouched.
  virtual bool Exec_RebuildOffsets(double& startOffset, double& startPosition, double& endOffset, double& endPosition);
  // The pairwise routines: intersections of this figure with the other are added to the
  // collection; the flag tells which of the two received the first call. 0 here.
  virtual int Exec_IntersectPolyArc(olPolyArc& other, kIntersectColl* found, bool flag);
  virtual int Exec_IntersectArc(olArc& other, kIntersectColl* found, bool flag);
  virtual int Exec_IntersectLine(olLn& other, kIntersectColl* found, bool flag);
  // Each family calls the other figure's routine for its own kind with the flag inverted, so every
  // pair of kinds needs one routine. 0 here.
  virtual int Exec_Intersect(outlineFigure& other, kIntersectColl* found, bool flag);
  // "outlinefigure" here.
  virtual std::string Qry_GeometryName() const;
  // The figure itself here.
  virtual const outlineFigure* Qry_Simplified() const;
  // Draws the figure shortened by a at the start and b at the end. Nothing here.
  virtual void Draw_Dashed(FigureDrawContext& dc, double a, double b) const;
  virtual void SetStart(const SPoint& point);
  virtual void SetEnd(const SPoint& point);
  // Takes the start and end of the other figure.
  virtual void SetEndsFrom(const outlineFigure& other);
  // Lets the user type new coordinates for the end at the point; true when one changed.
  virtual bool Exec_EditPoint(const SPoint& point);
  // Removes shifts smaller than the threshold; nothing here.
  virtual void Exec_ClampOffset(double threshold);
  // The figure as a part of an SVG path (poly-arcs); nothing here.
  virtual void SvgWritePart(XmlCursor& svg, int context, double from, double to) const;

  // Creation by press, drag and release: the first move with the left button down starts the
  // tracker at the press point and captures the mouse; moves and the release set start and end from
  // the tracker's anchor and the pointer, Control snapping the pointer to 15 degrees about the
  // start. The release frees the mouse and finishes (kTrackDone), or cancels a click without a
  // drag; the right button and Escape cancel; anything else goes on.
  TrackResult Exec_TrackCreate(event_mouse& event, DrawTracker& tracker) override;
  // String 5698 "Length: " and the scale's length text of the rounded length.
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  using kFigure::Exec_WriteMeasurements;
  // A line shape around a clone; null when nothing registered makes line shapes or the clone fails.
  std::unique_ptr<CObject> CreateShape() const override;
  // Dragging the end handle (3) anchors the tracker at the start, the start handle (2) at the end,
  // and the dragged point snaps about that end: to 15 degrees with Control, else onto an axis.
  void Exec_ConstrainHandleDrag(HandleDragRecord& drag, DrawTracker& tracker) override;

  // The points of the figure between the two distances as a new tracer, at the chord gap.
  std::unique_ptr<kTracer> DashTracer(double chordGap, double from, double to) const;
  // Appends dash pieces from `from` to `to`: the first dash and first gap when above 0, then the
  // regular ones; no piece is started once no more than the minimum rest remains. Returns the
  // next state: 1 a dash, 2 a gap.
  int LayDashes(std::vector<std::unique_ptr<kTracer>>& pieces, double chordGap, double from, double to, double dash,
                double gap, double firstDash, double firstGap, double minimumRest) const;
  // The dashes of LayDashes along this figure, laid on the two edge figures half the width to its
  // left (edge 1) and right (edge 2) by the points across from each dash's ends, so that the
  // dashes of both edges face each other also along curves.
  int LayDoubleDashes(std::vector<std::unique_ptr<kTracer>>& pieces1, std::vector<std::unique_ptr<kTracer>>& pieces2,
                      const outlineFigure& edge1, const outlineFigure& edge2, double halfWidth, double chordGap,
                      double from, double to, double dash, double gap, double firstDash, double firstGap,
                      double minimumRest) const;

protected:
  // Lays the chord along +x about the centre of the bounds, scales x by the factor there and turns
  // the figure back: a typed length stretches the figure along its own direction.
  void StretchAlongChord(double factor);

  outlineFigure() = default;
  outlineFigure(const outlineFigure&) = default;
  outlineFigure& operator=(const outlineFigure&) = default;
};
