// What the linear symbol does with the keys, menu commands and attribute keywords it answers
// itself; everything else is the line shape's.
#include "drawing/drawings/kDrawing.h"
#include "geometry/figures/InputEvents.h"
#include "geometry/figures/kDrawWndContext.h"
#include "shapes-symbols/linear/kLnSymb.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/shape/event_shapeAttrib.h"

namespace {
constexpr UINT kFlipSidesTitle = 33111;
constexpr UINT kPreviousAlternate = 33426;
constexpr UINT kNextAlternate = 33381;
constexpr UINT kProperties = 33350;
constexpr UINT kShapePropertiesTitle = 5813;
constexpr UINT kLinePage = 1021;
constexpr UINT kInteriorPage = 1020;
constexpr UINT kTextPage = 1022;

void InvalidateArea(const kShape& shape, const kEvent& event)
{
  if (event.context != nullptr)
    shape.Exec_InvalidateIn(*event.context, 0);
}

kDgmScale DrawingScale(ICmdMachine& machine)
{
  const auto* drawing = dynamic_cast<const kDrawing*>(machine.Qry_Drawing());
  return drawing != nullptr ? drawing->Qry_Scale() : kDgmScale();
}
}  // namespace

void kLnSymb::Ntfy_event(event_keyboard& event, ICmdMachine& machine)
{
  if (event.kind != event_keyboard::kKeyDown) {
    kShape::Ntfy_event(event, machine);
    return;
  }
  switch (event.code) {
  case 'r': {
    GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
    if (!snapshot)
      return;
    InvalidateArea(*this, event);
    Exec_FlipSides();
    Exec_ResetHandles();
    Exec_Recalc();
    InvalidateArea(*this, event);
    CmdRequest request = machine.MakeRequest("kCmdMorphShape", kFlipSidesTitle);
    request.snapshot = std::move(snapshot);
    machine.Exec_AddCmd(std::move(request));
    return;
  }
  case 's':
  case 't': {
    event_cmd command(event.code == 's' ? kPreviousAlternate : kNextAlternate, event.context);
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
  if (event.command == kProperties) {
    CmdRequest request = machine.MakeRequest("kCmdEditStyle", kShapePropertiesTitle);
    request.pages = {kLinePage, kInteriorPage, kTextPage};
    machine.Exec_AddCmd(std::move(request));
    return;
  }
  kLnWrap::Ntfy_event(event, machine);
  Exec_Recalc();
  InvalidateArea(*this, event);
}

void kLnSymb::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  // Both texts compare with case here, unlike the line's own keywords.
  if (event.Qry_Attrib() != "SETDIMENSION" || event.Qry_Value2() != "_width_") {
    kLnWrap::Ntfy_event(event, machine);
    return;
  }
  GlobalBlock snapshot = SaveToGlobalMem();
  if (!snapshot)
    return;
  InvalidateArea(*this, event);
  Exec_PrepareWidthChange();
  const kDgmScale scale = DrawingScale(machine);
  Exec_SetWidth(event.integer1, scale);
  Exec_SetWidth(event.integer1, scale);
  InvalidateArea(*this, event);
  CmdRequest request = machine.MakeRequest("kCmdMorphPosition", 0);
  request.description = event.Qry_Value3();
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}
