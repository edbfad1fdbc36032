#include "geometry/figures/input/InformationBeep.h"

void InformationBeep(UINT type)
{
  const InformationBeepSink sink = g_informationBeep.Get();
  if (sink)
    sink(type);
}
