#pragma once
// The server page's connect dialog: the user types the casebook server's id, a user id and a
// password; Verify Connection and OK ask the server for its name and sign the user in through the
// client. OK closes only once signed in. The decisions are the dialog model's
// (case_wizard::ExplorerConnect); this window shows them.

#include "afx/WinTypes.h"
#include "exchange/wizard/ExplorerConnect.h"

#include <wx/dialog.h>

class CCasebookCloud;

class CDlgExplorerConnect : public wxDialog {
public:
  static constexpr UINT kTemplate = 1348;
  static constexpr int kServerId = 6312;
  static constexpr int kServerName = 6318;
  static constexpr int kUserId = 6314;
  static constexpr int kPassword = 6317;
  static constexpr int kStatus = 6321;
  static constexpr int kVerify = 6315;

  // The client outlives the dialog.
  explicit CDlgExplorerConnect(CCasebookCloud& client);

  // Builds the window from its layout over the parent, starting from the stored server and user.
  bool Create(wxWindow* parent);
  case_wizard::ExplorerConnect& Model() { return m_model; }

  void OnVerify();
  void OnOk();

private:
  void BindControls();
  // Shows the model's texts in the controls.
  void ShowModel();
  void SetText(int control, const std::string& text);

  case_wizard::ExplorerConnect m_model;
};
