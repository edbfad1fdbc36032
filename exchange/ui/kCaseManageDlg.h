#pragma once
// "Case Manager": the groups of the casebook's zeruriz beside the casebook's form instances, which the
// user adds to, reorders and deletes; OK hands the new list of instances back to the caller.

#include "exchange/wizard/CaseManagerModel.h"

#include <memory>
#include <vector>
#include <wx/dialog.h>

class CCasebookDoc;
class kActiveFormGroup;
class IFormGroup;
class wxListBox;
class wxListCtrl;

class kCaseManageDlg : public wxDialog {
public:
  enum : int {
    kForms = 4989,
    kContents = 4991,
    kAdd = 4996,
    kMoveUp = 4955,
    kMoveDown = 4962,
    kDelete = 4995,
    kZeruriz = 5055
  };

  // The list is the caller's; OK rewrites it, Cancel leaves it.
  kCaseManageDlg(wxWindow* parent, CCasebookDoc& document, std::vector<std::unique_ptr<kActiveFormGroup>>& groups);
  ~kCaseManageDlg() override;

  case_forms::CaseManagerModel& Model() { return m_model; }
  // OK: the caller's list becomes the contents, then the dialog closes with wxID_OK.
  void Accept();

private:
  void ShowLists();
  void UpdateButtons();

  std::vector<std::unique_ptr<kActiveFormGroup>>& m_groups;
  std::vector<std::unique_ptr<IFormGroup>> m_zerurizGroups;
  case_forms::CaseManagerModel m_model;
  wxListCtrl* m_forms = nullptr;
  wxListBox* m_contents = nullptr;
};
