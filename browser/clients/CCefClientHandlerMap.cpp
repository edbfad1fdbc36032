#include "browser/clients/CCefClientHandlerMap.h"

#include "browser/clients/CertificateWarning.h"
#include "browser/clients/DownloadPath.h"
#include "browser/clients/PageNavigationPolicy.h"
#include "core/commands/BrowserNotifications.h"
#include "core/seams/desktop/FilePrompt.h"
#include "core/tables/BridgeScripts.h"

#include <utility>

namespace {
// The bits of the loading state.
constexpr std::int64_t kLoadingBit = 1;
constexpr std::int64_t kCanGoBackBit = 2;
constexpr std::int64_t kCanGoForwardBit = 4;
// The view's answer that cancels a popup or a navigation.
constexpr LRESULT kCancel = 1;
}  // namespace

LRESULT CCefClientHandlerMap::Notify(BrowserNotification notification)
{
  return m_view.OnBrowserNotification(notification);
}

void CCefClientHandlerMap::OnAfterCreated(CefBrowser& browser)
{
  Notify({.id = Messages::kMapBrowserCreated, .number = browser.GetIdentifier(), .browser = &browser});
}

bool CCefClientHandlerMap::OnProcessMessageReceived(CefBrowser&, const CefProcessMessage& message)
{
  if (message.name != kBridgeMessageMapSave)
    return false;
  m_view.OnSaveMap(0, message.arguments);
  return true;
}

void CCefClientHandlerMap::OnLoadStart(CefBrowser&)
{
  Notify({.id = Messages::kMapLoadStart});
}

void CCefClientHandlerMap::OnLoadEnd(CefBrowser&, int httpStatusCode)
{
  Notify({.id = Messages::kMapLoadEnd, .number = httpStatusCode});
}

void CCefClientHandlerMap::OnLoadError(CefBrowser&, CefLoadError error, const std::string& failedUrl)
{
  // Only a host name that does not resolve concerns the view; other errors stay with the engine.
  if (error == CefLoadError::HostNotResolved)
    Notify({.id = Messages::kMapHostNotResolved, .text = failedUrl});
}

void CCefClientHandlerMap::OnLoadingStateChange(CefBrowser&, bool isLoading, bool canGoBack, bool canGoForward)
{
  const std::int64_t bits =
      (isLoading ? kLoadingBit : 0) | (canGoBack ? kCanGoBackBit : 0) | (canGoForward ? kCanGoForwardBit : 0);
  Notify({.id = Messages::kMapLoadingState, .number = bits});
}

void CCefClientHandlerMap::OnAddressChange(CefBrowser&, const std::string& url)
{
  Notify({.id = Messages::kMapAddressChange, .text = url});
}

void CCefClientHandlerMap::OnTitleChange(CefBrowser&, const std::string& title)
{
  Notify({.id = Messages::kMapTitleChange, .text = title});
}

void CCefClientHandlerMap::OnStatusMessage(CefBrowser&, const std::string& text)
{
  Notify({.id = Messages::kMapStatusText, .text = text});
}

void CCefClientHandlerMap::OnBeforePopup(CefBrowser& browser, const std::string& targetUrl, const std::string& features)
{
  // The view is asked twice; cancelling at the first question ends the matter.
  if (Notify({.id = Messages::kMapPopupAddress, .text = targetUrl, .features = features}) == kCancel)
    return;
  if (Notify({.id = Messages::kMapPopupWindow, .features = features}) == kCancel)
    return;
  // Allowed by the view, the popup is refused all the same: no other origin runs beside the bridge.
  LogRefusedPopup(browser, targetUrl);
}

bool CCefClientHandlerMap::OnBeforeBrowse(CefBrowser& browser, const std::string& url, bool isRedirect,
                                          bool startedByPage)
{
  if (Notify({.id = Messages::kMapBeforeNavigate, .flag = isRedirect ? 1 : 0, .text = url}) == kCancel)
    return true;
  return RefusePageNavigation(browser, url, startedByPage);
}

std::optional<std::filesystem::path> CCefClientHandlerMap::OnBeforeDownload(CefBrowser&,
                                                                            const std::string& suggestedName)
{
  // The user sees the proposal in the save dialog and confirms or changes it.
  FilePromptRequest request;
  request.save = true;
  request.fileName = GetDownloadPath(suggestedName);
  std::string path;
  if (!RunFilePrompt(request, path) || path.empty())
    return std::nullopt;
  return std::filesystem::path(path);
}

void CCefClientHandlerMap::OnDownloadUpdated(CefBrowser&, const CefDownloadItem& item)
{
  const DownloadInfo info{
      item.valid ? 1 : 0,    item.inProgress ? 1 : 0, item.complete ? 1 : 0,
      item.canceled ? 1 : 0, item.percentComplete,    item.currentSpeed,
      item.receivedBytes,    item.totalBytes,         CleanDownloadFileName(item.suggestedFileName)};
  Notify({.id = Messages::kMapDownloadProgress, .download = &info});
}

bool CCefClientHandlerMap::GetAuthCredentials(CefBrowser&, const std::string& host, int, const std::string& realm,
                                              std::string& user, std::string& password)
{
  AuthInfo info{host, realm, {}, {}};
  if (Notify({.id = Messages::kMapCredentials, .auth = &info}) != 0)
    return false;
  user = std::move(info.userName);
  password = std::move(info.password);
  return true;
}

void CCefClientHandlerMap::OnCertificateError(CefBrowser&, const std::string& requestUrl)
{
  ShowCertificateWarning(requestUrl);
}
