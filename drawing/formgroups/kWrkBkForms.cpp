// The workbook's queries over the structure of its forms: navigation, the navigator's edit state,
// instances, form groups, page labels and the form items of a named form. Each builds the form list
// afresh.

#include "afx/TextUtil.h"
#include "core/base/StringHelpers.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/formgroups/kActiveFormGroup.h"
#include "drawing/formgroups/kFormGroup.h"
#include "drawing/workbook/WorkbookFacts.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/shape/ShapeFlags.h"

#include <algorithm>

namespace {
// One value in two shapes: Qry_FormGroups needs the number, StructurePriority parses the text.
constexpr int kNoPriority = 9999;
constexpr char kNoPriorityText[] = "9999";

// ShapeFlag bits live in flag set 1 and DrawingFlag bits in kDrawing::kFlagSet, so a bit passed to
// the wrong one of these two helpers would read an unrelated flag.
bool HasShapeFlag(const kDrawing& drawing, DWORD bit)
{
  return drawing.Qry_Flag(1, bit) != 0;
}

bool HasDrawingFlag(const kDrawing& drawing, DWORD bit)
{
  return drawing.Qry_Flag(kDrawing::kFlagSet, bit) != 0;
}

// The order priority as the form structure compares it: a form without one counts as 9999.
double StructurePriority(const kDrawing& drawing)
{
  const std::string text = drawing.Qry_Property(WorkbookProp::kFormOrderPrio);
  // Only an empty text counts as 9999 here; "0" stays 0, whereas Qry_FormGroups turns 0 into 9999.
  return AtofClassic(text.empty() ? std::string(kNoPriorityText) : text);
}

// The position of the form with the identifier; -1 when no form has it.
int PositionOf(const std::vector<kDrawing*>& forms, DWORD id)
{
  const auto it = std::find_if(forms.begin(), forms.end(), [id](const kDrawing* form) { return form->Qry_Id() == id; });
  return it == forms.end() ? -1 : static_cast<int>(it - forms.begin());
}
}  // namespace

void kWrkBk::Qry_PrintableFormIds(std::vector<DWORD>& ids) const
{
  // Replaces what the caller passed in, unlike the group queries below, which append.
  ids.clear();
  std::vector<kDrawing*> forms;
  Qry_Forms(forms);
  for (const kDrawing* form : forms)
    if (!HasShapeFlag(*form, ShapeFlag::kSuppressPrint))
      ids.push_back(form->Qry_Id());
}

kDrawing* kWrkBk::Qry_NextForm(DWORD formId) const
{
  std::vector<kDrawing*> forms;
  Qry_Forms(forms);
  const int position = PositionOf(forms, formId);
  // An unknown identifier and the last form both give null.
  return position < 0 || position + 1 == static_cast<int>(forms.size()) ? nullptr
                                                                        : forms[static_cast<std::size_t>(position) + 1];
}

kDrawing* kWrkBk::Qry_PrevForm(DWORD formId) const
{
  std::vector<kDrawing*> forms;
  Qry_Forms(forms);
  const int position = PositionOf(forms, formId);
  return position <= 0 ? nullptr : forms[static_cast<std::size_t>(position) - 1];
}

kDrawing* kWrkBk::Qry_NextVisibleForm(DWORD formId) const
{
  std::vector<kDrawing*> forms;
  Qry_Forms(forms);
  // An identifier that isn't found counts as position 0, so the search then starts at the second
  // form.
  for (std::size_t i = static_cast<std::size_t>(std::max(PositionOf(forms, formId), 0)) + 1; i < forms.size(); ++i)
    if (!HasShapeFlag(*forms[i], ShapeFlag::kHideInFrmEditor))
      return forms[i];
  return nullptr;
}

kDrawing* kWrkBk::Qry_PrevVisibleForm(DWORD formId) const
{
  std::vector<kDrawing*> forms;
  Qry_Forms(forms);
  // For the first form, or an identifier that isn't found, the start is -1 and the result null.
  for (int i = std::max(PositionOf(forms, formId), 0) - 1; i >= 0; --i)
    if (!HasShapeFlag(*forms[static_cast<std::size_t>(i)], ShapeFlag::kHideInFrmEditor))
      return forms[static_cast<std::size_t>(i)];
  return nullptr;
}

