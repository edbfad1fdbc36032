#pragma once
// What the street parts ask of the free stripe shape (kFrStrp), which a later subsystem provides and
// installs at start-up: a free stripe made around a stripe figure, for the preview of a pattern
// dropped onto a street's stripe. Until then no preview is made.

#include <functional>
#include <memory>

class kShape;
class outlineFigure;

struct FreeStripeServices {
  // A free stripe shape whose stripe is the figure (an outline stripe), taken over; null when it
  // cannot be made.
  std::function<std::unique_ptr<kShape>(std::unique_ptr<outlineFigure> stripe)> makeFromStripe;
};

// Installs the services and returns the ones they replace.
FreeStripeServices SetFreeStripeServices(FreeStripeServices services);
// The installed services; empty while none are.
FreeStripeServices GetFreeStripeServices();
// A free stripe shape around the stripe figure; null while no maker is installed.
std::unique_ptr<kShape> MakeFreeStripeAround(std::unique_ptr<outlineFigure> stripe);
