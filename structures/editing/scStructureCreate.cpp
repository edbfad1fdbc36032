// Drawing a structure corner by corner: each click fixes the wall that follows the cursor and starts
// the next one at its end; directions snap to 15 degrees unless Ctrl is held; near the first wall's
// start the structure closes square, a fourth wall squares off against the walls before it, and a
// wall lines up with the first wall's start. A right click or Enter completes it (abandons it with
// two walls or fewer), Escape takes the last wall back, and a typed length sets the last wall.
#include "core/base/MathUtil.h"
#include "core/language/LoadResString.h"
#include "geometry/PointMath.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/EventDC.h"
#include "shapes/styles/ksDrawTracker.h"
#include "structures/dimlines/StructureDimLines.h"
#include "structures/joins/CornerAids.h"
#include "structures/structure/scStructure.h"
#include "structures/walls/WallMath.h"
#include "structures/walls/seWall.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {
// "Angle between walls: " and "°".
constexpr UINT kAngleBetweenWalls = 5701;
constexpr UINT kDegreeSign = 5722;
// Property 42: the length text of the last completed wall while the structure is drawn.
constexpr WORD kLastWallLen = 42;
// The creation's cursor wins over handle cursors up to this priority.
constexpr int kCreateCursorPriority = 5;

bool IsButtonEvent(int kind)
{
  return kind != event_mouse::kMove && kind != event_mouse::kEscape;
}

void SetEnd(seWall& wall, const SPoint& end)
{
  wall.SetCentreLine(olLn(wall.Qry_CentreLine().Qry_Start(), end));
}
}  // namespace

void scStructure::InvalidateIn(kDrawWndContext* context) const
{
  if (context != nullptr)
    Exec_InvalidateIn(*context, 1);
}

bool scStructure::Exec_CreateStep(event_mouse& event, ICmdMachine&)
{
  m_createResult = Exec_TrackCreate(event);
  if (m_createResult == kCreateGoOn)
    return false;
  Qry_Style().Exec_RemoveDrawTracker();
  return true;
}

kFigure::TrackResult scStructure::Exec_TrackCreate(event_mouse& event)
{
  ksDrawTracker* tracker = Qry_Style().Exec_EnsureDrawTracker();
  if (tracker == nullptr)
    return kCreateAbandoned;
  kDrawWndContext* context = event.context;
  const bool hasDC = context != nullptr && context->HasDC();
  const kDgmScale plainScale;
  const kDgmScale& scale = hasDC ? context->Qry_DC().Qry_Scale() : plainScale;
  // 1. Snap distance s: the thickness, or three device pixels (four times that by touch) and a half
  //    more, whichever is larger; h is half of it.
  const double pixel = hasDC ? context->Qry_DC().Qry_WorldUnitsPerPixel() : 1.0;
  const int touch = context != nullptr ? context->Qry_TouchFactor() : 1;
  const std::int64_t s = std::max<std::int64_t>(Qry_Thickness(), TruncateToInt(pixel * 3.0 * touch * 1.5));
  const std::int64_t h = s / 2;

  const bool ctrl = (event.keyFlags & event_mouse::kControl) != 0;
  const bool shift = (event.keyFlags & event_mouse::kShift) != 0;
  int kind = event.kind;
  bool closing = false;
  std::vector<seWall*> walls = Qry_Walls();

  // 2. While drawing: the wall following the cursor takes the point.
  if (tracker->Qry_IsActive() && !walls.empty()) {
    if (kind == event_mouse::kEscape && walls.size() >= 2) {
      // Escape takes the last wall back; the one before it follows the cursor.
      InvalidateIn(context);
      m_members.Exec_Detach(walls.back()->Qry_Id());
      walls.pop_back();
      Exec_Recalc();
      SetLastWallLen(walls.size() >= 2 ? Qry_WallLengthText(*walls[walls.size() - 2], scale) : "");
      kind = event_mouse::kMove;
    }
    InvalidateIn(context);
    seWall& last = *walls.back();
    const SPoint lastStart = last.Qry_CentreLine().Qry_Start();
    SPoint point = event.point;
    if (!ctrl) {
      point = SnapPointTo15Degrees(point, lastStart);
      event.SetSnapPoint(point);
    }
    bool squared = false;
    if (!shift) {
      SetEnd(last, point);
      // The aids: closing square on the first wall's start, squaring off against the wall three
      // back, lining up with the first wall's start.
      std::vector<olLn> lines;
      for (const seWall* wall : walls)
        lines.push_back(wall->Qry_CentreLine());
      const CornerAid aid = FindCornerAid(lines, point, {s, h, true});
      closing = aid.kind == CornerAid::kClosing;
      squared = aid.kind == CornerAid::kMirror;
      if (squared) {
        SetEnd(last, aid.point);
        Exec_Recalc();
      } else {
        point = aid.point;
      }
      if (aid.kind != CornerAid::kNone && !IsButtonEvent(event.kind) && context != nullptr)
        context->Exec_MarkPoint(aid.point);
    }
    if (!squared) {
      // 4. The last wall ends at the point.
      if (last.Qry_CentreLine().Qry_End() != point)
        SetEnd(last, point);
      Exec_Recalc();
      // 5. A typed length sets the wall before the last one; the last wall moves with its end.
      Exec_ApplyTypedLength(walls, scale);
    }
  }

  // 3. What the event itself does.
  kFigure::TrackResult answer = kCreateGoOn;
  switch (kind) {
  case event_mouse::kMove:
    if (tracker->Qry_IsActive()) {
      InvalidateIn(context);
      if (context != nullptr)
        context->UpdateWindow();
    }
    break;
  case event_mouse::kLeftDown: {
    if (closing)
      break;
    const SPoint point = event.point;
    PressCorner(*tracker, context, point);
    SPoint start = point;
    if (!walls.empty()) {
      seWall& last = *walls.back();
      SetLastWallLen(walls.size() >= 2 ? Qry_WallLengthText(last, scale)
                                       : scale.FormatLength(RoundToInt(last.Qry_Length())));
      start = last.Qry_CentreLine().Qry_End();
    }
    auto wall = std::make_unique<seWall>(start, point);
    wall->SetStyle(Qry_WallStyle(Qry_Style()));
    m_members.AddTail(std::move(wall));
    Exec_Recalc();
    break;
  }
  case event_mouse::kLeftUp:
    if (!closing)
      break;
    // The first wall now starts where the last one ends.
    walls.front()->SetCentreLine(
        olLn(walls.back()->Qry_CentreLine().Qry_End(), walls.front()->Qry_CentreLine().Qry_End()));
    Exec_Recalc();
    if (context != nullptr)
      context->ReleaseMouse();
    SetLastWallLen("");
    answer = kCreateComplete;
    break;
  case event_mouse::kRightUp:
  case event_mouse::kEnter:
    if (context != nullptr)
      context->ReleaseMouse();
    if (walls.size() > 2) {
      // The wall following the cursor is no wall of the structure.
      m_members.Exec_Detach(walls.back()->Qry_Id());
      Exec_Recalc();
      answer = kCreateComplete;
    } else {
      InvalidateIn(context);
      answer = kCreateAbandoned;
    }
    SetLastWallLen("");
    break;
  default:
    break;
  }
  // 4. The cursor while the drawing goes on.
  if (answer == kCreateGoOn && context != nullptr)
    context->OfferCursor(tracker->Qry_IsActive() ? Qry_HoverCursor() : Qry_MoveCursor(), kCreateCursorPriority);
  return answer;
}

