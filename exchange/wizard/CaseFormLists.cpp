/*
 * Computes the state behind the two lists for composing a case, without touching a window. The
 * fill functions build the lists from the groups, and the add, move and delete functions change
 * the contents together with their selection. Form counts and button states are derived from the
 * contents on demand, so callers run UpdateFormCounts and UpdateFormButtons again after a change.
 * Groups are held as plain pointers and compared by address; nothing here owns or deletes them.
 */
#include "exchange/wizard/CaseFormLists.h"

#include "afx/TextUtil.h"
#include "drawing/formgroups/kFormGroup.h"

#include <algorithm>
#include <set>

namespace case_forms {

kFormGroup* CaseFormLists::SelectedGroup() const
{
  // Covers both the -1 of no selection and an index beyond the end of the list.
  if (formsSelection < 0 || formsSelection >= static_cast<int>(forms.size()))
    return nullptr;
  return forms[static_cast<std::size_t>(formsSelection)].group;
}

kFormGroup* CaseFormLists::SelectedContent() const
{
  if (contentsSelection < 0 || contentsSelection >= static_cast<int>(contents.size()))
    return nullptr;
  return contents[static_cast<std::size_t>(contentsSelection)];
}

int CaseFormLists::CountOf(const kFormGroup* group) const
{
  // Counts by address, so two groups with equal labels are still counted separately.
  return static_cast<int>(std::count(contents.begin(), contents.end(), group));
}

void FillFormGroupList(CaseFormLists& lists, const std::vector<kFormGroup*>& groups)
{
  lists.forms.clear();
  // The old index would point into the new list at an unrelated group.
  lists.formsSelection = -1;
  for (kFormGroup* group : groups)
    if (group != nullptr && group->showInManager != 0)
      lists.forms.push_back({group->groupLabel, group});
}

void FillDefaultContents(CaseFormLists& lists, const std::vector<kFormGroup*>& groups)
{
  lists.contents.clear();
  lists.contentsSelection = -1;
  // The set gives each priority once and in ascending order. For groups with priorities 20, 10, 20
  // the loop below makes one pass for 10 and one for 20, so each array position is visited for
  // insertion once and equal priorities keep their array order.
  std::set<int> priorities;
  for (const kFormGroup* group : groups)
    if (group != nullptr)
      priorities.insert(group->orderPriority);
  // A default of 1 with a minimum of 2 inserts two entries; the outer zero keeps a negative count
  // from reaching insert.
  for (int priority : priorities)
    for (kFormGroup* group : groups)
      if (group != nullptr && group->orderPriority == priority)
        lists.contents.insert(lists.contents.end(), std::max(std::max(group->occursDefault, group->occursMin), 0),
                              group);
}

std::vector<int> UpdateFormCounts(CaseFormLists& lists)
{
  std::vector<int> rewritten;
  for (std::size_t i = 0; i < lists.forms.size(); ++i) {
    // Every entry needs a non-null group here, which FillFormGroupList ensures.
    FormsEntry& entry = lists.forms[i];
    const int count = lists.CountOf(entry.group);
    const std::string& label = entry.group->groupLabel;
    // With a label "Sketch", two instances give "Sketch", a tab and "(2)"; once the last one is
    // removed the text is the bare label again.
    const std::string text = count > 0 ? TextUtil::Format("%s\t(%d)", label.c_str(), count) : label;
    if (text != entry.text) {
      entry.text = text;
      rewritten.push_back(static_cast<int>(i));
    }
  }
  return rewritten;
}

FormButtons UpdateFormButtons(const CaseFormLists& lists)
{
  FormButtons buttons;
  // A maximum of 0 means no limit.
  if (const kFormGroup* group = lists.SelectedGroup())
    buttons.add = group->occursMax == 0 || lists.CountOf(group) < group->occursMax;
  const kFormGroup* selected = lists.SelectedContent();
  if (selected == nullptr)
    return buttons;
  // The index is valid here because SelectedContent returned an entry.
  const auto at = lists.contents.begin() + lists.contentsSelection;
  const int priority = selected->orderPriority;
  // The contents stay in priority order, so only a neighbour of the same priority can trade places.
  buttons.moveUp = std::any_of(lists.contents.begin(), at,
                               [&](const kFormGroup* other) { return other->orderPriority >= priority; });
  // Starts behind the selected entry so that it is not compared with itself. With priorities 10,
  // 20, 20 and the middle entry selected, moveUp is false and moveDown is true.
  buttons.moveDown = std::any_of(at + 1, lists.contents.end(),
                                 [&](const kFormGroup* other) { return other->orderPriority <= priority; });
  // With a minimum of 1, the second instance can be removed but the last one cannot.
  buttons.remove = lists.CountOf(selected) > selected->occursMin;
  return buttons;
}

int AddSelectedForm(CaseFormLists& lists)
{
  kFormGroup* group = lists.SelectedGroup();
  if (group == nullptr)
    return -1;
  // The strict comparison puts a new form behind those of equal priority: adding 20 to 10, 20, 20,
  // 30 gives index 3.
  const auto before = std::find_if(lists.contents.begin(), lists.contents.end(), [&](const kFormGroup* other) {
    return other->orderPriority > group->orderPriority;
  });
  // Uses the iterator that insert returns, since the insertion may invalidate the earlier ones.
  const auto added = lists.contents.insert(before, group);
  lists.contentsSelection = static_cast<int>(added - lists.contents.begin());
  return lists.contentsSelection;
}

bool MoveSelectedForm(CaseFormLists& lists, int step)
{
  if (lists.SelectedContent() == nullptr || (step != -1 && step != 1))
    return false;
  const int target = lists.contentsSelection + step;
  if (target < 0 || target >= static_cast<int>(lists.contents.size()))
    return false;
  std::swap(lists.contents[static_cast<std::size_t>(lists.contentsSelection)],
            lists.contents[static_cast<std::size_t>(target)]);
  lists.contentsSelection = target;
  return true;
}

bool DeleteSelectedForm(CaseFormLists& lists)
{
  if (lists.SelectedContent() == nullptr)
    return false;
  lists.contents.erase(lists.contents.begin() + lists.contentsSelection);
  // Otherwise the index would select the entry that moved into the gap, or point past the end.
  lists.contentsSelection = -1;
  return true;
}

}  // namespace case_forms
