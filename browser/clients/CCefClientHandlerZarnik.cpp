#include "browser/clients/CCefClientHandlerZarnik.h"

#include "browser/bridge/CCefClientApp.h"
#include "browser/clients/PageNavigationPolicy.h"
#include "core/base/Log.h"
#include "core/commands/BrowserNotifications.h"
#include "core/tables/BridgeScripts.h"

void CCefClientHandlerZarnik::OnAfterCreated(CefBrowser& browser)
{
  m_view.OnBrowserNotification(
      {.id = Messages::kZarnikBrowserCreated, .number = browser.GetIdentifier(), .browser = &browser});
}

void CCefClientHandlerZarnik::OnBeforeClose(CefBrowser& browser)
{
  m_view.OnBrowserNotification({.id = Messages::kZarnikBeforeClose, .number = browser.GetIdentifier()});
}

void CCefClientHandlerZarnik::OnLoadStart(CefBrowser&)
{
  m_view.OnBrowserNotification({.id = Messages::kZarnikLoadStart});
}

void CCefClientHandlerZarnik::OnLoadEnd(CefBrowser&, int httpStatusCode)
{
  m_view.OnBrowserNotification({.id = Messages::kZarnikLoadEnd, .number = httpStatusCode});
}

bool CCefClientHandlerZarnik::OnProcessMessageReceived(CefBrowser& browser, const CefProcessMessage& message)
{
  // A store that waits for this page takes its answer first.
  if (CCefClientApp::Get().DeliverJavaScriptReply(browser, message))
    return true;
  const int identifier = browser.GetIdentifier();
  if (message.name == kBridgeMessageUpdateToolbar) {
    return m_view.OnBrowserNotification(
               {.id = Messages::kZarnikUpdateToolbar, .number = identifier, .arguments = &message.arguments}) != 0;
  }
  if (message.name == kBridgeMessageEditorStore) {
    m_view.StoreDiagramFromPage(identifier, message.arguments);
    return true;
  }
  if (message.name == kBridgeMessageLoadCompleted) {
    m_view.LoadDiagram(identifier);
    return true;
  }
  return false;
}

void CCefClientHandlerZarnik::OnBeforePopup(CefBrowser& browser, const std::string& targetUrl, const std::string&)
{
  LogRefusedPopup(browser, targetUrl);
}

bool CCefClientHandlerZarnik::OnBeforeBrowse(CefBrowser& browser, const std::string& url, bool, bool startedByPage)
{
  return RefusePageNavigation(browser, url, startedByPage);
}

void CCefClientHandlerZarnik::OnCertificateError(CefBrowser&, const std::string& requestUrl)
{
  // The engine has refused the request; the editor's pages come from the module, so only the log hears.
  QLOG(kLogWarning) << "Refused a request with an untrusted certificate: " << requestUrl;
}
