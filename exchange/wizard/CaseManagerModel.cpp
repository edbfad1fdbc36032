/*
 * Keeps two parallel vectors in step: lists.contents holds the group of each form instance,
 * contentTexts the row text at the same index. Fill rebuilds both from the active groups, while
 * Add, Move and Delete let the shared list helpers change contents and then repeat the change on
 * contentTexts. Apply reads the instance number back out of the text, so the text decides whether
 * a row is an existing instance or a new one.
 */
#include "exchange/wizard/CaseManagerModel.h"

#include "drawing/drawings/kDrawing.h"
#include "drawing/formgroups/kActiveFormGroup.h"
#include "drawing/formgroups/kFormGroup.h"
#include "exchange/wizard/FormPreview.h"

#include <cstdlib>

namespace case_forms {

// Constructor and destructor are defined here because the header only forward-declares kDrawing,
// and std::unique_ptr needs the complete type to delete it.
CaseManagerModel::CaseManagerModel() = default;

CaseManagerModel::~CaseManagerModel() = default;

void CaseManagerModel::SelectGroup(int index, CCasebookDoc* casebook)
{
  // An index outside the offered forms becomes -1. When no group results or no preview window is
  // set, m_previewDrawing keeps its earlier drawing.
  lists.formsSelection = index >= 0 && index < static_cast<int>(lists.forms.size()) ? index : -1;
  if (const kFormGroup* group = lists.SelectedGroup(); group != nullptr && m_preview != nullptr)
    // The window shows the new form (or none) before the one it showed goes.
    m_previewDrawing = ShowFormPreview(*m_preview, *group, casebook);
}

void CaseManagerModel::Fill(const std::vector<kFormGroup*>& groups,
                            const std::vector<std::unique_ptr<kActiveFormGroup>>& active)
{
  FillFormGroupList(lists, groups);
  lists.contents.clear();
  lists.contentsSelection = -1;
  contentTexts.clear();
  for (const auto& instance : active) {
    for (kFormGroup* group : groups) {
      if (group->groupName == instance->groupName) {
        lists.contents.push_back(group);
        // A label "Exam" with number 7 gives "Exam\t7", the form that Apply parses.
        contentTexts.push_back(group->groupLabel + "\t" + std::to_string(instance->groupId));
        break;
      }
    }
  }
  UpdateFormCounts(lists);
}

int CaseManagerModel::Add()
{
  const int index = AddSelectedForm(lists);
  if (index >= 0) {
    contentTexts.insert(contentTexts.begin() + index, lists.contents[static_cast<std::size_t>(index)]->groupLabel);
    UpdateFormCounts(lists);
  }
  return index;
}

bool CaseManagerModel::Move(int step)
{
  // Read before the call, because a successful move changes contentsSelection; the swap needs both
  // the old and the new position.
  const int from = lists.contentsSelection;
  if (!MoveSelectedForm(lists, step))
    return false;
  std::swap(contentTexts[static_cast<std::size_t>(from)],
            contentTexts[static_cast<std::size_t>(lists.contentsSelection)]);
  return true;
}

bool CaseManagerModel::Delete()
{
  // The deleted row's index has to be taken before the helper changes the selection.
  const int at = lists.contentsSelection;
  if (!DeleteSelectedForm(lists))
    return false;
  contentTexts.erase(contentTexts.begin() + at);
  UpdateFormCounts(lists);
  return true;
}

void CaseManagerModel::Apply(std::vector<std::unique_ptr<kActiveFormGroup>>& groups) const
{
  // The rows point to the offered groups, not to active instances, so the vector that Fill read
  // may be emptied here.
  groups.clear();
  for (std::size_t i = 0; i < lists.contents.size(); ++i) {
    const kFormGroup* group = lists.contents[i];
    const std::string name = group != nullptr ? group->groupName : std::string();
    // The number follows the first tab; an entry added here has none.
    const std::size_t tab = contentTexts[i].find('\t');
    // "Exam\t7" has its tab at 4, so atoi reads "7" and the row stays instance 7; plain "Exam"
    // gives 0 and becomes a new instance.
    const int number = tab == std::string::npos ? 0 : std::atoi(contentTexts[i].c_str() + tab + 1);
    if (number != 0) {
      groups.push_back(std::make_unique<kActiveFormGroup>(number, name));
    } else if (group != nullptr) {
      auto added = std::make_unique<kActiveFormGroup>(0, name);
      added->zerurizMasterFile = group->zerurizMasterPath;
      groups.push_back(std::move(added));
    }
  }
}

}  // namespace case_forms
