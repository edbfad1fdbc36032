#pragma once
// The case wizard's "Search" page: the user picks a folder, types a word or phrase and presses Go;
// the casebook search thread searches the folder's casebooks and the page lists every match as it
// arrives. Taking a match opens its casebook. The decisions are the page model's
// (case_wizard::CaseSearchModel); this window shows them and hands it the user's input and the
// thread's messages.

#include "afx/MessageTarget.h"
#include "afx/WinTypes.h"
#include "core/ui/CMFCPropertyPage.h"
#include "exchange/wizard/CaseSearchModel.h"

#include <cstddef>
#include <memory>

class wxWindow;
struct CaseWizardResult;

class CPgCaseSearch : public CMFCPropertyPage {
public:
  static constexpr UINT kTemplate = 2417;
  static constexpr int kFolder = 5064;
  static constexpr int kBrowse = 5065;
  static constexpr int kRemember = 4957;
  static constexpr int kSearchText = 4995;
  static constexpr int kGo = 5063;
  static constexpr int kResults = 4992;
  static constexpr int kStatus = 5067;
  static constexpr int kStop = 5066;

  // The choice is the wizard's; it outlives the page. The search thread comes from `startThread`.
  explicit CPgCaseSearch(CaseWizardResult* choice, case_wizard::CaseSearchModel::ThreadStarter startThread =
                                                       &case_wizard::CaseSearchModel::StartSearchThread);
  ~CPgCaseSearch() override;

  bool OnSetActive() override;
  void OnOK() override;

  case_wizard::CaseSearchModel& Model() { return *m_model; }
  // The target the search thread posts to; 0 without a window.
  TargetId MessageTargetId() const;
  // The page's control of that number; null without a window or such a control.
  wxWindow* Control(int number) const;

  // The user's input, as the controls deliver it.
  void OnBrowse();
  void OnRemember();
  void OnGo();
  void OnStop();
  void OnSearchTextChange();
  void OnRowSelected(int row);
  // A double click on the list: with a row selected its casebook is taken and the sheet ends with OK.
  void OnRowActivated();
  void OnHeaderClick(int column);
  void OnSearchMessage(UINT msg, WPARAM wParam, LPARAM lParam);

protected:
  wxWindow* CreatePageWindow(wxWindow* parent) override;

private:
  class Panel;

  void OnInitDialog();
  void WindowGone();
  void BindControls();
  // Shows the model's state in the controls.
  void ShowModel();
  void ShowRows();

  std::unique_ptr<case_wizard::CaseSearchModel> m_model;
  Panel* m_panel = nullptr;
  // The rows the list shows, to append only what arrived since.
  std::size_t m_shownRows = 0;
};
