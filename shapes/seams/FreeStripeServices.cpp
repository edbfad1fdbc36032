/*
 * Keeps the installed maker in one shared slot, through which stripe shapes are made.
 */
#include "shapes/seams/FreeStripeServices.h"

#include "core/seams/module/ServiceSlot.h"
#include "geometry/figures/outline/outlineFigure.h"
#include "shapes/shape/kShape.h"

#include <utility>

namespace {
ServiceSlot<FreeStripeServices> gFreeStripeServices;
}  // namespace

FreeStripeServices SetFreeStripeServices(FreeStripeServices services)
{
  return gFreeStripeServices.Exchange(std::move(services));
}

FreeStripeServices GetFreeStripeServices()
{
  return gFreeStripeServices.Get();
}

std::unique_ptr<kShape> MakeFreeStripeAround(std::unique_ptr<outlineFigure> stripe)
{
  const FreeStripeServices services = gFreeStripeServices.Get();
  // The stripe is already owned here, so without a maker it is destroyed on return and the caller
  // gets null.
  return services.makeFromStripe ? services.makeFromStripe(std::move(stripe)) : nullptr;
}
