// Sliding a wall element along its wall: the point grabbed keeps its place in the opening, and the
// structure, which records the edit, recalculates after each move.
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/event_mouse.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/structure/scStructure.h"
#include "structures/walls/seWallElement.h"

#include <algorithm>

ksDragTracker* seWallElement::Exec_BeginDrag(event_mouse& event)
{
  ksDragTracker* tracker = kShape::Exec_BeginDrag(event);
  if (tracker != nullptr) {
    const olLn opening = Qry_Opening();
    SetGrabOffset(opening.Qry_Length() / 2.0 - opening.Qry_DistanceFromStart(opening.Qry_Projection(event.point)));
  }
  return tracker;
}

void seWallElement::Exec_DragMove(event_mouse& event, kShape* shape)
{
  SDC* dc = Qry_EventDC(event.context);
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  auto* parent = dynamic_cast<scStructure*>(shape);
  // The lines hovering showed go once the element starts to move: painted again, they come off.
  if (tracker != nullptr && tracker->Qry_MoveCount() == 0 && parent != nullptr && dc != nullptr)
    parent->Draw_ElementDimLinesXor(*dc, *this);
  if (tracker != nullptr)
    tracker->Exec_CountMove();
  if (dc != nullptr)
    Draw_Tracking(*dc);
  if (tracker != nullptr) {
    Exec_DragTo(event.point, shape);
    if (parent != nullptr) {
      parent->Exec_Recalc();
      // The element's lines where it now lies, shown by the tracker.
      if (dc != nullptr) {
        ksDragTracker::DimLines lines;
        for (std::unique_ptr<IStructDimLine>& line : parent->Qry_ElementDimLines(*this, *dc))
          lines.push_back(std::move(line));
        tracker->Exec_UpdateDimLines(lines, *dc);
      }
    }
  }
  if (dc != nullptr)
    Draw_Tracking(*dc);
}

void seWallElement::Exec_DragTo(const SPoint& point, kShape*)
{
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  const double length = Qry_LineLength();
  // A wall without length gives no fraction: the element stays where it is.
  if (tracker == nullptr || tracker->Qry_DragKind() != kSlide || length == 0.0)
    return;
  const olLn& wallLine = Qry_WallLine();
  const SPoint onWall = wallLine.Qry_Projection(point);
  double along = 0.0;
  if (onWall == wallLine.Qry_End())
    along = length;
  else if (onWall != wallLine.Qry_Start())
    along = wallLine.Qry_DistanceFromStart(onWall);
  const double low = (Qry_Width() / 2.0) / length;
  const double high = (length - Qry_Width() / 2.0) / length;
  // std::clamp needs low <= high; an opening longer than the wall stays in the middle.
  const double g = low <= high ? std::clamp((Qry_GrabOffset() + along) / length, low, high) : 0.5;
  SetPosition(g);
}
