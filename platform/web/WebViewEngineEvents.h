#pragma once
// One browser's engine signals (loading, address, title, link under the pointer, navigation policy,
// credentials, certificate errors) turned into calls of the browser's client.

#include "web/CefClient.h"

#include <string>
#include <vector>

typedef struct _GError GError;
typedef struct _WebKitWebView WebKitWebView;

class WebViewEngineEvents {
public:
  explicit WebViewEngineEvents(int browserIdentifier) : m_browser(browserIdentifier) {}
  ~WebViewEngineEvents() { Disconnect(); }
  WebViewEngineEvents(const WebViewEngineEvents&) = delete;
  WebViewEngineEvents& operator=(const WebViewEngineEvents&) = delete;

  // Listens to the view, created on the toolkit's blank page whose load is under way.
  void Connect(WebKitWebView* webView);
  void Disconnect();
  // The next navigation that no page started is one the module asked for (LoadURL).
  void ExpectModuleLoad() { ++m_moduleLoadsExpected; }

private:
  struct Handlers;
  friend struct Handlers;

  // The browser and its client while both live.
  CefBrowser* Browser() const;

  int m_browser;
  WebKitWebView* m_webView = nullptr;
  std::vector<unsigned long> m_signals;
  int m_moduleLoadsExpected = 0;
  // A load of the module's is under way: its redirects are the module's too.
  bool m_moduleLoadRunning = false;
  // A navigation was let through since the load under way started.
  bool m_navigationAllowed = false;
  // The load under way was cancelled for a newer one.
  bool m_loadReplaced = false;
  // The toolkit's blank page has not finished loading.
  bool m_blankPageLoading = false;
  std::string m_statusText;
};

// The module's kind of a load failure from the engine's error.
CefLoadError LoadErrorOf(const GError* error);
