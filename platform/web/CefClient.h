#pragma once
// What a browser tells the object that serves it. Every call arrives on the main thread, after the call
// that caused it has returned, except the questions (popup, navigation, download, credentials), which
// the engine waits for. A client that leaves a call alone gets the engine's own behaviour, as each
// default below says.

#include "web/CefBrowser.h"
#include "web/CefDownloadItem.h"
#include "web/CefProcessMessage.h"

#include <filesystem>
#include <optional>
#include <string>

// Why a load failed, as far as the module tells failures apart.
enum class CefLoadError {
  HostNotResolved,  // the host name of the address has no address
  Other,
};

class CefClient {
public:
  virtual ~CefClient() = default;

  // The browser exists and shows its window.
  virtual void OnAfterCreated(CefBrowser& browser) = 0;
  // A message from the browser's page; true when the client took it.
  virtual bool OnProcessMessageReceived(CefBrowser& browser, const CefProcessMessage& message) = 0;
  // The browser is going away; it must not be used after this returns.
  virtual void OnBeforeClose(CefBrowser& browser) = 0;

  // Loading of the main frame: it starts, it ends with the main resource's HTTP status (0 where the
  // address has none), or it fails.
  virtual void OnLoadStart(CefBrowser&) {}
  virtual void OnLoadEnd(CefBrowser&, int /*httpStatusCode*/) {}
  virtual void OnLoadError(CefBrowser&, CefLoadError, const std::string& /*failedUrl*/) {}
  virtual void OnLoadingStateChange(CefBrowser&, bool /*isLoading*/, bool /*canGoBack*/, bool /*canGoForward*/) {}

  // What the browser shows: its address, its page's title, the link under the pointer (empty when none).
  virtual void OnAddressChange(CefBrowser&, const std::string& /*url*/) {}
  virtual void OnTitleChange(CefBrowser&, const std::string& /*title*/) {}
  virtual void OnStatusMessage(CefBrowser&, const std::string& /*text*/) {}

  // The page asks for a window of its own. Popups never open in the module's browsers, whatever the
  // client answers; the call only lets the client know.
  virtual void OnBeforePopup(CefBrowser&, const std::string& /*targetUrl*/, const std::string& /*features*/) {}
  // The main frame is about to navigate to `url`; true cancels. `startedByPage` is false for the loads
  // the module starts itself (LoadURL, the first page) and their redirects.
  virtual bool OnBeforeBrowse(CefBrowser&, const std::string& /*url*/, bool /*isRedirect*/, bool /*startedByPage*/)
  {
    return false;
  }

  // A download starts: the file it is written to, or nothing to cancel it (the default).
  virtual std::optional<std::filesystem::path> OnBeforeDownload(CefBrowser&, const std::string& /*suggestedName*/)
  {
    return std::nullopt;
  }
  // Each step of a download that was given a file, the last one complete or cancelled.
  virtual void OnDownloadUpdated(CefBrowser&, const CefDownloadItem&) {}

  // A server asks for credentials: true continues the request with `user` and `password`, false refuses
  // it (the default).
  virtual bool GetAuthCredentials(CefBrowser&, const std::string& /*host*/, int /*port*/, const std::string& /*realm*/,
                                  std::string& /*user*/, std::string& /*password*/)
  {
    return false;
  }
  // A request was refused because the server's certificate is not trusted. Certificates are always
  // verified: the request has already failed; the call only lets the client tell the user.
  virtual void OnCertificateError(CefBrowser&, const std::string& /*requestUrl*/) {}
};
