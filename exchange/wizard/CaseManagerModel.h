#pragma once
// What the case manager dialog decides, apart from its window: the zeruriz's groups offered with their
// counts, the casebook's form instances in order (existing ones as "label\tnumber", added ones by their
// label), adding, moving and deleting them, the preview of the selected group's form, and the list of
// active form groups OK hands back.

#include "exchange/wizard/CaseFormLists.h"

#include <memory>
#include <string>
#include <vector>

class CCasebookDoc;
class kActiveFormGroup;
class kDrawing;
class kFormGroup;

namespace case_forms {

class IFormPreviewWindow;

class CaseManagerModel {
public:
  CaseManagerModel();
  ~CaseManagerModel();
  CaseManagerModel(const CaseManagerModel&) = delete;
  CaseManagerModel& operator=(const CaseManagerModel&) = delete;

  // Lists the offered groups and, for each active group in order, the first group of that exact name
  // (active groups whose name no group has are left out). No groups: both lists stay empty.
  void Fill(const std::vector<kFormGroup*>& groups, const std::vector<std::unique_ptr<kActiveFormGroup>>& active);

  // The preview and its caption; null while the dialog has no window.
  void SetPreviewWindow(IFormPreviewWindow* window) { m_preview = window; }
  // The forms list's selection (-1 for none): previews the selected group's form, which comes from the
  // casebook's loaded zeruriz when the group is one of its own.
  void SelectGroup(int index, CCasebookDoc* casebook);
  // The form the preview shows; null for none.
  const kDrawing* PreviewDrawing() const { return m_previewDrawing.get(); }

  // The shared list actions, with the contents' texts following their entries.
  int Add();
  bool Move(int step);
  bool Delete();
  FormButtons Buttons() const { return UpdateFormButtons(lists); }
  // OK is enabled exactly when the contents hold an entry.
  bool OkEnabled() const { return !lists.contents.empty(); }

  // Replaces `groups` with the contents in order: an entry with a number as that existing instance, an
  // added one (number 0) as a new instance of its group with the group's zeruriz master file.
  void Apply(std::vector<std::unique_ptr<kActiveFormGroup>>& groups) const;

  CaseFormLists lists;
  // One text per contents entry.
  std::vector<std::string> contentTexts;

private:
  IFormPreviewWindow* m_preview = nullptr;
  std::unique_ptr<kDrawing> m_previewDrawing;
};

}  // namespace case_forms
