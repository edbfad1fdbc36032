/*
 * Runs the map and editor clients in a browser engine against local servers and checks what their
 * views are told and how the views' answers steer the engine. The recording views keep each
 * notification in order and give back the answers a test has set. Most map tests open the map
 * page, load an address of the local server, wait for the end of that load and then compare the
 * recorded notifications with the server's own record of requests. Notifications pile up, so a
 * test clears them before a step whose results it wants to see alone. The frame must be gone
 * before the views are, since closing browsers still report.
 */
#include "browser/bridge/CCefClientApp.h"
#include "browser/clients/CCefClientHandlerMap.h"
#include "browser/clients/CCefClientHandlerZarnik.h"
#include "browser/clients/tests/RecordingPrompter.h"
#include "browser/clients/tests/RecordingViews.h"
#include "browser/ui/tests/PageScript.h"
#include "core/commands/BrowserNotifications.h"
#include "core/testing/TempGlobals.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"
#include "web/CefBrowserHost.h"
#include "web/WebViewEngineEvents.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>
#include <wx/webview.h>

namespace {
using namespace Messages;

const std::chrono::seconds kPageBound(60);
const std::string kMapPage = "quenda://program/Map/index.html";

// The links are blocks of 300 by 60 so that a pointer moved to the centre of one surely hits it.
// The second asks for a new window through its target, which is what the popup test clicks.
constexpr const char* kLocalPage = R"(<!DOCTYPE html><html><head><meta charset="utf-8"><title>Local page</title>
<style>a { display: block; width: 300px; height: 60px; }</style></head>
<body><a id="link" href="/next">next</a><a id="popup" href="/popup" target="_blank">popup</a></body></html>)";

class BrowserClients : public ::testing::Test {
protected:
  void SetUp() override
  {
    const std::filesystem::path page =
        std::filesystem::path(std::getenv("QUENDA_SOURCE_DIR")) / "tests/data/web/bridge-test-page.html";
    const std::filesystem::path program = m_globals->GetPgmFldr();
    // Both browsers get the same test page under their own paths, so either kind can be opened by
    // any test.
    for (const char* target : {"Zarnik/sample.html", "Map/index.html"}) {
      std::filesystem::create_directories((program / target).parent_path());
      std::filesystem::copy_file(page, program / target);
    }
    m_server.SetReply(PageReply(kLocalPage));
    m_frame = new wxFrame(nullptr, wxID_ANY, "browsers", wxPoint(0, 0), wxSize(900, 700));
    m_frame->Show();
  }
  void TearDown() override
  {
    // Destroying a top-level window only schedules its deletion; the weak reference turns null
    // once that has happened. Waiting for it lets the browsers close while m_map and the client
    // still exist. A test that destroyed the frame itself leaves null here, and the wait ends at
    // once.
    const wxWeakRef<wxFrame> frame(m_frame);
    if (m_frame)
      m_frame->Destroy();
    DispatchUntil([&frame] { return !frame; });
  }

  // The map browser with its client, once its own page has loaded.
  CefBrowser* OpenMap()
  {
    // Kept in the fixture so that a test can also call the client directly, as the one for
    // unresolved host names does.
    m_mapClient = std::make_shared<CCefClientHandlerMap>(m_map);
    EXPECT_TRUE(CCefClientApp::Get().CreateMapBrowser(m_frame, RECT{0, 0, 800, 600}, m_mapClient));
    // The blank page comes first; the map page's load is the one to wait for.
    if (!DispatchUntil([&] { return m_map.Has(kMapBrowserCreated) && LoadEndedAt(kMapPage); }, kPageBound))
      return nullptr;
    // The number of the created notification is the browser's identifier. Null from OpenMap means
    // the page did not load in time, so callers assert on the result first.
    return CefBrowserHost::FindBrowser(static_cast<int>(m_map.Of(kMapBrowserCreated).front().number));
  }

