#pragma once
// The window of a case wizard page: hands the messages posted to it (its own and those its link
// controls queue) to the page, and tells the page when it is being destroyed, while its children are
// still there. A page that goes first says so, and nothing reaches it any more.

#include "afx/MessageTarget.h"
#include "afx/WinTypes.h"
#include "wx/WindowMessageTarget.h"

#include <functional>
#include <wx/panel.h>

class WizardPagePanel : public wxPanel {
public:
  using MessageHandler = std::function<void(UINT msg, WPARAM wParam, LPARAM lParam)>;

  WizardPagePanel(MessageHandler onMessage, std::function<void()> onGone);
  ~WizardPagePanel() override;

  TargetId TargetIdOf() const { return m_target.Id(); }
  void ForgetPage();

private:
  MessageHandler m_onMessage;
  std::function<void()> m_onGone;
  WindowMessageTarget m_target;
};
