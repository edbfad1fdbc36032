/*
 * Drives the application object through its two directions: calls arriving from a page, which
 * reach the handlers of that browser, and scripts sent to a page, whose diagram store answer comes
 * back as a message. RecordingBrowser stands in for the page and keeps what is sent or run. Since
 * the application object outlives each test, the tests use identifiers of their own, and several
 * end by destroying their browsers, which drops the handlers. A store ends by an answer, a
 * time-out or the loss of its browser.
 */
#include "browser/bridge/BridgeInjection.h"
#include "browser/bridge/CCefClientApp.h"
#include "browser/bridge/CCefV8HandlerZarnik.h"
#include "browser/bridge/tests/RecordingBrowser.h"
#include "core/tables/BridgeScripts.h"
#include "tests/support/LogCapture.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {
// The flag is inserted twice, as the text "s" and as the JSON boolean "b", so it must be "true" or
// "false" for the result to parse.
std::string EnableCall(const char* flag)
{
  return std::string(R"({"x":"v8/zarnik","f":"ToolbarEnable","a":[{"k":"array","s":"undo,copy","e":[)"
                     R"({"k":"string","s":"undo"},{"k":"string","s":"copy"}]},{"k":"boolean","s":")") +
         flag + R"(","b":)" + flag + "}]}";
}

CefProcessMessage Message(std::string_view name, CefListValue arguments = {})
{
  return CefProcessMessage{std::string(name), std::move(arguments)};
}

// Each test uses browsers of its own identifiers: the application object lives for the process.
TEST(ClientApp, DispatchesCallsToTheHandlersOfTheirBrowser)
{
  CCefClientApp& app = CCefClientApp::Get();
  RecordingBrowser first(101);
  RecordingBrowser second(102);
  EXPECT_TRUE(app.OnBridgeMessage(first, EnableCall("true")));
  ASSERT_EQ(first.messages.size(), 1u);
  EXPECT_EQ(first.messages[0].name, "update_toolbar");
  // undo 0x1 and copy 0x8 make 9.
  EXPECT_EQ(first.messages[0].arguments.GetInt(0), 9);
  // The other browser's page has a state of its own.
  EXPECT_TRUE(app.OnBridgeMessage(second, R"({"x":"v8/zarnik","f":"loadCompleted","a":[]})"));
  // The first browser's count is unchanged, so the second one's call did not reach it.
  EXPECT_TRUE(first.messages.size() == 1u && second.messages.size() == 1u);
  EXPECT_EQ(second.messages[0].name, "load_completed");
  EXPECT_EQ(app.GetZarnikHandler(102)->GetEnabledFlags(), 0u);
  // The state lasts as long as the browser, across its page's reloads, and goes with it.
  EXPECT_EQ(app.GetZarnikHandler(101)->GetEnabledFlags(), 9u);
  app.OnBrowserDestroyed(101);
  app.OnBrowserDestroyed(102);
  EXPECT_EQ(app.GetZarnikHandler(101), nullptr);
}

TEST(ClientApp, ADamagedCallIsDroppedAndLoggedAndChangesNothing)
{
  LogCapture log;
  CCefClientApp& app = CCefClientApp::Get();
  RecordingBrowser browser(103);
  ASSERT_TRUE(app.OnBridgeMessage(browser, EnableCall("true")));
  // Clears the message of the valid call, so that anything recorded later comes from the dropped
  // ones.
  browser.messages.clear();
  std::string damaged = EnableCall("false");
  // Without its closing brace the text no longer parses. Had it been accepted, it would have
  // cleared both flags.
  damaged.pop_back();
  EXPECT_FALSE(app.OnBridgeMessage(browser, damaged));
  // This one parses but names an extension without a handler, so it is dropped at a later step and
  // logged with other words.
  EXPECT_FALSE(app.OnBridgeMessage(browser, R"({"x":"v8/other","f":"ToolbarEnable","a":[]})"));
  EXPECT_TRUE(browser.messages.empty());
  EXPECT_EQ(app.GetZarnikHandler(103)->GetEnabledFlags(), 9u);
  EXPECT_NE(log.Text().find("Dropped a bridge message of browser 103"), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find("Dropped a bridge call of browser 103 to v8/other"), std::string::npos);
  app.OnBrowserDestroyed(103);
}