  // The load of that address has ended: after its address showed, its end came and the loading bit went.
  bool LoadEndedAt(const std::string& url) const
  {
    // The newest showing of the address is searched from the back, so an earlier visit to it does
    // not count. What came before that showing, such as the end of a previous load, is left out.
    const auto& n = m_map.notifications;
    const auto shown =
        std::find_if(n.rbegin(), n.rend(), [&](const auto& r) { return r.id == kMapAddressChange && r.text == url; });
    if (shown == n.rend())
      return false;
    // The base of a reverse iterator is the element after the one found: with the address at index
    // 5, this points to index 6. The next search runs from the end back to here and so finds the
    // latest loading state after the address. Address, state 1, end, state 2 gives true; without
    // the last state it gives false, because bit 1 still says loading.
    const auto after = shown.base();
    const auto state = std::find_if(n.rbegin(), std::make_reverse_iterator(after),
                                    [](const auto& r) { return r.id == kMapLoadingState; });
    return std::any_of(after, n.end(), [](const auto& r) { return r.id == kMapLoadEnd; }) &&
           state != std::make_reverse_iterator(after) && (state->number & 1) == 0;
  }

  // The last load has ended: its end came and the loading bit went.
  bool LoadEnded() const
  {
    // Knows no address, so it tells something about a particular load only if the notifications
    // were cleared after the previous one.
    const auto states = m_map.Of(kMapLoadingState);
    return m_map.Has(kMapLoadEnd) && !states.empty() && (states.back().number & 1) == 0;
  }

  // Loads the address as the module does and waits for the load to end.
  bool Load(CefBrowser& browser, const std::string& url)
  {
    // Without this, an earlier load of the same address would satisfy the wait at once.
    m_map.notifications.clear();
    browser.LoadURL(url);
    return DispatchUntil([&] { return LoadEndedAt(url); }, kPageBound);
  }

  wxWebView* View() const
  {
    for (wxWindow* child : m_frame->GetChildren())
      if (auto* view = dynamic_cast<wxWebView*>(child))
        return view;
    return nullptr;
  }

  static std::string Run(wxWebView* view, const std::string& script) { return RunPageScript(*view, script); }

  // Moves the pointer onto the centre of the page's element, and clicks it when asked.
  void Point(const std::string& element, bool click)
  {
    // The element's centre is measured in the page, relative to its visible area, and then turned
    // from the view's client coordinates into screen coordinates, which the simulator takes. The
    // frame has to be on the screen for that.
    wxWebView* view = View();
    const std::string centre = "var r = document.getElementById('" + element +
                               "').getBoundingClientRect(); Math.round(r.left + r.width / 2) + ' ' + "
                               "Math.round(r.top + r.height / 2)";
    // The script answers once the page's layout is there.
    std::string answer;
    // The assignment inside the condition keeps the answer of the pass that succeeded, so the
    // script need not run again.
    ASSERT_TRUE(DispatchUntil([&] { return !(answer = Run(view, centre)).empty(); }, kPageBound));
    int x = 0;
    int y = 0;
    ASSERT_EQ(std::sscanf(answer.c_str(), "%d %d", &x, &y), 2) << answer;
    wxUIActionSimulator simulator;
    simulator.MouseMove(view->ClientToScreen(wxPoint(x, y)));
    if (click)
      simulator.MouseClick();
  }

  // The view's question about a navigation to that address, when it was asked.
  std::optional<RecordedNotification> Asked(const std::string& url) const
  {
    // The first question about the address is the one returned. Asking about the same address
    // again in one test needs cleared notifications, or the old question is found.
    for (const auto& n : m_map.Of(kMapBeforeNavigate))
      if (n.text == url)
        return n;
    return std::nullopt;
  }