// Moves are judged against the nearest visible neighbours, found by Qry_PrevVisibleForm and
// Qry_NextVisibleForm, so hidden forms in between don't count. Deleting depends on the number of
// instances and on the form's own flag.
void kWrkBk::Qry_FormEditState(const kDrawing* form, bool& mayDelete, bool& mayMoveUp, bool& mayMoveDown) const
{
  // Set before the null check, so the caller gets defined answers without a form too.
  mayDelete = mayMoveUp = mayMoveDown = false;
  if (!form)
    return;
  const std::string zerurizName = form->Qry_Property(WorkbookProp::kZerurizName);
  const int occursMin = form->Qry_PropertyInt(WorkbookProp::kFormOccursMin);
  const int instances = Qry_FormInstanceCount(form);
  const std::string parent = form->Qry_Property(WorkbookProp::kParentForm);
  const double priority = StructurePriority(*form);
  // A neighbour under the same parent: another instance of the same zeruriz form swaps with it
  // while instances remain above the minimum; a different form only in priority order.
  const auto maySwap = [&](const kDrawing* neighbour, bool upwards) {
    if (!neighbour || neighbour->Qry_Property(WorkbookProp::kParentForm) != parent)
      return false;
    if (TextUtil::EqualsNoCase(neighbour->Qry_Property(WorkbookProp::kZerurizName), zerurizName))
      return instances > occursMin;
    const double other = StructurePriority(*neighbour);
    // Equal priorities may swap both ways. With priority 20 between 10 and 30 neither move is
    // allowed, as 10 >= 20 and 30 <= 20 both fail; a previous form with 20 would allow the move
    // up.
    return upwards ? other >= priority : other <= priority;
  };
  mayMoveUp = maySwap(Qry_PrevVisibleForm(form->Qry_Id()), true);
  mayMoveDown = maySwap(Qry_NextVisibleForm(form->Qry_Id()), false);
  // With a minimum of 1 a single instance has to stay and one of two may go; a minimum of 0 lets
  // even the last one go. The flag is required in both cases.
  mayDelete = (occursMin == 0 || occursMin < instances) && HasDrawingFlag(*form, DrawingFlag::kAllowDeleteNav);
}

// Counts forms by zeruriz name without regard to case, the given form included when it is in the
// workbook's list.
int kWrkBk::Qry_FormInstanceCount(const kDrawing* form) const
{
  if (!form)
    return 0;
  const std::string zerurizName = form->Qry_Property(WorkbookProp::kZerurizName);
  std::vector<kDrawing*> forms;
  Qry_Forms(forms);
  return static_cast<int>(std::count_if(forms.begin(), forms.end(), [&zerurizName](const kDrawing* other) {
    return TextUtil::EqualsNoCase(other->Qry_Property(WorkbookProp::kZerurizName), zerurizName);
  }));
}

// The first form with a group name describes the whole group; later ones are skipped even if their
// limits or labels differ. Groups already in the caller's vector count as known, and forms without
// a group name are left out.
void kWrkBk::Qry_FormGroups(std::vector<std::unique_ptr<kFormGroup>>& groups) const
{
  std::vector<kDrawing*> forms;
  Qry_Forms(forms);
  for (const kDrawing* form : forms) {
    const std::string name = form->Qry_Property(WorkbookProp::kFormGroupName);
    const bool known = std::any_of(groups.begin(), groups.end(), [&name](const auto& group) {
      return TextUtil::EqualsNoCase(group->groupName, name);
    });
    if (name.empty() || known)
      continue;
    const std::string label = form->Qry_Property(WorkbookProp::kFormGroupLabel);
    const int priority = form->Qry_PropertyInt(WorkbookProp::kFormOrderPrio);
    groups.push_back(std::make_unique<kFormGroup>(
        HasDrawingFlag(*form, DrawingFlag::kFormShowInMngr) ? 1 : 0, form->GetName(), name,
        label.empty() ? name : label, std::string(), form->Qry_PropertyInt(WorkbookProp::kFormOccursMin),
        form->Qry_PropertyInt(WorkbookProp::kFormOccursMax), form->Qry_PropertyInt(WorkbookProp::kFormOccursDef),
        priority == 0 ? kNoPriority : priority));
  }
}

std::unique_ptr<kFormGroup> kWrkBk::Qry_FormGroupOfDrawing(DWORD id) const
{
  const kDrawing* drawing = Qry_DrawingByIdConst(id);
  if (!drawing)
    return nullptr;
  const std::string name = drawing->Qry_Property(WorkbookProp::kFormGroupName);
  std::vector<std::unique_ptr<kFormGroup>> groups;
  Qry_FormGroups(groups);
  // The flag tested is that of the group's first form, not of the drawing asked about. The match
  // is moved out of the local list and the other groups are freed on return. A drawing without a
  // group name finds nothing, since no group has an empty name.
  for (auto& group : groups)
    if (group->showInManager != 0 && TextUtil::EqualsNoCase(group->groupName, name))
      return std::move(group);
  return nullptr;
}

void kWrkBk::Qry_ActiveFormGroups(std::vector<std::unique_ptr<kActiveFormGroup>>& groups) const
{
  // Goes through all drawings of the workbook, not only its forms. The number alone tells groups
  // apart, so two instances with the same name are both listed, and 0 means no group.
  for (const auto& member : m_drawings.Qry_Members()) {
    const auto& drawing = static_cast<const kDrawing&>(*member);
    const int groupId = drawing.Qry_PropertyInt(WorkbookProp::kFormGroupId);
    const bool known =
        std::any_of(groups.begin(), groups.end(), [groupId](const auto& group) { return group->groupId == groupId; });
    if (groupId != 0 && !known)
      groups.push_back(std::make_unique<kActiveFormGroup>(groupId, drawing.Qry_Property(WorkbookProp::kFormGroupName)));
  }
}

