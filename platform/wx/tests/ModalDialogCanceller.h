#pragma once
// For window tests: ends each modal dialog with Cancel once its loop runs, as a user pressing Escape
// would, and counts the dialogs it ended. The toolkit announces every modal dialog to its hooks, its
// file dialogs too, which GTK shows as windows of its own outside the toolkit's list. Header only:
// compiled by the window tests, which link wx.

#include <algorithm>
#include <vector>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

class ModalDialogCanceller : public wxModalDialogHook {
public:
  ModalDialogCanceller()
  {
    Register();
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { CancelShown(); });
    m_timer.Start(50);
  }
  ~ModalDialogCanceller() override
  {
    m_timer.Stop();
    Unregister();
  }
  ModalDialogCanceller(const ModalDialogCanceller&) = delete;
  ModalDialogCanceller& operator=(const ModalDialogCanceller&) = delete;

  // The dialogs ended so far, and the titles they had.
  int Cancelled() const { return static_cast<int>(m_titles.size()); }
  const std::vector<wxString>& Titles() const { return m_titles; }

protected:
  int Enter(wxDialog* dialog) override
  {
    m_shown.push_back(dialog);
    return wxID_NONE;
  }
  void Exit(wxDialog* dialog) override { std::erase(m_shown, dialog); }

private:
  // The innermost dialog first: a dialog's own dialog ends before it.
  void CancelShown()
  {
    if (m_shown.empty() || !m_shown.back()->IsModal())
      return;
    m_titles.push_back(m_shown.back()->GetTitle());
    m_shown.back()->EndModal(wxID_CANCEL);
  }

  wxTimer m_timer;
  std::vector<wxDialog*> m_shown;
  std::vector<wxString> m_titles;
};