  // The page's script navigates to the address until the view is asked about it: a script that runs
  // while the engine still settles the page's own load may be dropped with that load.
  bool NavigateFromPage(const std::string& url)
  {
    const std::string script = "location.href = '" + url + "'";
    return DispatchUntil(
        [&] {
          // Once the question is recorded the script is not run again, so a refused navigation is
          // not repeated.
          if (!Asked(url))
            Run(View(), script);
          return Asked(url).has_value();
        },
        kPageBound);
  }

  // The browser showed that address.
  bool Shown(const std::string& url) const
  {
    const auto shown = m_map.Of(kMapAddressChange);
    return std::any_of(shown.begin(), shown.end(), [&](const auto& n) { return n.text == url; });
  }

  bool Requested(const std::string& path) const
  {
    // The server's record shows what really went over the connection, which the notifications
    // cannot prove: a refused navigation must leave no request here.
    const auto requests = m_server.Requests();
    return std::any_of(requests.begin(), requests.end(), [&](const auto& r) { return r.Target() == path; });
  }

  TempGlobals m_globals;
  LocalHttpServer m_server;
  wxFrame* m_frame = nullptr;
  // Declared before the client that is made with it: members go in reverse order, so the fixture
  // lets go of the client first.
  RecordingMapView m_map;
  std::shared_ptr<CCefClientHandlerMap> m_mapClient;
};

TEST_F(BrowserClients, APageOfTheLocalServerLoadsWithItsNotifications)
{
  CefBrowser* browser = OpenMap();
  ASSERT_TRUE(browser);
  const std::string url = m_server.Origin() + "/page";
  ASSERT_TRUE(Load(*browser, url));
  const auto ids = m_map.Ids();
  EXPECT_LT(std::find(ids.begin(), ids.end(), kMapLoadStart), std::find(ids.begin(), ids.end(), kMapLoadEnd));
  // Bit 1 of the number means loading. The final state must be exactly 2: no longer loading, with
  // a page to go back to and none to go forward to.
  EXPECT_EQ(m_map.Of(kMapLoadingState).front().number & 1, 1);
  EXPECT_EQ(m_map.Of(kMapLoadingState).back().number, 2);
  ASSERT_TRUE(m_map.Has(kMapAddressChange));
  EXPECT_EQ(m_map.Of(kMapAddressChange).back().text, url);
  // The title comes when the engine has read it, which may be after the load's end; it is cleared first.
  ASSERT_TRUE(DispatchUntil(
      [&] { return m_map.Has(kMapTitleChange) && m_map.Of(kMapTitleChange).back().text == "Local page"; }, kPageBound));
  // The number of a load's end is the HTTP status, 200 for this page.
  EXPECT_EQ(m_map.Of(kMapLoadEnd).back().number, 200);
  EXPECT_FALSE(m_map.Has(kMapHostNotResolved));

  // Going back, the page can go forward. Whether the blank page before the first load stays in the
  // history is the engine's timing, so going back further is not asked.
  View()->GoBack();
  // The end of the first load is still in the list and would satisfy LoadEnded without any step
  // back.
  m_map.notifications.clear();
  ASSERT_TRUE(DispatchUntil([&] { return LoadEnded(); }, kPageBound));
  // The mask 5 is 4 for going forward plus 1 for loading, so 4 means forward is possible and the
  // load is over. Bit 2, for going back, is masked out because its value depends on the blank page
  // mentioned above.
  EXPECT_EQ(m_map.Of(kMapLoadingState).back().number & 5, 4);
}

TEST_F(BrowserClients, ALoadCancelledByTheNextEndsOnlyWithTheNext)
{
  CefBrowser* browser = OpenMap();
  ASSERT_TRUE(browser);
  LocalHttpServer silent;
  CannedReply never;
  never.neverAnswer = true;
  silent.SetReply(never);
  m_map.notifications.clear();
  browser->LoadURL(silent.Origin() + "/slow");
  // The first load must really have begun before the second replaces it; otherwise nothing would
  // be cancelled. The silent server keeps it pending meanwhile.
  ASSERT_TRUE(DispatchUntil([&] { return m_map.Has(kMapLoadStart); }, kPageBound));
  const std::string url = m_server.Origin() + "/page";
  browser->LoadURL(url);
  ASSERT_TRUE(DispatchUntil([&] { return LoadEndedAt(url); }, kPageBound));
  const auto ends = m_map.Of(kMapLoadEnd);
  // A single end, with the second page's 200, shows that the cancelled load reports none of its
  // own.
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends.front().number, 200);
  EXPECT_EQ(m_map.Of(kMapAddressChange).back().text, url);
}

