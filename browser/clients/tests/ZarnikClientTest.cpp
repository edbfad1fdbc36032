/*
 * Drives the Zarnik client as the browser would and checks what reaches its view, what a waiting
 * script takes and what is refused. The client is called directly with a recording browser, and
 * the assertions read the view's lists, the returned flags or the captured log. Browser
 * identifiers differ from test to test because waits are kept in the application object, which
 * outlives a single test.
 */
#include "browser/bridge/CCefClientApp.h"
#include "browser/bridge/tests/RecordingBrowser.h"
#include "browser/clients/CCefClientHandlerZarnik.h"
#include "browser/clients/tests/RecordingViews.h"
#include "core/commands/BrowserNotifications.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {
using namespace Messages;

// Puts the text at index 1 behind a fixed 9 at index 0, so comparing whole lists also shows that
// the first argument is passed on.
CefListValue List(const char* text)
{
  CefListValue list;
  list.SetInt(0, 9);
  list.SetString(1, text);
  return list;
}

// Each test uses browsers of its own identifiers: the application object lives for the process.
class ZarnikClient : public ::testing::Test {
protected:
  // The view must be declared before the client: members are built in this order and destroyed in
  // reverse, so the client's view exists for the client's whole life.
  RecordingZarnikView view;
  CCefClientHandlerZarnik client{view};
};

TEST_F(ZarnikClient, TellsTheViewOfCreationLoadsAndClosing)
{
  RecordingBrowser browser(301);
  client.OnAfterCreated(browser);
  client.OnLoadStart(browser);
  client.OnLoadEnd(browser, 200);
  // Neither the loading state nor the load error may produce a notification: the list expected
  // below has four entries for six calls.
  client.OnLoadingStateChange(browser, true, true, true);
  client.OnLoadError(browser, CefLoadError::HostNotResolved, "http://nowhere.invalid/");
  client.OnBeforeClose(browser);
  EXPECT_EQ(view.Ids(),
            (std::vector<UINT>{kZarnikBrowserCreated, kZarnikLoadStart, kZarnikLoadEnd, kZarnikBeforeClose}));
  EXPECT_EQ(view.notifications[0].number, 301);
  EXPECT_TRUE(view.notifications[0].hasBrowser);
  // For the end of a load the number is the HTTP status; for creation and closing it is the
  // browser's identifier.
  EXPECT_EQ(view.notifications[2].number, 200);
  EXPECT_EQ(view.notifications[3].number, 301);
}

// One message with its expected effects: the client's return value, the notifications sent, and
// how often the view's store and load are called.
struct MessageCase {
  const char* name;
  const char* message;
  LRESULT toolbarAnswer;
  bool handled;
  std::vector<UINT> notified;
  std::size_t stores;
  std::size_t loads;
};

class ZarnikClientMessages : public ZarnikClient, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(ZarnikClientMessages, GoToTheToolbarTheStoreOrTheLoad)
{
  const MessageCase& c = GetParam();
  RecordingBrowser browser(310);
  // Only the toolbar notification has an answer, and that answer decides whether the client
  // reports the message as handled: 1 gives true, 0 gives false.
  view.answers = {{kZarnikUpdateToolbar, c.toolbarAnswer}};
  EXPECT_EQ(client.OnProcessMessageReceived(browser, {c.message, List("x")}), c.handled);
  EXPECT_EQ(view.Ids(), c.notified);
  for (const auto& n : view.notifications) {
    EXPECT_EQ(n.number, 310);
    EXPECT_EQ(n.arguments, List("x"));
  }
  ASSERT_EQ(view.stores.size(), c.stores);
  // Guards the index, since most cases expect no store.
  if (c.stores) {
    EXPECT_EQ(view.stores[0], std::make_pair(310, List("x")));
  }
  // Builds a list of c.loads copies of 310: one entry for "load_completed", none for the others.
  EXPECT_EQ(view.loads, std::vector<int>(c.loads, 310));
}

// The case names become part of the test names, where googletest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Names, ZarnikClientMessages,
    ::testing::Values(MessageCase{"toolbar_handled", "update_toolbar", 1, true, {kZarnikUpdateToolbar}, 0, 0},
                      MessageCase{"toolbar_unhandled", "update_toolbar", 0, false, {kZarnikUpdateToolbar}, 0, 0},
                      MessageCase{"store_without_a_wait", "editor_store", 0, true, {}, 1, 0},
                      MessageCase{"load_completed", "load_completed", 0, true, {}, 0, 1},
                      MessageCase{"other_name", "map_save", 0, false, {}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZarnikClient, AWaitingStoreTakesOnlyItsAnswerAndOtherMessagesGoOn)
{
  RecordingBrowser browser(320);
  std::optional<CefListValue> answer;
  // Registers the wait that the next "editor_store" of browser 320 will end. The callback writes
  // to the local answer by reference, so the wait must be over before the test returns.
  CCefClientApp::Get().ExecuteJavaScriptAsync(browser, "store()", 0, [&](const CefListValue& a) { answer = a; });
  view.answers = {{kZarnikUpdateToolbar, 1}};
  EXPECT_TRUE(client.OnProcessMessageReceived(browser, {"update_toolbar", List("t")}));
  // A toolbar message arriving in between must neither end the wait nor be held back by it.
  EXPECT_FALSE(answer);
  EXPECT_TRUE(client.OnProcessMessageReceived(browser, {"editor_store", List("stored")}));
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, List("stored"));
  EXPECT_EQ(view.Ids(), std::vector<UINT>{kZarnikUpdateToolbar});
  EXPECT_TRUE(view.stores.empty());
  // The wait is over: the next store goes to the view.
  EXPECT_TRUE(client.OnProcessMessageReceived(browser, {"editor_store", List("again")}));
  EXPECT_EQ(view.stores.size(), 1u);
}

TEST_F(ZarnikClient, RefusesPopupsAndPageNavigationsAwayFromTheModulesPages)
{
  LogCapture log;
  RecordingBrowser browser(330);
  client.OnBeforePopup(browser, "http://127.0.0.1:8/popup", "");
  // True cancels the navigation. The last flag marks it as started by the page: with false, as two
  // lines below, an address on the same host is let through.
  EXPECT_TRUE(client.OnBeforeBrowse(browser, "http://127.0.0.1:8/away", false, true));
  EXPECT_FALSE(client.OnBeforeBrowse(browser, "quenda://program/Zarnik/sample.html", false, true));
  EXPECT_FALSE(client.OnBeforeBrowse(browser, "http://127.0.0.1:8/module", false, false));
  EXPECT_NE(log.Text().find("Refused a popup of browser 330 to http://127.0.0.1:8/popup"), std::string::npos);
  EXPECT_NE(log.Text().find("Refused the page's navigation of browser 330 to http://127.0.0.1:8/away"),
            std::string::npos);
  // An allowed navigation must leave no refusal in the log.
  EXPECT_EQ(log.Text().find("http://127.0.0.1:8/module"), std::string::npos);
  EXPECT_TRUE(view.notifications.empty());
}
}  // namespace