void scStructure::SetLastWallLen(const std::string& text)
{
  SetProperty(kLastWallLen, text);
  m_lastWallLenShown = text;
}

void scStructure::Exec_ApplyTypedLength(const std::vector<seWall*>& walls, const kDgmScale& scale)
{
  // Only a text the user typed over the one the structure showed sets the wall, once.
  const std::string typed = Qry_Property(kLastWallLen);
  if (walls.size() < 2 || typed.empty() || typed == m_lastWallLenShown)
    return;
  m_lastWallLenShown = typed;
  int length = 0;
  if (!scale.ParseLengthText(typed, length, true))
    return;
  seWall& fixed = *walls[walls.size() - 2];
  const std::vector<DimLineDraft> lines = BuildStructureDimLines(*this, 0.0, scale);
  const DimLineDraft* shown = WallLengthLine(lines, fixed);
  if (shown == nullptr)
    return;
  // d: how much longer the wall shows than typed; its end moves back toward its start by d.
  const std::int64_t d = std::int64_t{RoundToInt(shown->Qry_Length())} - length;
  if (d == 0)
    return;
  const olLn line = fixed.Qry_CentreLine();
  const SPoint oldEnd = line.Qry_End();
  const SPoint newEnd = line.Qry_PointAtDistance(line.Qry_Length() - static_cast<double>(d));
  fixed.SetCentreLine(olLn(line.Qry_Start(), newEnd));
  // The last wall keeps its shape and moves with that end.
  const SPoint delta = PointDifference(newEnd, oldEnd);
  SPoint lastEnd = walls.back()->Qry_CentreLine().Qry_End();
  lastEnd.Offset(delta);
  walls.back()->SetCentreLine(olLn(newEnd, lastEnd));
  Exec_Recalc();
}

void scStructure::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  kShape* focus = nullptr;
  if (Qry_FocusMember(focus)) {
    focus->Exec_WriteMeasurements(out, scale);
    return;
  }
  const std::vector<seWall*> walls = Qry_Walls();
  if (Qry_IsCreating() && walls.size() >= 2) {
    // The angle at the last wall's start between its end and the previous wall's start.
    const olLn& last = walls.back()->Qry_CentreLine();
    const SPoint previous = walls[walls.size() - 2]->Qry_CentreLine().Qry_Start();
    const int degrees = RadToDegInt(AngleBetween(last.Qry_Start(), last.Qry_End(), previous));
    if (degrees != 0)
      out << LoadResString(kAngleBetweenWalls) << degrees << LoadResString(kDegreeSign);
    return;
  }
  m_frame.Exec_WriteMeasurements(out, scale);
}
