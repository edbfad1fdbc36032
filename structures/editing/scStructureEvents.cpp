// What a structure does with the attribute panel's keywords, its context-menu command and the Delete
// key: the wall thickness, which dimension lines print, its properties, and deleting the focus
// member with the doors and windows of a wall. Every change is one undoable step.
#include "core/base/StringHelpers.h"
#include "core/commands/DrawingCommands.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ICmdMachine.h"
#include "structures/editing/EditingContext.h"
#include "structures/joins/MorphRecord.h"
#include "structures/structure/scStructure.h"
#include "structures/walls/seWall.h"
#include "structures/walls/seWallElement.h"

#include <algorithm>

namespace {
constexpr UINT kSetWidthTitle = 5533;
constexpr UINT kPrintStatusTitle = 5530;
constexpr UINT kPropertiesTitle = 5822;
constexpr UINT kDeleteKey = 46;
constexpr UINT kDeleteWallTitle = 5044;
constexpr UINT kDeleteWindowTitle = 5045;
constexpr UINT kDeleteDoorTitle = 5041;
constexpr UINT kDeleteShapeTitle = 5043;
// The thickness stays between one inch and ten feet.
constexpr double kThinnestInches = 1.0;
constexpr double kThickestFeet = 10.0;
constexpr std::int32_t kInchUnit = 4;
constexpr std::int32_t kFootUnit = 2;

// The undo title of deleting the member.
UINT DeleteTitle(const kShape& member)
{
  // A wall is told by its class and an opening by its kind. A plain wall element, and a member
  // that is neither wall nor element, both get the general shape title.
  if (dynamic_cast<const seWall*>(&member) != nullptr)
    return kDeleteWallTitle;
  const auto* element = dynamic_cast<const seWallElement*>(&member);
  if (element == nullptr)
    return kDeleteShapeTitle;
  switch (element->Qry_OpeningKind()) {
  case seWallElement::OpeningKind::kWindow:
    return kDeleteWindowTitle;
  case seWallElement::OpeningKind::kDoor:
  case seWallElement::OpeningKind::kFrenchDoor:
  case seWallElement::OpeningKind::kGarageDoor:
  case seWallElement::OpeningKind::kSlidingDoor:
  case seWallElement::OpeningKind::kPocketDoor:
    return kDeleteDoorTitle;
  case seWallElement::OpeningKind::kPlain:
    break;
  }
  return kDeleteShapeTitle;
}

}  // namespace

// The snapshot is moved into the record, so the caller has to make it before changing anything: it
// holds the state that undo goes back to.
void scStructure::Exec_RecordMorph(ICmdMachine& machine, GlobalBlock snapshot, UINT title)
{
  RecordMorphShape(machine, std::move(snapshot), title);
}

void scStructure::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  const std::string keyword = AsciiUpper(event.Qry_Attrib());
  if (keyword == "LINEWIDTH") {
    const kDgmScale fallback;
    const kDgmScale& scale = EventScale(event.context, fallback);
    const int thinnest = scale.UnitsToLogical(kThinnestInches, kInchUnit);
    // std::clamp needs a lower limit that is not above the upper one. The std::max keeps that true
    // whatever the scale makes of the two lengths.
    const int thickest = std::max(thinnest, scale.UnitsToLogical(kThickestFeet, kFootUnit));
    const int width = std::clamp<int>(event.integer1, thinnest, thickest);
    // The comparison uses the clamped width, so a request beyond a limit the structure already has
    // also ends here and leaves no empty undo step.
    if (width == Qry_Thickness())
      return;
    GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
    InvalidateIn(event.context);
    // The profile is passed as a WORD, so the width is held to 65535 before the cast. A width of
    // 70000 would otherwise wrap to 4464.
    Qry_Style().SetProfile(static_cast<WORD>(std::clamp(width, 0, 0xFFFF)));
    Exec_RecordMorph(machine, std::move(snapshot), kSetWidthTitle);
    Exec_ApplyStyleToParts();
    return;
  }
  if (keyword == "DLPRTINT" || keyword == "DLPRTEXT") {
    GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
    const BYTE bit = keyword == "DLPRTINT" ? kPrintInterior : kPrintExterior;
    // A non-zero value sets the one bit and zero clears it, leaving the other bits as they were.
    // Unlike the thickness, a value that changes nothing is still recorded.
    m_printFlags = static_cast<BYTE>(event.integer1 != 0 ? (m_printFlags | bit) : (m_printFlags & ~bit));
    Exec_RecordMorph(machine, std::move(snapshot), kPrintStatusTitle);
    Exec_ApplyStyleToParts();
    return;
  }
  Exec_AttribEvent(event, machine);
  Exec_ApplyStyleToParts();
}

void scStructure::Ntfy_event(event_cmd& event, ICmdMachine& machine)
{
  if (event.command != Commands::kProperties) {
    Exec_CmdEvent(event, machine);
    return;
  }
  CmdRequest request = machine.MakeRequest("kCmdEditStyle", kPropertiesTitle);
  request.pages = {1021, 1022};
  machine.Exec_AddCmd(std::move(request));
}

void scStructure::Ntfy_event(event_keyboard& event, ICmdMachine& machine)
{
  kShape* focus = nullptr;
  // Qry_FocusMember fills in focus and is tested last, so it is reached for a Delete press alone.
  // Past this branch focus points at a member.
  if (event.kind != event_keyboard::kKeyDown || event.code != kDeleteKey || !Qry_FocusMember(focus)) {
    Exec_KeyboardEvent(event, machine);
    return;
  }
  const bool isWall = dynamic_cast<seWall*>(focus) != nullptr;
  // A structure keeps at least two walls.
  if (isWall && Qry_Walls().size() <= 2)
    return;
  if (SDC* dc = Qry_EventDC(event.context))
    Exec_EraseMemberDimLines(*dc, *focus);
  // Title, snapshot and id are taken while the member is still in place; focus is not used again
  // once its own id is detached.
  const UINT title = DeleteTitle(*focus);
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  const DWORD id = focus->Qry_Id();
  if (isWall) {
    // The wall's elements are gathered into a separate list first, so detaching them does not
    // alter a list that is being walked.
    std::vector<kShape*> elements;
    m_members.Qry_ElementsOfWall(id, elements);
    for (const kShape* element : elements)
      m_members.Exec_Detach(element->Qry_Id());
  }
  if (event.context != nullptr)
    focus->Exec_InvalidateIn(*event.context, 1);
  m_members.Exec_Detach(id);
  // The recalculation waits until the wall and its elements are gone. The snapshot was made before
  // the first detach, so one undo brings them back together.
  Exec_Recalc();
  Exec_RecordMorph(machine, std::move(snapshot), title);
}
