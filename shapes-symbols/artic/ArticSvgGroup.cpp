/*
 * Keeps the installed SVG group writer in a single slot and runs it on request.
 */
#include "shapes-symbols/artic/ArticSvgGroup.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<ArticSvgGroup> gArticSvgGroup;
}  // namespace

ArticSvgGroup SetArticSvgGroup(ArticSvgGroup services)
{
  return gArticSvgGroup.Exchange(std::move(services));
}

ArticSvgGroup GetArticSvgGroup()
{
  return gArticSvgGroup.Get();
}

bool WriteArticSvgGroup(const kShape& shape, IDrawing* drawing, XmlCursor& svg, const std::function<void()>& content)
{
  // A local copy, so the running writer stays alive even if `content` installs another one.
  const ArticSvgGroup group = gArticSvgGroup.Get();
  if (!group.writeGroup)
    return false;
  // The writer decides when `content` runs; on the false path above it has not run, so the caller
  // still has to write it.
  group.writeGroup(shape, drawing, svg, content);
  return true;
}
