/*
 * Carries out the commands that reach a layer. Ntfy_event passes a command to Exec_HandleCommand,
 * which deals with it in the layer or lets it fall through to the selected members' own Dispatch.
 * Rotation and style changes are not made on the spot but queued on the command machine as
 * requests, whereas identifiers and the XML flag are set directly. Pasting wraps the machine for
 * each object, so that ownership passes to the request which adds it.
 */
#include "afx/TextUtil.h"
#include "core/base/GuidText.h"
#include "core/base/MathUtil.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/layerinput/LayerInputSupport.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/input/InputEvents.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/seams/IEditingLayer.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace layer_commands {

constexpr WORD kPropFormItemGuid = 1121;
// Flag set 1: the object is left out of casebook XML.
constexpr DWORD kIgnoreInCasebookXml = 0x40000000;
constexpr UINT kLayerPropertiesTitle = 5812;
constexpr UINT kRotateTitle = 5558;
// The layer's property pages: Line, Interior, Text.
constexpr UINT kLayerStylePages[] = {1021, 1020, 1022};
constexpr const char* kLayerConsolePrompt = "Enter layer command";
constexpr double kRadiansPerDegree = 3.141592653589793 / 180.0;

// A request of the kind for the member: the machine's path and the member's identifier.
CmdRequest MemberRequest(ICmdMachine& machine, const char* kind, UINT title, DWORD id)
{
  // The id is on the machine's path just while the request is made. It must come off again, or the
  // next member's request would be nested under this one.
  machine.PushId(id);
  CmdRequest request = machine.MakeRequest(kind, title);
  machine.PopId();
  return request;
}

void SetGuids(const kLayer& layer, bool create)
{
  for (kShape* member : layer_input::SelectedMembers(layer)) {
    // Clearing empties the property. Creating skips a member that already has an identifier, so
    // repeating the command does not change existing ones.
    if (!create)
      member->SetProperty(kPropFormItemGuid, std::string());
    else if (member->Qry_Property(kPropFormItemGuid).empty())
      member->SetProperty(kPropFormItemGuid, CreateGuidString());
  }
}

// Hands a pasted object to the add command it queues for itself, which then keeps it; every other
// request passes through unchanged. An object that queues no addition is deleted with the machine.
class HandingMachine : public ICmdMachine {
public:
  HandingMachine(ICmdMachine& inner, std::unique_ptr<kShape> shape) : m_inner(inner), m_shape(std::move(shape)) {}

  std::vector<DWORD>& Qry_IdPath() override { return m_inner.Qry_IdPath(); }
  IDrawing* Qry_Drawing() override { return m_inner.Qry_Drawing(); }
  IEditingLayer* Qry_PathLayer() override { return m_inner.Qry_PathLayer(); }
  void Exec_AddCmd(CmdRequest request) override
  {
    // The object is given away once, and just to a request that names this very shape and has no
    // owner for it yet. After the move m_shape is null, so later requests pass straight through.
    if (m_shape && request.shape == m_shape.get() && !request.made && !request.borrowed)
      request.made = std::move(m_shape);
    m_inner.Exec_AddCmd(std::move(request));
  }
  std::unique_ptr<IRunningCmd> Exec_RunNow(CmdRequest request, kDrawWndContext& context) override
  {
    return m_inner.Exec_RunNow(std::move(request), context);
  }

private:
  ICmdMachine& m_inner;
  std::unique_ptr<kShape> m_shape;
};
}  // namespace layer_commands

void kLayer::Ntfy_event(event_cmd& event, ICmdMachine& machine)
{
  // Taken before the command runs, because handling it can clear the pending shape; arming a tool
  // needs the notes from before. The tool defaults are applied after any command, including those
  // that return early from the switch.
  const PendingNotes notes = Qry_PendingNotes();
  Exec_HandleCommand(event, machine, notes);
  Exec_ApplyToolDefaults(event, machine);
}

void kLayer::Exec_HandleCommand(event_cmd& event, ICmdMachine& machine, const PendingNotes& notes)
{
  using namespace layer_commands;
  using namespace layer_input;
  // An event may arrive without a context; this local one then stands in, so the reference below
  // is always valid.
  kDrawWndContext none;
  kDrawWndContext& context = event.context != nullptr ? *event.context : none;
  const UINT command = event.command;
  // In this switch a return ends the command in the layer, while a break lets it go on to the
  // selected members in the loop at the end.
  switch (command) {
  case Commands::kClearGuid:
  case Commands::kCreateGuid:
    SetGuids(*this, command == Commands::kCreateGuid);
    return;
  case Commands::kIgnoreInXml:
  case Commands::kDontIgnoreInXml:
    for (kShape* member : SelectedMembers(*this))
      member->SetFlag(1, kIgnoreInCasebookXml, command == Commands::kIgnoreInXml);
    return;
  case Commands::kSelectionPointer:
    if (m_pending)
      Exec_ClearPendingShape();
    return;
  case Commands::kLayerProperties: {
    CmdRequest request = machine.MakeRequest("kCmdEditStyle", kLayerPropertiesTitle);
    request.pages.assign(std::begin(kLayerStylePages), std::end(kLayerStylePages));
    machine.Exec_AddCmd(std::move(request));
    return;
  }
  case Commands::kGroup:
    Group(machine);
    return;
  case Commands::kLayerConsole: {
    std::string text;
    if (AskCommand(context.Qry_Window(), kLayerConsolePrompt, text))
      Exec_LayerCommand(context, text);
    return;
  }
  case Commands::kPlaceLink:
    Exec_PlaceLink(event, machine);
    return;
  case Commands::kInsertImage:
  case Commands::kInsertDxf:
    Exec_InsertFile(event, machine);
    return;
  case Commands::kEditCopy:
    CopySelection(event, machine);
    return;
  case Commands::kEditCut:
    // Each selected member's own handling of the cut queues its deletion.
    CopySelection(event, machine);
    // Leaves the switch instead of returning, so that the members receive the cut. The copy comes
    // first, while they are still in the layer.
    break;
  case Commands::kEditPaste:
    Paste(event, machine);
    return;
  case Commands::kEditSelectAll: {
    ScopedBusyIndicator busy(true);
    m_shapes.Exec_SelectAll(context);
    return;
  }
  default:
    // The rotations are recognised by a range of ids, so a command numbered between the first and
    // the last without a case of its own is treated as a rotation.
    if (command >= Commands::kFirstRotation && command <= Commands::kLastRotation) {
      Rotate(event, machine);
      return;
    }
    if (IsToolCommand(command)) {
      Exec_ArmTool(event, machine, notes);
      return;
    }
    break;
  }
  for (kShape* member : SelectedMembers(*this))
    member->Dispatch(event, machine);
}

