/*
 * Opens real web views in a wx frame and checks the bridge between page scripts and native code.
 * SetUp copies one test page to the addresses of both kinds of browser, Open creates a browser and
 * waits for its page to report its load, and Run executes script in that page. What a page sends
 * reaches a TestClient as messages, except answers to a pending store, which CCefClientApp takes
 * for the waiting caller. Messages arrive while events are dispatched, so the tests wait for them
 * with DispatchUntil.
 */
#include "browser/bridge/CCefClientApp.h"
#include "browser/bridge/CCefV8HandlerZarnik.h"
#include "browser/ui/tests/PageScript.h"
#include "core/tables/BridgeScripts.h"
#include "core/testing/TempGlobals.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/LogCapture.h"
#include "web/CefBrowserHost.h"
#include "web/CefOneShotTimer.h"
#include "wx/tests/WindowWaits.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <wx/frame.h>
#include <wx/webview.h>

namespace {
// A client as the views' clients are: a store's answer goes to the store, every other message is kept.
class TestClient : public CefClient {
public:
  void OnAfterCreated(CefBrowser& browser) override { created.push_back(browser.GetIdentifier()); }
  bool OnProcessMessageReceived(CefBrowser& browser, const CefProcessMessage& message) override
  {
    // The app sees each message first. It takes one only as the answer to a store this browser is
    // waiting for; such an answer does not show up in messages.
    if (CCefClientApp::Get().DeliverJavaScriptReply(browser, message))
      return true;
    messages.push_back(message);
    return true;
  }
  void OnBeforeClose(CefBrowser&) override { closed = true; }

  bool Received(std::string_view name) const
  {
    return std::any_of(messages.begin(), messages.end(), [&](const auto& m) { return m.name == name; });
  }

  std::vector<int> created;
  std::vector<CefProcessMessage> messages;
  bool closed = false;
};

// An upper limit, not a delay: a wait ends as soon as its condition holds.
const std::chrono::seconds kPageBound(60);

class BrowserBridge : public ::testing::Test {
protected:
  void SetUp() override
  {
    // QUENDA_SOURCE_DIR must be set to the source tree; without it getenv returns null, from which
    // no path can be built.
    const std::filesystem::path page =
        std::filesystem::path(std::getenv("QUENDA_SOURCE_DIR")) / "tests/data/web/bridge-test-page.html";
    const std::filesystem::path program = m_globals->GetPgmFldr();
    // Both kinds of browser load the same page, so a difference between them comes from the native
    // side.
    for (const char* target : {"Zarnik/sample.html", "Map/index.html"}) {
      std::filesystem::create_directories((program / target).parent_path());
      std::filesystem::copy_file(page, program / target);
    }
    m_frame = new wxFrame(nullptr, wxID_ANY, "browsers", wxDefaultPosition, wxSize(900, 700));
    m_frame->Show();
  }
  void TearDown() override
  {
    // The frame goes while m_globals, with the program folder the pages came from, still exists.
    DestroyAndDispatch(m_frame);
  }

  // Creates a browser of the kind and waits for its page to report its load.
  CefBrowser* Open(bool editor, const std::shared_ptr<TestClient>& client, RECT rect = {10, 20, 410, 320})
  {
    CCefClientApp& app = CCefClientApp::Get();
    const bool made =
        editor ? app.CreateZarnikBrowser(m_frame, rect, client) : app.CreateMapBrowser(m_frame, rect, client);
    EXPECT_TRUE(made);
    // The created notice comes after the call returns.
    EXPECT_TRUE(client->created.empty());
    // Without a created notice there is no identifier to look up, so the result is null and the
    // tests assert on it. A missing load report only records a failure, and the browser is still
    // returned.
    if (!made || !DispatchUntil([&] { return !client->created.empty(); }, kPageBound))
      return nullptr;
    EXPECT_TRUE(DispatchUntil([&] { return client->Received(kBridgeMessageLoadCompleted); }, kPageBound));
    // The client's first identifier is taken, so each call needs a client of its own.
    return CefBrowserHost::FindBrowser(client->created.front());
  }

