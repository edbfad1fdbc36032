#pragma once
// The client of the map view's browser: the engine's events become the view's notifications, the
// page's "map_save" reaches the view, and the client decides downloads, credentials, certificate
// errors, popups and navigations for the view. It holds the view without owning it.

#include "browser/clients/MapBrowserView.h"
#include "web/CefClient.h"

class CCefClientHandlerMap : public CefClient {
public:
  explicit CCefClientHandlerMap(MapBrowserView& view) : m_view(view) {}

  void OnAfterCreated(CefBrowser& browser) override;
  bool OnProcessMessageReceived(CefBrowser& browser, const CefProcessMessage& message) override;
  void OnBeforeClose(CefBrowser&) override {}

  void OnLoadStart(CefBrowser& browser) override;
  void OnLoadEnd(CefBrowser& browser, int httpStatusCode) override;
  void OnLoadError(CefBrowser& browser, CefLoadError error, const std::string& failedUrl) override;
  void OnLoadingStateChange(CefBrowser& browser, bool isLoading, bool canGoBack, bool canGoForward) override;

  void OnAddressChange(CefBrowser& browser, const std::string& url) override;
  void OnTitleChange(CefBrowser& browser, const std::string& title) override;
  void OnStatusMessage(CefBrowser& browser, const std::string& text) override;

  void OnBeforePopup(CefBrowser& browser, const std::string& targetUrl, const std::string& features) override;
  bool OnBeforeBrowse(CefBrowser& browser, const std::string& url, bool isRedirect, bool startedByPage) override;

  std::optional<std::filesystem::path> OnBeforeDownload(CefBrowser& browser, const std::string& suggestedName) override;
  void OnDownloadUpdated(CefBrowser& browser, const CefDownloadItem& item) override;

  bool GetAuthCredentials(CefBrowser& browser, const std::string& host, int port, const std::string& realm,
                          std::string& user, std::string& password) override;
  void OnCertificateError(CefBrowser& browser, const std::string& requestUrl) override;

private:
  LRESULT Notify(BrowserNotification notification);

  MapBrowserView& m_view;
};
