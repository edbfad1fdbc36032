#include "core/tables/BridgeScripts.h"

#include <gtest/gtest.h>
#include <limits>

namespace {
TEST(BridgeScripts, ScriptsAroundSampleArguments)
{
  EXPECT_EQ(BuildLoadDiagramScript("{\"shapes\":[]}"), "zarnik.cef.loadDiagram('{\\\"shapes\\\":[]}')");
  EXPECT_EQ(
      BuildStoreDiagramScript(),
      R"(zarnik.cef.storeDiagramToNative({"image": true, "margin" : 0, "width" : 800, "height" : 800, "includePrefix" : false, "format" : "image/png", "ignoreMapError" : true});)");
  EXPECT_EQ(
      BuildDrawCommandScript("line"),
      R"(require(["dojo/topic","zarnik/zenum"],function(topic,Zenum){topic.publish(Zenum.Topic.cmdDraw,"line");});)");
  EXPECT_EQ(BuildRotateSelectionScript(-90), "window.zarnik.transactor.selectedShapesRotate(-90);");
  EXPECT_EQ(BuildRotateSelectionScript(12.5), "window.zarnik.transactor.selectedShapesRotate(12.5);");
  EXPECT_EQ(BuildRotateSelectionScript(std::numeric_limits<double>::quiet_NaN()),
            "window.zarnik.transactor.selectedShapesRotate(0);");
  EXPECT_EQ(kBridgeToolbarEnable, "ToolbarEnable");
  EXPECT_EQ(kBridgeGetMapImageSuccess, "onGetMapImageSuccess");
  EXPECT_EQ(kBridgeMessageMapSave, "map_save");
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
