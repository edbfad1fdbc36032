/*
 * Supplies the default behaviour of closed figures, most of it derived from one idea: turn a clone
 * upright, put a rectangle over its bounds, convert that, and turn the result back. Size, centre
 * and measurements are then read from this rectangle, so a subclass gets them from its bounds,
 * clone and rotation. The conversions may return null at several points, and the queries answer
 * zero, a default point or an empty text in that case. The rest is the mouse loop that drags out a
 * new figure, plus hooks that do nothing until overridden.
 */
#include "geometry/figures/closed/closedFigure.h"

#include "core/tables/SerialClassTable.h"
#include "geometry/figures/closed/ClosedFigureMakers.h"
#include "geometry/figures/closed/kRectFromFigure.h"
#include "geometry/figures/dc/DrawStateGuard.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/figure/DrawTracker.h"
#include "geometry/figures/figure/FigureShapeFactory.h"
#include "geometry/figures/figure/MeasurementText.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kRect.h"

#include <cmath>
#include <optional>

IMPLEMENT_SERIAL(closedFigure, kFigure, SerialSchemaOf("closedFigure"))

namespace {
std::unique_ptr<closedFigure> UnrotatedRectOver(const SRect& bounds)
{
  return MakeRectFigure(kRect(bounds));
}
}  // namespace

// Measuring the upright clone avoids a box that is too large: a 100 by 40 rectangle turned by 30
// degrees has bounds of about 107 by 85, but 100 by 40 once turned back.
template <class Convert>
std::unique_ptr<closedFigure> closedFigure::UnrotatedThen(Convert convert) const
{
  const double rotation = Qry_Rotation();
  if (rotation != 0.0) {
    if (std::unique_ptr<kFigure> turned = Clone()) {
      // The same centre serves both turns; taking a new one from the result could shift the
      // figure.
      const SPoint centre = Qry_Center();
      turned->Exec_RotateAround(-rotation, centre);
      std::unique_ptr<closedFigure> unrotated = UnrotatedRectOver(turned->Qry_BoundingRect());
      turned.reset();
      std::unique_ptr<closedFigure> result = unrotated ? convert(std::move(unrotated)) : nullptr;
      if (result)
        result->Exec_RotateAround(rotation, centre);
      return result;
    }
  }
  // Reached for an unrotated figure, and also for a rotated one that cannot be cloned, whose
  // bounds are then taken as they stand.
  std::unique_ptr<closedFigure> unrotated = UnrotatedRectOver(Qry_BoundingRect());
  return unrotated ? convert(std::move(unrotated)) : nullptr;
}

std::unique_ptr<closedFigure> closedFigure::ToRect() const
{
  return UnrotatedThen([](std::unique_ptr<closedFigure> rect) { return rect; });
}

// The rectangle that MakeRectFigure delivers must override ToSquare; with this default it would
// build another rectangle and call itself without end. The same holds for ToEllipse below.
std::unique_ptr<closedFigure> closedFigure::ToSquare() const
{
  return UnrotatedThen([](std::unique_ptr<closedFigure> rect) { return rect->ToSquare(); });
}

// The ellipse of a square is a circle. If no square can be made, the ellipse over the plain bounds
// is returned, with the proportions of that box.
std::unique_ptr<closedFigure> closedFigure::ToCircle() const
{
  if (std::unique_ptr<closedFigure> square = ToSquare())
    return square->ToEllipse();
  std::unique_ptr<closedFigure> rect = UnrotatedRectOver(Qry_BoundingRect());
  return rect ? rect->ToEllipse() : nullptr;
}

std::unique_ptr<closedFigure> closedFigure::ToEllipse() const
{
  std::unique_ptr<closedFigure> rect = ToRect();
  if (!rect)
    rect = UnrotatedRectOver(Qry_BoundingRect());
  return rect ? rect->ToEllipse() : nullptr;
}

// The ellipse keeps the rectangle's centre and rotation and takes only its size from the
// calculation. Null means that there was no rectangle or that no size could be found.
std::unique_ptr<closedFigure> closedFigure::ToCircumscribedEllipse() const
{
  const std::unique_ptr<closedFigure> rect = ToRect();
  if (!rect)
    return nullptr;
  kRect box;
  SetFromFigure(box, *rect);
  std::int32_t width = 0;
  std::int32_t height = 0;
  if (!box.Qry_CircumscribedEllipseSize(width, height))
    return nullptr;
  return MakeEllipseFigure(kRect(box.Qry_Center(), width, height, box.Qry_Rotation()));
}

std::unique_ptr<closedFigure> closedFigure::ToPolygon() const
{
  return nullptr;
}

// This figure stays unchanged, as the matrix is applied to the clone through the virtual
// Exec_Transform. A figure without a clone gives null.
std::unique_ptr<closedFigure> closedFigure::Qry_TransformedCopy(const SMatrix& matrix) const
{
  std::unique_ptr<closedFigure> copy = DowncastFigure<closedFigure>(Clone());
  if (copy)
    copy->Exec_Transform(matrix);
  return copy;
}

// ToRect itself starts by asking for the rotation, so a subclass must override at least one of the
// two or they call each other endlessly.
double closedFigure::Qry_Rotation() const
{
  const std::unique_ptr<closedFigure> rect = ToRect();
  return rect ? rect->Qry_Rotation() : 0.0;
}

// Builds a new rectangle on each call, as do the height and centre queries, so a subclass that
// stores its size does better to override them.
std::int32_t closedFigure::Qry_Width() const
{
  const std::unique_ptr<closedFigure> rect = ToRect();
  return rect ? rect->Qry_Width() : 0;
}

