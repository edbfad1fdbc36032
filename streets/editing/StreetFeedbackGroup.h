#pragma once
// While a payload that changes a whole street is dragged over it, the street shows its edges (and,
// for a name, a small box at the pointer) as one group shape: the symbol shapes' group, which
// start-up installs here once it is built. Until then such payloads show no preview.

#include "core/seams/ServiceSlot.h"

#include <functional>
#include <memory>
#include <vector>

class kShape;

struct StreetFeedbackGroup {
  // The group of the shapes, which it takes over; null when none can be made.
  std::function<std::unique_ptr<kShape>(std::vector<std::unique_ptr<kShape>> members)> make;
};

inline ServiceSlot<StreetFeedbackGroup> g_streetFeedbackGroup;
