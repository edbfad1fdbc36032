#pragma once
// For tests of web pages: runs a script in a page and answers its result as text (empty for an
// error or a timeout). The toolkit's own synchronous RunScript takes whichever script result comes
// first as its answer, so a script the page's owner ran a moment before could answer in its place;
// this one waits for the result of its own script, known by the client data it travels with, and
// leaves every other result to the owner.

#include "tests/support/DispatchUntil.h"

#include <chrono>
#include <optional>
#include <string>
#include <wx/webview.h>

inline std::string RunPageScript(wxWebView& page, const std::string& script,
                                 std::chrono::milliseconds bound = std::chrono::seconds(30))
{
  struct Answer {
    std::optional<std::string> text;
    void OnResult(wxWebViewEvent& event)
    {
      if (event.GetClientData() != this) {
        event.Skip();
        return;
      }
      text = event.IsError() ? std::string() : event.GetString().utf8_string();
    }
  } answer;
  page.Bind(wxEVT_WEBVIEW_SCRIPT_RESULT, &Answer::OnResult, &answer);
  page.RunScriptAsync(wxString::FromUTF8(script), &answer);
  DispatchUntil([&] { return answer.text.has_value(); }, bound);
  page.Unbind(wxEVT_WEBVIEW_SCRIPT_RESULT, &Answer::OnResult, &answer);
  return answer.text.value_or(std::string());
}
