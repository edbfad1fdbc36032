#pragma once
// A browser without a window for the bridge's tests: it records the messages its page's side sends
// and the scripts run in it.

#include "web/CefBrowser.h"

#include <functional>
#include <string>
#include <vector>

class RecordingBrowser : public CefBrowser {
public:
  explicit RecordingBrowser(int identifier) : m_identifier(identifier) {}

  int GetIdentifier() const override { return m_identifier; }
  std::string GetURL() const override { return "quenda://program/Zarnik/sample.html"; }
  void ExecuteJavaScript(const std::string& code, const std::string&, int) override
  {
    scripts.push_back(code);
    if (onScript)
      onScript(code);
  }
  void EvaluateJavaScript(const std::string& code,
                          std::function<void(bool ok, const std::string& result)> done) override
  {
    scripts.push_back(code);
    evaluations.push_back(std::move(done));
  }
  void LoadURL(const std::string&) override {}
  void SendProcessMessage(CefProcessMessage message) override { messages.push_back(std::move(message)); }

  std::vector<CefProcessMessage> messages;
  std::vector<std::string> scripts;
  // The callbacks of the evaluated scripts, in order; a test answers them as the page would.
  std::vector<std::function<void(bool ok, const std::string& result)>> evaluations;
  // The page's side answering a script, as it runs.
  std::function<void(const std::string& code)> onScript;

private:
  int m_identifier;
};
