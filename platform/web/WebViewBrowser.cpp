#include "web/CefBrowserHost.h"
#include "web/ProgramPageScheme.h"
#include "web/ProgramPages.h"
#include "web/WebViewBrowsers.h"
#include "web/WebViewDownloads.h"
#include "web/WebViewEngineEvents.h"
#include "web/WebViewScripts.h"

#include <functional>
#include <map>
#include <utility>
#include <webkit2/webkit2.h>
#include <wx/app.h>
#include <wx/webview.h>

namespace {
// The name under which the injected script posts: window.webkit.messageHandlers.quendaBridge.
constexpr const char* kScriptMessageHandler = "quendaBridge";

class CefBrowserWx;

// The module's live browsers by identifier, so that work posted for later finds out whether its browser
// is still there.
std::map<int, CefBrowserWx*>& Browsers()
{
  static std::map<int, CefBrowserWx*> browsers;
  return browsers;
}

int g_lastIdentifier = 0;

// A browser over a web view of the toolkit. It lives as long as its window and goes when the window is
// destroyed (with its parent, or closed by its owner).
class CefBrowserWx : public CefBrowser {
public:
  CefBrowserWx(wxWebView* view, std::shared_ptr<CefClient> client, CefRenderBridge bridge)
      : m_view(view), m_identifier(++g_lastIdentifier), m_client(std::move(client)), m_bridge(std::move(bridge))
  {
    Browsers()[m_identifier] = this;
    m_view->Bind(wxEVT_DESTROY, &CefBrowserWx::OnDestroy, this);
  }

  ~CefBrowserWx() override
  {
    Browsers().erase(m_identifier);
    // Results of scripts still running come to nothing.
    g_cancellable_cancel(m_scripts);
    g_object_unref(m_scripts);
  }

  int GetIdentifier() const override { return m_identifier; }
  std::string GetURL() const override { return m_view->GetCurrentURL().utf8_string(); }

  // Never through the toolkit's script calls: they hand the engine the toolkit's view itself, which a
  // result arriving after the window went would be delivered to.
  void ExecuteJavaScript(const std::string& code, const std::string& scriptUrl, int) override
  {
    RunScriptInPage(WebView(), m_scripts, code, scriptUrl, nullptr);
  }

  void EvaluateJavaScript(const std::string& code,
                          std::function<void(bool ok, const std::string& result)> done) override
  {
    RunScriptInPage(WebView(), m_scripts, code, std::string(), std::move(done));
  }

  void LoadURL(const std::string& url) override
  {
    // The navigation this starts is the module's, not the page's.
    m_events.ExpectModuleLoad();
    m_view->LoadURL(wxString::FromUTF8(url));
  }

  void SendProcessMessage(CefProcessMessage message) override
  {
    // Messages reach the client as they would from another process: later, in the order sent.
    const int identifier = m_identifier;
    wxTheApp->CallAfter([identifier, message = std::move(message)] {
      if (CefBrowserWx* browser = Find(identifier))
        browser->m_client->OnProcessMessageReceived(*browser, message);
    });
  }

  static CefBrowserWx* Find(int identifier)
  {
    const auto found = Browsers().find(identifier);
    return found == Browsers().end() ? nullptr : found->second;
  }

  static CefBrowserWx* FindByView(WebKitWebView* webView)
  {
    for (const auto& [identifier, browser] : Browsers())
      if (browser->m_view->GetNativeBackend() == webView)
        return browser;
    return nullptr;
  }

  CefClient& Client() const { return *m_client; }
  wxWebView* View() const { return m_view; }

  // Turns the engine's events into the client's calls; popups come as the toolkit's event, which has
  // already refused them.
  void ListenToEngine()
  {
    m_events.Connect(WebView());
    m_view->Bind(wxEVT_WEBVIEW_NEWWINDOW, [this](wxWebViewEvent& event) {
      m_client->OnBeforePopup(*this, event.GetURL().utf8_string(), event.GetTarget().utf8_string());
    });
    WatchDownloads(webkit_web_view_get_context(WebView()));
  }

