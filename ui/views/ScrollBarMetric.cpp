/*
 * Keeps a replaceable width source in one slot; the query calls its own local copy of it and falls
 * back to the toolkit's metric when that is empty.
 */
#include "ui/views/ScrollBarMetric.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>
#include <wx/settings.h>

namespace {
ServiceSlot<ScrollBarWidthSource> gScrollBarWidthSource;
}  // namespace

ScrollBarWidthSource SetScrollBarWidthSource(ScrollBarWidthSource source)
{
  return gScrollBarWidthSource.Exchange(std::move(source));
}

int QryVerticalScrollBarWidth()
{
  const ScrollBarWidthSource source = gScrollBarWidthSource.Get();
  return source ? source() : wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
}
