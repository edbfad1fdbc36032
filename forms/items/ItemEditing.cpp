/*
 * Gives edit handlers stateless helpers that ask an event's context for its device context, which
 * carries the entry flag and the scale. Without one they fall back to plain bounds, false or a
 * width of 1. Changes are not recorded here but handed to the command machine as requests.
 */
#include "forms/items/ItemEditing.h"

#include "drawing/rows/kFormRowHelper.h"
#include "forms/items/formItem.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ICmdMachine.h"

#include <algorithm>
#include <cmath>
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

WORD DropFeedbackWidth(kDrawWndContext* context)
{
  constexpr double kPixels = 3.0 * 1.5;
  const SDC* dc = Qry_EventDC(context);
  if (dc == nullptr)
    return 1;
  // At 10 world units per pixel and a touch factor of 1 the width is 45. The clamp comes before
  // the cast because converting a double outside the WORD range is undefined.
  const double width = std::round(dc->Qry_WorldUnitsPerPixel() * kPixels * context->Qry_TouchFactor());
  return static_cast<WORD>(std::clamp(width, 1.0, 65535.0));
}

// The snapshot must be taken before the item changes, since restoring it is what undoes the step.
// It is moved into the request.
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
