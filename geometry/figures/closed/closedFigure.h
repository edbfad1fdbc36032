#pragma once
// The base of every figure that encloses an area: rectangles, squares, rounded rectangles,
// circles, ellipses, polygons and crosswalks. Adds conversions between the closed kinds, the size
// and rotation queries, the measurement text, creation by dragging the mouse, and hooks for the
// kinds that refit themselves.
//
// The default ToRect asks Qry_Rotation and the default Qry_Rotation asks ToRect: every concrete
// kind answers Qry_Rotation, Qry_Width and Qry_FigureCenter itself (a wrapper by forwarding), and
// the rectangle kind answers ToSquare and ToEllipse, or the defaults never end.

#include "gdi/objects/CRgn.h"
#include "geometry/figures/figure/kFigure.h"

#include <cstdint>
#include <memory>
#include <string>

class kRect;

class closedFigure : public kFigure {
  DECLARE_SERIAL(closedFigure)

public:
  // A rectangle around the figure turned by -Qry_Rotation about Qry_Center, turned back: the
  // figure's own bounds when it is not rotated or cannot be cloned. Null when no rectangle kind
  // is registered.
  virtual std::unique_ptr<closedFigure> ToRect() const;
  // As ToRect, with the unrotated rectangle's own ToSquare in the middle.
  virtual std::unique_ptr<closedFigure> ToSquare() const;
  // ToSquare's ToEllipse; without a square, the ToEllipse of an unrotated rectangle over the
  // bounds.
  virtual std::unique_ptr<closedFigure> ToCircle() const;
  // ToRect's ToEllipse; without a rectangle, the ToEllipse of an unrotated rectangle over the
  // bounds.
  virtual std::unique_ptr<closedFigure> ToEllipse() const;
  // The ellipse through the corners of ToRect; null when ToRect gives nothing.
  virtual std::unique_ptr<closedFigure> ToCircumscribedEllipse() const;
  // Null here: only the kinds with corners become polygons.
  virtual std::unique_ptr<closedFigure> ToPolygon() const;
  // A clone transformed by the matrix; null when the clone fails.
  virtual std::unique_ptr<closedFigure> Qry_TransformedCopy(const SMatrix& matrix) const;
  // Radians, counter-clockwise; ToRect's here.
  virtual double Qry_Rotation() const;
  virtual std::int32_t Qry_Width() const;
  virtual std::int32_t Qry_Height() const;
  virtual SPoint Qry_FigureCenter() const;
  // The point just beyond the right side in the direction of the rotation: the centre moved by
  // ceil(width / 2 + margin) along x, turned about the centre by Qry_Rotation.
  virtual SPoint Qry_PointAtAngle(double margin) const;
  virtual int Qry_IsSquare() const;
  // "_width_=%d;_rotation_=%f" for square kinds, else "_height_=%d;_width_=%d;_rotation_=%f", of
  // ToRect with `extra` added to each length; "" when ToRect gives nothing.
  virtual std::string Qry_Measurements(int passThrough, std::int16_t extra) const;
  // "rect", "circ", ...; "" here.
  virtual std::string Qry_TypeName() const;
  // The innermost figure of a wrapper; the figure itself here.
  virtual const closedFigure* Qry_Unwrapped() const;
  virtual void Qry_Segments(int, int) const;
  // Non-zero when the owning shape offers rotation commands and a rotation handle.
  virtual int Qry_CanRotate() const;
  virtual int Qry_HasRotationHandle() const;
  // A handle drag of the kind has ended on the owning shape in the layer (which may be null).
  virtual void Exec_RefitAfterDrag(CObject* shape, CObject* layer, int handleKind);
  // Turns the figure about Qry_Center by the difference to the current rotation, if any.
  virtual void SetRotation(double rotation);
  virtual void Exec_FitToShapes(CObject* layer);
  virtual void Ntfy_CommandDone(CObject* command, CObject* layer, CObject* shape);

  // The device region covered by the figure's drawing, recorded as a path.
  CRgn Qry_OutlineRegion(FigureDrawContext& dc) const;

  // Creation by dragging, with exclusive-or feedback in the feedback style: a move with the left
  // button starts the tracker at the event's anchor and takes the mouse, or erases the last
  // outline; then SetFromCorners(start, current) and the outline is drawn. A left-button release
  // after a drag finishes (kTrackDone) and frees the mouse; without a drag it cancels. The right
  // button and Escape cancel, erasing any feedback and freeing the mouse.
  TrackResult Exec_TrackCreate(event_mouse& event, DrawTracker& tracker) override;
  // A closed-figure shape around a clone; null when nothing registered makes such shapes or the
  // clone fails.
  std::unique_ptr<CObject> CreateShape() const override;

protected:
  closedFigure() = default;
  closedFigure(const closedFigure&) = default;
  closedFigure& operator=(const closedFigure&) = default;

private:
  // The conversion of ToRect and ToSquare: `convert` turns the unrotated rectangle into the result,
  // which is then turned back by the rotation.
  template <class Convert>
  std::unique_ptr<closedFigure> UnrotatedThen(Convert convert) const;
};
