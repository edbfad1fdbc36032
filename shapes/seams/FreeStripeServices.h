#pragma once
// What the street parts ask of the free stripe shape (kFrStrp), which a later subsystem provides and
// installs at start-up: a free stripe made around a stripe figure, for the preview of a pattern
// dropped onto a street's stripe. Until then no preview is made.

#include "core/seams/module/ServiceSlot.h"

#include <functional>
#include <memory>

class kShape;
class outlineFigure;

struct FreeStripeServices {
  // A free stripe shape whose stripe is the figure (an outline stripe), taken over; null when it
  // cannot be made.
  std::function<std::unique_ptr<kShape>(std::unique_ptr<outlineFigure> stripe)> makeFromStripe;
};

inline ServiceSlot<FreeStripeServices> g_freeStripeServices;
