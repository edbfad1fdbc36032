#pragma once
// What the model knows of the screen. The window layer registers a provider at start-up; without
// one (headless, tests) there is no display.

#include <functional>
#include <optional>

struct DisplayMetrics {
  int dpiX = 96;  // horizontal pixels per logical inch
  int dpiY = 96;  // vertical pixels per logical inch
  int colorPlanes = 1;
  int bitsPerPixel = 24;
};

// Answers the current metrics, or nothing when no display can be queried.
using DisplayMetricsProvider = std::function<std::optional<DisplayMetrics>()>;

// Installs the provider and returns the previous one; an empty provider means no display.
DisplayMetricsProvider SetDisplayMetricsProvider(DisplayMetricsProvider provider);
// The installed provider; empty while none is.
DisplayMetricsProvider GetDisplayMetricsProvider();
// The metrics now, or nothing without a display.
std::optional<DisplayMetrics> QueryDisplayMetrics();
