#include "forms/items/ItemEditing.h"

#include "drawing/rows/kFormRowHelper.h"
#include "forms/items/formItem.h"
#include "geometry/figures/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/shape/event_shapeAttrib.h"

#include <utility>

namespace item_editing {

namespace {
constexpr int kRowRecalcMode = 1;
}  // namespace

void InvalidateItem(formItem& item, kDrawWndContext* context)
{
  if (context == nullptr)
    return;
  SDC* dc = Qry_EventDC(context);
  context->InvalidateWorldRect(dc != nullptr ? item.Qry_InvalidBounds(*dc, 0) : item.Qry_Bounds());
}

bool IsEntryWindowEvent(event_shapeAttrib& event)
{
  const SDC* dc = Qry_EventDC(event.context);
  return dc != nullptr && dc->Qry_FormEntryFlag();
}

bool IsLiveEdit(event_shapeAttrib& event)
{
  return IsEntryWindowEvent(event) && event.Qry_Value() != kFinal;
}

void AddMorphStep(ICmdMachine& machine, GlobalBlock snapshot, UINT title)
{
  CmdRequest request = machine.MakeRequest("kCmdMorphShape", title);
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}

void AddRowRecalcForMember(const formItem& item, ICmdMachine& machine)
{
  if (item.Qry_StateFlag(kFormRowHelper::kDynamicRowMark) == 0 && item.Qry_Property(formItem::kPropRowKey).empty())
    return;
  CmdRequest request = machine.MakeRequest("kCmdRecalcFormRows", 0);
  request.command = kRowRecalcMode;
  machine.Exec_AddCmd(std::move(request));
}

}  // namespace item_editing
