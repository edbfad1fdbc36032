/*
 * Feeds JSON texts to DecodeBridgeCall and checks the call it returns or the reason it gives. In
 * these texts "x" is the extension, "f" the function and "a" the arguments; each argument has a
 * kind "k" and a text "s", and some carry content in "n", "b", "e" or "p". The tests cover the
 * kinds of argument, the depth to which content is kept, and the inputs that are dropped whole.
 */
#include "browser/bridge/BridgeCallDecoder.h"

#include <gtest/gtest.h>
#include <string>

namespace {
TEST(BridgeCallDecoder, ReadsEachKindOfArgument)
{
  const std::string text =
      R"({"x":"v8/zarnik","f":"ToolbarEnable","a":[)"
      R"({"k":"array","s":"undo,5","e":[{"k":"string","s":"undo"},{"k":"number","s":"5","n":5}]},)"
      R"({"k":"boolean","s":"true","b":true},)"
      R"({"k":"object","s":"<svg/>","p":{"image":{"k":"string","s":"png"}}},)"
      R"({"k":"null","s":"null"},{"k":"undefined","s":"undefined"},{"k":"function","s":"function f() {}"}]})";
  std::string reason;
  const auto call = DecodeBridgeCall(text, reason);
  // The assertion stops the test before an empty result is dereferenced and prints the decoder's
  // reason.
  ASSERT_TRUE(call) << reason;
  EXPECT_EQ(call->extension, "v8/zarnik");
  EXPECT_EQ(call->function, "ToolbarEnable");
  ASSERT_EQ(call->arguments.size(), 6u);
  const CefV8Value& names = call->arguments[0];
  ASSERT_TRUE(names.IsArray());
  ASSERT_EQ(names.GetArrayLength(), 2u);
  EXPECT_EQ(names.GetValue(0), CefV8Value::CreateString("undo"));
  EXPECT_TRUE(names.GetValue(1).IsDouble());
  EXPECT_EQ(names.GetValue(1).GetDoubleValue(), 5.0);
  // Index 2 is one past the two elements; reading it gives undefined instead of failing.
  EXPECT_TRUE(names.GetValue(2).IsUndefined());
  EXPECT_TRUE(call->arguments[1].IsBool());
  EXPECT_TRUE(call->arguments[1].GetBoolValue());
  const CefV8Value& diagram = call->arguments[2];
  EXPECT_TRUE(diagram.IsObject());
  // An object has both a text of its own, from "s", and properties, from "p"; a diagram uses the
  // two for its markup and its picture.
  EXPECT_EQ(diagram.GetStringValue(), "<svg/>");
  EXPECT_EQ(diagram.GetValue("image").GetStringValue(), "png");
  EXPECT_FALSE(diagram.HasValue("svg"));
  EXPECT_TRUE(call->arguments[3].IsNull());
  EXPECT_TRUE(call->arguments[4].IsUndefined());
  EXPECT_TRUE(call->arguments[5].IsFunction());
}

TEST(BridgeCallDecoder, KeepsOneLevelOfContent)
{
  std::string reason;
  const auto call = DecodeBridgeCall(
      R"({"x":"v8/zarnik","f":"f","a":[{"k":"array","s":"","e":[{"k":"array","s":"a","e":[{"k":"string","s":"deep"}]}]}]})",
      reason);
  ASSERT_TRUE(call) << reason;
  // The inner array keeps its kind but loses its element "deep", so its length is 0 and the call
  // is still accepted.
  EXPECT_TRUE(call->arguments[0].GetValue(0).IsArray());
  EXPECT_EQ(call->arguments[0].GetValue(0).GetArrayLength(), 0u);
}

TEST(BridgeCallDecoder, DropsWhatDoesNotFit)
{
  const std::string manyArguments = [] {
    std::string text = R"({"x":"v8/zarnik","f":"f","a":[)";
    // The <= makes one argument more than the limit. Each is a valid null, so only their number
    // can be the cause of the refusal.
    for (std::size_t i = 0; i <= kMaxBridgeArguments; ++i)
      text += std::string(i ? "," : "") + R"({"k":"null","s":"null"})";
    return text + "]}";
  }();
  // From "no function" on, each row departs from a valid call in one respect, which ties the
  // refusal to that defect. In the UTF-8 row, 0xC3 opens a two-byte sequence that 0x28 cannot
  // continue.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"not JSON", "ToolbarEnable(true)"},
      {"not an object", "[1,2]"},
      {"no function", R"({"x":"v8/zarnik","a":[]})"},
      {"arguments not a list", R"({"x":"v8/zarnik","f":"f","a":{}})"},
      {"unknown kind", R"({"x":"v8/zarnik","f":"f","a":[{"k":"symbol","s":"x"}]})"},
      {"value without text", R"({"x":"v8/zarnik","f":"f","a":[{"k":"string"}]})"},
      {"boolean without value", R"({"x":"v8/zarnik","f":"f","a":[{"k":"boolean","s":"true"}]})"},
      {"elements not a list", R"({"x":"v8/zarnik","f":"f","a":[{"k":"array","s":"","e":7}]})"},
      {"properties not a map", R"({"x":"v8/zarnik","f":"f","a":[{"k":"object","s":"","p":[]}]})"},
      {"invalid UTF-8", "{\"x\":\"v8/zarnik\",\"f\":\"\xC3\x28\",\"a\":[]}"},
      {"too many arguments", manyArguments},
      {"trailing bytes", R"({"x":"v8/zarnik","f":"f","a":[]} x)"},
  };
  for (const auto& c : cases) {
    // A fresh string for each row, so a reason left by an earlier row cannot satisfy the check
    // below.
    std::string reason;
    EXPECT_FALSE(DecodeBridgeCall(c.text, reason)) << c.name;
    EXPECT_FALSE(reason.empty()) << c.name;
  }
}
}  // namespace
