/*
 * Checks the generated injection script as text, without running it: how each namespace opens and
 * closes, which functions it declares, and how the parts are joined.
 */
#include "browser/bridge/BridgeInjection.h"

#include <gtest/gtest.h>
#include <string>

namespace {
TEST(BridgeInjection, NamespacesKeepTheirHeadAndTailAndTheFunctionsTheirOrder)
{
  const std::string zarnik = BuildZarnikExtensionScript();
  EXPECT_TRUE(
      zarnik.starts_with("var zarnik;if (!zarnik)  zarnik = {};if(!zarnik.cef)  zarnik.cef = {};(function() {"));
  EXPECT_TRUE(zarnik.ends_with("})();"));
  // Moves past each declaration found, so the next name is only looked for after it; a changed
  // order fails the test.
  std::size_t at = 0;
  for (const char* name : {"ToolbarEnable", "ToolbarDrawStart", "ToolbarDrawTerminated", "onStoreDiagramSuccess",
                           "onStoreDiagramError", "loadCompleted", "diagramLoadError"})
  {
    const std::string declaration = std::string("  zarnik.cef.") + name + " = function() {";
    const std::size_t found = zarnik.find(declaration, at);
    ASSERT_NE(found, std::string::npos) << name;
    // The extension and function name in this text are what the native side receives to pick the
    // handler.
    EXPECT_NE(zarnik.find(std::string("quendaCall('v8/zarnik', '") + name + "', arguments)", found), std::string::npos);
    at = found + declaration.size();
  }
  const std::string map = BuildMapLayerExtensionScript();
  EXPECT_TRUE(map.starts_with("var mapLayer;if (!mapLayer)  mapLayer = {};(function() {"));
  EXPECT_NE(map.find("  mapLayer.onGetMapImageSuccess = function() {    quendaCall('v8/mapLayer', "
                     "'onGetMapImageSuccess', arguments);    return undefined;  };"),
            std::string::npos);
  // Exact equality: the register script comes last, with nothing between the three parts.
  EXPECT_EQ(BuildBridgeScript(), zarnik + map + BuildRegisterScript());
}
}  // namespace
