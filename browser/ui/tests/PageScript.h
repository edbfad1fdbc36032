#pragma once
// For tests of web pages: runs a script in a page of one of the module's browsers and answers its result
// as text (empty for an error or a timeout). It goes through the browser, never the toolkit's own script
// calls, so an answer that comes after the page went finds nothing to call.

#include "tests/support/DispatchUntil.h"
#include "web/CefBrowserHost.h"
#include "web/WebViewBrowsers.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <wx/webview.h>

inline std::string RunPageScript(wxWebView& page, const std::string& script,
                                 std::chrono::milliseconds bound = std::chrono::seconds(30))
{
  CefBrowser* browser =
      CefBrowserHost::FindBrowser(BrowserOfWebView(static_cast<WebKitWebView*>(page.GetNativeBackend())));
  if (!browser)
    return {};
  // Shared with the callback: after a timeout the answer may still come.
  const auto answer = std::make_shared<std::optional<std::string>>();
  browser->EvaluateJavaScript(script,
                              [answer](bool ok, const std::string& text) { *answer = ok ? text : std::string(); });
  DispatchUntil([&] { return answer->has_value(); }, bound);
  return answer->value_or(std::string());
}
