/*
 * Makes browsers whose pages carry the bridge script, and turns each text such a page posts into a
 * call on a native handler. A posted text is decoded, the browser's entry in m_handlers is filled
 * if needed, and the extension named in the call picks the handler that runs it. Map layer options
 * go the other way, to the handler of the newest page load. Destroying a browser erases its entry
 * and fails a store that still waits for its page.
 */
#include "browser/bridge/CCefClientApp.h"

#include "browser/bridge/BridgeCallDecoder.h"
#include "browser/bridge/BridgeInjection.h"
#include "browser/bridge/CCefV8HandlerMap.h"
#include "browser/bridge/CCefV8HandlerZarnik.h"
#include "core/base/Log.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/tables/BridgeScripts.h"
#include "web/CefBrowserHost.h"
#include "web/CefV8Context.h"
#include "web/ProgramPages.h"

#include <utility>

namespace {
constexpr std::string_view kMapPage = "Map/index.html";
constexpr std::string_view kZarnikPage = "Zarnik/sample.html";
}  // namespace

CCefClientApp& CCefClientApp::Get()
{
  // Built on the first call and kept until the program's static objects are destroyed; the bridge
  // callbacks in CreateBrowser hold a plain `this` and rely on that lifetime.
  static CCefClientApp app;
  return app;
}

bool CCefClientApp::CreateMapBrowser(wxWindow* parent, const RECT& rect, std::shared_ptr<CefClient> client)
{
  return CreateBrowser(parent, rect, std::move(client), kMapPage);
}

bool CCefClientApp::CreateZarnikBrowser(wxWindow* parent, const RECT& rect, std::shared_ptr<CefClient> client)
{
  return CreateBrowser(parent, rect, std::move(client), kZarnikPage);
}

// `rect` holds edges while the window info takes a position and a size: left 10 and right 810 give
// a width of 800.
bool CCefClientApp::CreateBrowser(wxWindow* parent, const RECT& rect, std::shared_ptr<CefClient> client,
                                  std::string_view page)
{
  const kGlobals* globals = GetCurrentGlobals();
  if (!globals) {
    QLOG(kLogError) << "No program folder to serve the page " << page << " from";
    return false;
  }
  // Both kinds of browser keep the engine's web security; the pages come through the module's scheme.
  const CefWindowInfo windowInfo{parent, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
  // The result of OnBridgeMessage is discarded here, so the page never learns whether its call was
  // handled.
  CefRenderBridge bridge{
      BuildBridgeScript(),
      [this](CefBrowser& browser, const std::string& text) { OnBridgeMessage(browser, text); },
      [this](CefBrowser& browser) { OnBrowserDestroyed(browser.GetIdentifier()); },
  };
  return CefBrowserHost::CreateBrowser(windowInfo, std::move(client), ProgramPageUrl(page), globals->GetPgmFldr(),
                                       std::move(bridge));
}

void CCefClientApp::OnWebKitInitialized(int browserIdentifier)
{
  // Indexing adds the entry when it is missing. Handlers that already exist are kept, so calling
  // this for every message does not reset them; `registered` is left as it is.
  BrowserHandlers& handlers = m_handlers[browserIdentifier];
  if (!handlers.zarnik)
    handlers.zarnik = std::make_shared<CCefV8HandlerZarnik>();
  if (!handlers.mapLayer)
    handlers.mapLayer = std::make_shared<CCefV8HandlerMap>();
}

void CCefClientApp::OnContextCreated(int browserIdentifier)
{
  OnWebKitInitialized(browserIdentifier);
  // Replaced even when one exists: the new handler holds neither MapInit nor MapUpdate, so options
  // are refused until the new page registers both. A pointer taken earlier from GetMapHandler must
  // not be used after this.
  m_handlers[browserIdentifier].registered = std::make_shared<CCefV8HandlerMap>();
}

CCefV8HandlerMap* CCefClientApp::GetMapHandler(int browserIdentifier) const
{
  // A lookup with find adds no entry. The result is also null for a browser that has an entry but
  // no `registered` handler yet.
  const auto found = m_handlers.find(browserIdentifier);
  return found == m_handlers.end() ? nullptr : found->second.registered.get();
}

bool CCefClientApp::SendRenderProcessMessage(CefBrowser& browser, const CefProcessMessage& message,
                                             std::function<void(bool result)> applied)
{
  if (message.name != kBridgeMessageSetLeafletOptions)
    return false;
  CCefV8HandlerMap* handler = GetMapHandler(browser.GetIdentifier());
  if (!handler) {
    // Nothing is queued: the page registers afresh when it loads, and the options come again.
    QLOG(kLogError) << "Dropped the map layer options of browser " << browser.GetIdentifier() << ": no page has loaded";
    // Handled, yet `applied` is not called on this path.
    return true;
  }
  // The result is ignored: when the handler refuses the options, this still returns true and
  // `applied` stays uncalled.
  handler->ApplyLayerOptions(browser, message.arguments, std::move(applied));
  return true;
}

void CCefClientApp::OnBrowserDestroyed(int browserIdentifier)
{
  // The handlers go first, so a store callback run by CompleteStore already finds the browser
  // unknown.
  m_handlers.erase(browserIdentifier);
  // A store whose page went away ends now rather than at its time-out.
  CompleteStore(browserIdentifier, StoreFailure(kDiagramStorePageGone));
}

CCefV8HandlerZarnik* CCefClientApp::GetZarnikHandler(int browserIdentifier) const
{
  const auto found = m_handlers.find(browserIdentifier);
  return found == m_handlers.end() ? nullptr : found->second.zarnik.get();
}

bool CCefClientApp::OnBridgeMessage(CefBrowser& browser, std::string_view text)
{
  std::string reason;
  const auto call = DecodeBridgeCall(text, reason);
  if (!call) {
    QLOG(kLogError) << "Dropped a bridge message of browser " << browser.GetIdentifier() << ": " << reason;
    return false;
  }
  // Runs before the dispatch, so even a browser's first message finds its handlers in place.
  OnWebKitInitialized(browser.GetIdentifier());
  // The notice is consumed here because CCefV8HandlerMap::Execute does not know its name and would
  // return false.
  if (call->extension == kRegisterExtension && call->function == kContextCreatedCall) {
    OnContextCreated(browser.GetIdentifier());
    return true;
  }
  BrowserHandlers& handlers = m_handlers[browser.GetIdentifier()];
  // A `register` call that arrives without an earlier notice still gets a handler.
  if (call->extension == kRegisterExtension && !handlers.registered)
    handlers.registered = std::make_shared<CCefV8HandlerMap>();
  CefV8Handler* handler = nullptr;
  if (call->extension == kZarnikExtension)
    handler = handlers.zarnik.get();
  else if (call->extension == kMapLayerExtension)
    handler = handlers.mapLayer.get();
  else if (call->extension == kRegisterExtension)
    handler = handlers.registered.get();
  // The three known extensions have their handlers by now, so only an unknown extension name ends
  // here.
  if (!handler) {
    QLOG(kLogError) << "Dropped a bridge call of browser " << browser.GetIdentifier() << " to " << call->extension
                    << " " << call->function << ": no native handler";
    return false;
  }
  // Must be open before Execute: SendMapSave asks CefV8Context for the current browser to know
  // where to send the image.
  CefV8ContextScope context(browser);
  CefV8Value retval;
  std::string exception;
  // `retval` and `exception` are dropped after the call; the page's own script has already
  // produced the function's answer.
  return handler->Execute(call->function, CefV8Value::CreateUndefined(), call->arguments, retval, exception);
}
