// What a circuit does with the editor's input while it is selected: keys, clicks and Ctrl-drags go
// to the member selected inside it (a wire dragged with Ctrl offers a new wire of its direction),
// Delete removes that member, commands reach it or open the circuit's style sheet, and the width
// keyword restyles every member. Every change is one undoable step; the hint and the status line's
// measurements follow what is being edited.
#include "core/base/MathUtil.h"
#include "core/commands/DrawingCommands.h"
#include "core/display/DragRecord.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "geometry/PointMath.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ICmdMachine.h"
#include "structures/circuits/ceElement.h"
#include "structures/circuits/ceWire.h"
#include "structures/circuits/kCircuit.h"
#include "structures/editing/EditingContext.h"
#include "structures/editing/MemberPayload.h"
#include "structures/joins/LineMemberWidth.h"
#include "structures/joins/MorphRecord.h"

#include <algorithm>
#include <ostream>

namespace {
constexpr UINT kHint = 5094;
constexpr UINT kTouchHint = 5299;
constexpr UINT kSetWidthTitle = 5533;
constexpr UINT kDeleteSideTitle = 5048;
constexpr UINT kDeleteShapeTitle = 5043;
constexpr UINT kPropertiesTitle = 5822;
constexpr UINT kLinePage = 1021;
constexpr UINT kTextPage = 1022;
constexpr UINT kAngleBetweenWires = 5701;
constexpr UINT kDegreeSign = 5722;
constexpr UINT kDeleteKey = 0x2E;
constexpr UINT kFirstArrowKey = 0x25;
constexpr UINT kLastArrowKey = 0x28;
}  // namespace

void kCircuit::Exec_InvalidateWhole(kDrawWndContext* context) const
{
  if (context != nullptr)
    Exec_InvalidateIn(*context, 1);
}

void kCircuit::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  if (event.Qry_Attrib() != "LINEWIDTH") {
    Exec_AttribEvent(event, machine);
    Exec_ApplyStyleToParts();
    return;
  }
  const kDgmScale fallback;
  const kDgmScale& scale = EventScale(event.context, fallback);
  const int width = ClampLineWidth(event.integer1, scale);
  if (width == Qry_Style().Qry_RawProfile())
    return;
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  Exec_InvalidateWhole(event.context);
  const auto profile = static_cast<WORD>(std::clamp(width, 0, 0xFFFF));
  Qry_Style().SetProfile(profile);
  RecordMorphShape(machine, std::move(snapshot), kSetWidthTitle);
  // The members' own widths give way to the new one: taking a style keeps a width of their own.
  for (const std::unique_ptr<kShape>& member : m_members.Qry_Members())
    member->Qry_Style().SetProfile(profile);
  Exec_ApplyStyleToParts();
}

void kCircuit::Ntfy_event(event_cmd& event, ICmdMachine& machine)
{
  if (kShape* member = Qry_SelectedMember()) {
    member->Dispatch(event, machine);
    return;
  }
  if (event.command != Commands::kProperties) {
    Exec_CmdEvent(event, machine);
    return;
  }
  CmdRequest request = machine.MakeRequest("kCmdEditStyle", kPropertiesTitle);
  request.pages = {kLinePage, kTextPage};
  machine.Exec_AddCmd(std::move(request));
}

void kCircuit::Ntfy_event(event_mouse& event, ICmdMachine& machine)
{
  const bool ctrlMove = event.kind == event_mouse::kMove && (event.keyFlags & event_mouse::kControl) != 0;
  if (event.kind == event_mouse::kLeftUp || ctrlMove) {
    kShape* hit = Exec_SelectAt(event);
    const auto* wire = dynamic_cast<const ceWire*>(hit);
    if (!ctrlMove || wire == nullptr || event.context == nullptr)
      return;
    // The selection's handles show before the drag starts.
    event.context->UpdateWindow();
    const kGlobals* globals = GetCurrentGlobals();
    event.context->SetDragData(globals != nullptr ? globals->GetRtfClipFormat() : 0,
                               LineDragPayload("ADDWIRE", wire->Qry_WorldStart(), wire->Qry_WorldEnd()).Write());
    return;
  }
  if (event.kind == event_mouse::kRightUp && Qry_SelectedMember() != nullptr)
    return;
  Exec_MouseEvent(event, machine);
}

void kCircuit::Ntfy_event(event_keyboard& event, ICmdMachine& machine)
{
  kShape* member = Qry_SelectedMember();
  if (event.kind != event_keyboard::kKeyDown || member == nullptr) {
    Exec_KeyboardEvent(event, machine);
    return;
  }
  if (event.code >= kFirstArrowKey && event.code <= kLastArrowKey) {
    member->Dispatch(event, machine);
    return;
  }
  if (event.code != kDeleteKey) {
    Exec_KeyboardEvent(event, machine);
    return;
  }
  const bool isWire = dynamic_cast<ceWire*>(member) != nullptr;
  // A circuit keeps at least two wires.
  if (isWire && Qry_WireList().size() <= 2)
    return;
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  const DWORD id = member->Qry_Id();
  std::unique_ptr<kShape> removed = m_members.Exec_Detach(id);
  if (isWire) {
    std::vector<kShape*> elements;
    m_members.Qry_ElementsOnWire(id, elements);
    for (const kShape* element : elements)
      m_members.Exec_Detach(element->Qry_Id());
  }
  if (removed && event.context != nullptr)
    removed->Exec_InvalidateIn(*event.context, 1);
  removed.reset();
  Exec_Recalc();
  RecordMorphShape(machine, std::move(snapshot), isWire ? kDeleteSideTitle : kDeleteShapeTitle);
}

UINT kCircuit::Qry_HintText(std::string& text) const
{
  const UINT id = IsTouchScreenMode() ? kTouchHint : kHint;
  text = LoadResString(id);
  return id;
}

void kCircuit::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  if (const kShape* member = Qry_SelectedMember()) {
    member->Exec_WriteMeasurements(out, scale);
    return;
  }
  const std::vector<ceWire*> wires = Qry_WireList();
  if (Qry_IsCreating() && wires.size() >= 2) {
    // The angle at the rubber band's start between its end and the previous wire's start.
    const olLn& band = wires.back()->Qry_CentreLine();
    const SPoint previous = wires[wires.size() - 2]->Qry_Start();
    const int degrees = RadToDegInt(AngleBetween(band.Qry_Start(), band.Qry_End(), previous));
    if (degrees != 0)
      out << LoadResString(kAngleBetweenWires) << degrees << LoadResString(kDegreeSign);
    return;
  }
  m_frame.Exec_WriteMeasurements(out, scale);
}
