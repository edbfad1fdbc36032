/*
 * Keeps one replaceable bell callback and forwards each beep request to it.
 */
#include "geometry/figures/input/InformationBeep.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<InformationBeepSink> gInformationBeep;
}  // namespace

InformationBeepSink SetInformationBeepSink(InformationBeepSink services)
{
  return gInformationBeep.Exchange(std::move(services));
}

InformationBeepSink GetInformationBeepSink()
{
  return gInformationBeep.Get();
}

void InformationBeep(UINT type)
{
  // An empty std::function would throw when called, hence the test.
  const InformationBeepSink sink = gInformationBeep.Get();
  if (sink)
    sink(type);
}
