// The layer's Group command: the selected members become one symbol through undoable commands.
#include "core/seams/model/IDrawing.h"
#include "drawing/commands/ICmdDrawing.h"
#include "drawing/layerinput/LayerInputSupport.h"
#include "drawing/layers/kLayer.h"
#include "geometry/kDgmScale.h"
#include "shapes/seams/ICmdMachine.h"

#include <utility>
#include <vector>

namespace layer_grouping {
constexpr UINT kGroupTitle = 5557;
// The thinnest outline an articulated group keeps, in inches (world unit 4).
constexpr double kMinArticulatedProfile = 0.1;
constexpr std::int32_t kInch = 4;

// An articulated symbol whose outline (none without a line) is thinner than a tenth of an inch
// gets that thickness.
void KeepArticulatedOutline(kShape& symbol, const kDgmScale& scale)
{
  if (!IsOfClassNamed(symbol, "kArtic"))
    return;
  kStyle& style = symbol.Qry_Style();
  if (scale.LogicalToUnits(style.Qry_LineProfile(), kInch) < kMinArticulatedProfile)
    style.SetProfile(static_cast<WORD>(scale.UnitsToLogical(kMinArticulatedProfile, kInch)));
}
}  // namespace layer_grouping

void kLayer::Group(ICmdMachine& machine)
{
  using namespace layer_grouping;
  auto* drawing = dynamic_cast<ICmdDrawing*>(machine.Qry_Drawing());
  if (drawing == nullptr)
    return;
  kLayer gathered;
  // The deletions wait for the symbol: a selection that makes none keeps its members.
  std::vector<CmdRequest> deletions;
  bool streetsChanged = false;
  for (kShape* member : layer_input::SelectedMembers(*this)) {
    if (member->Qry_IsStreetPart())
      continue;
    std::unique_ptr<kShape> clone = member->Clone();
    if (!clone)
      continue;
    gathered.Exec_AddShape(std::move(clone), false);
    machine.PushId(member->Qry_Id());
    deletions.push_back(machine.MakeRequest("kCmdDelete", kGroupTitle));
    machine.PopId();
    if (IsOfClassNamed(*member, "kStrt") && IsOfClassNamed(*this, "kStrtLayer"))
      streetsChanged = true;
  }
  if (deletions.empty())
    return;
  std::unique_ptr<kShape> symbol = gathered.Qry_MakeSymbol(drawing->Qry_Scale(), drawing->Qry_Object());
  if (!symbol)
    return;
  KeepArticulatedOutline(*symbol, drawing->Qry_Scale());
  for (CmdRequest& deletion : deletions)
    machine.Exec_AddCmd(std::move(deletion));
  layer_input::QueueAddition(machine, std::move(symbol), kGroupTitle);
  if (streetsChanged)
    machine.Exec_AddCmd(machine.MakeRequest("kCmdRecalcStreets", 0));
}
