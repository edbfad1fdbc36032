#pragma once
// The two lists of composing a new case, shared by the new case page and the case manager: the forms
// list (the offered groups of a zeruriz, each with its count once it is used) and the contents list
// (one entry per form instance, kept in priority order). The windows mirror these lists; every
// decision about them is made here.

#include <string>
#include <vector>

class kFormGroup;

namespace case_forms {

struct FormsEntry {
  std::string text;
  kFormGroup* group = nullptr;
};

struct CaseFormLists {
  std::vector<FormsEntry> forms;
  int formsSelection = -1;
  // The group of each form instance, in case order; an entry's text is its group's label.
  std::vector<kFormGroup*> contents;
  int contentsSelection = -1;

  kFormGroup* SelectedGroup() const;
  kFormGroup* SelectedContent() const;
  // The number of form instances of the group.
  int CountOf(const kFormGroup* group) const;
};

// Which of the four buttons may be pressed.
struct FormButtons {
  bool add = false;
  bool moveUp = false;
  bool moveDown = false;
  bool remove = false;

  bool operator==(const FormButtons&) const = default;
};

// Empties the forms list and lists every offered group by its label, in array order.
void FillFormGroupList(CaseFormLists& lists, const std::vector<kFormGroup*>& groups);
// Fills the contents with every group, offered or not, by ascending priority and then array order,
// each as often as its default count raised to its minimum; no selection.
void FillDefaultContents(CaseFormLists& lists, const std::vector<kFormGroup*>& groups);
// Sets each forms entry to its label, followed by a tab and the count in parentheses while the
// contents hold the group; the indices of the entries whose text changed, which alone are rewritten.
std::vector<int> UpdateFormCounts(CaseFormLists& lists);
FormButtons UpdateFormButtons(const CaseFormLists& lists);
// Inserts the selected group before the first entry of a greater priority (else at the end) and
// selects it; the new entry's index, or -1 when no group is selected.
int AddSelectedForm(CaseFormLists& lists);
// Moves the selected entry one place up (-1) or down (+1), keeping it selected; false at the edge.
bool MoveSelectedForm(CaseFormLists& lists, int step);
// Removes the selected entry; nothing stays selected. False without a selection.
bool DeleteSelectedForm(CaseFormLists& lists);

}  // namespace case_forms
