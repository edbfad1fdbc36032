#include "browser/bridge/CCefClientApp.h"
#include "core/base/Log.h"
#include "core/tables/BridgeScripts.h"
#include "web/CefModalWait.h"

#include <optional>
#include <utility>

CefListValue CCefClientApp::StoreFailure(std::string_view error)
{
  CefListValue failure;
  failure.SetBool(0, false);
  failure.SetString(1, std::string(error));
  return failure;
}

void CCefClientApp::ExecuteJavaScriptAsync(CefBrowser& browser, const std::string& script, int startLine,
                                           StoreCallback done, std::chrono::milliseconds timeout)
{
  const int identifier = browser.GetIdentifier();
  auto [pending, isNew] = m_pendingStores.try_emplace(identifier);
  pending->second.callbacks.push_back(std::move(done));
  if (!isNew)
    return;
  // The request is in place before the script leaves: the answer comes later, on this thread.
  pending->second.timeout = std::make_unique<CefOneShotTimer>();
  pending->second.timeout->Start(timeout, [this, identifier, timeout] {
    QLOG(kLogError) << "The page of browser " << identifier << " did not answer the diagram store within "
                    << timeout.count() << " ms";
    CompleteStore(identifier, StoreFailure(kDiagramStoreTimedOut));
  });
  browser.ExecuteJavaScript(script, browser.GetURL(), startLine);
}

CefListValue CCefClientApp::ExecuteJavaScriptSync(CefBrowser& browser, const std::string& script, int startLine,
                                                  std::chrono::milliseconds timeout)
{
  if (CefIsModalWaitRunning())
    return StoreFailure(kDiagramStoreBusy);
  std::optional<CefListValue> answer;
  ExecuteJavaScriptAsync(
      browser, script, startLine, [&answer](const CefListValue& reply) { answer = reply; }, timeout);
  // The store's own time-out ends the wait; the wait's bound is only a backstop for a stopped timer.
  CefRunModalWait([&answer] { return answer.has_value(); }, timeout + timeout);
  if (!answer) {
    // The callback refers to this frame: it must never run after the frame is gone.
    CompleteStore(browser.GetIdentifier(), StoreFailure(kDiagramStoreTimedOut));
  }
  return answer ? *answer : StoreFailure(kDiagramStoreTimedOut);
}

bool CCefClientApp::DeliverJavaScriptReply(const CefBrowser& browser, const CefProcessMessage& message)
{
  if (message.name != kBridgeMessageEditorStore || !m_pendingStores.contains(browser.GetIdentifier()))
    return false;
  // The list keeps its positions; a position the page left empty (null) stays unset.
  CompleteStore(browser.GetIdentifier(), message.arguments);
  return true;
}

void CCefClientApp::CompleteStore(int browserIdentifier, const CefListValue& answer)
{
  const auto found = m_pendingStores.find(browserIdentifier);
  if (found == m_pendingStores.end())
    return;
  // Out of the table first: a callback may start the next store of the same browser.
  PendingStore store = std::move(found->second);
  m_pendingStores.erase(found);
  for (const StoreCallback& callback : store.callbacks)
    callback(answer);
}
