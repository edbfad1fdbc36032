#pragma once
// The case wizard's "New Case" page: the user picks a zeruriz, then composes the new case from its
// form groups, seeing the selected form in a preview. The decisions are the page model's
// (case_wizard::NewCaseModel); this window shows them and hands it the user's input.

#include "afx/MessageTarget.h"
#include "afx/WinTypes.h"
#include "core/ui/CMFCPropertyPage.h"
#include "exchange/wizard/NewCaseModel.h"

#include <memory>
#include <string>
#include <vector>

class FormPreviewWindow;
class wxButton;
class wxListBox;
class wxListCtrl;
class WizardPagePanel;
class wxStaticText;
class wxWindow;
struct CaseWizardResult;

class CPgCaseNew : public CMFCPropertyPage {
public:
  static constexpr UINT kTemplate = 2434;
  static constexpr int kZerurizList = 5038;
  static constexpr int kNext = 5063;
  static constexpr int kOfferedGroups = 5118;
  static constexpr int kZerurizBox = 5117;
  static constexpr int kContentsBox = 5119;
  static constexpr int kStepText = 4248;
  static constexpr int kChangeZeruriz = 4949;
  static constexpr UINT kZerurizLibraryButton = 40579;
  static constexpr int kFormsList = 4989;
  static constexpr int kContentsList = 4991;
  static constexpr int kFormsBox = 5116;
  static constexpr int kCaseContentsBox = 4988;
  static constexpr int kAdd = 4996;
  static constexpr int kMoveUp = 4955;
  static constexpr int kMoveDown = 4962;
  static constexpr int kDelete = 4995;
  static constexpr int kInstruction = 5115;
  static constexpr int kPreviewBox = 4155;
  static constexpr int kPreview = 4417;

  // The choice is the wizard's; it outlives the page. The zerurizs' groups and the previewed forms
  // come from the casebook documents unless other sources are given.
  explicit CPgCaseNew(CaseWizardResult* choice,
                      case_wizard::NewCaseModel::GroupReader readGroups = &case_wizard::NewCaseModel::ReadFormGroups,
                      case_wizard::NewCaseModel::DrawingLoader loadPreview = {});
  ~CPgCaseNew() override;

  bool OnSetActive() override;
  void OnOK() override;

  case_wizard::NewCaseModel& Model() { return *m_model; }
  // The target that private messages reach the page through (the library link's click, the return
  // to the zeruriz step); 0 without a window.
  TargetId MessageTargetId() const;
  // The page's control of that number; null without a window or such a control.
  wxWindow* Control(UINT number) const;

  // The user's input, as the controls deliver it.
  void OnZerurizSelected(int index);
  void OnNext();
  void OnChangeZeruriz();
  // The zeruriz library dialog; on OK back to the zeruriz step (from the button) and a new list.
  void OnZerurizLibrary(bool backToZerurizStep);
  void OnGroupSelected(int index);
  void OnAdd();
  void OnContentSelected(int index);
  void OnMoveUp();
  void OnMoveDown();
  void OnDelete();
  void OnPrivateMessage(UINT message);

protected:
  wxWindow* CreatePageWindow(wxWindow* parent) override;

private:
  void OnInitDialog();
  // The page's window is being destroyed: the preview lets go of its drawing.
  void WindowGone();
  void BindControls();
  void Refresh();
  // Shows the model's state in the controls.
  void ShowModel();
  void ShowZerurizList();
  void ShowFormsLists();
  void ShowStep();

  std::unique_ptr<FormPreviewWindow> m_preview;
  std::unique_ptr<case_wizard::NewCaseModel> m_model;
  WizardPagePanel* m_panel = nullptr;
  // What the zeruriz and forms lists show, to rewrite them only when they change.
  std::vector<const ICasebookDocument*> m_shownZerurizs;
  std::vector<kFormGroup*> m_shownForms;
  std::string m_previewCaption;
  case_wizard::NewCaseStep m_shownStep = case_wizard::NewCaseStep::kZeruriz;
};
