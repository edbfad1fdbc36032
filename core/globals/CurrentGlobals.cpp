#include "core/globals/CurrentGlobals.h"

#include <atomic>

namespace {
std::atomic<kGlobals*> gGlobals{nullptr};
}  // namespace

kGlobals* SetCurrentGlobals(kGlobals* globals)
{
  return gGlobals.exchange(globals);
}

kGlobals* GetCurrentGlobals()
{
  return gGlobals.load();
}
