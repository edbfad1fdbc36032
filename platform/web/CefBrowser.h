#pragma once
// One embedded browser as the module sees it, whatever shows it: its identifier, its main frame (the
// address it shows, running a script, loading an address) and the way its page's side reaches the
// browser's client.

#include "web/CefProcessMessage.h"

#include <functional>
#include <string>

class CefBrowser {
public:
  virtual ~CefBrowser() = default;

  // Unique among the browsers of the process, never 0.
  virtual int GetIdentifier() const = 0;
  // The address the main frame shows now.
  virtual std::string GetURL() const = 0;
  // Runs the script in the main frame; `scriptUrl` and `startLine` only name its origin in the page's
  // error reports. Nothing comes back: pages answer through the bridge.
  virtual void ExecuteJavaScript(const std::string& code, const std::string& scriptUrl, int startLine) = 0;
  // Runs the script in the main frame and calls `done` later with its completion value as text, or with
  // `ok` false when the script threw. `done` is not called when the browser goes away first.
  virtual void EvaluateJavaScript(const std::string& code,
                                  std::function<void(bool ok, const std::string& result)> done) = 0;
  virtual void LoadURL(const std::string& url) = 0;
  // From the page's side to the browser's client, which receives it later on the main thread.
  virtual void SendProcessMessage(CefProcessMessage message) = 0;
};