TEST_F(BrowserClients, AHoveredLinkBecomesTheStatusText)
{
  CefBrowser* browser = OpenMap();
  ASSERT_TRUE(browser && Load(*browser, m_server.Origin() + "/page"));
  // An ASSERT inside Point returns only from Point; this wrapper makes its failure end the test as
  // well.
  ASSERT_NO_FATAL_FAILURE(Point("link", false));
  ASSERT_TRUE(DispatchUntil([&] { return m_map.Has(kMapStatusText); }, kPageBound));
  // The page holds just /next, and the view gets the full address the engine made of it.
  EXPECT_EQ(m_map.Of(kMapStatusText).back().text, m_server.Origin() + "/next");
}

TEST_F(BrowserClients, OnlyAHostNameThatDoesNotResolveIsReported)
{
  CefBrowser* browser = OpenMap();
  ASSERT_TRUE(browser);
  // Refused connection and a missing page: the engine keeps them.
  ASSERT_TRUE(Load(*browser, "http://127.0.0.1:" + std::to_string(UnusedLocalPort()) + "/refused"));
  m_server.SetReply("/missing", PageReply("<html><body>gone</body></html>", 404));
  ASSERT_TRUE(Load(*browser, m_server.Origin() + "/missing"));
  ASSERT_TRUE(DispatchUntil(
      [&] {
        const auto ends = m_map.Of(kMapLoadEnd);
        return std::any_of(ends.begin(), ends.end(), [](const auto& end) { return end.number == 404; });
      },
      kPageBound));
  EXPECT_FALSE(m_map.Has(kMapHostNotResolved));

  // The engine's error for a name it cannot resolve, as its load-failure signal brings it.
  GError* error = g_error_new_literal(G_RESOLVER_ERROR, G_RESOLVER_ERROR_NOT_FOUND, "Name or service not known");
  // The client is called directly, so the test depends on no name lookup. The address must reach
  // the view unchanged, with its query.
  m_mapClient->OnLoadError(*browser, LoadErrorOf(error), "http://nowhere.invalid/map?q=1");
  g_error_free(error);
  ASSERT_EQ(m_map.Of(kMapHostNotResolved).size(), 1u);
  EXPECT_EQ(m_map.Of(kMapHostNotResolved).front().text, "http://nowhere.invalid/map?q=1");
}

TEST(LoadErrors, TheHostNameFailuresOfTheEngineAreToldApart)
{
  // A quark is the number of its string within the process, so the network library's error domain
  // can be named here without its headers.
  const GQuark soup = g_quark_from_static_string("soup_http_error_quark");
  const struct {
    const char* name;
    GQuark domain;
    int code;
    CefLoadError expected;
  } cases[] = {
      {"resolver not found", G_RESOLVER_ERROR, G_RESOLVER_ERROR_NOT_FOUND, CefLoadError::HostNotResolved},
      {"resolver failure", G_RESOLVER_ERROR, G_RESOLVER_ERROR_TEMPORARY_FAILURE, CefLoadError::HostNotResolved},
      {"network library cannot resolve", soup, 2, CefLoadError::HostNotResolved},
      {"network library cannot connect", soup, 4, CefLoadError::Other},
      {"connection refused", G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED, CefLoadError::Other},
  };
  for (const auto& c : cases) {
    // The same message in each case means that only domain and code can decide. The two cases of
    // the network library share a domain and differ in the code alone.
    GError* error = g_error_new_literal(c.domain, c.code, "x");
    EXPECT_EQ(LoadErrorOf(error), c.expected) << c.name;
    g_error_free(error);
  }
  // No error at all must be accepted and counts as Other.
  EXPECT_EQ(LoadErrorOf(nullptr), CefLoadError::Other);
}

