// The triangulation net's grips, hit tests, drags and commands.
#include "afx/MessageBox.h"
#include "core/app/CAppCommon.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/StandardCommands.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/handles/CRectHandlePoint.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "measure/triangulation/TriangNetServices.h"
#include "measure/triangulation/kTriangNet.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/shape/CmdRequest.h"
#include "shapes/styles/ksDragTracker.h"

#include <algorithm>

namespace {
constexpr UINT kTooFewRefPointsMessage = 5837;
constexpr UINT kPropertiesTitle = 5823;  // "Triangulation Network Properties"
constexpr UINT kLinePage = 1021;
constexpr int kRefPtGripCursor = 32515;
constexpr int kRefPtGripKind = 3;
constexpr std::size_t kFewestRefPointsToMeasure = 2;

// Paste reaches the net only on the "Field Measurements" layer and only while it holds no net.
bool PasteAllowedOn(IEditingLayer* editing)
{
  // dynamic_cast gives null for a null editing layer as well as for one that is no kLayer, so both
  // refuse the paste.
  const auto* layer = dynamic_cast<const kLayer*>(editing);
  if (layer == nullptr || !layer->IsFieldMeasurementsLayer())
    return false;
  const auto& members = layer->Qry_Shapes().Qry_Members();
  return std::none_of(members.begin(), members.end(),
                      [](const auto& member) { return dynamic_cast<const kTriangNet*>(member.get()) != nullptr; });
}
}  // namespace

// Offers one grip for each reference point and none for the markers, whose places follow from the
// points. The point's id travels as the grip's direction value: Exec_BeginHandleDrag hands it to
// the tracker as the handle index, and Exec_DragTo finds the point by it.
void kTriangNet::Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles)
{
  for (const auto& member : m_refs.Qry_Members()) {
    const SPoint at = member->Qry_Center();
    handles.push_back(std::make_unique<CRectHandlePoint>(at, at, this, kRefPtGripCursor, kRefPtGripKind,
                                                         static_cast<int>(member->Qry_Id()), dc));
  }
}

bool kTriangNet::Qry_IsNear(const SPoint& point, double tolerance) const
{
  if (m_refs.Qry_AnyHit(point, tolerance))
    return true;
  // Markers answer by their own hit test, so the tolerance counts for the reference points alone.
  const auto& members = m_markers.Qry_Members();
  return std::any_of(members.begin(), members.end(), [&point](const auto& member) {
    const auto* marker = dynamic_cast<const kMarkerTrPt*>(member.get());
    return marker != nullptr && marker->Qry_IsHit(point);
  });
}

double kTriangNet::Qry_Distance(const SPoint&) const
{
  return kFarAway;
}

bool kTriangNet::Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context)
{
  const CHandlePoint* handle = Qry_HitHandle(point, context);
  if (handle == nullptr)
    return false;
  auto* dc = context.HasDC() ? dynamic_cast<SDC*>(&context.Qry_DC()) : nullptr;
  // With an SDC the start area comes from Qry_InvalidBounds, which works out missing boxes and
  // adds the highlight. Without one, Qry_Bounds makes do with the boxes of the last paint or the
  // located positions.
  const SRect start = dc != nullptr ? Qry_InvalidBounds(*dc, 0) : Qry_Bounds();
  ksDragTracker* tracker = Qry_Style().Exec_BeginDragTracker(*this, start, kRefPointDrag, point);
  if (tracker == nullptr)
    return false;
  tracker->SetCurrentPoint(point);
  tracker->SetHandleIndex(handle->Qry_Direction());
  return true;
}

void kTriangNet::Exec_DragTo(const SPoint& point, kShape* shape)
{
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  // The handle index is read as a point's id under kRefPointDrag, the kind Exec_BeginHandleDrag
  // sets. Without a tracker, or under another kind, the base class handles the drag.
  if (tracker == nullptr || tracker->Qry_DragKind() != kRefPointDrag) {
    kShape::Exec_DragTo(point, shape);
    return;
  }
  kRefPt* dragged = FindRefPt(static_cast<DWORD>(tracker->Qry_HandleIndex()));
  if (dragged == nullptr)
    return;
  // The offset runs from the point's present position to the pointer, so repeated calls do not add
  // up: from (100, 50) to a pointer at (130, 40) it is (30, -10), and a second call there gives
  // (0, 0). The subtraction is done in 64 bits because the difference of two 32-bit coordinates
  // can exceed their range.
  const SPoint at = dragged->Qry_Position();
  dragged->Exec_Offset(
      SPoint(SaturateCoordinate(std::int64_t{point.x} - at.x), SaturateCoordinate(std::int64_t{point.y} - at.y)));
  // The markers follow at their next locate; boxes of the old place would hide that.
  m_markers.Exec_ResetHandlesAll();
}

bool kTriangNet::Exec_EndDrag(event_mouse& event, ICmdMachine& machine)
{
  // Without a context or a DC the net keeps the unit scale it had.
  if (event.context != nullptr && event.context->HasDC())
    SetUnitScale(event.context->Qry_DC().Qry_Scale());
  // Tracking measured the markers' labels in the window's font; the next paint measures them again.
  m_markers.Exec_ResetHandlesAll();
  return kShape::Exec_EndDrag(event, machine);
}

void kTriangNet::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  Exec_AttribEvent(event, machine);
}

void kTriangNet::Ntfy_event(event_cmd& event, ICmdMachine& machine)
{
  switch (event.command) {
  case Commands::kEditMeasurements: {
    // A marker is measured from two reference points, so a net with 0 or 1 shows the message and
    // opens nothing.
    if (m_refs.Qry_Count() < kFewestRefPointsToMeasure) {
      if (CAppCommon* app = GetAppCommon())
        app->ShowMessageId(kTooFewRefPointsMessage, MB_OK);
      return;
    }
    OpenTriangNetMeasurements(*this, event, machine);
    return;
  }
  case Commands::kProperties: {
    CmdRequest request = machine.MakeRequest("kCmdEditStyle", kPropertiesTitle);
    request.pages = {kLinePage};
    machine.Exec_AddCmd(std::move(request));
    return;
  }
  case Commands::kEditPaste:
    if (PasteAllowedOn(machine.Qry_PathLayer()))
      Exec_CmdEvent(event, machine);
    return;
  default:
    Exec_CmdEvent(event, machine);
    return;
  }
}
