// The layer's drop handling: while a drag hovers it names the street a street-aligned symbol would
// attach to or the shape a keyword payload would change; on the drop it passes the payload to the
// member that accepts it, or places the dropped shape after fitting it to what lies under it.

#include "afx/TextUtil.h"
#include "core/base/MathUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layerinput/SymbolFillProfile.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/LayerDropServices.h"
#include "geometry/figures/closed/ICrossedStreet.h"
#include "geometry/figures/closed/cfCrossWalk.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/outline/outlineFigure.h"
#include "markup/XmlCursor.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/FillXmlServices.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/styles/ksFill.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace layer_drop {
constexpr const char* kAddShape = "ADDSHAPE";
constexpr const char* kSetProperty = "SETPROPERTY";
constexpr const char* kStreetLayer = "Streets";
constexpr const char* kSymbolLayer = "Symbol";
// Flag set 1: the shape turns with the street it is dropped on.
constexpr DWORD kAlignToStreet = 0x4;
constexpr UINT kAddShapeTitle = 5559;
constexpr UINT kEditMeasurementsTitle = 5126;
constexpr UINT kSetPropertyTitle = 5539;
constexpr COLORREF kNetLineColour = 0xFF0000;
// A station line snaps onto a curb return closer than this in device pixels on both axes.
constexpr int kCurbSnapPixels = 4;
// Radians, like the angles given to Exec_Rotate; only the kPropRotateExtra text is in degrees.
constexpr double kHalfTurn = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kThreeHalvesPi = 4.712388975;

// The drawing's street layer, when its layer "Streets" is one.
kLayer* StreetLayer(kDrawing* drawing)
{
  kLayer* layer = drawing != nullptr ? drawing->Qry_Layer(kStreetLayer) : nullptr;
  return layer != nullptr && IsOfClassNamed(*layer, "kStrtLayer") ? layer : nullptr;
}

// The path (street layer id, street id) of the front-most street containing the point.
bool StreetPathAt(kDrawing* drawing, const SPoint& point, std::vector<DWORD>& path)
{
  const kLayer* streets = StreetLayer(drawing);
  const StreetDropServices drops = GetStreetDropServices();
  // The service functions can be unset, so each is tested before its call. Without the function or
  // a street layer the answer is false.
  return streets != nullptr && drops.streetPathAt && drops.streetPathAt(*streets, point, path);
}

// Gives the crosswalk figure inside a kCfWrap; null when the shape is of another kind or wraps
// another figure.
cfCrossWalk* CrosswalkOf(kShape& shape)
{
  auto* closed = dynamic_cast<kCfWrap*>(&shape);
  return closed != nullptr ? dynamic_cast<cfCrossWalk*>(closed->Qry_Figure()) : nullptr;
}

}  // namespace layer_drop

// Finds the shape near the event, then looks its identifier up in the layer's own list; a shape
// that the lookup does not find counts as no target.
kShape* kLayer::Qry_DropMember(event_OLEDrag& event) const
{
  kShape* member = m_shapes.Qry_ShapeNear(event);
  kShape* found = nullptr;
  return member != nullptr && m_shapes.Qry_FindById(member->Qry_Id(), found) ? found : nullptr;
}

// Hovering sets a target path or a feedback shape on the event. A drop is offered first to the
// member under it, and only when there is none does the layer place the shape or handle the
// keyword itself. Other phases are ignored.
void kLayer::Ntfy_event(event_OLEDrag& event, ICmdMachine& machine)
{
  using namespace layer_drop;
  auto* drawing = dynamic_cast<kDrawing*>(machine.Qry_Drawing());
  const bool addShape = event.Qry_Cmd() == kAddShape;
  if (event.Qry_Phase() == event_OLEDrag::kDragOver) {
    if (addShape) {
      const kShape* dragged = event.Qry_Shape();
      std::vector<DWORD> path;
      // A street under the pointer goes before a member: its path is set and member feedback is
      // skipped. Without a street, control falls through to the member test below.
      if (dragged != nullptr && dragged->Qry_Flag(1, kAlignToStreet) != 0 &&
          StreetPathAt(drawing, event.Qry_Point(), path)) {
        event.SetTargetPath(path);
        return;
      }
    }
    if (kShape* member = Qry_DropMember(event))
      if (kShape* feedback = member->Exec_Drop(event))
        event.SetFeedback(feedback);
    return;
  }
  if (event.Qry_Phase() != event_OLEDrag::kDrop)
    return;
  if (kShape* member = Qry_DropMember(event)) {
    member->Dispatch(event, machine);
    return;
  }
  if (addShape)
    Exec_DropShape(event, machine, drawing);
  else
    Exec_DropKeyword(event, machine);
}

