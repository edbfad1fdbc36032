/*
 * Follows the map page through the application object: a page load creates the handler, register
 * calls mark MapInit and MapUpdate as held, and an options message then runs one script that calls
 * both. The tests check the JSON built from the options list, what register accepts, and that
 * options sent too early or after a reload run nothing. The last test covers the other direction,
 * where a rendered image becomes "map_save". Each test that goes through the application object
 * uses a browser identifier of its own.
 */
#include "browser/bridge/CCefClientApp.h"
#include "browser/bridge/CCefV8HandlerMap.h"
#include "browser/bridge/tests/RecordingBrowser.h"
#include "core/tables/BridgeScripts.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {
// Reports a new page load. It must precede a register call, because it creates the handler that
// the call is sent to.
const std::string kContextCreated = R"({"x":"register","f":"contextCreated","a":[]})";

// Takes the arguments as ready JSON, so a caller can pass one, several separated by commas, or
// none.
std::string RegisterCall(const std::string& arguments)
{
  return R"({"x":"register","f":"register","a":[)" + arguments + "]}";
}

// The raw strings need the delimiter js because the text contains a closing parenthesis followed
// by a quote, which would end a plain raw string.
std::string Function(const char* name)
{
  return std::string(R"js({"k":"function","s":"function ()","fn":")js") + name + R"("})";
}

// The options list as the map acquisition panel builds it; position 9 is the reference system.
CefListValue Options()
{
  CefListValue centre;
  centre.SetDouble(0, 52.5);
  centre.SetDouble(1, 13.4);
  // The values all differ, so a builder that reads a wrong position yields a different text.
  // Minimum and maximum zoom, for instance, are 3 and 17.
  CefListValue options;
  options.SetString(0, "S");
  options.SetString(1, "wms");
  options.SetList(2, centre);
  options.SetInt(3, 3);
  options.SetInt(4, 17);
  options.SetString(5, "A");
  options.SetString(6, "L");
  options.SetString(7, "image/png");
  options.SetString(8, "1.3.0");
  options.SetString(9, "ignored");
  return options;
}

CefProcessMessage OptionsMessage()
{
  return CefProcessMessage{std::string(kBridgeMessageSetLeafletOptions), Options()};
}

// A browser whose page has loaded and registered MapInit and MapUpdate.
void RegisterBoth(RecordingBrowser& browser)
{
  // A failed assertion here returns from this helper only; the calling test goes on.
  CCefClientApp& app = CCefClientApp::Get();
  ASSERT_TRUE(app.OnBridgeMessage(browser, kContextCreated));
  ASSERT_TRUE(app.OnBridgeMessage(browser, RegisterCall(Function("MapInit"))));
  ASSERT_TRUE(app.OnBridgeMessage(browser, RegisterCall(Function("MapUpdate"))));
}

TEST(MapHandler, TheObjectsTakeTheirPropertiesInOrderFromTheirPositions)
{
  // Compared as whole text, so the order of the properties counts too. It is not the order of the
  // list: layers, format and version come from 6, 7 and 8, ahead of the zooms from 3 and 4.
  EXPECT_EQ(BuildMapInitObject(Options()),
            R"({"server":"S","service":"wms","layers":"L","format":"image/png","version":"1.3.0",)"
            R"("minZoom":3,"maxZoom":17,"attribution":"A"})");
  // The maximum zoom goes to both objects; the minimum only to the first.
  EXPECT_EQ(BuildMapUpdateObject(Options()), R"({"center":[52.5,13.4],"maxZoom":17})");
  // Texts stay inside their literals.
  CefListValue hostile = Options();
  // The quote at the start must come out escaped, or it would end the literal and the rest would
  // run as script.
  hostile.SetString(0, "\"});alert(1);//</script>");
  EXPECT_NE(BuildMapInitObject(hostile).find(R"("server":"\"});alert(1);//</script>")"), std::string::npos);
}

TEST(MapHandler, OptionsAreAppliedOnceBothFunctionsAreRegistered)
{
  CCefClientApp& app = CCefClientApp::Get();
  RecordingBrowser browser(201);
  RegisterBoth(browser);
  std::optional<bool> result;
  // True tells that the message was recognised. Whether the page applied the options arrives
  // later, through the callback.
  EXPECT_TRUE(app.SendRenderProcessMessage(browser, OptionsMessage(), [&](bool applied) { result = applied; }));
  ASSERT_EQ(browser.scripts.size(), 1u);
  EXPECT_EQ(browser.scripts[0], BuildApplyMapOptionsScript(Options()));
  // Searching backwards from position 0 can only match at the start, so this is a test for the
  // prefix.
  EXPECT_EQ(browser.scripts[0].rfind("quendaApplyMapOptions(", 0), 0u);
  // Only the boolean true that the page answers is success.
  browser.evaluations[0](true, "true");
  EXPECT_EQ(result, true);
  app.SendRenderProcessMessage(browser, OptionsMessage(), [&](bool applied) { result = applied; });
  // 1 counts as true in JavaScript but is not the boolean, so the answer turns from true to false.
  browser.evaluations[1](true, "1");
  EXPECT_EQ(result, false);
  app.SendRenderProcessMessage(browser, OptionsMessage(), [&](bool applied) { result = applied; });
  // Here the evaluation itself failed, so there is no result text to judge.
  browser.evaluations[2](false, "");
  EXPECT_EQ(result, false);
  app.OnBrowserDestroyed(201);
}

TEST(MapHandler, RegisterTakesExactlyOneFunction)
{
  CCefClientApp& app = CCefClientApp::Get();
  RecordingBrowser browser(202);
  ASSERT_TRUE(app.OnBridgeMessage(browser, kContextCreated));
  // An anonymous function and one of another name are handled calls that register nothing; a wrong
  // number or kind of arguments is refused. In all five rows both flags stay false, even where
  // MapInit and MapUpdate arrive together.
  const struct {
    const char* name;
    std::string arguments;
    bool handled;
  } cases[] = {
      {"anonymous function", Function(""), true},
      {"function of another name", Function("Other"), true},
      {"two functions", Function("MapInit") + "," + Function("MapUpdate"), false},
      {"a number", R"({"k":"number","s":"1","n":1})", false},
      {"nothing", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(app.OnBridgeMessage(browser, RegisterCall(c.arguments)), c.handled) << c.name;
    // Not null here, since the page load above created the handler and a refused call does not
    // remove it.
    const CCefV8HandlerMap* handler = app.GetMapHandler(202);
    EXPECT_FALSE(handler->HasInitFunction() || handler->HasUpdateFunction()) << c.name;
  }
  app.OnBrowserDestroyed(202);
}

TEST(MapHandler, OptionsBeforeBothFunctionsCallNothing)
{
  LogCapture log;
  CCefClientApp& app = CCefClientApp::Get();
  RecordingBrowser browser(203);
  // Before any page load there is no handler; the options are dropped, not queued.
  EXPECT_TRUE(app.SendRenderProcessMessage(browser, OptionsMessage()));
  ASSERT_TRUE(app.OnBridgeMessage(browser, kContextCreated));
  ASSERT_TRUE(app.OnBridgeMessage(browser, RegisterCall(Function("MapInit"))));
  // One of the two functions is not enough. MapInit is not called by itself, so the page never
  // gets half of the options.
  EXPECT_TRUE(app.SendRenderProcessMessage(browser, OptionsMessage()));
  // Called directly, the handler shows the refusal that the message path hides behind its true.
  EXPECT_FALSE(app.GetMapHandler(203)->ApplyLayerOptions(browser, Options()));
  EXPECT_TRUE(browser.scripts.empty());
  EXPECT_NE(log.Text().find("Dropped the map layer options of browser 203: no page has loaded"), std::string::npos);
  EXPECT_NE(log.Text().find("the page has not registered MapInit and MapUpdate"), std::string::npos);
  app.OnBrowserDestroyed(203);
}

TEST(MapHandler, ANewPageLoadStartsWithNothingRegistered)
{
  CCefClientApp& app = CCefClientApp::Get();
  RecordingBrowser browser(204);
  RegisterBoth(browser);
  // A second page load replaces the handler, and what the first page registered goes with the old
  // one.
  ASSERT_TRUE(app.OnBridgeMessage(browser, kContextCreated));
  ASSERT_TRUE(app.OnBridgeMessage(browser, RegisterCall(Function("MapUpdate"))));
  app.SendRenderProcessMessage(browser, OptionsMessage());
  // MapUpdate alone is registered now; the MapInit of the earlier page must not complete the pair.
  EXPECT_TRUE(browser.scripts.empty());
  // The functions come in the opposite order from RegisterBoth, so either may be registered first.
  // The options sent before are not caught up on: one script follows, for the message after this
  // call.
  ASSERT_TRUE(app.OnBridgeMessage(browser, RegisterCall(Function("MapInit"))));
  app.SendRenderProcessMessage(browser, OptionsMessage());
  EXPECT_EQ(browser.scripts.size(), 1u);
  app.OnBrowserDestroyed(204);
}

TEST(MapHandler, OtherMessagesAreNotHandled)
{
  CCefClientApp& app = CCefClientApp::Get();
  RecordingBrowser browser(205);
  RegisterBoth(browser);
  // "map_save" travels from the page to the browser, so in this direction it is refused even with
  // a valid options list and both functions registered.
  EXPECT_FALSE(app.SendRenderProcessMessage(browser, CefProcessMessage{"map_save", Options()}));
  EXPECT_TRUE(browser.scripts.empty());
  app.OnBrowserDestroyed(205);
}

TEST(MapHandler, TheMapImageGoesToTheBrowserAsMapSave)
{
  LogCapture log;
  CCefClientApp& app = CCefClientApp::Get();
  RecordingBrowser browser(206);
  // No page load is reported first: the mapLayer functions work without one, unlike register.
  EXPECT_TRUE(app.OnBridgeMessage(browser,
                                  R"({"x":"v8/mapLayer","f":"onGetMapImageSuccess","a":[{"k":"string","s":"e"},)"
                                  R"({"k":"string","s":"data:image/png;base64,QUJD"}]})"));
  ASSERT_EQ(browser.messages.size(), 1u);
  const CefProcessMessage& save = browser.messages[0];
  EXPECT_EQ(save.name, "map_save");
  EXPECT_EQ(save.arguments.GetSize(), 4u);
  EXPECT_EQ(save.arguments.GetType(0), VTYPE_BOOL);
  EXPECT_TRUE(save.arguments.GetBool(0));
  // Position 1 exists but is null, which keeps the two values at 2 and 3 and the list four long.
  EXPECT_EQ(save.arguments.GetType(1), VTYPE_NULL);
  EXPECT_EQ(save.arguments.GetString(2), "e");
  EXPECT_EQ(save.arguments.GetString(3), "data:image/png;base64,QUJD");
  // With fewer than two values there is no image to hand on.
  EXPECT_FALSE(
      app.OnBridgeMessage(browser, R"({"x":"v8/mapLayer","f":"onGetMapImageSuccess","a":[{"k":"string","s":"e"}]})"));
  // Still the one message from before, so the incomplete call sent nothing.
  EXPECT_EQ(browser.messages.size(), 1u);
  EXPECT_NE(log.Text().find("Dropped a map image call with 1 of its two arguments"), std::string::npos);
  app.OnBrowserDestroyed(206);
}
}  // namespace
