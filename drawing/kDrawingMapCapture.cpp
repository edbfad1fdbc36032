/*
 * Replaces the shapes of the layer "Map" by one image: a machine collects a delete for each shape
 * and then the add, and Commit receives them as one action.
 */
#include "core/seams/BusyIndicator.h"
#include "drawing/kCmdMachine.h"
#include "drawing/kDrawing.h"
#include "drawing/kLayer.h"

#include <utility>

namespace drawing_map_capture {
constexpr const char* kMapLayer = "Map";
constexpr UINT kDeleteTitle = 7100;
constexpr UINT kAddShapeTitle = 5559;
}  // namespace drawing_map_capture

int kDrawing::Exec_ReplaceMap(std::unique_ptr<kShape> image, kDrawWndContext& context)
{
  using namespace drawing_map_capture;
  // Lasts until the function returns, the early return included.
  const ScopedBusyIndicator busy(true);
  kLayer* map = Qry_Layer(kMapLayer);
  // Checked before a machine exists, so nothing is committed.
  if (map == nullptr || image == nullptr)
    return 0;
  auto machine = std::make_unique<kCmdMachine>(this);
  for (const auto& member : map->Qry_Shapes().Qry_Members()) {
    CmdRequest remove = machine->MakeRequest("kCmdDelete", kDeleteTitle);
    remove.path = {map->Qry_Id(), member->Qry_Id()};
    machine->Exec_AddCmd(std::move(remove));
  }
  CmdRequest add = machine->MakeRequest("kCmdAddShape", kAddShapeTitle);
  add.path = {map->Qry_Id(), 0};
  add.made = std::move(image);
  // Read after the move: `made` owns the shape, `shape` just points to it.
  add.shape = add.made.get();
  machine->Exec_AddCmd(std::move(add));
  Commit(std::move(machine), context);
  return 1;
}
