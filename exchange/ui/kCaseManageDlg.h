#pragma once
// "Case Manager": the groups of the casebook's zeruriz beside the casebook's form instances, which the
// user adds to, reorders and deletes, with a preview of the selected group's form; OK hands the new
// list of instances back to the caller. The decisions are the model's (case_forms::CaseManagerModel);
// this window shows them.

#include "afx/WinTypes.h"
#include "exchange/ui/FormPreviewWindow.h"
#include "exchange/wizard/CaseManagerModel.h"

#include <memory>
#include <vector>
#include <wx/dialog.h>

class CCasebookDoc;
class kActiveFormGroup;
class IFormGroup;

class kCaseManageDlg : public wxDialog {
public:
  static constexpr UINT kTemplate = 1354;
  enum : int {
    kForms = 4989,
    kContents = 4991,
    kAdd = 4996,
    kMoveUp = 4955,
    kMoveDown = 4962,
    kDelete = 4995,
    kZeruriz = 5055,
    kPreviewBox = 4155,
    kPreview = 4417
  };

  // The document and the list are the caller's and outlive the dialog; OK rewrites the list, Cancel
  // leaves it.
  kCaseManageDlg(CCasebookDoc& document, std::vector<std::unique_ptr<kActiveFormGroup>>& groups);
  ~kCaseManageDlg() override;

  // Builds the window from its layout over the parent and lists the casebook's zeruriz and instances;
  // false when the layout cannot be built.
  bool Create(wxWindow* parent);
  case_forms::CaseManagerModel& Model() { return m_model; }

  // The user's input, as the controls deliver it.
  void OnGroupSelected(int index);
  void OnAdd();
  void OnContentSelected(int index);
  void OnMove(int step);
  void OnDelete();
  // OK: the caller's list becomes the contents, then the dialog closes with wxID_OK.
  void Accept();

private:
  void OnInitDialog();
  void BindControls();
  // Shows the contents and the counts of the offered groups.
  void ShowLists();
  void UpdateButtons();

  CCasebookDoc& m_document;
  std::vector<std::unique_ptr<kActiveFormGroup>>& m_groups;
  std::vector<std::unique_ptr<IFormGroup>> m_zerurizGroups;
  case_forms::CaseManagerModel m_model;
  FormPreviewWindow m_preview;
};