TEST_F(BrowserClients, NavigationsAreOfferedToTheViewAndThePageCannotLeaveTheModulesPages)
{
  LogCapture log;
  CefBrowser* browser = OpenMap();
  ASSERT_TRUE(browser);

  // Within the scheme: 1 cancels.
  m_map.notifications.clear();
  // Answers are looked up by notification; one without an entry counts as 0, which is why clearing
  // them further down lets the navigation go on.
  m_map.answers = {{kMapBeforeNavigate, 1}};
  ASSERT_TRUE(NavigateFromPage(kMapPage + "?second"));
  // The flag tells a redirect from a first request: 0 here, 1 for the redirect's target at the end
  // of this test.
  EXPECT_EQ(Asked(kMapPage + "?second")->flag, 0);
  EXPECT_FALSE(Shown(kMapPage + "?second"));

  // Within the scheme: 0 lets it go on.
  m_map.notifications.clear();
  m_map.answers.clear();
  ASSERT_TRUE(NavigateFromPage(kMapPage + "?second"));
  ASSERT_TRUE(DispatchUntil([&] { return LoadEndedAt(kMapPage + "?second"); }, kPageBound));
  EXPECT_EQ(browser->GetURL(), "quenda://program/Map/index.html?second");

  // Away from it, allowed by the view: refused all the same, and logged.
  m_map.notifications.clear();
  const std::string away = m_server.Origin() + "/away";
  ASSERT_TRUE(NavigateFromPage(away));
  // The view had no answer set and so allowed this one. That neither a request nor an address
  // change follows shows that the refusal does not depend on the view.
  EXPECT_FALSE(Requested("/away"));
  EXPECT_FALSE(Shown(away));
  EXPECT_NE(log.Text().find("Refused the page's navigation of browser " + std::to_string(browser->GetIdentifier()) +
                            " to " + away),
            std::string::npos);

  // A load the module starts goes on through its redirect, which carries 1.
  CannedReply redirect;
  redirect.status = 302;
  redirect.headers.emplace_back("Location", "/page");
  m_server.SetReply("/moved", redirect);
  // The wait is for /moved, the address first asked for, although the browser ends on /page: the
  // end that follows the showing of /moved is enough.
  ASSERT_TRUE(Load(*browser, m_server.Origin() + "/moved"));
  ASSERT_TRUE(Asked(m_server.Origin() + "/moved") && Asked(m_server.Origin() + "/page"));
  EXPECT_EQ(Asked(m_server.Origin() + "/moved")->flag, 0);
  EXPECT_EQ(Asked(m_server.Origin() + "/page")->flag, 1);
  EXPECT_EQ(browser->GetURL(), m_server.Origin() + "/page");
}

