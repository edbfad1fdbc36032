/*
 * Answers the scroll bar sizes from an installed source, or from the toolkit while the slot is
 * empty, and looks them up anew on each query.
 */
#include "ui/controls/SpinnerMetrics.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>
#include <wx/settings.h>

namespace {
ServiceSlot<SpinnerMetricsSource> gSpinnerMetrics;
}  // namespace

SpinnerMetricsSource SetSpinnerMetricsSource(SpinnerMetricsSource source)
{
  return gSpinnerMetrics.Exchange(std::move(source));
}

SpinnerMetricsSource GetSpinnerMetricsSource()
{
  return gSpinnerMetrics.Get();
}

SpinnerMetrics QrySpinnerMetrics()
{
  // The local holds its own function object, so exchanging the slot meanwhile does not disturb the
  // call.
  if (const SpinnerMetricsSource source = gSpinnerMetrics.Get())
    return source();
  return {wxSystemSettings::GetMetric(wxSYS_VSCROLL_X), wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y)};
}
