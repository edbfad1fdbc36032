/*
 * Turns a web view's signals into calls of the browser's client. Connect hooks the static
 * functions of Handlers to the view with this object as their data, and Disconnect unhooks them;
 * the client is looked up afresh through Browser() when a signal arrives. A load passes
 * DecidePolicy first, then LoadChanged with its start, LoadFailed if it breaks, and LoadChanged
 * again with its finish. Flags set in one step are read in a later one, which is how a replaced
 * load's end is kept from the client.
 */
#include "web/WebViewEngineEvents.h"

#include "web/CefBrowserHost.h"
#include "web/WebViewBrowsers.h"

#include <utility>
#include <webkit2/webkit2.h>

namespace {
// The engine's network library reports a name it cannot resolve with this status in its own error
// domain; the system resolver reports it in the resolver's.
constexpr int kSoupStatusCantResolve = 2;

// The engine's getters give null for an absent value, and a std::string must not be built from
// null.
std::string Text(const gchar* text)
{
  return text ? std::string(text) : std::string();
}
}  // namespace

struct WebViewEngineEvents::Handlers {
  static void LoadChanged(WebKitWebView* webView, WebKitLoadEvent event, gpointer data)
  {
    auto* self = static_cast<WebViewEngineEvents*>(data);
    CefBrowser* browser = self->Browser();
    if (!browser)
      return;
    CefClient& client = *ClientOfBrowser(self->m_browser);
    const bool back = webkit_web_view_can_go_back(webView);
    const bool forward = webkit_web_view_can_go_forward(webView);
    switch (event) {
    case WEBKIT_LOAD_STARTED:
      // Both flags belong to the load that is now over. Left set, m_navigationAllowed would make a
      // later plain stop look like a replacement.
      self->m_loadReplaced = false;
      self->m_navigationAllowed = false;
      client.OnLoadingStateChange(*browser, true, back, forward);
      client.OnLoadStart(*browser);
      break;
    case WEBKIT_LOAD_FINISHED: {
      self->m_moduleLoadRunning = false;
      // A load a newer one replaced ended with its failure alone, and the toolkit's blank page is no load
      // of the client's: neither ends a load the client waits for. Either would otherwise be taken for the
      // end of the load that came after it while that one had not begun.
      const bool blankPage = std::exchange(self->m_blankPageLoading, false);
      if (!self->m_loadReplaced && !blankPage) {
        WebKitWebResource* resource = webkit_web_view_get_main_resource(webView);
        WebKitURIResponse* response = resource ? webkit_web_resource_get_response(resource) : nullptr;
        // An HTTP error page ends here with its own status, such as 404; a load without a response
        // reports 0.
        client.OnLoadEnd(*browser, response ? static_cast<int>(webkit_uri_response_get_status_code(response)) : 0);
      }
      client.OnLoadingStateChange(*browser, false, back, forward);
      break;
    }
    case WEBKIT_LOAD_REDIRECTED:
    case WEBKIT_LOAD_COMMITTED:
      break;
    }
  }