TEST_F(BrowserClients, PopupsNeverOpen)
{
  LogCapture log;
  CefBrowser* browser = OpenMap();
  ASSERT_TRUE(browser && Load(*browser, m_server.Origin() + "/page"));
  // Taken before the clicks, so that a window opened by either of them would change the count.
  const std::size_t windows = wxTopLevelWindows.size();

  // 1 to the first question ends it.
  m_map.notifications.clear();
  m_map.answers = {{kMapPopupAddress, 1}};
  ASSERT_NO_FATAL_FAILURE(Point("popup", true));
  ASSERT_TRUE(DispatchUntil([&] { return m_map.Has(kMapPopupAddress); }, kPageBound));
  EXPECT_EQ(m_map.Of(kMapPopupAddress).front().text, m_server.Origin() + "/popup");
  // The second question comes only when the first was answered 0; here the 1 has already ended the
  // matter.
  EXPECT_FALSE(m_map.Has(kMapPopupWindow));

  // 0 and 0: asked twice, still refused.
  m_map.notifications.clear();
  m_map.answers.clear();
  ASSERT_NO_FATAL_FAILURE(Point("popup", true));
  ASSERT_TRUE(DispatchUntil([&] { return m_map.Has(kMapPopupWindow); }, kPageBound));
  EXPECT_EQ(m_map.Ids(), (std::vector<UINT>{kMapPopupAddress, kMapPopupWindow}));
  EXPECT_NE(log.Text().find("Refused a popup of browser " + std::to_string(browser->GetIdentifier()) + " to " +
                            m_server.Origin() + "/popup"),
            std::string::npos);
  EXPECT_EQ(wxTopLevelWindows.size(), windows);
  EXPECT_FALSE(Requested("/popup"));
  EXPECT_EQ(browser->GetURL(), m_server.Origin() + "/page");
}

TEST_F(BrowserClients, ADownloadGoesWhereTheUserSaysWithItsProgress)
{
  TempFolder home;
  ScopedEnv documents("QUENDA_DOCUMENTS_DIR", (home / "Documents").string());
  // Stands in for the user, who picks a place and a name other than those suggested.
  RecordingPrompter prompter((home / "saved.bin").string());
  std::string body(3 * 1024 * 1024, '\0');
  // The bytes run through 251 different values before they repeat: i = 0, 1 and 36 give 0, 7 and
  // 1. Since 251 divides no power of two, a lost or doubled block of such a size shifts the
  // pattern and shows in the comparison.
  for (std::size_t i = 0; i < body.size(); ++i)
    body[i] = static_cast<char>(i * 7 % 251);
  m_server.SetReply("/file", DownloadReply(body, "..\\..\\evil.bin"));
  CefBrowser* browser = OpenMap();
  ASSERT_TRUE(browser);
  m_map.notifications.clear();
  // LoadURL is used rather than Load, which would wait for the address to be shown as a page; a
  // download is followed by its progress instead.
  browser->LoadURL(m_server.Origin() + "/file");
  ASSERT_TRUE(DispatchUntil(
      [&] {
        const auto steps = m_map.Of(kMapDownloadProgress);
        // A cancelled download ends the wait too, so that it fails in the checks below and not by
        // running out the bound.
        return !steps.empty() && (steps.back().download->complete || steps.back().download->canceled);
      },
      kPageBound));
  ASSERT_EQ(prompter.requests.size(), 1u);
  EXPECT_TRUE(prompter.requests[0].save);
  // Of the name the server sent only the last part is suggested, and that in the documents folder.
  EXPECT_EQ(prompter.requests[0].fileName, (home / "Documents" / "evil.bin").string());
  const auto steps = m_map.Of(kMapDownloadProgress);
  ASSERT_GE(steps.size(), 2u);
  // Each step but the last must still be in progress, and the received bytes may never fall.
  // Writing i + 1 below the size avoids the unsigned wrap of size - 1.
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
    EXPECT_EQ(steps[i].download->inProgress, 1);
    EXPECT_EQ(steps[i].download->complete, 0);
    EXPECT_LE(steps[i].download->receivedBytes, steps[i + 1].download->receivedBytes);
  }
  const DownloadInfo& last = *steps.back().download;
  EXPECT_EQ(last.valid, 1);
  EXPECT_EQ(last.complete, 1);
  EXPECT_EQ(last.canceled, 0);
  EXPECT_EQ(last.receivedBytes, static_cast<std::int64_t>(body.size()));
  EXPECT_EQ(last.totalBytes, static_cast<std::int64_t>(body.size()));
  EXPECT_EQ(last.fileName, "evil.bin");
  EXPECT_EQ(ReadWholeFile(home / "saved.bin"), body);
  // Two steps up from Documents is the parent of the home folder, where the name as sent would
  // have led.
  EXPECT_FALSE(std::filesystem::exists(home.Path().parent_path() / "evil.bin"));
}

