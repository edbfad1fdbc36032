// What the linear symbol does with the keys, menu commands and attribute keywords it answers
// itself; everything else is the line shape's.
#include "core/commands/DrawingCommands.h"
#include "core/language/LoadResString.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes-symbols/linear/kLnSymb.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ICmdMachine.h"

namespace {
constexpr UINT kFlipSidesTitle = 33111;
// Hints of the status line: a dimension symbol, a linear symbol in touch-screen mode and otherwise.
constexpr UINT kDimensionHint = 5074;
constexpr UINT kTouchHint = 5099;
constexpr UINT kHint = 5081;
// The shape property whose text says what the symbol is for.
constexpr WORD kPropPurpose = 32;
constexpr UINT kShapePropertiesTitle = 5813;
constexpr UINT kLinePage = 1021;
constexpr UINT kInteriorPage = 1020;
constexpr UINT kTextPage = 1022;

// Falls back to a default-constructed scale when the machine has no drawing or one that is not a
// kDrawing, so the width command can still run.
kDgmScale DrawingScale(ICmdMachine& machine)
{
  const auto* drawing = dynamic_cast<const kDrawing*>(machine.Qry_Drawing());
  return drawing != nullptr ? drawing->Qry_Scale() : kDgmScale();
}
}  // namespace

void kLnSymb::Exec_InvalidateFor(const kEvent& event) const
{
  if (event.context != nullptr)
    Exec_InvalidateIn(*event.context, 0);
}

void kLnSymb::Ntfy_event(event_keyboard& event, ICmdMachine& machine)
{
  if (event.kind != event_keyboard::kKeyDown) {
    kShape::Ntfy_event(event, machine);
    return;
  }
  switch (event.code) {
  case 'r': {
    // The state is saved before anything changes, since the recorded command carries it as the
    // former shape; without a snapshot the key leaves the symbol untouched.
    GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
    if (!snapshot)
      return;
    Exec_InvalidateFor(event);
    Exec_FlipSides();
    Exec_ResetHandles();
    // The flip only alters what the members store relative to the line; this layout moves them and
    // drops the cached paint bounds, so the second invalidation works from the new sides.
    Exec_Recalc();
    Exec_InvalidateFor(event);
    CmdRequest request = machine.MakeRequest("kCmdMorphShape", kFlipSidesTitle);
    request.snapshot = std::move(snapshot);
    machine.Exec_AddCmd(std::move(request));
    return;
  }
  case 's':
  case 't': {
    // The keys go through the command overload, so key and menu share one path: 's' ends in step
    // -1 and 't' in step +1 of the ring.
    event_cmd command(event.code == 's' ? Commands::kPreviousView : Commands::kNextView, event.context);
    Ntfy_event(command, machine);
    return;
  }
  default:
    kShape::Ntfy_event(event, machine);
    return;
  }
}

void kLnSymb::Ntfy_event(event_cmd& event, ICmdMachine& machine)
{
  switch (event.command) {
  case Commands::kProperties: {
    CmdRequest request = machine.MakeRequest("kCmdEditStyle", kShapePropertiesTitle);
    request.pages = {kLinePage, kInteriorPage, kTextPage};
    machine.Exec_AddCmd(std::move(request));
    return;
  }
  case Commands::kUngroup:
    Exec_Ungroup(event, machine);
    return;
  case Commands::kNextView:
    Exec_SwapAlternate(event, machine, 1);
    return;
  case Commands::kPreviousView:
    Exec_SwapAlternate(event, machine, -1);
    return;
  default:
    break;
  }
  // The line's handler may change the figure the members are derived from, so they are laid out
  // again afterwards, whatever the command was.
  kLnWrap::Ntfy_event(event, machine);
  Exec_Recalc();
  Exec_InvalidateFor(event);
}

void kLnSymb::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  // Both texts compare with case here, unlike the line's own keywords.
  if (event.Qry_Attrib() != "SETDIMENSION" || event.Qry_Value2() != "_width_") {
    kLnWrap::Ntfy_event(event, machine);
    return;
  }
  // Must come before Exec_PrepareWidthChange, which from the second width change on replaces the
  // members with the first-drawn ones.
  GlobalBlock snapshot = SaveToGlobalMem();
  if (!snapshot)
    return;
  Exec_InvalidateFor(event);
  Exec_PrepareWidthChange();
  const kDgmScale scale = DrawingScale(machine);
  Exec_SetWidth(event.integer1, scale);
  // The second pass measures what the first produced. With width 100, line width 10 and 190
  // wanted, the first ratio is 180 / 90 = 2; if rounding left 189, the second scales by 180 / 179,
  // and at exactly 190 it only lays out again.
  Exec_SetWidth(event.integer1, scale);
  Exec_InvalidateFor(event);
  CmdRequest request = machine.MakeRequest("kCmdMorphPosition", 0);
  request.description = event.Qry_Value3();
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}

bool kLnSymb::Exec_CreateStep(event_mouse& event, ICmdMachine& machine)
{
  const bool complete = kLnWrap::Exec_CreateStep(event, machine);
  if (complete)
    Exec_Recalc();
  return complete;
}

bool kLnSymb::Exec_EndDrag(event_mouse& event, ICmdMachine& machine)
{
  const bool ended = kLnWrap::Exec_EndDrag(event, machine);
  // Runs whatever the line's handler returned, so the members match the line even when the drag is
  // not reported as ended.
  Exec_Recalc();
  return ended;
}

UINT kLnSymb::Qry_HintText(std::string& text) const
{
  UINT id = IsTouchScreenMode() ? kTouchHint : kHint;
  // Checked last so that a dimension symbol keeps its own hint in touch-screen mode too; the word
  // may stand anywhere in the property but must match in case.
  if (Qry_Property(kPropPurpose).find("Dimension") != std::string::npos)
    id = kDimensionHint;
  text = LoadResString(id);
  return id;
}