// Gives a number to forms that have none. Such a form joins the one before it when the group names
// match, otherwise it starts a new group: with Alpha, Alpha, Beta all at 0, the two Alphas share a
// number and Beta draws another. Numbers already set are kept.
void kWrkBk::Exec_SyncFormGroups()
{
  std::vector<kDrawing*> forms;
  Qry_Forms(forms);
  const kDrawing* previous = nullptr;
  for (kDrawing* form : forms) {
    if (form->Qry_PropertyInt(WorkbookProp::kFormGroupId) == 0) {
      const std::string name = form->Qry_Property(WorkbookProp::kFormGroupName);
      const bool joins = previous && TextUtil::EqualsNoCase(previous->Qry_Property(WorkbookProp::kFormGroupName), name);
      form->SetPropertyInt(WorkbookProp::kFormGroupId,
                           joins ? previous->Qry_PropertyInt(WorkbookProp::kFormGroupId) : Exec_NextDrawingNumber());
    }
    // Also done for forms that had a number, so an unnumbered form can join the group right before
    // it.
    previous = form;
  }
}

void kWrkBk::Exec_TakeFormPages(std::vector<std::unique_ptr<kDrawing>>& pages)
{
  std::vector<DWORD> ids;
  Qry_FormIds(ids);
  // The identifiers are collected first because detaching changes the workbook's drawings.
  // Ownership passes to `pages`, in form order.
  for (const DWORD id : ids)
    pages.push_back(Exec_DetachDrawing(id));
}

// For the third of five printable forms without restarts, "Page # of #" and offset 0 give "Page 3
// of 5". The offset shifts the page number but not the count.
std::string kWrkBk::Qry_FormPageLabel(const std::string& pattern, DWORD formId, int offset) const
{
  // c counts the pages of the current numbering group, p is the wanted form's page in it (0 until
  // found); a restart after the wanted form has been found ends its group.
  int count = 0;
  int page = 0;
  for (const auto& member : m_drawings.Qry_Members()) {
    const auto& drawing = static_cast<const kDrawing&>(*member);
    if (!IsForm(drawing) || HasShapeFlag(drawing, ShapeFlag::kSuppressPrint))
      continue;
    const bool wanted = drawing.Qry_Id() == formId;
    if (HasDrawingFlag(drawing, DrawingFlag::kRestartPageNbr)) {
      // Leaves before `count` is reset, so it still holds the size of the wanted form's group.
      // With restarts at the first and fourth form, the second form gets page 2 of 3.
      if (page != 0)
        break;
      count = 1;
      if (wanted)
        page = 1;
    } else {
      ++count;
      if (wanted)
        page = count;
    }
  }
  // A pattern without a mark gets one at its end, so "Page" becomes "Page 3", and the search for
  // the first mark below can't fail.
  std::string label = pattern.find('#') == std::string::npos ? pattern + " #" : pattern;
  // Only the first two marks are numbers; any further "#" stays as written.
  const std::string pageText = std::to_string(static_cast<long long>(page) + offset);
  const std::string::size_type first = label.find('#');
  label.replace(first, 1, pageText);
  const std::string::size_type second = label.find('#', first + pageText.size());
  if (second != std::string::npos)
    label.replace(second, 1, std::to_string(count));
  return label;
}

// An unknown form name leaves `items` as it was; Qry_RichTextItems does the same.
void kWrkBk::Qry_DrViews(const std::string& formName, std::vector<kShape*>& items)
{
  if (kDrawing* form = Qry_DrawingByName(formName))
    form->Qry_DrViews(items);
}

void kWrkBk::Qry_RichTextItems(const std::string& formName, std::vector<kShape*>& items)
{
  if (kDrawing* form = Qry_DrawingByName(formName))
    form->Qry_RichTexts(items);
}

void kWrkBk::Qry_DrViewLinkedIds(const std::string& formName, std::vector<DWORD>& ids)
{
  std::vector<kShape*> views;
  Qry_DrViews(formName, views);
  for (const kShape* view : views) {
    // Views with this property filled contribute no identifier, nor do views whose linked drawing
    // isn't found. Two views of the same drawing add its identifier twice.
    if (!view->Qry_Property(WorkbookProp::kLinkIntermed).empty())
      continue;
    if (const kDrawing* shown = Qry_DrawingByNameConst(view->Qry_Property(WorkbookProp::kLinkScene)))
      ids.push_back(shown->Qry_Id());
  }
}

kShape* kWrkBk::Qry_FormItemById(const std::string& formName, DWORD itemId)
{
  kDrawing* form = Qry_DrawingByName(formName);
  // Null stands both for an unknown form and for whatever the form itself reports as not found.
  return form ? form->Qry_FormItemById(itemId) : nullptr;
}

kShape* kWrkBk::Qry_FormItemByName(const std::string& formName, const std::string& itemName)
{
  kDrawing* form = Qry_DrawingByName(formName);
  // The forms subsystem registers the form item class; without it no item can be one.
  const CRuntimeClass* formItem = CRuntimeClass::FromName("formItem");
  return form && formItem ? form->Qry_FormItemByProperty(formItem, WorkbookProp::kItemName, itemName) : nullptr;
}
