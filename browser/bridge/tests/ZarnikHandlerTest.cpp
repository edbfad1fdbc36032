/*
 * Runs the editor handler directly, without the application object or a real page. A table of
 * calls goes through Execute, each with a new handler and a recording browser made current by a
 * context scope; the loop then compares the result, the message, the log and the return value with
 * the row. Positions turns a message's list into short texts, so that an expected message can be
 * written in the table. Two smaller tests cover the name lookups and a call made without a
 * context.
 */
#include "browser/bridge/CCefV8HandlerZarnik.h"
#include "browser/bridge/tests/RecordingBrowser.h"
#include "tests/support/LogCapture.h"
#include "web/CefV8Context.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {
using V = CefV8Value;

V Str(const char* text)
{
  return V::CreateString(text);
}

V Array(std::vector<V> elements)
{
  return V::CreateArray(std::move(elements));
}

// A message's list as the test expects it: each position a text such as "i:9", "b:true", "s:bad" or
// "unset".
std::vector<std::string> Positions(const CefListValue& list)
{
  // The prefix keeps the type visible, so the number 9 and the text "9" differ, and a position
  // left unset shows up as such. The result has one entry per position, which also checks the
  // length of the list.
  std::vector<std::string> positions;
  for (std::size_t i = 0; i < list.GetSize(); ++i) {
    // Types other than these three, doubles and lists among them, would read as "unset"; the
    // messages tested here contain none.
    switch (list.GetType(i)) {
    case VTYPE_BOOL:
      positions.push_back(list.GetBool(i) ? "b:true" : "b:false");
      break;
    case VTYPE_INT:
      positions.push_back("i:" + std::to_string(list.GetInt(i)));
      break;
    case VTYPE_STRING:
      positions.push_back("s:" + list.GetString(i));
      break;
    default:
      positions.push_back("unset");
      break;
    }
  }
  return positions;
}

// One call as the page would make it. A row uses the type both for its preparation and for the
// call under test.
struct Call {
  std::string name;
  std::vector<V> arguments;
};

// One case of the table. Its members are filled by position, so their order here must match the
// rows.
struct Row {
  const char* name;
  // Calls made first, from a fresh handler; what they send is not looked at.
  std::vector<Call> before;
  Call call;
  // The expected result of Execute. When it is false, the loop also requires that flags and tool
  // stay as they were.
  bool handled;
  // The one message expected, or none.
  std::optional<std::pair<std::string, std::vector<std::string>>> message;
  // A text the log must hold afterwards ("" for none).
  std::string logged;
  // The return value's text, when one is set.
  std::optional<bool> returns;
};

