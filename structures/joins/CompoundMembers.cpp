/*
 * Finds and selects members inside a compound that passes editing on to one of them. The selected
 * member is looked up afresh from the manager's selected ids, so no pointer to it is kept here.
 * Path lookup and path collection both descend one level and leave the rest to the member, which
 * lets compounds nest.
 */
#include "structures/joins/CompoundMembers.h"

#include "core/seams/model/IDrawing.h"
#include "drawing/commands/ICmdDrawing.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/collections/kShapeManager.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/shape/kShape.h"

namespace {
// A click picks a member within this many device pixels (four times as many in touch-screen mode).
constexpr double kPickPixels = 3.0;
constexpr double kPickTouchFactor = 4.0;
}  // namespace

kShape* Qry_SelectedMemberOf(const kShapeManager& members)
{
  std::vector<DWORD> ids;
  kShape* member = nullptr;
  if (!members.Qry_SelectedIds(ids) || ids.empty() || !members.Lookup(ids.front(), member))
    return nullptr;
  return member;
}

// Walks the list backwards, so of several members in reach the later one wins. At 10 world units
// per pixel the reach is 30 units, or 120 in touch-screen mode.
kShape* Qry_LastMemberNear(const kShapeManager& members, const SPoint& point, const SDC* dc)
{
  const double perPixel = dc != nullptr ? dc->Qry_WorldUnitsPerPixel() : 1.0;
  const double tolerance = kPickPixels * perPixel * (IsTouchScreenMode() ? kPickTouchFactor : 1.0);
  const auto& list = members.Qry_Members();
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if ((*it)->Qry_IsNear(point, tolerance))
      return it->get();
  return nullptr;
}

kShape* Qry_MemberByPath(kShape& owner, const kShapeManager& members, const DWORD* path, int index, int count)
{
  // With index equal to count the path is used up, which ends the descent.
  if (index >= count)
    return &owner;
  kShape* member = nullptr;
  if (path == nullptr || !members.Lookup(path[index], member))
    return nullptr;
  return member->Qry_FindByIdDeep(path, index + 1, count);
}

void Qry_SelectionPathIds(const kShape& owner, const kShapeManager& members, std::vector<DWORD>& ids)
{
  ids.push_back(owner.Qry_Id());
  if (const kShape* member = Qry_SelectedMemberOf(members))
    member->Qry_CollectIds(ids);
}

void SelectNewMember(kShapeManager& members, DWORD id, kDrawWndContext* context, ICmdMachine& machine)
{
  // An empty context stands in for a null one, since the deselecting calls take a reference.
  kDrawWndContext none;
  kDrawWndContext& window = context != nullptr ? *context : none;
  if (Qry_SelectedMemberOf(members) != nullptr)
    members.Exec_DeselectAll(window);
  if (auto* drawing = dynamic_cast<ICmdDrawing*>(machine.Qry_Drawing())) {
    drawing->Exec_DeselectAll(window);
    drawing->Exec_SelectOnly(machine.Qry_IdPath(), window);
  }
  // Comes after both deselections, so that they cannot undo it.
  members.Exec_SelectById(id);
}
