/*
 * Adds a selection and a focus to the indexed member list, both kept as identifiers and looked up
 * in the list when a member is needed. Selecting inserts an identifier at its member's list
 * position, which relies on the entries already being in list order. Whatever changes the list
 * therefore has to bring the selection along: detaching drops the identifier, moving and
 * reordering select it again, and loading, assigning or emptying clears both. Loops over
 * identifiers skip those that find no member.
 */
#include "shapes/collections/kShapeManager.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/ShapeProperties.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/shape/kShape.h"

#include <algorithm>
#include <limits>

namespace {

// Replaces an all-zero running rectangle whole, else widens it, also by an all-zero rectangle.
void MergeAny(SRect& bounds, const SRect& rect)
{
  if (bounds.IsNull())
    bounds = rect;
  else
    bounds.Union(rect);
}
}  // namespace

kShapeManager::kShapeManager(const kShapeManager& source) : kNdxOrdShapeColl(source) {}

kShapeManager& kShapeManager::operator=(const kShapeManager& source)
{
  // Without this test, assigning a manager to itself would lose its selection and focus in the
  // clears below.
  if (&source != this) {
    kNdxOrdShapeColl::operator=(source);
    m_selection.clear();
    m_focus = 0;
  }
  return *this;
}

void kShapeManager::RemoveAll()
{
  kNdxOrdShapeColl::RemoveAll();
  m_selection.clear();
  m_focus = 0;
}

void kShapeManager::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  kNdxOrdShapeColl::Serialize(ar);
  // Identifiers are unique within one list only, so a selection kept across a load could name
  // unrelated new members. Saving leaves selection and focus as they are.
  if (ar.IsLoading()) {
    m_selection.clear();
    m_focus = 0;
  }
}

bool kShapeManager::Exec_Move(DWORD id, DWORD before)
{
  // Has to be read before the move, since a detach through this class's override drops the
  // identifier. Selecting again afterwards also makes the moved member the focus.
  const bool wasSelected = Qry_IsSelected(id);
  if (!kNdxOrdShapeColl::Exec_Move(id, before))
    return false;
  if (wasSelected)
    Exec_SelectById(id);
  return true;
}

DWORD kShapeManager::Exec_BringToFront(DWORD id)
{
  return Reorder(id, true);
}

DWORD kShapeManager::Exec_SendToBack(DWORD id)
{
  return Reorder(id, false);
}

DWORD kShapeManager::Reorder(DWORD id, bool toFront)
{
  const bool wasSelected = Qry_IsSelected(id);
  // The base's detach: the selection keeps the identifier until the reselect puts it in order.
  const DWORD next = toFront ? kNdxOrdShapeColl::Exec_BringToFront(id) : kNdxOrdShapeColl::Exec_SendToBack(id);
  // The identifier is still in the selection here, so Exec_SelectById alone would return early and
  // leave it at its old place. With list 1, 2, 3 and selection 1, 3, bringing 1 to the front gives
  // list 2, 3, 1 and selection 3, 1.
  if (wasSelected)
    Exec_Reselect(id);
  return next;
}

std::unique_ptr<kShape> kShapeManager::Exec_Detach(DWORD id, DWORD& next)
{
  if (m_focus == id)
    m_focus = 0;
  Unselect(id);
  return kNdxOrdShapeColl::Exec_Detach(id, next);
}

std::unique_ptr<kShape> kShapeManager::Exec_Detach(DWORD id)
{
  if (m_focus == id)
    m_focus = 0;
  Unselect(id);
  return kNdxOrdShapeColl::Exec_Detach(id);
}

void kShapeManager::Exec_DetachAll(Members& out)
{
  kNdxOrdShapeColl::Exec_DetachAll(out);
  m_selection.clear();
  m_focus = 0;
}

void kShapeManager::Exec_Select(const kShape& member)
{
  const DWORD id = member.Qry_Id();
  m_focus = id;
  if (Qry_IsSelected(id))
    return;
  const Members& members = Qry_Members();
  // Finds the first selected member that lies behind the new one and inserts before it. With list
  // 5, 9, 2, 7 and selection 5, 7, selecting 2 passes 5, stops at 7 and gives 5, 2, 7. When none
  // lies behind, the identifier is appended.
  for (std::size_t i = 0; i < m_selection.size(); ++i) {
    kShape* selected = nullptr;
    Qry_FindById(m_selection[i], selected);
    // Whichever of the two comes first in the list decides whether the new one goes here.
    const auto first = std::find_if(members.begin(), members.end(), [&](const auto& candidate) {
      return candidate.get() == selected || candidate.get() == &member;
    });
    if (first != members.end() && first->get() == &member) {
      m_selection.insert(m_selection.begin() + static_cast<std::ptrdiff_t>(i), id);
      return;
    }
  }
  m_selection.push_back(id);
}

void kShapeManager::Exec_SelectById(DWORD id)
{
  kShape* member = nullptr;
  if (Qry_FindById(id, member))
    Exec_Select(*member);
}

void kShapeManager::Exec_SelectAndInvalidate(const kShape& member, kDrawWndContext& context)
{
  Exec_Select(member);
  member.Exec_InvalidateIn(context, 1);
}

void kShapeManager::Exec_SelectByIdAndInvalidate(DWORD id, kDrawWndContext& context)
{
  kShape* member = nullptr;
  if (Qry_FindById(id, member))
    Exec_SelectAndInvalidate(*member, context);
}

void kShapeManager::Exec_SelectAll(kDrawWndContext& context)
{
  for (const auto& member : Qry_Members())
    Exec_SelectAndInvalidate(*member, context);
  SettleFocusAfterSelectingMany();
}