  // Injects the bridge into the top frame and listens to what it posts. Runs before the first page
  // loads, so no page ever runs without the bridge, and frames inside a page never get it.
  void InstallBridge()
  {
    WebKitWebView* webView = WebView();
    WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(webView);
    m_content = WEBKIT_USER_CONTENT_MANAGER(g_object_ref(content));
    WebKitUserScript* script = webkit_user_script_new(m_bridge.script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
    const std::string signal = std::string("script-message-received::") + kScriptMessageHandler;
    g_signal_connect(content, signal.c_str(), G_CALLBACK(&CefBrowserWx::OnScriptMessage),
                     GINT_TO_POINTER(m_identifier));
    webkit_user_content_manager_register_script_message_handler(content, kScriptMessageHandler);
    // Pages of the module's scheme reach nothing beyond it.
    WebKitSettings* settings = webkit_web_view_get_settings(webView);
    webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
    webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
    // The pages' console output stays inside the engine, never on the process's output.
    webkit_settings_set_enable_write_console_messages_to_stdout(settings, FALSE);
  }

  void AnnounceCreated()
  {
    const int identifier = m_identifier;
    wxTheApp->CallAfter([identifier] {
      if (CefBrowserWx* browser = Find(identifier))
        browser->m_client->OnAfterCreated(*browser);
    });
  }

private:
  static void OnScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data)
  {
    CefBrowserWx* browser = Find(GPOINTER_TO_INT(data));
    if (!browser || !browser->m_bridge.onMessage || !IsProgramPageUrl(browser->GetURL()))
      return;
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    if (!jsc_value_is_string(value))
      return;
    char* text = jsc_value_to_string(value);
    const std::string message(text ? text : "");
    g_free(text);
    browser->m_bridge.onMessage(*browser, message);
  }

  WebKitWebView* WebView() const { return static_cast<WebKitWebView*>(m_view->GetNativeBackend()); }

  void OnDestroy(wxWindowDestroyEvent& event)
  {
    event.Skip();
    if (event.GetEventObject() != m_view)
      return;
    // The window may be half gone: only what this object holds itself is touched.
    if (m_content) {
      g_signal_handlers_disconnect_by_func(m_content, reinterpret_cast<gpointer>(&CefBrowserWx::OnScriptMessage),
                                           GINT_TO_POINTER(m_identifier));
      g_object_unref(m_content);
      m_content = nullptr;
    }
    m_events.Disconnect();
    Browsers().erase(m_identifier);
    m_client->OnBeforeClose(*this);
    if (m_bridge.onClosed)
      m_bridge.onClosed(*this);
    delete this;
  }

  wxWebView* m_view;
  WebKitUserContentManager* m_content = nullptr;
  int m_identifier;
  std::shared_ptr<CefClient> m_client;
  CefRenderBridge m_bridge;
  WebViewEngineEvents m_events{m_identifier};
  // Held by every script run while its result is on the way; cancelled when the browser goes.
  GCancellable* m_scripts = g_cancellable_new();
};
}  // namespace

bool CefBrowserHost::CreateBrowser(const CefWindowInfo& windowInfo, std::shared_ptr<CefClient> client,
                                   const std::string& url, const std::filesystem::path& programFolder,
                                   CefRenderBridge bridge)
{
  if (!windowInfo.parent || !client || !wxTheApp)
    return false;
  wxWebView* view = wxWebView::New(wxWebViewBackendDefault);
  if (!view)
    return false;
  // Blank first: the bridge and the scheme are in place before the page starts loading.
  if (!view->Create(windowInfo.parent, wxID_ANY, "about:blank", wxPoint(windowInfo.x, windowInfo.y),
                    wxSize(windowInfo.width, windowInfo.height)))
  {
    delete view;
    return false;
  }
  auto* webView = static_cast<WebKitWebView*>(view->GetNativeBackend());
  ServeProgramPages(webkit_web_view_get_context(webView), programFolder);
  auto* browser = new CefBrowserWx(view, std::move(client), std::move(bridge));
  browser->InstallBridge();
  browser->ListenToEngine();
  view->Show();
  browser->LoadURL(url);
  browser->AnnounceCreated();
  return true;
}

CefBrowser* CefBrowserHost::FindBrowser(int identifier)
{
  return CefBrowserWx::Find(identifier);
}

wxWindow* CefBrowserHost::BrowserWindow(int identifier)
{
  CefBrowserWx* browser = CefBrowserWx::Find(identifier);
  return browser ? browser->View() : nullptr;
}

bool CefBrowserHost::PrintBrowser(int identifier)
{
  CefBrowserWx* browser = CefBrowserWx::Find(identifier);
  if (!browser)
    return false;
  browser->View()->Print();
  return true;
}

CefClient* ClientOfBrowser(int identifier)
{
  CefBrowserWx* browser = CefBrowserWx::Find(identifier);
  return browser ? &browser->Client() : nullptr;
}

int BrowserOfWebView(WebKitWebView* webView)
{
  CefBrowserWx* browser = CefBrowserWx::FindByView(webView);
  return browser ? browser->GetIdentifier() : 0;
}
