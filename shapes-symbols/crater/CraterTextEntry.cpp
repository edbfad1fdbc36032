/*
 * Keeps one process-wide text entry, exchanged as a whole and looked up again at each call.
 */
#include "shapes-symbols/crater/CraterTextEntry.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<CraterTextEntry> gCraterTextEntry;
}  // namespace

CraterTextEntry SetCraterTextEntry(CraterTextEntry services)
{
  return gCraterTextEntry.Exchange(std::move(services));
}

CraterTextEntry GetCraterTextEntry()
{
  return gCraterTextEntry.Get();
}

bool CanOpenCraterTextEntry()
{
  return static_cast<bool>(gCraterTextEntry.Get().open);
}

bool OpenCraterTextEntry(kDrawWndContext& context, const POINT& screenPoint, std::string& text, int maxLength)
{
  // A copy of its own keeps the function alive while the entry is open, even if another is
  // installed meanwhile.
  const CraterTextEntry entry = gCraterTextEntry.Get();
  return entry.open && entry.open(context, screenPoint, text, maxLength);
}