TEST_F(BrowserClients, BasicCredentialsAreAskedOfTheViewAndSentOnlyWhenItAnswersZero)
{
  CannedReply secret = PageReply("<html><head><title>inside</title></head></html>");
  secret.basicRealm = "r";
  m_server.SetReply("/secret", secret);
  CefBrowser* browser = OpenMap();
  ASSERT_TRUE(browser);
  // Collects the header from the requests since the server started. The earlier steps are thus
  // covered again: one single value at the end means neither of them had sent any.
  const auto authorizations = [&] {
    std::vector<std::string> sent;
    for (const RecordedRequest& request : m_server.Requests())
      if (const std::string* value = request.Header("Authorization"))
        sent.push_back(*value);
    return sent;
  };

  // Answered 1: refused, no credentials leave.
  m_map.answers = {{kMapCredentials, 1}};
  // A query of its own for each attempt keeps the three loads apart.
  ASSERT_TRUE(Load(*browser, m_server.Origin() + "/secret?refused"));
  ASSERT_EQ(m_map.Of(kMapCredentials).size(), 1u);
  const AuthInfo asked = *m_map.Of(kMapCredentials).front().auth;
  EXPECT_EQ(asked.host, "127.0.0.1");
  EXPECT_EQ(asked.realm, "r");
  EXPECT_EQ(asked.userName, "");
  EXPECT_EQ(asked.password, "");
  EXPECT_TRUE(authorizations().empty());
  // The request ended here: the server's page never showed.
  EXPECT_EQ(m_map.Of(kMapLoadEnd).back().number, 0);

  // Not handled: the request goes on with the record's empty user name and password, which the
  // engine sends as no credentials at all: the server's own answer shows.
  m_map.answers.clear();
  ASSERT_TRUE(Load(*browser, m_server.Origin() + "/secret?unhandled"));
  EXPECT_EQ(m_map.Of(kMapCredentials).size(), 1u);
  EXPECT_EQ(m_map.Of(kMapLoadEnd).back().number, 401);
  EXPECT_TRUE(authorizations().empty());

  // Answered 0 with the record filled in: those credentials go.
  m_map.fillCredentials = [](AuthInfo& info) {
    info.userName = "ann";
    info.password = "pw";
  };
  ASSERT_TRUE(Load(*browser, m_server.Origin() + "/secret?filled"));
  EXPECT_EQ(m_map.Of(kMapCredentials).size(), 1u);
  // The Basic scheme sends the user name and password joined by a colon, in Base64: this is
  // ann:pw.
  EXPECT_EQ(authorizations(), std::vector<std::string>{"Basic YW5uOnB3"});
  EXPECT_EQ(m_map.Of(kMapLoadEnd).back().number, 200);
}

TEST_F(BrowserClients, AnUntrustedCertificateIsRefusedWithOneWarning)
{
  TempFolder folder;
  ASSERT_TRUE(MakeTestCertificate(folder.Path()));
  LocalHttpServer secure(folder / "cert.pem", folder / "key.pem");
  secure.SetReply(PageReply(kLocalPage));
  LogCapture log;
  // The recorder would answer Yes, so a question that offered to go on would be agreed to. The
  // checks below want a plain OK box, which leaves nothing to agree to.
  MessageBoxRecorder boxes(IDYES);
  CefBrowser* browser = OpenMap();
  ASSERT_TRUE(browser);
  const std::string url = secure.Origin() + "/tiles/page?x=1&y=2";
  // A refused load still ends, so Load succeeds here; that the page did not come is shown by the
  // checks further down.
  ASSERT_TRUE(Load(*browser, url));
  // The warning may come after the refused load has ended.
  ASSERT_TRUE(DispatchUntil([&] { return !boxes.shown.empty(); }, kPageBound));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].second & MB_TYPEMASK, MB_OK);
  EXPECT_NE(boxes.shown[0].first.find("\"" + url + "\""), std::string::npos) << boxes.shown[0].first;
  // No request arrived at all: the connection was given up before the page was asked for.
  EXPECT_TRUE(secure.Requests().empty());
  for (const auto& title : m_map.Of(kMapTitleChange))
    EXPECT_NE(title.text, "Local page");
  EXPECT_NE(log.Text().find(url), std::string::npos);
}

