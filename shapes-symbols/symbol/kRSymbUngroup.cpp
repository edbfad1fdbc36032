// Ungrouping a placed symbol: it gives way to the shapes it shows (its world copy), each in the
// symbol's look with its own settings over it, and to its label as a text box, in its place in the
// stacking order; one undoable action.
#include "afx/CRuntimeClass.h"
#include "afx/TextUtil.h"
#include "core/display/KeyState.h"
#include "core/display/viColor.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes-symbols/symbol/ShapeReplacement.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/dc/SDC.h"
#include "shapes/kinds/kCfTxt.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/seams/IEditingLayer.h"
#include "shapes/seams/ILayerName.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksText.h"

#include <cstring>

namespace {
constexpr UINT kSymbUngroupTitle = 5554;
// Set 1, mask 2: cleared on every released shape.
constexpr DWORD kSymbReleasedFlag = 2;

bool UngroupIsClass(const CObject& object, const char* name)
{
  return std::strcmp(object.GetRuntimeClass()->m_lpszClassName, name) == 0;
}
}  // namespace

void kRSymb::Exec_Ungroup(event_cmd& event, ICmdMachine& machine)
{
  const std::vector<DWORD> above = IdsAbove(machine, *this);
  kShape* layerShape = dynamic_cast<kShape*>(machine.Qry_PathLayer());
  // 1. The symbol goes.
  CmdRequest remove = machine.MakeRequest("kCmdDelete", kSymbUngroupTitle);
  remove.shape = this;
  machine.Exec_AddCmd(std::move(remove));
  // 2. Its look merges into the shapes unless Shift is held or it lies on the layer "Symbol".
  const auto* named = dynamic_cast<const ILayerName*>(machine.Qry_PathLayer());
  const bool merge = !IsShiftDown() && !(named != nullptr && TextUtil::EqualsNoCase(named->GetLayerName(), "Symbol"));
  const kStyle look = ReleasedLook(Qry_Style());
  // 3, 4. A clone of each shape shown; merged, the symbol's look with the shape's own settings over it.
  bool first = true;
  bool street = false;
  for (const std::unique_ptr<kShape>& shown : m_worldCopy.Qry_Members()) {
    std::unique_ptr<kShape> clone = shown->Clone();
    if (!clone)
      continue;
    if (merge) {
      if (IsInvisibleTextBox(*clone))
        continue;
      const kStyle own(clone->Qry_Style());
      clone->Qry_Style().ResetFrom(look);
      own.Exec_MergeTo(clone->Qry_Style());
    }
    if (ksFill* fill = clone->Qry_Style().Qry_Fill())
      fill->Exec_ClearInheritMarks();
    clone->SetProperty(symbol_props::kLineWidth, std::string());
    clone->SetFlag(1, kSymbReleasedFlag, false);
    street = street || UngroupIsClass(*clone, "kStrt");
    Exec_AddNewShape(machine, std::move(clone), first);
    first = false;
  }
  // 5. Released streets on a street layer are laid out again, from the layer.
  if (street && layerShape != nullptr && UngroupIsClass(*layerShape, "kStrtLayer")) {
    std::vector<DWORD>& path = machine.Qry_IdPath();
    if (!path.empty())
      path.pop_back();
    machine.Exec_AddCmd(machine.MakeRequest("kCmdRecalcStreets", 0));
    path.push_back(Qry_Id());
  }
  // 6. The label as a text box where it stood; in the centre box it has no background.
  const ksText* text = Qry_Style().Qry_Text();
  SRect box;
  double angle = 0.0;
  if (text != nullptr && Qry_Property(symbol_props::kTextMultiple).empty() && event.context != nullptr &&
      event.context->HasDC())
    if (auto* dc = dynamic_cast<SDC*>(&event.context->Qry_DC()); dc != nullptr && Qry_LabelBox(*dc, box, angle)) {
      auto label = std::make_unique<kCfTxt>(*text, box, angle);
      if (m_textPosition >= kCentreText)
        if (ksText* own = label->Qry_Style().Qry_Text())
          own->SetTextBkColor(viColor(viColor::kTransparent));
      Exec_AddNewShape(machine, std::move(label), first);
    }
  // 7. The shapes that lay above the symbol go to the front again, so the released shapes take its
  //    place in the stacking order.
  Exec_BringToFrontAgain(machine, above);
}
