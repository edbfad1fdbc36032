#pragma once
// The case wizard's server page: the user connects to the casebook server through the editor frame's
// client, picks one of the server's inboxes and sees a row per case with its status image; the
// buttons follow the selected case's check-out state. The decisions are the page model's
// (case_wizard::ExplorerModel); this window shows them and hands it the user's input.

#include "afx/MessageTarget.h"
#include "afx/WinTypes.h"
#include "core/ui/CMFCPropertyPage.h"
#include "exchange/wizard/ExplorerModel.h"

#include <memory>
#include <string>

class CCasebookCloud;
class IEditorFrame;
class WizardPagePanel;
class wxListCtrl;
class wxWindow;
struct CaseWizardResult;

class CPgExplorer : public CMFCPropertyPage {
public:
  static constexpr UINT kTemplate = 1347;
  static constexpr int kGroup = 6322;
  static constexpr int kExplanation = 4248;
  static constexpr int kConnect = 2781;
  static constexpr int kInbox = 2783;
  static constexpr int kUserId = 6319;
  static constexpr int kCases = 5068;
  static constexpr int kRefresh = 2780;
  static constexpr int kAdd = 6310;
  static constexpr int kOpen = 6311;
  static constexpr int kCheckIn = 6313;
  static constexpr int kCancelCheckOut = 6316;
  static constexpr UINT kBitmapStatus = 2010;
  static constexpr UINT kStrClose = 6460;
  static constexpr int kImageSize = 24;

  // The choice is the wizard's and the frame the editor's; both outlive the page. Without a frame
  // the page looks for the frame that owns the sheet, and without one it works with a client of its
  // own.
  explicit CPgExplorer(CaseWizardResult* choice, IEditorFrame* frame = nullptr);
  ~CPgExplorer() override;

  bool OnSetActive() override;
  bool OnKillActive() override;
  // The sheet's OK chooses nothing here: a casebook is chosen by its command.
  void OnOK() override {}

  // Null until the page's window is made.
  case_wizard::ExplorerModel* Model() const { return m_model.get(); }
  // The page's control of that number; null without a window or such a control.
  wxWindow* Control(int number) const;
  // The target the page posts its focus request to; 0 without a window.
  TargetId MessageTargetId() const;
  // The row under the mouse, which is drawn highlighted; -1 for none.
  long HotRow() const { return m_hotRow; }

  // The user's input, as the controls deliver it.
  void OnConnectClicked();
  void OnRefreshClicked();
  void OnInboxPicked();
  void OnRowSelected(long row);
  void OnHotRow(long row);
  void OnFocusRequest(int control);
  // The case commands of the three buttons.
  void OnCaseOpen();
  void OnCaseCheckIn();
  void OnCaseCancelCheckout();

protected:
  wxWindow* CreatePageWindow(wxWindow* parent) override;

private:
  void OnInitDialog();
  void OnPanelMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  void WindowGone();
  void BindControls();
  CCasebookCloud& FindClient();
  case_wizard::ConnectOutcome RunConnectDialog();
  wxListCtrl* CaseList() const;
  // Shows the model's inboxes, its rows (keeping the list's top row `topRow` in view when the
  // selection was kept) and its controls.
  void ShowInboxList();
  void ShowCases(bool keepSelection, long topRow);
  void UpdateControls();
  // Shows what a case command left: the lists filled again (the list's top row kept in view), or the
  // sheet ended with the casebook to open.
  void ShowCommandOutcome(case_wizard::CaseCommandOutcome outcome, long topRow);
  // The row's colours: the hot row, the selected row, or the list's own.
  void ColourRow(long row);
  void SetText(int control, const std::string& text);

  CaseWizardResult* m_choice;
  IEditorFrame* m_frame;
  std::unique_ptr<CCasebookCloud> m_ownClient;
  std::unique_ptr<case_wizard::ExplorerModel> m_model;
  WizardPagePanel* m_panel = nullptr;
  // The sheet's Cancel caption before the page changed it; empty until then.
  std::string m_cancelCaption;
  bool m_cancelMoved = false;
  long m_hotRow = -1;
  long m_colouredSelection = -1;
  // The rows are being rebuilt: their selection events are the page's own.
  bool m_filling = false;
};
