/*
 * Puts the SVG functions into the seams of the shape, stripe, street and articulated-symbol code
 * and into the browser services, then reads the same seams back to tell whether they are filled.
 * The lower code reaches its writers only through these seams, so the install has to run before
 * shapes are written as SVG.
 */
#include "browser/svg/StreetSvg.h"
#include "browser/svg/StripeSvg.h"
#include "browser/svg/SvgLibraryExport.h"
#include "browser/svg/SvgStyleAttributes.h"
#include "browser/svg/SvgTextElement.h"
#include "browser/svg/SvgWriters.h"
#include "core/seams/libraries/BrowserServices.h"
#include "shapes-symbols/artic/ArticSvgGroup.h"
#include "shapes/seams/ShapeSvgServices.h"
#include "shapes/shape/kShape.h"
#include "streets/street/StreetSvgWriter.h"
#include "streets/stripes/StripeSvgWriter.h"

void InstallSvgWriters()
{
  SetShapeSvgServices(ShapeSvgServices{
      [](XmlCursor& svg, const kShape& shape) { SvgWriteStyle(svg, shape.Qry_Style()); },
      SvgWriteShapeText,
  });
  SetStripeSvgWriter(StripeSvgWriter{WriteStripeFigureSvg});
  SetStreetSvgWriter(StreetSvgWriter{WriteStreetProxySvg, WriteCurbReturnProxySvg});
  SetArticSvgGroup(
      ArticSvgGroup{[](const kShape& shape, IDrawing*, XmlCursor& svg, const std::function<void()>& content) {
        // The group writer works without a drawing, so the seam's drawing argument is dropped.
        WriteShapeGroupSvg(shape, svg, content);
      }});
  InstallBrowserServices(BrowserServices{ExportSymbolLibrarySvg, ExportTemplateFolderSvg});
}

// Tests only that each slot holds a function, not that it is the one installed above.
bool IsSvgWritersInstalled()
{
  const ShapeSvgServices shapes = GetShapeSvgServices();
  const StreetSvgWriter streets = GetStreetSvgWriter();
  const BrowserServices exports = GetBrowserServices();
  return shapes.writeStyle && shapes.writeText && GetStripeSvgWriter().write && streets.write &&
         streets.writeCurbReturn && GetArticSvgGroup().writeGroup && exports.exportSymbolsToSvg &&
         exports.exportTemplatesToSvg;
}