// Holds the dropped shape from TakeShape until it moves into the request. The fitting steps change
// the shape directly, which needs no undo data of its own because the shape is not yet on the
// layer.
void kLayer::Exec_DropShape(event_OLEDrag& event, ICmdMachine& machine, kDrawing* drawing)
{
  using namespace layer_drop;
  std::unique_ptr<kShape> dropped(event.TakeShape());
  if (!dropped)
    return;
  const SPoint point = event.Qry_Point();
  // Has to come before the fitting, since the curb snap measures from where the line starts after
  // this move.
  dropped->Exec_MoveTo(point);
  const FieldMeasureDropServices drops = GetFieldMeasureDropServices();
  if (drops.isStationLine && drops.isStationLine(*dropped))
    Exec_FitStationLine(*dropped, event, drawing);
  if (drops.isReferencePoint && drops.isReferencePoint(*dropped)) {
    // Null means there is nothing left to add, for instance because the point went into an
    // existing net. Otherwise dropped is now the new net made from the point, and the steps below
    // work on that net.
    dropped = Exec_JoinNet(std::move(dropped), event, machine, drawing);
    if (!dropped)
      return;
  }
  if (dropped->Qry_Flag(1, kAlignToStreet) != 0)
    Exec_AlignToStreet(*dropped, event, drawing);
  if (TextUtil::EqualsNoCase(dropped->Qry_Property(kPropClass), "TAG"))
    Exec_SizeTag(*dropped, point, drawing);
  CmdRequest request = machine.MakeRequest("kCmdAddShape", kAddShapeTitle);
  request.path.push_back(0);
  // Read before the move on the next line, which leaves dropped null.
  request.shape = dropped.get();
  request.made = std::move(dropped);
  request.inserted = 1;
  request.select = 1;
  machine.Exec_AddCmd(std::move(request));
}

// Sets the markers and the increment from the profile, then shifts the whole line so that its
// start meets a nearby curb return. The settings are applied even when there is no street layer or
// drawing context to snap with.
void kLayer::Exec_FitStationLine(kShape& line, event_OLEDrag& event, kDrawing* drawing)
{
  using namespace layer_drop;
  const FieldMeasureDropServices drops = GetFieldMeasureDropServices();
  const StreetDropServices streetDrops = GetStreetDropServices();
  if (drops.setStationMarkers)
    drops.setStationMarkers(line, IniReadInt("PrintMeasurements", "InclFmMarkers", 0) != 0);
  if (drops.setStationIncrement)
    drops.setStationIncrement(line, static_cast<WORD>(IniReadInt("StationLine", "Increment", 0)));
  const kLayer* streets = StreetLayer(drawing);
  SDC* dc = Qry_EventDC(event.context);
  if (streets == nullptr || dc == nullptr || !streetDrops.curbReturnPoints || !drops.stationStart)
    return;
  const SPoint start = drops.stationStart(line);
  // Closeness is judged in pixels, so the snap distance on screen does not depend on the zoom.
  // With the start at pixel (100, 50), a curb at (103, 47) is 3 away on both axes and snaps, while
  // one at (104, 50) does not.
  const POINT startPixel = dc->WorldToDevice(start);
  for (const SPoint& curb : streetDrops.curbReturnPoints(*streets)) {
    const POINT curbPixel = dc->WorldToDevice(curb);
    if (std::abs(curbPixel.x - startPixel.x) < kCurbSnapPixels &&
        std::abs(curbPixel.y - startPixel.y) < kCurbSnapPixels) {
      // The shift uses the world points, not the rounded pixels. The first curb in range ends the
      // search, even if a later one is closer.
      line.Exec_Offset(SPoint(curb.x - start.x, curb.y - start.y));
      return;
    }
  }
}

