#pragma once
// What the compounds that hand editing on to one selected member share: that member, the last
// member near a click, the path lookup through the members and the ids of the selection path.

#include "afx/WinTypes.h"

#include <vector>

class ICmdMachine;
class SDC;
class SPoint;
class kShape;
class kDrawWndContext;
class kShapeManager;

// The member named by the first selected id, or null.
kShape* Qry_SelectedMemberOf(const kShapeManager& members);
// The last member (in list order) within 3 device pixels of the point (4 times as many in
// touch-screen mode; world units without a drawing context), or null.
kShape* Qry_LastMemberNear(const kShapeManager& members, const SPoint& point, const SDC* dc);
// The owner for an empty rest of the path, else the member the next id names, asked for the rest;
// null when no member has that id.
kShape* Qry_MemberByPath(kShape& owner, const kShapeManager& members, const DWORD* path, int index, int count);
// The owner's id, then the selected member's ids.
void Qry_SelectionPathIds(const kShape& owner, const kShapeManager& members, std::vector<DWORD>& ids);
// A member just dropped in selected alone: the other members deselected, the drawing's selection
// cleared and the compound (the machine's path) selected in it, then the member.
void SelectNewMember(kShapeManager& members, DWORD id, kDrawWndContext* context, ICmdMachine& machine);
