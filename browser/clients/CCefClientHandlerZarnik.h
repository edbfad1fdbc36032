#pragma once
// The client of each of the web diagram editor view's browsers: creation, closing and loads become the
// view's notifications, and the page's messages go, in turn, to a store that waits for its answer, the
// toolbar, the diagram store and the diagram load. It holds the view without owning it.

#include "browser/clients/ZarnikBrowserView.h"
#include "web/CefClient.h"

class CCefClientHandlerZarnik : public CefClient {
public:
  explicit CCefClientHandlerZarnik(ZarnikBrowserView& view) : m_view(view) {}

  void OnAfterCreated(CefBrowser& browser) override;
  bool OnProcessMessageReceived(CefBrowser& browser, const CefProcessMessage& message) override;
  void OnBeforeClose(CefBrowser& browser) override;

  void OnLoadStart(CefBrowser& browser) override;
  void OnLoadEnd(CefBrowser& browser, int httpStatusCode) override;

  void OnBeforePopup(CefBrowser& browser, const std::string& targetUrl, const std::string& features) override;
  bool OnBeforeBrowse(CefBrowser& browser, const std::string& url, bool isRedirect, bool startedByPage) override;
  void OnCertificateError(CefBrowser& browser, const std::string& requestUrl) override;

private:
  ZarnikBrowserView& m_view;
};