TEST(ZarnikHandler, ExecutesEachNativeFunction)
{
  // An object whose own text is the diagram and whose "image" property is the picture, which fill
  // positions 2 and 3 of "editor_store".
  const V diagramWithImage = V::CreateObject("<svg/>", {{"image", Str("png-bytes")}});
  // Toolbar rows expect the mask and then the tool. Enabling undo and copy gives 1 + 8 = 9;
  // disabling undo afterwards leaves 8 and still returns true, because undo was named. The row for
  // "Street" starts with polyArc, number 10, so its 0 shows that an unknown name clears the tool
  // instead of keeping it. In the row with a middle argument the 7 is skipped, as only the first
  // and the last argument are read.
  const Row rows[] = {
      {"enable an array",
       {},
       {"ToolbarEnable", {Array({Str("undo"), Str("copy")}), V::CreateBool(true)}},
       true,
       {{"update_toolbar", {"i:9", "i:0"}}},
       "",
       true},
      {"then disable one",
       {{"ToolbarEnable", {Array({Str("undo"), Str("copy")}), V::CreateBool(true)}}},
       {"ToolbarEnable", {Str("undo"), V::CreateBool(false)}},
       true,
       {{"update_toolbar", {"i:8", "i:0"}}},
       "",
       true},
      {"numbers and unknown names add nothing",
       {},
       {"ToolbarEnable", {Array({Str("undo"), V::CreateDouble(5), Str("nope")}), V::CreateBool(true)}},
       true,
       {{"update_toolbar", {"i:1", "i:0"}}},
       "",
       true},
      {"no undo answers false",
       {},
       {"ToolbarEnable", {Array({Str("copy")}), V::CreateBool(true)}},
       true,
       {{"update_toolbar", {"i:8", "i:0"}}},
       "",
       false},
      {"one boolean is both list and flag",
       {},
       {"ToolbarEnable", {V::CreateBool(true)}},
       false,
       std::nullopt,
       "Toolbar enable call from JS, without a string or array to enable",
       std::nullopt},
      {"flag not a boolean",
       {},
       {"ToolbarEnable", {Str("undo"), Str("x")}},
       false,
       std::nullopt,
       "Toolbar enable call from js, without toEnable as a bool",
       std::nullopt},
      {"enable without arguments",
       {},
       {"ToolbarEnable", {}},
       false,
       std::nullopt,
       "Toolbar enable call from js, with no arguments",
       std::nullopt},
      {"middle argument ignored",
       {},
       {"ToolbarEnable", {Str("undo"), V::CreateDouble(7), V::CreateBool(true)}},
       true,
       {{"update_toolbar", {"i:1", "i:0"}}},
       "",
       true},
      {"draw start keeps the flags",
       {{"ToolbarEnable", {Array({Str("undo"), Str("copy")}), V::CreateBool(true)}}},
       {"ToolbarDrawStart", {Str("polyArc")}},
       true,
       {{"update_toolbar", {"i:9", "i:10"}}},
       "",
       std::nullopt},
      {"tool names are case-sensitive",
       {{"ToolbarDrawStart", {Str("polyArc")}}},
       {"ToolbarDrawStart", {Str("Street")}},
       true,
       {{"update_toolbar", {"i:0", "i:0"}}},
       "",
       std::nullopt},
      {"unknown tool",
       {},
       {"ToolbarDrawStart", {Str("nope")}},
       true,
       {{"update_toolbar", {"i:0", "i:0"}}},
       "",
       std::nullopt},
      {"tool not a name",
       {},
       {"ToolbarDrawStart", {V::CreateDouble(3)}},
       false,
       std::nullopt,
       "Ondraw call with non string argument",
       std::nullopt},
      {"draw start without arguments",
       {},
       {"ToolbarDrawStart", {}},
       false,
       std::nullopt,
       "On draw call from js, with no arguments",
       std::nullopt},
      {"draw terminated",
       {{"ToolbarDrawStart", {Str("street")}}},
       {"ToolbarDrawTerminated", {}},
       true,
       {{"update_toolbar", {"i:0", "i:0"}}},
       "",
       std::nullopt},
      {"store error",
       {},
       {"onStoreDiagramError", {Str("bad")}},
       true,
       {{"editor_store", {"b:false", "s:bad"}}},
       "",
       std::nullopt},
      {"store success with picture",
       {},
       {"onStoreDiagramSuccess", {diagramWithImage}},
       true,
       {{"editor_store", {"b:true", "unset", "s:<svg/>", "s:png-bytes"}}},
       "",
       std::nullopt},
      {"store success without picture",
       {},
       {"onStoreDiagramSuccess", {Str("<svg/>")}},
       true,
       {{"editor_store", {"b:true", "unset", "s:<svg/>"}}},
       "",
       std::nullopt},
      {"store success without argument fails the store",
       {},
       {"onStoreDiagramSuccess", {}},
       true,
       {{"editor_store", {"b:false", "s:missing argument"}}},
       "",
       std::nullopt},
      {"store error without argument",
       {},
       {"onStoreDiagramError", {}},
       true,
       {{"editor_store", {"b:false", "s:missing argument"}}},
       "",
       std::nullopt},
      {"load completed", {}, {"loadCompleted", {}}, true, {{"load_completed", {}}}, "", std::nullopt},
      {"load error", {}, {"diagramLoadError", {}}, true, std::nullopt, "", std::nullopt},
      {"unknown function", {}, {"somethingElse", {}}, false, std::nullopt, "", std::nullopt},
      {"names compare exactly",
       {},
       {"toolbarEnable", {Str("undo"), V::CreateBool(true)}},
       false,
       std::nullopt,
       "",
       std::nullopt},
  };
  for (const Row& row : rows) {
    // Adds the row's name to each failure inside this pass, since all rows share the same lines.
    SCOPED_TRACE(row.name);
    // Captures per row, so a text logged for an earlier row cannot satisfy this one.
    LogCapture log;
    RecordingBrowser browser(1);
    // Makes the browser the current one. Without it the handler would change its state but send
    // nothing, as the last test shows.
    CefV8ContextScope context(browser);
    CCefV8HandlerZarnik handler;
    for (const Call& call : row.before) {
      V ignored;
      std::string exception;
      // The result is not checked, so a preparing call that was refused would only show in the
      // checks after it.
      handler.Execute(call.name, V(), call.arguments, ignored, exception);
    }
    // Drops what the preparing calls sent, so that the count below belongs to the call under test.
    browser.messages.clear();
    // Read after the preparing calls: a refused call is measured against the state they left, not
    // against zero.
    const auto flagsBefore = handler.GetEnabledFlags();
    const auto toolBefore = handler.GetCurrentTool();
    V retval;
    std::string exception;
    EXPECT_EQ(handler.Execute(row.call.name, V(), row.call.arguments, retval, exception), row.handled);
    EXPECT_TRUE(exception.empty());
    if (row.message) {
      // An assertion, because the next lines read the first message and must not run on an empty
      // list.
      ASSERT_EQ(browser.messages.size(), 1u);
      EXPECT_EQ(browser.messages[0].name, row.message->first);
      EXPECT_EQ(Positions(browser.messages[0].arguments), row.message->second);
    } else {
      // Covers refused calls and also the load error, which is handled but sends nothing.
      EXPECT_TRUE(browser.messages.empty());
    }
    if (!row.handled) {
      // A refused call changes nothing.
      EXPECT_EQ(handler.GetEnabledFlags(), flagsBefore);
      EXPECT_EQ(handler.GetCurrentTool(), toolBefore);
    }
    if (!row.logged.empty()) {
      EXPECT_NE(log.Text().find(row.logged), std::string::npos) << log.Text();
    }
    if (row.returns) {
      ASSERT_TRUE(retval.IsBool());
      EXPECT_EQ(retval.GetBoolValue(), *row.returns);
    } else {
      // The value must stay untouched unless the row expects one. Only a successful ToolbarEnable
      // sets it, so this holds for handled store and drawing calls too.
      EXPECT_TRUE(retval.IsUndefined());
    }
  }
}

TEST(ZarnikHandler, NamesOfCommandsAndTools)
{
  // The last entry of the table, as is the tool with number 17 below; both show that the lookup
  // reaches the end.
  EXPECT_EQ(CCefV8HandlerZarnik::CommandFlag("editProperties"), 0x4000u);
  // Differs from "undo" only in its capital letter, as "textbox" below does from "textBox".
  EXPECT_EQ(CCefV8HandlerZarnik::CommandFlag("Undo"), 0u);
  EXPECT_EQ(CCefV8HandlerZarnik::ToolNumber("zoomToSelectRectangle"), 17);
  EXPECT_EQ(CCefV8HandlerZarnik::ToolNumber("textbox"), 0);
}

TEST(ZarnikHandler, SendsNothingOutsideACall)
{
  // No context scope is opened in this test, so there is no current browser.
  CCefV8HandlerZarnik handler;
  V retval;
  std::string exception;
  // No script context: the state changes, and no browser is there to take the message.
  EXPECT_TRUE(handler.Execute("ToolbarDrawStart", V(), {Str("line")}, retval, exception));
  // "line" is tool 8. The call is handled and its state kept even though no message could be
  // delivered.
  EXPECT_EQ(handler.GetCurrentTool(), 8);
}
}  // namespace
