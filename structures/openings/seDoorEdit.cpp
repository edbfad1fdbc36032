// The door's attribute keywords, each one undoable step: its width, the doorway switched to a door
// and back, and the fourteen swing states stepped through in turn.
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ICmdMachine.h"
#include "structures/openings/OpeningEdit.h"
#include "structures/openings/seDoor.h"
#include "structures/structure/scStructure.h"

namespace {
constexpr UINT kDoorSizeTitle = 5526;
constexpr UINT kShowDoorTitle = 5560;
constexpr UINT kDoorSwingTitle = 5519;
constexpr std::int32_t kSwingStep = 45;
constexpr std::int32_t kWidestSwing = 135;

// The next angle of one hinged side: up by 45 from 45, 90, -135 and -90 (and from 0 when the side
// starts there), from 135 over to -135. False for any other angle: the side's cycle ends.
bool NextAngle(std::int32_t& angle, bool fromZero)
{
  switch (angle) {
  case 0:
    if (!fromZero)
      return false;
    angle += kSwingStep;
    return true;
  case kSwingStep:
  case 2 * kSwingStep:
  case -kWidestSwing:
  case -2 * kSwingStep:
    angle += kSwingStep;
    return true;
  case kWidestSwing:
    angle = -kWidestSwing;
    return true;
  default:
    return false;
  }
}
}  // namespace

void seDoor::Exec_StepSwing()
{
  switch (m_style) {
  case kDoorway:
    SetSwing(kHingedAtStart, 0, 0);
    break;
  case kHingedAtStart:
    m_angle2 = 0;
    if (NextAngle(m_angle1, true))
      break;
    // Past -45 on the start side the leaf hangs at the end, opened 45.
    if (m_angle1 == -kSwingStep)
      SetSwing(kHingedAtEnd, 0, kSwingStep);
    else
      SetSwing(kDoorway, 0, 0);
    break;
  case kHingedAtEnd:
    m_angle1 = 0;
    if (!NextAngle(m_angle2, false))
      SetSwing(kDoorway, 0, 0);
    break;
  default:
    // The other kinds step their own states.
    break;
  }
}

void seDoor::Exec_SizeKeyword(event_shapeAttrib& event, ICmdMachine& machine)
{
  Exec_ResizeElement(*this, event, machine, kDoorSizeTitle);
}

void seDoor::Exec_StepKeyword(event_shapeAttrib& event, ICmdMachine& machine)
{
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  Exec_RepaintElement(event.context, *this);
  Exec_RepaintStructure(event.context, StructureOnPath(machine, *this));
  Exec_StepSwing();
  Exec_DefaultThickness(EventScaleOf(event.context));
  Exec_RecordMorph(machine, std::move(snapshot), kDoorSwingTitle);
}

void seDoor::Exec_SwitchKeyword(event_shapeAttrib& event, ICmdMachine& machine, UINT title,
                                const std::function<void()>& change)
{
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  change();
  Exec_DefaultThickness(EventScaleOf(event.context));
  Exec_RecordMorph(machine, std::move(snapshot), title);
  scStructure* structure = StructureOnPath(machine, *this);
  Exec_DropHandleCache();
  Exec_RepaintStructure(event.context, structure);
  Exec_RepaintElement(event.context, *this);
}

void seDoor::Exec_SteppedKeyword(event_shapeAttrib& event, ICmdMachine& machine, bool stepReachesGeneric)
{
  const std::string keyword = event.Qry_Attrib();
  if (keyword == "STYLENEXT") {
    Exec_StepKeyword(event, machine);
    if (!stepReachesGeneric)
      return;
  } else if (keyword == "ELEMSIZE") {
    // The size also reaches the generic handling, which leaves it as it is.
    Exec_SizeKeyword(event, machine);
  }
  Exec_AttribEvent(event, machine);
}

void seDoor::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  if (event.Qry_Attrib() == "SHOWDOOR") {
    // The doorway becomes a closed door hung at the start; any door the doorway.
    Exec_SwitchKeyword(event, machine, kShowDoorTitle,
                       [this] { SetSwing(m_style == kDoorway ? kHingedAtStart : kDoorway, 0, 0); });
    return;
  }
  Exec_SteppedKeyword(event, machine, false);
}