  wxWebView* View(std::size_t index) const
  {
    std::vector<wxWebView*> views;
    // Children are listed in the order of their creation, so index 0 is the browser opened first.
    // An index past the last view gives null.
    for (wxWindow* child : m_frame->GetChildren())
      if (auto* view = dynamic_cast<wxWebView*>(child))
        views.push_back(view);
    return index < views.size() ? views[index] : nullptr;
  }

  static std::string Run(wxWebView* view, const std::string& script) { return RunPageScript(*view, script); }

  TempGlobals m_globals;
  wxFrame* m_frame = nullptr;
};

TEST_F(BrowserBridge, CreatesVisibleChildBrowsersWithUniqueIdentifiersOnTheModulesScheme)
{
  auto editorClient = std::make_shared<TestClient>();
  auto mapClient = std::make_shared<TestClient>();
  CefBrowser* editor = Open(true, editorClient);
  CefBrowser* map = Open(false, mapClient, RECT{420, 20, 820, 320});
  ASSERT_TRUE(editor && map);
  EXPECT_NE(editor->GetIdentifier(), map->GetIdentifier());
  // The address is the module's own scheme followed by the page's path below the program folder.
  EXPECT_EQ(editor->GetURL(), "quenda://program/Zarnik/sample.html");
  EXPECT_EQ(map->GetURL(), "quenda://program/Map/index.html");
  wxWebView* editorView = View(0);
  ASSERT_NE(editorView, nullptr);
  EXPECT_TRUE(editorView->IsShown());
  EXPECT_EQ(editorView->GetPosition(), wxPoint(10, 20));
  // The rectangle is given by its edges: 410 - 10 = 400 wide and 320 - 20 = 300 high.
  EXPECT_EQ(editorView->GetSize(), wxSize(400, 300));
  EXPECT_EQ(View(1)->GetPosition(), wxPoint(420, 20));
  // Without a parent window no browser is made, and the call says so by returning false.
  EXPECT_FALSE(CCefClientApp::Get().CreateZarnikBrowser(nullptr, RECT{0, 0, 10, 10}, editorClient));
}

TEST_F(BrowserBridge, BothKindsOfPageHaveTheNativeFunctions)
{
  auto editorClient = std::make_shared<TestClient>();
  auto mapClient = std::make_shared<TestClient>();
  ASSERT_TRUE(Open(true, editorClient));
  ASSERT_TRUE(Open(false, mapClient, RECT{420, 20, 820, 320}));
  // Index 0 is the editor and 1 the map; both are asked for the whole list, including the function
  // under mapLayer.
  for (std::size_t index : {0u, 1u}) {
    wxWebView* view = View(index);
    ASSERT_NE(view, nullptr);
    for (const char* function :
         {"zarnik.cef.ToolbarEnable", "zarnik.cef.ToolbarDrawStart", "zarnik.cef.ToolbarDrawTerminated",
          "zarnik.cef.onStoreDiagramSuccess", "zarnik.cef.onStoreDiagramError", "zarnik.cef.loadCompleted",
          "zarnik.cef.diagramLoadError", "mapLayer.onGetMapImageSuccess"})
      EXPECT_EQ(Run(view, std::string("typeof ") + function), "function") << function << " in browser " << index;
    // The page's own functions stay beside them.
    EXPECT_EQ(Run(view, "typeof zarnik.cef.loadDiagram"), "function");
  }
}

TEST_F(BrowserBridge, APageCallReachesTheClientAndGetsItsAnswer)
{
  auto client = std::make_shared<TestClient>();
  CefBrowser* browser = Open(true, client);
  ASSERT_TRUE(browser);
  EXPECT_EQ(Run(View(0), "String(zarnik.cef.ToolbarEnable(['undo', 'copy'], true))"), "true");
  ASSERT_TRUE(DispatchUntil([&] { return client->Received(kBridgeMessageUpdateToolbar); }, kPageBound));
  // This refers into the client's vector, so it must not be used once messages grows or is
  // cleared.
  const CefProcessMessage& update = client->messages.back();
  // 9 is 1 + 8, one bit for each of the two commands enabled.
  EXPECT_EQ(update.arguments.GetInt(0), 9);
  EXPECT_EQ(update.arguments.GetInt(1), 0);
  // "copy" is enabled already, so nothing changes and the answer is false. The next call is false
  // because it names no command.
  EXPECT_EQ(Run(View(0), "String(zarnik.cef.ToolbarEnable(['copy'], true))"), "false");
  EXPECT_EQ(Run(View(0), "String(zarnik.cef.ToolbarEnable(true))"), "false");

  // The state lasts across a reload of the same browser.
  client->messages.clear();
  // The messages were cleared first; otherwise the load report from Open would end the wait at
  // once.
  browser->LoadURL(browser->GetURL());
  ASSERT_TRUE(DispatchUntil([&] { return client->Received(kBridgeMessageLoadCompleted); }, kPageBound));
  EXPECT_EQ(CCefClientApp::Get().GetZarnikHandler(browser->GetIdentifier())->GetEnabledFlags(), 9u);

  // A page of another address gets the functions but is not heard.
  const std::filesystem::path file = std::filesystem::path(m_globals->GetPgmFldr()) / "Zarnik/sample.html";
  client->messages.clear();
  browser->LoadURL("file://" + file.string());
  // This page's load report will not be heard, so the wait looks at the address and the view's
  // busy state instead.
  ASSERT_TRUE(DispatchUntil([&] { return browser->GetURL().starts_with("file:") && !View(0)->IsBusy(); }, kPageBound));
  // If it were heard, the second call would clear the bit for "undo" and the flags would no longer
  // be 9.
  Run(View(0), "zarnik.cef.loadCompleted(); zarnik.cef.ToolbarEnable('undo', false)");
  // The condition is never true, so events are dispatched for the full 300 ms. A message that did
  // get through would have that time to arrive.
  DispatchUntil([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_TRUE(client->messages.empty());
  EXPECT_EQ(CCefClientApp::Get().GetZarnikHandler(browser->GetIdentifier())->GetEnabledFlags(), 9u);
}

TEST_F(BrowserBridge, StoresTheDiagramFromThePagesAnswer)
{
  auto client = std::make_shared<TestClient>();
  CefBrowser* browser = Open(true, client);
  ASSERT_TRUE(browser);
  // The page enables a command before it answers: that message is a toolbar message, not the answer.
  Run(View(0), "testPage.mode = 'toolbar-first'");
  // Cleared so that the messages checked below come from the store alone.
  client->messages.clear();
  const CefListValue answer = CCefClientApp::Get().ExecuteJavaScriptSync(*browser, BuildStoreDiagramScript(), 0);
  // The answer holds a success flag, an error that is null on success, the SVG text and the image
  // as a data URL, in that order.
  EXPECT_EQ(answer.GetType(0), VTYPE_BOOL);
  EXPECT_TRUE(answer.GetBool(0));
  EXPECT_EQ(answer.GetType(1), VTYPE_NULL);
  EXPECT_EQ(answer.GetString(2), "<svg>stored</svg>");
  EXPECT_EQ(answer.GetString(3), "data:image/png;base64,iVBORw0KGgo=");
  ASSERT_TRUE(client->Received(kBridgeMessageUpdateToolbar));
  // The toolbar message is the last one kept, which shows both that it did not end the wait and
  // that the real answer was not passed on to the client.
  EXPECT_EQ(client->messages.back().arguments.GetInt(0), 0x2);
  EXPECT_EQ(
      Run(View(0), "JSON.stringify(testPage.storeOptions)"),
      R"({"image":true,"margin":0,"width":800,"height":800,"includePrefix":false,"format":"image/png","ignoreMapError":true})");

  Run(View(0), "testPage.mode = 'error'");
  const CefListValue failure = CCefClientApp::Get().ExecuteJavaScriptSync(*browser, BuildStoreDiagramScript(), 0);
  // On failure the flag is false and the error text takes the place of the null.
  EXPECT_FALSE(failure.GetBool(0));
  EXPECT_EQ(failure.GetString(1), "store failed");
}

TEST_F(BrowserBridge, ASilentPageFailsTheStoreAfterTheTimeOutAndASecondWaitFailsAtOnce)
{
  LogCapture log;
  auto client = std::make_shared<TestClient>();
  CefBrowser* browser = Open(true, client);
  ASSERT_TRUE(browser);
  Run(View(0), "testPage.mode = 'silent'");
  std::optional<CefListValue> nested;
  CefOneShotTimer during;
  // The first store dispatches events while it waits, so this timer fires inside that wait: 50 ms
  // is well before its limit of 600 ms.
  during.Start(std::chrono::milliseconds(50),
               [&] { nested = CCefClientApp::Get().ExecuteJavaScriptSync(*browser, BuildStoreDiagramScript(), 0); });
  const auto start = std::chrono::steady_clock::now();
  const CefListValue answer = CCefClientApp::Get().ExecuteJavaScriptSync(*browser, BuildStoreDiagramScript(), 0,
                                                                         std::chrono::milliseconds(600));
  // The full limit must pass, which also shows that the refused second store did not end the first
  // one early.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(600));
  EXPECT_FALSE(answer.GetBool(0));
  EXPECT_EQ(answer.GetString(1), kDiagramStoreTimedOut);
  EXPECT_NE(log.Text().find("did not answer the diagram store within 600 ms"), std::string::npos) << log.Text();
  // Nothing dispatches events after the first call returned, so a value here proves that the
  // second call ran during the wait.
  ASSERT_TRUE(nested);
  EXPECT_FALSE(nested->GetBool(0));
  EXPECT_EQ(nested->GetString(1), kDiagramStoreBusy);
  // The timeout ends the pending state, which would otherwise make a later store fail as busy.
  EXPECT_FALSE(CCefClientApp::Get().IsStorePending(browser->GetIdentifier()));
}

TEST_F(BrowserBridge, AStoreOfOneBrowserIsNotAnsweredByAnother)
{
  auto waitingClient = std::make_shared<TestClient>();
  auto otherClient = std::make_shared<TestClient>();
  CefBrowser* waiting = Open(true, waitingClient);
  CefBrowser* other = Open(true, otherClient, RECT{420, 20, 820, 320});
  ASSERT_TRUE(waiting && other);
  // In this mode the page does not answer by itself, so the store stays open until the test
  // answers for it.
  Run(View(0), "testPage.mode = 'silent'");
  std::optional<CefListValue> answer;
  // The call returns at once and the callback fills in the answer later. Both replies below have
  // to come within the 2000 ms given here.
  CCefClientApp::Get().ExecuteJavaScriptAsync(
      *waiting, BuildStoreDiagramScript(), 0, [&](const CefListValue& reply) { answer = reply; },
      std::chrono::milliseconds(2000));
  // The other page answers a store of its own that nobody asked for.
  Run(View(1), "zarnik.cef.onStoreDiagramError('not yours')");
  // No store is pending for this browser, so its reply is kept by its own client as an ordinary
  // message. Waiting for it makes the check that follows meaningful.
  ASSERT_TRUE(DispatchUntil([&] { return otherClient->Received(kBridgeMessageEditorStore); }, kPageBound));
  EXPECT_FALSE(answer);
  // The waiting page answers at last.
  Run(View(0), "zarnik.cef.onStoreDiagramError('mine')");
  ASSERT_TRUE(DispatchUntil([&] { return answer.has_value(); }, kPageBound));
  // The text tells the right reply from the other page's "not yours".
  EXPECT_EQ(answer->GetString(1), "mine");
}
}  // namespace
