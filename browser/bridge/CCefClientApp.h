#pragma once
// The application object of the module's browsers. It creates the two kinds of browser (the web
// diagram editor page and the map page, both served from the program folder through the module's
// scheme), gives each browser the bridge's native functions with handlers of its own that last as
// long as the browser, dispatches the calls that pages post, and stores diagrams: a store runs the
// page's store script and completes from that browser's "editor_store" or, when the page stays
// silent, as failed after a time-out. Everything runs on the main thread.

#include "afx/WinRecords.h"
#include "web/CefBrowser.h"
#include "web/CefClient.h"
#include "web/CefOneShotTimer.h"
#include "web/CefV8Handler.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CCefV8HandlerMap;
class CCefV8HandlerZarnik;
class wxWindow;

// How long a store waits for the page's answer.
inline constexpr std::chrono::milliseconds kDiagramStoreTimeout = std::chrono::seconds(10);
// The error text of a store that the page did not answer in time.
inline constexpr std::string_view kDiagramStoreTimedOut = "The page did not answer the store in time";
// The error text of a store whose browser went away before its page answered.
inline constexpr std::string_view kDiagramStorePageGone = "The page went away before it answered the store";
// The error text of a blocking store asked for while another one waits.
inline constexpr std::string_view kDiagramStoreBusy = "Another store is waiting for its page";

class CCefClientApp {
public:
  // The answer of a store: the "editor_store" list, or [false, error] when the store failed here.
  using StoreCallback = std::function<void(const CefListValue& answer)>;

  static CCefClientApp& Get();

  // A browser for the map page or the web diagram editor page, a visible child of `parent` covering
  // `rect` (left, top, right, bottom in the parent's client coordinates), served by `client`. True
  // when the browser was made; the client's OnAfterCreated follows after the call returns.
  bool CreateMapBrowser(wxWindow* parent, const RECT& rect, std::shared_ptr<CefClient> client);
  bool CreateZarnikBrowser(wxWindow* parent, const RECT& rect, std::shared_ptr<CefClient> client);

  // Handles a call that the browser's page posted: decodes it and hands it to the browser's handler of
  // its extension inside the call's script context. False when the text was dropped (logged) or the
  // call not handled.
  bool OnBridgeMessage(CefBrowser& browser, std::string_view text);
  // The browser's handlers, made on first use and dropped with the browser.
  void OnWebKitInitialized(int browserIdentifier);
  void OnBrowserDestroyed(int browserIdentifier);
  // The handler of the browser's `zarnik.cef` functions; nullptr for an unknown browser.
  CCefV8HandlerZarnik* GetZarnikHandler(int browserIdentifier) const;
  // A page load of the browser starts: a new handler serves its `register`, so the map layer options
  // reach only the functions of the newest page.
  void OnContextCreated(int browserIdentifier);
  // The handler of the browser's newest `register`; nullptr before the first page load.
  CCefV8HandlerMap* GetMapHandler(int browserIdentifier) const;
  // A message for the page's side of the browser. "set_leaflat_options" goes to the newest page's map
  // handler (CCefV8HandlerMap::ApplyLayerOptions; `applied` receives the page's answer) and counts as
  // handled whatever becomes of it; any other name is not handled.
  bool SendRenderProcessMessage(CefBrowser& browser, const CefProcessMessage& message,
                                std::function<void(bool result)> applied = {});

  // Runs the script (the store script) in the browser's page and calls `done` once with the page's
  // "editor_store" answer or, after `timeout`, with a failure (logged). A store asked for while one of
  // the same browser waits shares its answer and does not run the script again.
  void ExecuteJavaScriptAsync(CefBrowser& browser, const std::string& script, int startLine, StoreCallback done,
                              std::chrono::milliseconds timeout = kDiagramStoreTimeout);
  // The same for a caller that must have the answer before it goes on: waits for it in a nested event
  // loop with user input blocked, at most for the time-out. A wait asked for while one runs fails at
  // once with [false, kDiagramStoreBusy].
  CefListValue ExecuteJavaScriptSync(CefBrowser& browser, const std::string& script, int startLine,
                                     std::chrono::milliseconds timeout = kDiagramStoreTimeout);
  // Offered each message that reaches an editor browser's client: true when it was the "editor_store"
  // answer of a store that browser's page owed, which it then completes. Every other message goes on
  // to its normal handling.
  bool DeliverJavaScriptReply(const CefBrowser& browser, const CefProcessMessage& message);
  bool IsStorePending(int browserIdentifier) const { return m_pendingStores.contains(browserIdentifier); }

private:
  struct BrowserHandlers {
    std::shared_ptr<CCefV8HandlerZarnik> zarnik;
    // The handler of `mapLayer.onGetMapImageSuccess`, for the browser's life.
    std::shared_ptr<CCefV8HandlerMap> mapLayer;
    // The handler of the newest page load's `register`.
    std::shared_ptr<CCefV8HandlerMap> registered;
  };
  struct PendingStore {
    std::vector<StoreCallback> callbacks;
    std::unique_ptr<CefOneShotTimer> timeout;
  };

  // [false, error], the answer of a store that failed here.
  static CefListValue StoreFailure(std::string_view error);
  bool CreateBrowser(wxWindow* parent, const RECT& rect, std::shared_ptr<CefClient> client, std::string_view page);
  void CompleteStore(int browserIdentifier, const CefListValue& answer);

  std::map<int, BrowserHandlers> m_handlers;
  std::map<int, PendingStore> m_pendingStores;
};