  // The engine emits this before the finish of the same load, so m_loadReplaced is ready when
  // LoadChanged reads it. Cancellation alone does not prove a replacement: a load stopped with no
  // module load expected and no navigation let through leaves the flag false, and OnLoadEnd still
  // follows. The client gets OnLoadError in both cases.
  static gboolean LoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* failingUri, GError* error, gpointer data)
  {
    auto* self = static_cast<WebViewEngineEvents*>(data);
    // A load the module asked for, or a navigation let through, while this load ran cancels it for its own.
    self->m_loadReplaced = (self->m_moduleLoadsExpected > 0 || self->m_navigationAllowed) &&
                           g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED);
    if (CefBrowser* browser = self->Browser())
      ClientOfBrowser(self->m_browser)->OnLoadError(*browser, LoadErrorOf(error), Text(failingUri));
    // The engine goes on with its own error handling.
    return FALSE;
  }

  // Returning FALSE makes the engine emit load-failed next, so the client hears OnCertificateError
  // first and OnLoadError after it.
  static gboolean TlsFailed(WebKitWebView*, gchar* failingUri, GTlsCertificate*, GTlsCertificateFlags, gpointer data)
  {
    auto* self = static_cast<WebViewEngineEvents*>(data);
    if (CefBrowser* browser = self->Browser())
      ClientOfBrowser(self->m_browser)->OnCertificateError(*browser, Text(failingUri));
    // The request stays refused: the engine's policy fails loads with certificate errors.
    return FALSE;
  }

  static void UriChanged(WebKitWebView* webView, GParamSpec*, gpointer data)
  {
    auto* self = static_cast<WebViewEngineEvents*>(data);
    if (CefBrowser* browser = self->Browser())
      ClientOfBrowser(self->m_browser)->OnAddressChange(*browser, Text(webkit_web_view_get_uri(webView)));
  }

  static void TitleChanged(WebKitWebView* webView, GParamSpec*, gpointer data)
  {
    auto* self = static_cast<WebViewEngineEvents*>(data);
    if (CefBrowser* browser = self->Browser())
      ClientOfBrowser(self->m_browser)->OnTitleChange(*browser, Text(webkit_web_view_get_title(webView)));
  }

  static void MouseTargetChanged(WebKitWebView*, WebKitHitTestResult* hit, guint, gpointer data)
  {
    auto* self = static_cast<WebViewEngineEvents*>(data);
    const std::string link =
        webkit_hit_test_result_context_is_link(hit) ? Text(webkit_hit_test_result_get_link_uri(hit)) : std::string();
    // The status text changes only when the link under the pointer does.
    if (link == self->m_statusText)
      return;
    // Leaving a link stores and sends an empty text, which clears the client's status.
    self->m_statusText = link;
    if (CefBrowser* browser = self->Browser())
      ClientOfBrowser(self->m_browser)->OnStatusMessage(*browser, link);
  }

  static gboolean DecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                               gpointer data)
  {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
      return FALSE;
    auto* self = static_cast<WebViewEngineEvents*>(data);
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const std::string url = Text(webkit_uri_request_get_uri(request));
    // The blank page the toolkit shows before the first load holds nothing to decide on.
    if (url == "about:blank")
      return FALSE;
    const bool redirect = webkit_navigation_action_is_redirect(action);
    bool startedByPage = true;
    // A redirect continues the load under way and so inherits who started it. A fresh navigation
    // uses up one expected load only if it is neither a page action such as a link click nor a
    // user gesture. With one load expected, a clicked link counts as the page's and leaves the
    // count at 1; the module's own load then takes it to 0, and its redirects still count as the
    // module's.
    if (redirect) {
      startedByPage = !self->m_moduleLoadRunning;
    } else if (self->m_moduleLoadsExpected > 0 &&
               webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_OTHER &&
               !webkit_navigation_action_is_user_gesture(action))
    {
      --self->m_moduleLoadsExpected;
      startedByPage = false;
    }
    if (!redirect)
      self->m_moduleLoadRunning = !startedByPage;
    CefBrowser* browser = self->Browser();
    // True from OnBeforeBrowse refuses the navigation. Without a live browser nobody can refuse,
    // so it goes ahead. Only a navigation let through sets the flag that LoadFailed reads.
    if (!browser || !ClientOfBrowser(self->m_browser)->OnBeforeBrowse(*browser, url, redirect, startedByPage)) {
      self->m_navigationAllowed = true;
      return FALSE;
    }
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }

  static gboolean Authenticate(WebKitWebView*, WebKitAuthenticationRequest* request, gpointer data)
  {
    auto* self = static_cast<WebViewEngineEvents*>(data);
    CefBrowser* browser = self->Browser();
    std::string user;
    std::string password;
    if (browser && ClientOfBrowser(self->m_browser)
                       ->GetAuthCredentials(*browser, Text(webkit_authentication_request_get_host(request)),
                                            static_cast<int>(webkit_authentication_request_get_port(request)),
                                            Text(webkit_authentication_request_get_realm(request)), user, password))
    {
      WebKitCredential* credential =
          webkit_credential_new(user.c_str(), password.c_str(), WEBKIT_CREDENTIAL_PERSISTENCE_NONE);
      webkit_authentication_request_authenticate(request, credential);
      webkit_credential_free(credential);
    } else {
      // TRUE below claims the request for this handler, so it must be answered here even when the
      // client has no credentials.
      webkit_authentication_request_cancel(request);
    }
    return TRUE;
  }
};

// The client is checked first, so a browser returned here also has a client; the handlers
// dereference ClientOfBrowser without another check because of that.
CefBrowser* WebViewEngineEvents::Browser() const
{
  return ClientOfBrowser(m_browser) ? CefBrowserHost::FindBrowser(m_browser) : nullptr;
}

void WebViewEngineEvents::Connect(WebKitWebView* webView)
{
  Disconnect();
  m_blankPageLoading = true;
  m_webView = WEBKIT_WEB_VIEW(g_object_ref(webView));
  const auto connect = [this](const char* signal, GCallback callback) {
    m_signals.push_back(g_signal_connect(m_webView, signal, callback, this));
  };
  connect("load-changed", G_CALLBACK(&Handlers::LoadChanged));
  connect("load-failed", G_CALLBACK(&Handlers::LoadFailed));
  connect("load-failed-with-tls-errors", G_CALLBACK(&Handlers::TlsFailed));
  connect("notify::uri", G_CALLBACK(&Handlers::UriChanged));
  connect("notify::title", G_CALLBACK(&Handlers::TitleChanged));
  connect("mouse-target-changed", G_CALLBACK(&Handlers::MouseTargetChanged));
  connect("decide-policy", G_CALLBACK(&Handlers::DecidePolicy));
  connect("authenticate", G_CALLBACK(&Handlers::Authenticate));
}

// May be called repeatedly, as the destructor does after an explicit call. The handlers go before
// the reference, since dropping the last reference destroys the view they are attached to.
void WebViewEngineEvents::Disconnect()
{
  if (!m_webView)
    return;
  for (const unsigned long handler : m_signals)
    g_signal_handler_disconnect(m_webView, handler);
  m_signals.clear();
  g_object_unref(m_webView);
  m_webView = nullptr;
}

CefLoadError LoadErrorOf(const GError* error)
{
  if (!error)
    return CefLoadError::Other;
  if (error->domain == G_RESOLVER_ERROR)
    return CefLoadError::HostNotResolved;
  // Looking the name up does not register it: 0 means that nothing in the process has used this
  // error domain yet, so the error cannot belong to it. In that domain only the cannot-resolve
  // status counts; other codes fall through to Other.
  const GQuark soupHttpError = g_quark_try_string("soup_http_error_quark");
  if (soupHttpError != 0 && error->domain == soupHttpError && error->code == kSoupStatusCantResolve)
    return CefLoadError::HostNotResolved;
  return CefLoadError::Other;
}