// The event's first text can widen the rotation from the selection to all members, and its second
// can ask for a zoom afterwards.
void kLayer::Rotate(event_cmd& event, ICmdMachine& machine)
{
  using namespace layer_commands;
  using namespace layer_input;
  std::vector<kShape*> shapes;
  if (TextUtil::EqualsNoCase(event.texts[0], "APPLYTOALL"))
    for (const auto& member : m_shapes.Qry_Members())
      shapes.push_back(member.get());
  else
    shapes = SelectedMembers(*this);
  // Members that refuse the command are dropped before the centre is worked out, so they do not
  // shift the point the others turn about.
  std::erase_if(shapes, [&event](kShape* shape) {
    std::string unused;
    return !shape->Qry_CommandEnabled(event.command, unused);
  });

  const double radians = GetRotateCommandAngle(event.command) * kRadiansPerDegree;
  if (!shapes.empty()) {
    // A lone shape turns about its own centre. Several share the centre of their joint bounds and
    // so turn as one group: boxes spanning x 0 to 10 and 30 to 40 turn about x 20.
    SPoint centre = shapes.front()->Qry_Center();
    if (shapes.size() > 1) {
      SRect bounds = shapes.front()->Qry_Bounds();
      for (const kShape* shape : shapes)
        bounds.Union(shape->Qry_Bounds());
      centre = bounds.Qry_Center();
    }
    for (kShape* shape : shapes) {
      CmdRequest request = MemberRequest(machine, "kCmdRotate", kRotateTitle, shape->Qry_Id());
      request.angle = radians;
      request.centre = centre;
      machine.Exec_AddCmd(std::move(request));
    }
  }
  // Queued behind the rotations, so the zoom follows them in the queue.
  if (TextUtil::EqualsNoCase(event.texts[1], "ZOOMTOFIT"))
    machine.Exec_AddCmd(machine.MakeRequest("kCmdZoom", 0));
  const bool streetTurned =
      std::any_of(shapes.begin(), shapes.end(), [](const kShape* shape) { return IsOfClassNamed(*shape, "kStrt"); });
  // Streets are recalculated when at least one was turned and this is a street layer; one request
  // covers all of them.
  if (streetTurned && IsOfClassNamed(*this, "kStrtLayer"))
    machine.Exec_AddCmd(machine.MakeRequest("kCmdRecalcStreets", 0));
}

void kLayer::CopySelection(event_cmd& event, ICmdMachine& machine)
{
  using namespace layer_commands;
  ScopedBusyIndicator busy(true);
  SDC* dc = Qry_EventDC(event.context);
  if (dc == nullptr)
    return;
  std::string layerName;
  // The cast gives null both for a missing path layer and for one that offers no name; the layer
  // name then stays empty.
  if (const auto* named = dynamic_cast<const ILayerName*>(machine.Qry_PathLayer()))
    layerName = named->GetLayerName();
  m_shapes.Exec_CopyToClipboard(*dc, machine.Qry_Drawing(), layerName);
}

void kLayer::Paste(event_cmd& event, ICmdMachine& machine)
{
  using namespace layer_commands;
  ScopedBusyIndicator busy(true);
  std::vector<std::unique_ptr<kShape>> shapes;
  const SPoint point = event.Qry_Point();
  // Returns before the deselection below, so a clipboard without shapes leaves the current
  // selection as it was.
  if (kShapeManager::Qry_ClipboardShapes(shapes, event.context, &point) == 0 || shapes.empty())
    return;
  kDrawWndContext none;
  m_shapes.Exec_DeselectAll(event.context != nullptr ? *event.context : none);
  for (auto& made : shapes) {
    // The reference is taken before the move, which leaves made empty. It stays usable during
    // Dispatch because the object then belongs to the handing machine or to the request it queued.
    kShape& shape = *made;
    HandingMachine handing(machine, std::move(made));
    shape.Dispatch(event, handing);
  }
}
