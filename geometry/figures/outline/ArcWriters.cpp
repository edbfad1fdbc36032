/*
 * Holds the installed arc writers in one slot and passes arcs on to them. Each call works on its
 * own copy of the set, and an empty writer is skipped because calling an empty std::function
 * throws.
 */
#include "geometry/figures/outline/ArcWriters.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<ArcWriters> gArcWriters;
}  // namespace

ArcWriters SetArcWriters(ArcWriters services)
{
  return gArcWriters.Exchange(std::move(services));
}

ArcWriters GetArcWriters()
{
  return gArcWriters.Get();
}

void WriteArcSvg(const olArc& arc, XmlCursor& svg, int context, int options)
{
  const ArcWriters writers = gArcWriters.Get();
  if (writers.svg)
    writers.svg(arc, svg, context, options);
}

void WriteArcSvgPart(const olArc& arc, XmlCursor& svg, int a, int b, int c)
{
  const ArcWriters writers = gArcWriters.Get();
  if (writers.svgPart)
    writers.svgPart(arc, svg, a, b, c);
}
