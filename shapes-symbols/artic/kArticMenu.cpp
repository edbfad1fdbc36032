// The articulated symbol's context menu and its commands: the properties sheet, and ungrouping into
// ordinary shapes that take the symbol's place in the drawing order, its label as a text shape.
#include "core/base/StringHelpers.h"
#include "core/commands/DrawingCommands.h"
#include "core/display/KeyState.h"
#include "core/display/viColor.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes-symbols/artic/kArtic.h"
#include "shapes-symbols/symbol/ShapeReplacement.h"
#include "shapes/kinds/kCfTxt.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/styles/ksText.h"

#include <cstdlib>

namespace {
constexpr UINT kArticPropertiesTitle = 5813;
constexpr UINT kArticUngroupTitle = 5554;
constexpr UINT kArticRestackTitle = 5555;
constexpr UINT kArticLinePage = 1021;
constexpr UINT kArticInteriorPage = 1020;
constexpr UINT kArticTextPage = 1022;
// What a released part keeps of the symbol's wiring only when the symbol merges its points.
constexpr WORD kArticNameProperty = 49;

// The label: the merged text style where the symbol stands, its font as high as the box, without
// background; null without a drawing or a text style.
std::unique_ptr<kShape> ArticLabel(ICmdMachine& machine, const SRect& box, double angle)
{
  auto* drawing = dynamic_cast<kDrawing*>(machine.Qry_Drawing());
  ksText style;
  if (drawing == nullptr || !drawing->Qry_TextStyle(machine.Qry_IdPath(), style))
    return nullptr;
  LOGFONT font{};
  bool inherited = false;
  drawing->Qry_TextFont(font, machine.Qry_IdPath(), inherited);
  // The box's height, in 64 bits.
  font.lfHeight = static_cast<std::int32_t>(std::llabs(std::int64_t{box.top} - box.bottom));
  style.SetFont(font);
  style.SetTextBkColor(viColor(viColor::kTransparent));
  return std::make_unique<kCfTxt>(style, box, angle);
}
}  // namespace

void kArtic::Ntfy_event(event_mouse& event, ICmdMachine& machine)
{
  if (event.kind != event_mouse::kRightUp) {
    Exec_MouseEvent(event, machine);
    return;
  }
  if (event.context != nullptr)
    event.context->SetContextMenu(static_cast<int>(kContextMenu), event.point);
}

void kArtic::Ntfy_event(event_cmd& event, ICmdMachine& machine)
{
  switch (event.command) {
  case Commands::kProperties: {
    CmdRequest request = machine.MakeRequest("kCmdEditStyle", kArticPropertiesTitle);
    request.pages = {kArticLinePage, kArticInteriorPage};
    SRect box;
    double angle = 0.0;
    bool constrain = false;
    if (Qry_LabelBox(box, angle, constrain))
      request.pages.push_back(kArticTextPage);
    machine.Exec_AddCmd(std::move(request));
    return;
  }
  case Commands::kUngroup:
    Exec_Ungroup(machine);
    return;
  default:
    Exec_CmdEvent(event, machine);
    return;
  }
}

void kArtic::Exec_Ungroup(ICmdMachine& machine)
{
  const std::vector<DWORD> above = IdsAbove(machine, *this);
  // 1. The symbol goes.
  CmdRequest remove = machine.MakeRequest("kCmdDelete", kArticUngroupTitle);
  remove.shape = this;
  machine.Exec_AddCmd(std::move(remove));
  // 2. and 3. The parts take the symbol's look unless Shift is held now.
  const bool merge = !IsShiftDown();
  const kStyle look = ReleasedLook(Qry_Style());
  const bool unwire = Qry_Flag(1, ShapeFlag::kArticNoMergePnt) != 0;
  // 4. A clone of each display part; a label box without a line is left out.
  bool first = true;
  for (const std::unique_ptr<kShape>& shown : m_display.Qry_Members()) {
    std::unique_ptr<kShape> clone = shown->Clone();
    if (!clone || IsInvisibleTextBox(*clone))
      continue;
    if (merge) {
      const kStyle own(clone->Qry_Style());
      clone->Qry_Style().ResetFrom(look);
      own.Exec_MergeTo(clone->Qry_Style());
    }
    if (unwire) {
      for (const WORD property : {kPropName, kArticNameProperty, kPropArticConn1, kPropArticConn2})
        clone->SetProperty(property, std::string());
      clone->SetFlag(1, ShapeFlag::kArticProjComp, false);
      clone->SetFlag(1, ShapeFlag::kArticBBoxExclud, false);
    }
    Exec_AddNewShape(machine, std::move(clone), first);
    first = false;
  }
  // 5. The label as a text shape in its box.
  SRect box;
  double angle = 0.0;
  bool constrain = false;
  if (!RemoveChar(GetName(), ' ').empty() && Qry_LabelBox(box, angle, constrain))
    if (std::unique_ptr<kShape> label = ArticLabel(machine, box, angle)) {
      Exec_AddNewShape(machine, std::move(label), first);
      first = false;
    }
  // 6. The shapes that lay after the symbol go to the front again, so the new shapes take its place.
  Exec_BringToFrontAgain(machine, above, kArticRestackTitle);
}
