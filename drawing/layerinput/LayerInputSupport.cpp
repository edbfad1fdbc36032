/*
 * Helpers with which the layer's event handlers look up members by identifier, change edit-state
 * bits, draw drag feedback and queue new shapes. They keep no state of their own and work on the
 * arguments passed in. A selection is read as identifiers first, and these are then resolved to
 * members one at a time.
 */
#include "drawing/layerinput/LayerInputSupport.h"

#include "core/seams/model/IDrawing.h"
#include "drawing/commands/ICmdDrawing.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/dc/DrawStateGuard.h"
#include "geometry/figures/dc/DrawStyle.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/ICmdMachine.h"

#include <charconv>
#include <string>
#include <utility>

namespace layer_input {

std::vector<kShape*> SelectedMembers(const kLayer& layer)
{
  std::vector<DWORD> ids;
  layer.Qry_Shapes().Qry_SelectedIds(ids);
  std::vector<kShape*> members;
  // An identifier without a member is skipped, so the result can be shorter than the selection.
  for (DWORD id : ids)
    if (kShape* member = Member(layer, id))
      members.push_back(member);
  return members;
}

kShape* Member(const kLayer& layer, DWORD id)
{
  kShape* member = nullptr;
  return layer.Qry_Shapes().Qry_FindById(id, member) ? member : nullptr;
}

void SetStateBit(kShape& shape, DWORD bit, bool on)
{
  shape.SetEditState(on ? shape.Qry_EditState() | bit : shape.Qry_EditState() & ~bit);
}

void InFeedbackStyle(kDrawWndContext* context, const std::function<void(SDC* dc)>& step)
{
  SDC* dc = Qry_EventDC(context);
  if (dc == nullptr) {
    step(nullptr);
    return;
  }
  const DrawStateGuard feedback(*dc, FeedbackStyle());
  step(dc);
}

bool IsFormPage(ICmdMachine* machine, kDrawWndContext* context)
{
  IDrawing* drawing = machine != nullptr ? machine->Qry_Drawing() : nullptr;
  if (drawing == nullptr && context != nullptr)
    drawing = context->Qry_Drawing();
  if (drawing == nullptr)
    return false;
  const std::string text = drawing->Qry_Property(ICmdDrawing::kPropSceneType);
  // Stays 0 when from_chars finds no leading number, so a non-numeric property means the drawing
  // is not a form page.
  int sceneType = 0;
  std::from_chars(text.data(), text.data() + text.size(), sceneType);
  return sceneType == 1;
}

void QueueAddition(ICmdMachine& machine, std::unique_ptr<kShape> shape, UINT title)
{
  // The 0 is pushed only while the request is made; the pop has to balance it.
  machine.PushId(0);
  CmdRequest request = machine.MakeRequest("kCmdAddShape", title);
  machine.PopId();
  request.made = std::move(shape);
  // Taken from request.made, because shape is null after the move.
  request.shape = request.made.get();
  request.inserted = 1;
  request.select = 1;
  machine.Exec_AddCmd(std::move(request));
}

}  // namespace layer_input
