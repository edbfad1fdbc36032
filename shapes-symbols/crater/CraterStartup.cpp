#include "shapes-symbols/crater/CraterStartup.h"

#include "drawing/layerservices/ToolShapeServices.h"
#include "shapes-symbols/crater/kCrater.h"

void InstallCraters()
{
  ToolShapeServices tools = g_toolShapes.Get();
  tools.makeCrater = [](const SRect& rect, double depth) -> std::unique_ptr<kShape> {
    return std::make_unique<kCrater>(rect, depth);
  };
  g_toolShapes.Set(std::move(tools));
}
