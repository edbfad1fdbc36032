/*
 * Relays a shape's SVG style and text output to two installed functions. Each is tested on its
 * own, so one can be present without the other, and an empty one adds nothing to the cursor.
 */
#include "shapes/seams/ShapeSvgServices.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<ShapeSvgServices> gShapeSvg;
}  // namespace

ShapeSvgServices SetShapeSvgServices(ShapeSvgServices services)
{
  return gShapeSvg.Exchange(std::move(services));
}

ShapeSvgServices GetShapeSvgServices()
{
  return gShapeSvg.Get();
}

void SvgWriteStyleAttributes(XmlCursor& svg, const kShape& shape)
{
  const ShapeSvgServices services = gShapeSvg.Get();
  if (services.writeStyle)
    services.writeStyle(svg, shape);
}

void SvgWriteTextElement(XmlCursor& svg, const kShape& shape)
{
  const ShapeSvgServices services = gShapeSvg.Get();
  if (services.writeText)
    services.writeText(svg, shape);
}
