/*
 * Hands the drawing tools a maker that builds a kCrater from rectangle and depth.
 */
#include "shapes-symbols/crater/CraterStartup.h"

#include "drawing/layerservices/ToolShapeServices.h"
#include "shapes-symbols/crater/kCrater.h"

void InstallCraters()
{
  InstallCraterToolMaker([](const SRect& rect, double depth) -> std::unique_ptr<kShape> {
    return std::make_unique<kCrater>(rect, depth);
  });
}
