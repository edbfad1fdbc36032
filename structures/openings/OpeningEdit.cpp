/*
 * Gives door and window commands the steps for changing a wall element so that it can be undone. A
 * measured change looks up the enclosing structure from the machine's id path, erases the
 * element's dimension lines, saves the element, runs the caller's change, records the morph and
 * draws the lines again. The order matters, because both the erasing and the snapshot need the
 * element as it was.
 */
#include "structures/openings/OpeningEdit.h"

#include "core/seams/model/IDrawing.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ICmdMachine.h"
#include "structures/structure/scStructure.h"
#include "structures/walls/seWallElement.h"

#include <vector>

scStructure* StructureOnPath(ICmdMachine& machine, const seWallElement& element)
{
  auto* drawing = dynamic_cast<kShape*>(machine.Qry_Drawing());
  std::vector<DWORD>& path = machine.Qry_IdPath();
  // Leaving here, before the pop, keeps the path balanced.
  if (drawing == nullptr || path.empty())
    return nullptr;
  // The path ends with the element itself: off while the rest is looked up, back on after.
  machine.PopId();
  // A path that held just the element is empty by now, so the result is null.
  kShape* found = path.empty() ? nullptr : drawing->Qry_FindByIdDeep(path.data(), 0, static_cast<int>(path.size()));
  // The id comes from the element, not from the popped value, so the path must have ended with
  // this element.
  machine.PushId(element.Qry_Id());
  return dynamic_cast<scStructure*>(found);
}

void Exec_RepaintElement(kDrawWndContext* context, const seWallElement& element)
{
  if (SDC* dc = Qry_EventDC(context))
    context->InvalidateWorldRect(element.Qry_InvalidBounds(*dc, 0));
}

void Exec_RecordMorph(ICmdMachine& machine, GlobalBlock snapshot, UINT title)
{
  CmdRequest request = machine.MakeRequest("kCmdMorphShape", title);
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}

void Exec_RepaintStructure(kDrawWndContext* context, const scStructure* structure)
{
  if (SDC* dc = Qry_EventDC(context); dc != nullptr && structure != nullptr)
    context->InvalidateWorldRect(structure->Qry_InvalidBounds(*dc, 0));
}

kDgmScale EventScaleOf(kDrawWndContext* context)
{
  if (SDC* dc = Qry_EventDC(context))
    return dc->Qry_Scale();
  return kDgmScale();
}

void Exec_MeasuredChange(seWallElement& element, event_shapeAttrib& event, ICmdMachine& machine, UINT title,
                         const std::function<void()>& change)
{
  scStructure* structure = StructureOnPath(machine, element);
  SDC* dc = Qry_EventDC(event.context);
  // Drawn again in exclusive-or, the element's dimension lines come off.
  if (structure != nullptr && dc != nullptr)
    structure->Draw_ElementDimLinesXor(*dc, element);
  // The snapshot must precede change(), or the morph would hold the new state.
  GlobalBlock snapshot = SaveObjectToGlobalMem(element);
  Exec_RepaintElement(event.context, element);
  change();
  Exec_RecordMorph(machine, std::move(snapshot), title);
  // This second drawing uses the changed element, so the lines show its new measurements.
  if (structure != nullptr && dc != nullptr)
    structure->Draw_ElementDimLinesXor(*dc, element);
}

void Exec_ResizeElement(seWallElement& element, event_shapeAttrib& event, ICmdMachine& machine, UINT title)
{
  // SetWidth keeps the opening inside the wall about its present centre.
  Exec_MeasuredChange(element, event, machine, title, [&element, &event] { element.SetWidth(event.integer1); });
}