TEST(ClientApp, OnlyTheEditorStoreOfThePendingBrowserAnswersAStore)
{
  CCefClientApp& app = CCefClientApp::Get();
  RecordingBrowser pending(104);
  RecordingBrowser other(105);
  std::optional<CefListValue> answer;
  int answers = 0;
  // The callback holds references to answer and answers, and may run in any later call on app in
  // this test.
  app.ExecuteJavaScriptAsync(pending, BuildStoreDiagramScript(), 0, [&](const CefListValue& reply) {
    answer = reply;
    ++answers;
  });
  ASSERT_EQ(pending.scripts.size(), 1u);
  EXPECT_EQ(pending.scripts[0], BuildStoreDiagramScript());

  CefListValue toolbar;
  toolbar.SetInt(0, 9);
  toolbar.SetInt(1, 0);
  // The right browser but the wrong message: a toolbar update can arrive while a store is pending
  // and must not end it.
  EXPECT_FALSE(app.DeliverJavaScriptReply(pending, Message(kBridgeMessageUpdateToolbar, toolbar)));
  CefListValue otherStore;
  otherStore.SetBool(0, true);
  // The right message but from a browser without a pending store.
  EXPECT_FALSE(app.DeliverJavaScriptReply(other, Message(kBridgeMessageEditorStore, otherStore)));
  EXPECT_FALSE(answer);

  // A second store of the same browser shares the answer; the script is not run again.
  std::optional<CefListValue> shared;
  app.ExecuteJavaScriptAsync(pending, BuildStoreDiagramScript(), 0, [&](const CefListValue& reply) { shared = reply; });
  // Still one script after two requests; the single reply below must therefore reach both
  // callbacks.
  EXPECT_EQ(pending.scripts.size(), 1u);

  // The page's null error arrives unset, its other positions copied.
  CefListValue reply;
  reply.SetBool(0, true);
  reply.SetNull(1);
  reply.SetString(2, "<svg/>");
  reply.SetString(3, "png");
  EXPECT_TRUE(app.DeliverJavaScriptReply(pending, Message(kBridgeMessageEditorStore, reply)));
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, reply);
  // Position 1 has to be null, not an empty text, so that a reader can tell no error from an error
  // without words.
  EXPECT_EQ(answer->GetType(1), VTYPE_NULL);
  EXPECT_EQ(shared, answer);
  EXPECT_FALSE(app.IsStorePending(104));
  // A late second answer finds no store.
  EXPECT_FALSE(app.DeliverJavaScriptReply(pending, Message(kBridgeMessageEditorStore, reply)));
  // The late reply did not run the first callback again.
  EXPECT_EQ(answers, 1);
}

TEST(ClientApp, AStoreThePageNeverAnswersFailsAfterItsTimeOut)
{
  LogCapture log;
  CCefClientApp& app = CCefClientApp::Get();
  RecordingBrowser silent(106);
  std::optional<CefListValue> answer;
  app.ExecuteJavaScriptAsync(
      silent, BuildStoreDiagramScript(), 0, [&](const CefListValue& reply) { answer = reply; },
      std::chrono::milliseconds(20));
  // The time-out runs on the main loop.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Nothing else runs the main loop here, so the test turns it by hand. TRUE lets an iteration
  // sleep until a source is ready instead of spinning.
  while (!answer && std::chrono::steady_clock::now() < end)
    g_main_context_iteration(nullptr, TRUE);
  ASSERT_TRUE(answer);
  // A time-out has the shape of a page's own failure, false at 0 and the error at 1, so a caller
  // handles both alike.
  EXPECT_FALSE(answer->GetBool(0));
  EXPECT_EQ(answer->GetString(1), kDiagramStoreTimedOut);
  EXPECT_FALSE(app.IsStorePending(106));
  EXPECT_NE(log.Text().find("did not answer the diagram store within 20 ms"), std::string::npos) << log.Text();
}

TEST(ClientApp, AStoreEndsWhenItsBrowserGoesAway)
{
  CCefClientApp& app = CCefClientApp::Get();
  RecordingBrowser closing(107);
  std::optional<CefListValue> answer;
  app.ExecuteJavaScriptAsync(closing, BuildStoreDiagramScript(), 0, [&](const CefListValue& reply) { answer = reply; });
  // The callback runs inside this call: the assertion below follows at once, with no turn of the
  // main loop.
  app.OnBrowserDestroyed(107);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->GetBool(0));
  EXPECT_EQ(answer->GetString(1), kDiagramStorePageGone);
}
}  // namespace