std::int32_t closedFigure::Qry_Height() const
{
  const std::unique_ptr<closedFigure> rect = ToRect();
  return rect ? rect->Qry_Height() : 0;
}

SPoint closedFigure::Qry_FigureCenter() const
{
  const std::unique_ptr<closedFigure> rect = ToRect();
  return rect ? rect->Qry_FigureCenter() : SPoint();
}

// Starts to the right of the centre and turns with the figure. With width 101, margin 5 and centre
// (200, 100), the reach is 55.5, rounded up to 56, so the point is (256, 100) before the turn.
SPoint closedFigure::Qry_PointAtAngle(double margin) const
{
  const SPoint centre = Qry_FigureCenter();
  const double reach = std::ceil(Qry_Width() * 0.5 + margin);
  SPoint point(static_cast<std::int32_t>(centre.x + reach), centre.y);
  point.RotateAbout(Qry_Rotation(), centre);
  return point;
}

int closedFigure::Qry_IsSquare() const
{
  return 0;
}

// The sums are 64-bit so that adding to a side near the int32 limit cannot overflow. With an extra
// of 5, a 100 by 40 figure reports width 105 and height 45.
std::string closedFigure::Qry_Measurements(int, std::int16_t extra) const
{
  const std::unique_ptr<closedFigure> rect = ToRect();
  if (!rect)
    return {};
  const std::int64_t width = std::int64_t{rect->Qry_Width()} + extra;
  if (Qry_IsSquare() != 0)
    return "_width_=" + std::to_string(width) + ";_rotation_=" + MeasurementDecimal(rect->Qry_Rotation());
  return SizeMeasurements(std::int64_t{rect->Qry_Height()} + extra, width, rect->Qry_Rotation());
}

std::string closedFigure::Qry_TypeName() const
{
  return {};
}

const closedFigure* closedFigure::Qry_Unwrapped() const
{
  return this;
}

void closedFigure::Qry_Segments(int, int) const {}

int closedFigure::Qry_CanRotate() const
{
  return 1;
}

int closedFigure::Qry_HasRotationHandle() const
{
  return 1;
}

void closedFigure::Exec_RefitAfterDrag(CObject*, CObject*, int) {}

// Turns by the difference only: from 30 to 45 degrees is a turn of 15 about Qry_Center. An equal
// value skips the call.
void closedFigure::SetRotation(double rotation)
{
  const double current = Qry_Rotation();
  if (rotation != current)
    Exec_RotateAround(rotation - current, Qry_Center());
}

void closedFigure::Exec_FitToShapes(CObject*) {}

void closedFigure::Ntfy_CommandDone(CObject*, CObject*, CObject*) {}

// Draw runs between BeginPath and EndPath so that its output is collected as a path; the path must
// be ended before it can become a region.
CRgn closedFigure::Qry_OutlineRegion(FigureDrawContext& dc) const
{
  dc.BeginPath();
  Draw(dc);
  dc.EndPath();
  return dc.PathToRegion();
}

// One call handles one event, and the tracker carries the state between calls. Without a context
// the corners are still tracked, but nothing is drawn and the mouse is not captured.
kFigure::TrackResult closedFigure::Exec_TrackCreate(event_mouse& event, DrawTracker& tracker)
{
  FigureDrawContext* dc = event.context ? &event.context->Qry_DC() : nullptr;
  std::optional<DrawStateGuard> feedback;
  if (dc)
    feedback.emplace(*dc, FeedbackStyle());
  const auto drawOutline = [&] {
    if (dc)
      Draw_Outline(*dc);
  };
  const auto releaseMouse = [&] {
    if (event.context)
      event.context->ReleaseMouse();
  };

  switch (event.kind) {
  case event_mouse::kMove:
    if (!event.IsLeftButtonDown())
      return kTrackGoOn;
    // Drawing the old outline again takes it off the screen, so this must happen before
    // SetFromCorners changes the corners. The first move has no outline to remove; it starts at
    // the press point and captures the mouse.
    if (tracker.Qry_IsActive())
      drawOutline();
    else {
      tracker.Start(event.anchor);
      if (event.context)
        event.context->CaptureMouse();
    }
    tracker.SetCurrent(event.point);
    SetFromCorners(tracker.Qry_Start(), tracker.Qry_Current());
    drawOutline();
    return kTrackGoOn;
  case event_mouse::kLeftUp:
    // A button release without a preceding drag is a mere click and creates no figure.
    if (!tracker.Qry_IsActive())
      return kTrackCancel;
    // Removes the last feedback outline; the final corners are set afterwards and not drawn here.
    drawOutline();
    tracker.SetCurrent(event.point);
    SetFromCorners(tracker.Qry_Start(), tracker.Qry_Current());
    releaseMouse();
    return kTrackDone;
  case event_mouse::kRightUp:
  case event_mouse::kEscape:
    // Only an active drag has an outline on screen and a captured mouse to give back.
    if (tracker.Qry_IsActive()) {
      drawOutline();
      releaseMouse();
    }
    return kTrackCancel;
  default:
    return kTrackGoOn;
  }
}

// For a wrapped figure, cfWrap forwards this call, so the shape is made around the inner figure
// and not the wrapper.
std::unique_ptr<CObject> closedFigure::CreateShape() const
{
  return ShapeAroundClone<closedFigure>(*this, GetClosedShapeMakers().closedShape);
}
