#pragma once
// The case wizard's "Cases on File" page: the folder tree beside the casebooks of the selected folder
// and the case notes of the selected casebook; OK or a double click opens it through the wizard's
// record, and "Remember this Folder" makes the page start there next time.

#include "core/ui/CMFCPropertyPage.h"
#include "exchange/wizard/CaseOnFileModel.h"

#include <memory>

class CShellListCtrlCase;
class CShellTreeCtrlThumbs;
struct CaseWizardResult;

class CPgCaseOnFile : public CMFCPropertyPage {
public:
  static constexpr UINT kTemplate = 1346;
  static constexpr int kTree = 6302;
  static constexpr int kCasebooks = 6301;
  static constexpr int kNotesGroup = 4993;
  static constexpr int kNotes = 5038;
  static constexpr int kRemember = 4957;

  // The choice is the wizard's and outlives the page; the tree starts at `root`.
  explicit CPgCaseOnFile(CaseWizardResult* choice, std::string root = DesktopFolderPath());
  ~CPgCaseOnFile() override;

  bool OnSetActive() override;
  void OnOK() override;

  CaseOnFileModel& Model() { return *m_model; }
  CShellTreeCtrlThumbs* Tree() const { return m_tree; }
  CShellListCtrlCase* Casebooks() const { return m_casebooks; }
  // A double click on the casebook list: takes the selected casebook, then ends the sheet with OK.
  void OnActivated();

protected:
  wxWindow* CreatePageWindow(wxWindow* parent) override;

private:
  class Panel;
  class CaseList;
  void OnInitDialog();
  void OnSelectionChanged(int index);
  void ShowNotes();
  void UpdateOk();

  CaseWizardResult* m_choice;
  std::string m_root;
  Panel* m_panel = nullptr;
  CShellTreeCtrlThumbs* m_tree = nullptr;
  CShellListCtrlCase* m_casebooks = nullptr;
  std::unique_ptr<IFolderTree> m_folders;
  std::unique_ptr<ICaseFileList> m_list;
  std::unique_ptr<CaseOnFileModel> m_model;
};
