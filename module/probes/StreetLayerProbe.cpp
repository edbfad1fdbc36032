// The probe of the street layer: the layer "Streets" that start-up makes is a street layer, each
// service start-up installs for it acts on it, and the drawing windows' stripe eraser follows its
// painter.

#include "control/windowcommands/ICommandState.h"
#include "control/windowcommands/kEditCommandStates.h"
#include "control/windows/WindowDrawing.h"
#include "core/commands/DrawingCommands.h"
#include "drawing/commands/kCmdMachine.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/LayerDropServices.h"
#include "drawing/layerservices/StreetLayerServices.h"
#include "drawing/layerservices/ToolShapeServices.h"
#include "geometry/figures/figure/LayerStreets.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "module/probes/ModuleProbes.h"

#include <memory>
#include <string>
#include <vector>

namespace {
constexpr DWORD kLaneWidthPending = 0x1;

// The enable and check state a command is given.
class NotedState : public ICommandState {
public:
  UINT Qry_Id() const override { return Commands::kStripeEraser; }
  void Enable(bool on) override { enabled = on; }
  void SetCheck(bool on) override { checked = on; }
  void SetText(const std::string&) override {}
  void SetDescription(const std::string&) override {}
  void RemoveFromMenu() override {}
  bool enabled = false;
  bool checked = false;
};

// The stripe eraser's state as the drawing windows see it: enabled and checked as asked.
bool EraserShows(WindowDrawing& window, kDrawWndContext& context, bool enabled, bool checked)
{
  NotedState state;
  kEditCommandStates::Update(state, Commands::kStripeEraser, &window, context, {});
  return state.enabled == enabled && state.checked == checked;
}

// The painter's tool command sent to the layer as the drawing sends it.
void Choose(kLayer& layer, UINT command, kDrawWndContext& context, kDrawing& drawing)
{
  kCmdMachine machine(&drawing);
  machine.PushId(layer.Qry_Id());
  event_cmd event(command, &context);
  layer.Ntfy_event(event, machine);
}
}  // namespace

namespace probes {

int StreetLayer()
{
  const kDgmScale scale;
  kDrawing drawing("Scene", scale);
  kDrawWndContext context;
  kLayer* layer = drawing.Exec_AddLayer("Streets");
  drawing.Exec_AddLayer("Notes");
  if (layer == nullptr || !IsOfClassNamed(*layer, "kStrtLayer") || drawing.Exec_ActivateLayer("Streets", context) == 0)
    return 0;
  // The stripe eraser follows the painter; finishing the street edit switches it off.
  WindowDrawing window(drawing);
  std::string keyword;
  int kind = -1;
  if (!window.Qry_ActiveLayerIsStreetLayer() || !EraserShows(window, context, true, false))
    return 0;
  Choose(*layer, Commands::kStripeEraser, context, drawing);
  if (!EraserShows(window, context, true, true) || !Qry_SelectedStripePattern(*layer, keyword, kind) ||
      keyword != "INVISIBLE" || kind != 0)
    return 0;
  drawing.Exec_EndStreetConstruction();
  if (!EraserShows(window, context, true, false) || Qry_SelectedStripePattern(*layer, keyword, kind))
    return 0;
  // A street and a curb return that does not follow it: the recalculation removes the curb return.
  std::unique_ptr<kShape> street = MakeToolStreet(2, 100, false, 50);
  std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("kCrbRet"));
  auto* corner = dynamic_cast<kShape*>(made.get());
  if (!street || corner == nullptr || !corner->Qry_IsStreetPart())
    return 0;
  static_cast<void>(made.release());
  const DWORD streetId = layer->Exec_AddShape(std::move(street), false);
  layer->Exec_AddShape(std::unique_ptr<kShape>(corner), false);
  if (GetStreetDropServices().curbReturnPoints(*layer).size() != 1)
    return 0;
  RecalcStreetIntersections(*layer, scale, {{"legacyIsect", "true"}});
  if (!GetStreetDropServices().curbReturnPoints(*layer).empty())
    return 0;
  // The street answers for the points it covers, to drops and to vehicles.
  std::vector<DWORD> path;
  double direction = 0.0;
  if (!GetStreetDropServices().streetPathAt(*layer, SPoint(2, 10), path) || path.size() != 2 || path[1] != streetId ||
      !GetStreetDirections().at(layer, SPoint(2, 10), direction))
    return 0;
  // The pending lane width is applied once.
  layer->SetFlag(kLayer::kFlagSet, kLaneWidthPending, true);
  ApplyPendingLaneWidth(*layer, scale);
  return layer->Qry_Flag(kLayer::kFlagSet, kLaneWidthPending) == 0 ? 1 : 0;
}

}  // namespace probes