TEST_F(BrowserClients, MapSaveReachesTheViewFromThePage)
{
  CefBrowser* browser = OpenMap();
  ASSERT_TRUE(browser);
  // Slot 1 is left unset on purpose, so the comparison of whole lists also covers a gap.
  CefListValue list;
  list.SetBool(0, true);
  list.SetString(2, "bounds");
  list.SetString(3, "image");
  // Messages arrive in the order sent: once the save is in, the other message has been handled.
  browser->SendProcessMessage({"map_other", list});
  browser->SendProcessMessage({"map_save", list});
  ASSERT_TRUE(DispatchUntil([&] { return !m_map.saves.empty(); }, kPageBound));
  ASSERT_EQ(m_map.saves.size(), 1u);
  EXPECT_EQ(m_map.saves[0].first, 0);
  EXPECT_EQ(m_map.saves[0].second, list);
}

TEST_F(BrowserClients, TheEditorClientReportsItsBrowsersLifeAndItsPagesMessages)
{
  RecordingZarnikView editor;
  editor.answers = {{kZarnikUpdateToolbar, 1}};
  auto client = std::make_shared<CCefClientHandlerZarnik>(editor);
  ASSERT_TRUE(CCefClientApp::Get().CreateZarnikBrowser(m_frame, RECT{0, 0, 800, 600}, client));
  ASSERT_TRUE(DispatchUntil([&] { return !editor.loads.empty(); }, kPageBound));
  ASSERT_TRUE(editor.Has(kZarnikBrowserCreated));
  const int identifier = static_cast<int>(editor.Of(kZarnikBrowserCreated).front().number);
  // Creation must be the first thing the view hears, because the identifier it brings is needed to
  // make sense of what follows.
  EXPECT_EQ(editor.Ids().front(), kZarnikBrowserCreated);
  EXPECT_EQ(editor.loads, std::vector<int>{identifier});
  ASSERT_TRUE(DispatchUntil([&] { return editor.Has(kZarnikLoadEnd); }, kPageBound));
  EXPECT_TRUE(editor.Has(kZarnikLoadStart));

  Run(View(), "zarnik.cef.ToolbarEnable(['undo'], true)");
  ASSERT_TRUE(DispatchUntil([&] { return editor.Has(kZarnikUpdateToolbar); }, kPageBound));
  EXPECT_EQ(editor.Of(kZarnikUpdateToolbar).front().number, identifier);
  EXPECT_EQ(editor.Of(kZarnikUpdateToolbar).front().arguments->GetInt(0), 1);

  // The page reports a store nobody had asked for; it must still reach the view, under the
  // identifier of its browser.
  Run(View(), "zarnik.cef.onStoreDiagramError('unasked')");
  ASSERT_TRUE(DispatchUntil([&] { return !editor.stores.empty(); }, kPageBound));
  EXPECT_EQ(editor.stores[0].first, identifier);

  // The editor view is local to this test and would be gone by TearDown, while the closing browser
  // still reports to it. The frame is therefore destroyed here and the close awaited; the null
  // keeps TearDown from destroying it again.
  m_frame->Destroy();
  m_frame = nullptr;
  ASSERT_TRUE(DispatchUntil([&] { return editor.Has(kZarnikBeforeClose); }, kPageBound));
  EXPECT_EQ(editor.Of(kZarnikBeforeClose).front().number, identifier);
}
}  // namespace
