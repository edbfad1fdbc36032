#pragma once
// What sets an interactive print-to-scale job apart from the workbook's: a printer of its own
// choice, a quarter-inch border inset, progress whatever the quiet option says, and the standard
// scales offered after the fitting ones; and the clock the progress delay is measured by.

#include "print/PrinterHelpers.h"

#include <chrono>
#include <functional>
#include <optional>

struct PrintToScaleVariant {
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // The printer to print on; the application's printer (the default printer) when empty.
  std::optional<PrinterSetup> printer;
  // The border takes 0.25 inch on each side instead of 0.2.
  bool quarterInchInset = false;
  // The wait cursor and the progress dialog even with the quiet option.
  bool alwaysProgress = false;
  // The standard scales within the minimum and maximum follow the fitting ones in the list.
  bool standardScales = false;
  // The steady clock; an empty one counts as the steady clock.
  Clock clock = [] { return std::chrono::steady_clock::now(); };
};
