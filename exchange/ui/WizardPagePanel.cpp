/*
 * Forwards each message posted to the window to the page's handler and runs the gone callback on
 * destruction; ForgetPage empties both, which the null checks allow.
 */
#include "exchange/ui/WizardPagePanel.h"

#include "wx/MessageEvent.h"

WizardPagePanel::WizardPagePanel(MessageHandler onMessage, std::function<void()> onGone)
    : m_onMessage(std::move(onMessage)), m_onGone(std::move(onGone)), m_target(*this)
{
  Bind(EVT_POSTED_MESSAGE, [this](MessageEvent& event) {
    if (m_onMessage)
      m_onMessage(event.Message(), event.WParam(), event.LParam());
  });
}

WizardPagePanel::~WizardPagePanel()
{
  if (m_onGone)
    m_onGone();
}

void WizardPagePanel::ForgetPage()
{
  m_onMessage = nullptr;
  m_onGone = nullptr;
}
