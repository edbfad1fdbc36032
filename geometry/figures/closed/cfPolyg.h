#pragma once
// The closed polygon: a ring of sides, each a straight or curved arc, with a rotated box that
// carries the polygon's rotation and an outline cache of traced points for drawing and the inside
// test. Side i runs from vertex i to vertex i + 1; the last side closes on vertex 0. After every
// change of the sides the ends are joined again, so the ring stays closed.
//
// Handles: vertex 0 is kind 2 of side 0, vertex i > 0 kind 3 of side i - 1, a side's middle kind 4
// of that side.

#include "geometry/figures/closed/closedFigure.h"
#include "geometry/figures/figure/kTracer.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/kRect.h"

#include <memory>
#include <vector>

class olPolyArc;
class SPointArray;

class cfPolyg : public closedFigure {
  DECLARE_SERIAL(cfPolyg)

public:
  using Sides = std::vector<std::unique_ptr<olArc>>;

  cfPolyg() = default;
  // A straight side between consecutive points, closed back to the first point.
  explicit cfPolyg(const SPointArray& points);
  // Takes the sides over.
  explicit cfPolyg(Sides sides);
  // Copies of the path's parts, closed by a straight side when its ends differ.
  explicit cfPolyg(const olPolyArc& path);
  cfPolyg(const cfPolyg& other);
  cfPolyg& operator=(const cfPolyg& other);

  // Makes the polygon the kind behind MakePolygonThrough and MakePolygonAlong.
  static void Register();

  // A "path" of the sides' path data, with no closing command and no fill of its own (the shape's
  // style gives one); nothing without sides.
  bool SvgWrite(XmlCursor& svg, int context, bool enabled) override;
  const Sides& Qry_Sides() const { return m_sides; }
  const kRect& Qry_Box() const { return m_box; }
  const kTracer& Qry_Cache() const { return m_cache; }

  // Version byte 3, the sides as an object array, the box. Versions 1 (no box) and 2 (a reference
  // line giving the rotation) load too; any other version byte reads as 3. A side stored as a
  // reference to an object read before throws CArchiveException(badIndex): each side has one owner.
  void Serialize(CArchive& ar) override;

  UINT Qry_NameId() const override;
  UINT Qry_HintTextId() const override;
  int Qry_Cursor() const override;
  std::string Qry_TypeName() const override;
  // "_area_=%.1f;_rotation_=%f"; the extra is ignored.
  std::string Qry_Measurements(int passThrough, std::int16_t extra) const override;
  // The side's own measurement for a middle handle (kind 4) of that side.
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale, int kind, int index) const override;
  // The last side's own measurement (the side being drawn); nothing without sides.
  void Exec_WriteCreationMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  // The even-odd test against the outline. While the cache is out of date the sides are traced
  // into a temporary list (at the last step), so a polygon never drawn still answers correctly.
  bool Qry_Contains(const SPoint& point) const override;
  bool Qry_HitTest(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  // The union of the sides' bounds; all zero without sides.
  SRect Qry_BoundingRect() const override;
  SPoint Qry_Center() const override;
  void Draw(FigureDrawContext& dc) const override;
  // Creation vertex by vertex: each left click fixes a vertex and starts a rubber-band side, a drag
  // with the button held adds freehand sides, the right button or Enter closes the ring (cancels
  // with fewer than two fixed sides), Escape takes back the last vertex (cancels, with a beep, when
  // none is left).
  TrackResult Exec_TrackCreate(event_mouse& event, DrawTracker& tracker) override;
  void Draw_Traced(FigureDrawContext& dc) const override;
  std::unique_ptr<kFigure> Clone() const override;

  SPoint Qry_FigureCenter() const override;
  std::int32_t Qry_Width() const override;
  std::int32_t Qry_Height() const override;
  double Qry_Rotation() const override;
  // The box's side-2 midpoint moved away from its centre by the margin.
  SPoint Qry_PointAtAngle(double margin) const override;
  // The rectangle of the unrotated bounds, turned by the rotation about the box centre.
  std::unique_ptr<closedFigure> ToRect() const override;
  // A polygon offers no further polygon conversion.
  std::unique_ptr<closedFigure> ToPolygon() const override;

  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  int Exec_Offset(int dx, int dy) override;
  void Exec_RotateAround(double angle, const SPoint& pivot) override;
  void Exec_FlipHorzAbout(int a) override;
  void Exec_FlipVertAbout(int a) override;

  // A square handle at every vertex, a diamond at every side's middle.
  void Exec_BuildHandles(const FigureDrawContext& dc, HandleList& handles) const override;
  bool Qry_HandleAt(const SPoint& point, int& kind, int& index, double& angle) const override;
  // With CONTROL a vertex snaps to 15-degree steps around the start of the side before it; a side's
  // middle follows the side's own constraint.
  void Exec_ConstrainHandleDrag(HandleDragRecord& drag, DrawTracker& tracker) override;
  // Kind 2 (vertex 0) and 3 (the end of side index) move the vertex and both sides meeting there;
  // kind 4 bends side index through the point. 0 when done, else -1.
  int Exec_MoveHandle(const SPoint& point, int kind, int index, double angle) override;

  // After a drag of kind 2, 3 or 4: an unrotated polygon takes its axis-aligned bounds; a rotated
  // one refits its box about the vertex farthest from the box's side-2 middle.
  void Exec_RefitAfterDrag(CObject* shape, CObject* layer, int handleKind) override;
  // Mirror editing after Exec_MoveHandle, for an odd number of sides from 3 on: the mirror vertex
  // (or side) across the axis through the apex follows; a dragged apex stays on the axis.
  void Exec_SymmetricDrag(const SPoint& point, int kind, int index);
  // The vertex editor for the start or end equal to the point; a confirmed change moves the
  // neighbouring side with it. True when confirmed.
  bool Exec_EditVertex(const SPoint& point);
  // Splits the side whose middle is the point; true when one was split.
  bool Exec_InsertVertex(const SPoint& point);
  // Removes the vertex at the point when at least three sides remain; true when removed.
  bool Exec_DeleteVertex(const SPoint& point);
  // The ring opened at the side whose middle is nearest the point, as a path starting after it;
  // null with fewer than two sides.
  std::unique_ptr<olPolyArc> Qry_OpenedAt(const SPoint& point) const;
  bool Qry_IsVertex(const SPoint& point) const;

  // Moves one end where consecutive sides do not meet: the later start for two straight sides,
  // else the straight one, else the one of the larger radius.
  void Exec_JoinSides();
  // The box becomes the sides' axis-aligned bounds, rotation 0.
  void Exec_RecalcBox();

private:
  void TraceSides(SPointArray& points, double step) const;
  // Emptied, traced at the coarsest step, dirty.
  void Refill();
  // Joins, refills and, when `recalcBox`, recomputes the box after the sides changed.
  void SidesChanged(bool recalcBox);
  void LoadReferenceLine(CArchive& ar);
  // Snaps a new vertex onto vertex 0 or its axes (with more than two sides), then onto the axes of
  // the rubber band's start.
  void SnapVertex(event_mouse& event) const;
  // After a flip: joins the sides and mirrors the box centre's coordinate about a.
  void MirrorBoxCentre(std::int32_t SPoint::*coordinate, int a);

  kRect m_box;
  Sides m_sides;
  mutable kTracer m_cache;
};