// Consumes the reference point. If the layer has a net, the point is added to it, the change is
// queued as an edit and null is returned; otherwise a new net is returned for the caller to add.
// Null also comes back when the snapshot fails or a needed service is unset.
std::unique_ptr<kShape> kLayer::Exec_JoinNet(std::unique_ptr<kShape> point, event_OLEDrag& event, ICmdMachine& machine,
                                             kDrawing* drawing)
{
  using namespace layer_drop;
  const FieldMeasureDropServices drops = GetFieldMeasureDropServices();
  kShape* net = nullptr;
  for (const auto& member : m_shapes.Qry_Members())
    if (drops.isTriangulationNet && drops.isTriangulationNet(*member)) {
      // The first net in member order takes the point.
      net = member.get();
      break;
    }
  if (net != nullptr) {
    // Has to precede addToNet, so that the block holds the net as it was. If it is null, the net
    // stays unchanged and the point is destroyed on return.
    GlobalBlock before = SaveObjectToGlobalMem(*net);
    if (before.IsNull() || !drops.addToNet)
      return nullptr;
    drops.addToNet(*net, std::move(point));
    if (SDC* dc = Qry_EventDC(event.context); dc != nullptr && event.context != nullptr)
      event.context->InvalidateWorldRect(net->Qry_InvalidBounds(*dc, 0));
    // The net's identifier is on the machine only while the request is made. Without the pop,
    // later requests would be made with it still there.
    machine.PushId(net->Qry_Id());
    CmdRequest request = machine.MakeRequest("kCmdMorphShape", kEditMeasurementsTitle);
    machine.PopId();
    request.snapshot = std::move(before);
    machine.Exec_AddCmd(std::move(request));
    return nullptr;
  }
  if (!drops.makeNet)
    return nullptr;
  // A named object, because scale below is a reference and needs something to refer to when there
  // is neither a drawing context nor a drawing.
  const kDgmScale fallbackScale;
  SDC* dc = Qry_EventDC(event.context);
  const kDgmScale& scale = dc != nullptr ? dc->Qry_Scale() : drawing != nullptr ? drawing->Qry_Scale() : fallbackScale;
  std::unique_ptr<kShape> made = drops.makeNet(std::move(point), scale);
  if (made)
    made->Qry_Style().SetLineColor(kNetLineColour, 0);
  return made;
}

// Turns the shape to the street under the drop point; off the streets the angle stays 0 and the
// shape is not turned. A crosswalk on a street that can be crossed is also centred on the street's
// axis, resized and fitted.
void kLayer::Exec_AlignToStreet(kShape& shape, event_OLEDrag& event, kDrawing* drawing)
{
  using namespace layer_drop;
  const StreetDropServices drops = GetStreetDropServices();
  const SPoint point = event.Qry_Point();
  double angle = 0.0;
  kShape* street = nullptr;
  std::vector<DWORD> path;
  if (StreetPathAt(drawing, point, path)) {
    event.SetTargetPath(path);
    // drawing cannot be null here: StreetPathAt succeeds only with a street layer, and that comes
    // from the drawing.
    street = drawing->Qry_FindByIdDeep(path.data(), 0, static_cast<int>(path.size()));
    double snapped = 0.0;
    if (street != nullptr && drops.snapToStreet && drops.snapToStreet(*street, point, snapped) != 0)
      angle = snapped;
    // An extra turn in whole degrees, applied only on a street: "90" adds 90 * pi / 180 = 1.571.
    // Text without a leading number adds 0.
    const std::string extra = shape.Qry_Property(kPropRotateExtra);
    if (!extra.empty())
      angle += std::atoi(extra.c_str()) * kHalfTurn / 180.0;
  }
  cfCrossWalk* crosswalk = CrosswalkOf(shape);
  const auto* crossed = dynamic_cast<const ICrossedStreet*>(street);
  if (crosswalk != nullptr && crossed != nullptr) {
    // Across the street, and never upside down.
    angle = NormalizeAngle(angle + kHalfPi, 0.0);
    // A direction in the left half of the circle is turned by half a circle. A street angle of 2.0
    // becomes 3.571 after the quarter turn, lies between 1.571 and 4.712, and ends as 6.712, the
    // same direction as 0.429.
    if (angle > kHalfPi && angle < kThreeHalvesPi)
      angle = NormalizeAngle(angle + kHalfTurn, 0.0);
    bool inherited = false;
    // The profile value is taken off the street's total width and the rest is halved: a width of
    // 1000 and a profile of 301 give 699 / 2 = 349.
    const std::int32_t profile = drawing->Qry_PathProfile(path, inherited);
    // Integer division truncates toward zero.
    const std::int32_t half = (crossed->Qry_TotalWidth() - profile) / 2;
    if (const outlineFigure* axis = crossed->Qry_AxisFigure()) {
      crosswalk->Exec_MoveCenterTo(axis->Qry_Projection(point));
      crosswalk->SetGeometry(crosswalk->Qry_Width(), half, half, half, half, crosswalk->Qry_Axis());
      crosswalk->TrimAxis();
    }
  }
  if (angle != 0.0)
    shape.Exec_Rotate(angle);
  // Comes after the rotation, so that the fit works on the crosswalk's final direction.
  if (crosswalk != nullptr && crossed != nullptr)
    crosswalk->FitToStreet(*crossed);
}