void kShapeManager::Exec_SelectInside(const SRect& area, kDrawWndContext& context)
{
  for (const auto& member : Qry_Members())
    if (member->Qry_IsInside(area))
      Exec_SelectAndInvalidate(*member, context);
  // Earlier selections are kept and counted: one member inside the area plus one selected before
  // leaves the focus 0, although the last call to Exec_Select had set it.
  SettleFocusAfterSelectingMany();
}

void kShapeManager::Exec_Reselect(DWORD id)
{
  Unselect(id);
  Exec_SelectById(id);
}

void kShapeManager::Exec_Deselect(kShape& member, kDrawWndContext& context)
{
  const DWORD id = member.Qry_Id();
  if (m_focus == id)
    m_focus = 0;
  if (!Qry_IsSelected(id))
    return;
  member.Exec_InvalidateIn(context, 0);
  Unselect(id);
  // Told last, when neither the selection nor the focus names the member any more.
  member.Ntfy_deselected(context);
}

void kShapeManager::Exec_DeselectAll(kDrawWndContext& context)
{
  // The loop walks m_selection itself, so Ntfy_deselected must not change the selection; unlike in
  // Exec_Deselect, the identifiers are still in it when the members are told.
  for (DWORD id : m_selection) {
    kShape* member = nullptr;
    if (!Qry_FindById(id, member))
      continue;
    member->Exec_InvalidateIn(context, 0);
    member->Ntfy_deselected(context);
  }
  m_selection.clear();
  m_focus = 0;
}

bool kShapeManager::Qry_SelectedIds(std::vector<DWORD>& ids) const
{
  ids = m_selection;
  return !ids.empty();
}

bool kShapeManager::Qry_IsSelected(DWORD id) const
{
  return std::find(m_selection.begin(), m_selection.end(), id) != m_selection.end();
}

bool kShapeManager::Qry_Focus(DWORD& id) const
{
  // The focus can outlast its selection entry, as when Exec_Reselect finds no member to select
  // again, so both are tested. On false, id is left untouched.
  if (m_focus == 0 || !Qry_IsSelected(m_focus))
    return false;
  id = m_focus;
  return true;
}

bool kShapeManager::Qry_DraggingIds(std::vector<DWORD>& ids) const
{
  ids.clear();
  for (DWORD id : m_selection) {
    kShape* member = nullptr;
    if (Qry_FindById(id, member) && member->Qry_IsDragging())
      ids.push_back(id);
  }
  return !ids.empty();
}

SRect kShapeManager::Qry_BoundsOfIds(const std::vector<DWORD>& ids) const
{
  SRect bounds;
  for (DWORD id : ids) {
    kShape* member = nullptr;
    if (Qry_FindById(id, member))
      MergeAny(bounds, member->Qry_Bounds());
  }
  return bounds;
}

SRect kShapeManager::Qry_DeviceBoundsOfIds(const std::vector<DWORD>& ids, SDC& dc) const
{
  SRect bounds;
  for (DWORD id : ids) {
    kShape* member = nullptr;
    if (Qry_FindById(id, member))
      MergeAny(bounds, member->Qry_InvalidBounds(dc, 1));
  }
  return bounds;
}

void kShapeManager::Qry_AllFileProperties(std::vector<std::string>& texts) const
{
  for (const auto& member : Qry_Members())
    texts.push_back(member->Qry_Property(kPropFile));
}

void kShapeManager::Qry_SelectedProperties(WORD number, std::vector<std::string>& texts) const
{
  for (DWORD id : m_selection) {
    kShape* member = nullptr;
    if (Qry_FindById(id, member))
      texts.push_back(member->Qry_Property(number));
  }
}

void kShapeManager::Exec_MoveBefore(DWORD id, DWORD reference)
{
  const Members& members = Qry_Members();
  // The member just behind the reference in list order, the moved one left out; 0 at the tail.
  DWORD behind = 0;
  // Walking from the tail, behind trails one member after the visited one. With list 1, 2, 3, 4,
  // moving 1 to reference 3 finds behind = 4 and gives 2, 3, 1, 4. Skipping the moved member keeps
  // it from being named as its own target: moving 3 to reference 2 also yields 4, and the order
  // stays.
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    const DWORD visited = (*it)->Qry_Id();
    if (visited == reference) {
      Exec_Move(id, behind);
      // The move changes the list under the iterators, so the walk must end here.
      return;
    }
    if (visited != id)
      behind = visited;
  }
  Exec_Move(id, 0);
}

kShape* kShapeManager::Qry_ShapeNear(event_OLEDrag& event) const
{
  const Members& members = Qry_Members();
  kShape* nearest = nullptr;
  double nearestDistance = std::numeric_limits<double>::max();
  // From the top down, so that among equally near members the one drawn on top is kept.
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    if ((*it)->Qry_DropTarget(event) == nullptr)
      continue;
    const double distance = (*it)->Qry_Distance(event.Qry_Point());
    if (distance < nearestDistance) {
      nearest = it->get();
      nearestDistance = distance;
    }
  }
  return nearest;
}

void kShapeManager::Unselect(DWORD id)
{
  // Leaves m_focus alone; callers that need it cleared do so themselves.
  const auto found = std::find(m_selection.begin(), m_selection.end(), id);
  if (found != m_selection.end())
    m_selection.erase(found);
}

void kShapeManager::SettleFocusAfterSelectingMany()
{
  m_focus = m_selection.size() == 1 ? m_selection.front() : 0;
}
