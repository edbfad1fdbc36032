/*
 * Keeps the installed stripe writer in one slot that the functions here exchange, read or call
 * through.
 */
#include "streets/stripes/StripeSvgWriter.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<StripeSvgWriter> gStripeSvgWriter;
}  // namespace

StripeSvgWriter SetStripeSvgWriter(StripeSvgWriter services)
{
  return gStripeSvgWriter.Exchange(std::move(services));
}

StripeSvgWriter GetStripeSvgWriter()
{
  return gStripeSvgWriter.Get();
}

bool WriteStripeSvg(olStrp& stripe, XmlCursor& svg, int context, bool enabled)
{
  // The local copy stays callable even if the writer is replaced during the call.
  const StripeSvgWriter writer = gStripeSvgWriter.Get();
  if (!writer.write)
    return false;
  writer.write(stripe, svg, context, enabled);
  return true;
}