// Scales the tag so that its width becomes a share of the drawing's larger side. At 3 percent the
// divisor is 100 / 3 = 33; a drawing 6600 wide and 3300 high gives a target of 200, so a tag 100
// wide is scaled by 2.0. The integer divisor makes the share approximate: 40 percent gives 2,
// which is half.
void kLayer::Exec_SizeTag(kShape& shape, const SPoint& point, kDrawing* drawing)
{
  const int percent = IniReadInt("Symbols", "TagIconSizingPct", 3);
  // A percentage of 0 or above 100 makes no divisor: the tag keeps its size.
  const int divisor = percent > 0 && percent <= 100 ? 100 / percent : 0;
  const SRect bounds = shape.Qry_Bounds();
  const std::int64_t width = std::int64_t{bounds.right} - bounds.left;
  if (drawing == nullptr || width <= 0 || divisor <= 0)
    return;
  const SRect extent = drawing->Qry_Bounds();
  if (extent.IsEmpty())
    return;
  // The larger of the drawing's width and height, in 64 bits.
  const std::int64_t drawingWidth = std::int64_t{extent.right} - extent.left;
  const std::int64_t drawingHeight = std::int64_t{extent.top} - extent.bottom;
  const std::int64_t target = std::max(drawingWidth, drawingHeight) / divisor;
  shape.Exec_Scale(static_cast<double>(target) / static_cast<double>(width));
  // Scaling may shift the tag, so it is put on the drop point again.
  shape.Exec_MoveTo(point);
}

// Handles a keyword when no member was found at the drop point. A simulated click lets the layer
// select something, and a single selected member gets the payload. Otherwise a SymbolFillProfile
// property dropped on the Symbol layer changes the layer's own fill.
void kLayer::Exec_DropKeyword(event_OLEDrag& event, ICmdMachine& machine)
{
  using namespace layer_drop;
  SDC* dc = Qry_EventDC(event.context);
  if (dc != nullptr && dc->Qry_FormEntryFlag())
    return;
  kDrawWndContext none;
  kDrawWndContext& context = event.context != nullptr ? *event.context : none;
  // Cleared first, so that an earlier selection cannot pass for the result of the click.
  m_shapes.Exec_DeselectAll(context);
  // The click a user would make on the member, replayed through the layer's own mouse handling.
  const SPoint point = event.Qry_Point();
  event_mouse down(event.context, event_mouse::kLeftDown, 0, point, point);
  Ntfy_event(down, machine);
  event_mouse up(event.context, event_mouse::kLeftUp, 0, point, point);
  Ntfy_event(up, machine);
  std::vector<DWORD> selected;
  m_shapes.Qry_SelectedIds(selected);
  kShape* member = nullptr;
  if (selected.size() == 1 && m_shapes.Qry_FindById(selected.front(), member)) {
    member->Dispatch(event, machine);
    return;
  }
  if (!TextUtil::EqualsNoCase(m_name, kSymbolLayer) || event.Qry_Cmd() != kSetProperty ||
      !TextUtil::EqualsNoCase(event.Qry_Arg1(), "SymbolFillProfile"))
    return;
  const kGlobals* globals = GetCurrentGlobals();
  const std::filesystem::path file = globals != nullptr
                                         ? SymbolFillProfilePath(globals->GetFolders().system, event.Qry_Arg2())
                                         : std::filesystem::path();
  XmlCursor xml;
  // The profile is loaded before anything changes, so an unusable name or file leaves the fill as
  // it was.
  if (file.empty() || !xml.Load(file))
    return;
  // Saved before SetFill, so that the request carries the layer's earlier state.
  GlobalBlock before = SaveObjectToGlobalMem(*this);
  Qry_Style().SetFill(0xFFFFFF, 1, 0);
  if (ksFill* fill = Qry_Style().Qry_Fill())
    FillFromXml(*fill, xml.Text());
  if (dc != nullptr)
    context.InvalidateWorldRect(Qry_InvalidBounds(*dc, 0));
  CmdRequest request = machine.MakeRequest("kCmdMorphShape", kSetPropertyTitle);
  request.snapshot = std::move(before);
  machine.Exec_AddCmd(std::move(request));
}
