#pragma once
// The system sizes the spinner is placed by: the vertical scroll bar's width and the horizontal scroll
// bar's height. The toolkit's by default; tests install fixed ones.

#include <functional>

struct SpinnerMetrics {
  int scrollBarWidth = 0;
  int scrollBarHeight = 0;
};

using SpinnerMetricsSource = std::function<SpinnerMetrics()>;

// Installs the source and returns the one it replaces; an empty source asks the toolkit.
SpinnerMetricsSource SetSpinnerMetricsSource(SpinnerMetricsSource source);
// The installed source; empty while the toolkit is asked.
SpinnerMetricsSource GetSpinnerMetricsSource();
// The sizes of the installed source, else the toolkit's.
SpinnerMetrics QrySpinnerMetrics();
