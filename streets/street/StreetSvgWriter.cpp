/*
 * Keeps one process-wide pair of SVG writers in a slot and forwards each street or curb return to
 * whichever pair is installed.
 */
#include "streets/street/StreetSvgWriter.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<StreetSvgWriter> gStreetSvgWriter;
}  // namespace

StreetSvgWriter SetStreetSvgWriter(StreetSvgWriter services)
{
  return gStreetSvgWriter.Exchange(std::move(services));
}

StreetSvgWriter GetStreetSvgWriter()
{
  return gStreetSvgWriter.Get();
}

void WriteStreetSvg(kStrt& street, IDrawing* drawing, XmlCursor& svg, bool flag)
{
  const StreetSvgWriter writer = gStreetSvgWriter.Get();
  // Each function is tested on its own, so a pair with only one set still works.
  if (writer.write)
    writer.write(street, drawing, svg, flag);
}

void WriteCurbReturnSvg(const kCrbRet& curbReturn, XmlCursor& svg, bool flag)
{
  const StreetSvgWriter writer = gStreetSvgWriter.Get();
  if (writer.writeCurbReturn)
    writer.writeCurbReturn(curbReturn, svg, flag);
}
