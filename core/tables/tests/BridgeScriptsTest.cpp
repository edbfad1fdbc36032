/*
 * Compares the scripts built for the web page character by character with the text expected there,
 * from loading and storing a diagram to drawing and rotating. Input that could change a script's
 * meaning is checked in two ways: an unfit command name gives an empty script, and free text is
 * escaped inside its literal.
 */
#include "core/tables/BridgeScripts.h"

#include <gtest/gtest.h>
#include <limits>

namespace {
TEST(BridgeScripts, ScriptsAroundSampleArguments)
{
  // The argument's double quotes come out as \" although this literal uses single quotes;
  // JavaScript reads \" as a plain quote there, so the page still receives the same JSON.
  EXPECT_EQ(BuildLoadDiagramScript("{\"shapes\":[]}"), "zarnik.cef.loadDiagram('{\\\"shapes\\\":[]}')");
  EXPECT_EQ(
      BuildStoreDiagramScript(),
      R"(zarnik.cef.storeDiagramToNative({"image": true, "margin" : 0, "width" : 800, "height" : 800, "includePrefix" : false, "format" : "image/png", "ignoreMapError" : true});)");
  EXPECT_EQ(
      BuildDrawCommandScript("line"),
      R"(require(["dojo/topic","zarnik/zenum"],function(topic,Zenum){topic.publish(Zenum.Topic.cmdDraw,"line");});)");
  EXPECT_EQ(BuildRotateSelectionScript(-90), "window.zarnik.transactor.selectedShapesRotate(-90);");
  EXPECT_EQ(BuildRotateSelectionScript(12.5), "window.zarnik.transactor.selectedShapesRotate(12.5);");
  // An angle that is not a number is written as 0.
  EXPECT_EQ(BuildRotateSelectionScript(std::numeric_limits<double>::quiet_NaN()),
            "window.zarnik.transactor.selectedShapesRotate(0);");
  EXPECT_EQ(kBridgeToolbarEnable, "ToolbarEnable");
  EXPECT_EQ(kBridgeGetMapImageSuccess, "onGetMapImageSuccess");
  EXPECT_EQ(kBridgeMessageMapSave, "map_save");
}

// The texts the web editor view runs in the page, exactly as the page's script expects them.
TEST(BridgeScripts, EditorViewScripts)
{
  // A command name stands unquoted after "Zenum.Topic.", where escaping cannot help, so the last
  // three rows expect no script at all instead of an altered one.
  const struct {
    const char* name;
    std::string script;
    const char* expected;
  } cases[] = {
      {"load", BuildLoadDiagramScript("<svg/>"), "zarnik.cef.loadDiagram('<svg/>')"},
      {"publish cut", BuildPublishCommandScript("cmdCut"),
       R"(require(["dojo/topic","zarnik/zenum"],function(topic,Zenum){topic.publish(Zenum.Topic.cmdCut);});)"},
      {"draw street", BuildDrawCommandScript("street"),
       R"(require(["dojo/topic","zarnik/zenum"],function(topic,Zenum){topic.publish(Zenum.Topic.cmdDraw,"street");});)"},
      {"rotate back", BuildRotateSelectionScript(-45), "window.zarnik.transactor.selectedShapesRotate(-45);"},
      {"publish refuses script", BuildPublishCommandScript("cmdCut);alert(1"), ""},
      {"publish refuses nothing", BuildPublishCommandScript(""), ""},
      {"publish refuses a number", BuildPublishCommandScript("9cmd"), ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.script, c.expected) << c.name;
}

TEST(BridgeScripts, OutsideTextCannotLeaveTheLiteral)
{
  const struct {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"it's", "it\\'s"},
      {"');alert(1);('", "\\');alert(1);(\\'"},
      {"a\\b", "a\\\\b"},
      {"line1\r\nline2", "line1\\r\\nline2"},
      {"</script><script>", "<\\/script><script>"},
      {"a\xE2\x80\xA8"
       "b\xE2\x80\xA9",
       "a\\u2028b\\u2029"},
      {"tab\there\x01", "tab\\there\\u0001"},
      {"caf\xC3\xA9 / ok", "caf\xC3\xA9 / ok"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EscapeScriptString(c.text), c.escaped) << c.text;
  EXPECT_EQ(BuildDrawCommandScript("x\");evil();(\""),
            std::string(kPublishPrefix) + "cmdDraw,\"x\\\");evil();(\\\"\"" + std::string(kPublishSuffix));
}
}  // namespace
