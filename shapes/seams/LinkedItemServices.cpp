/*
 * Hands an item's target text to the one installed function that shows it, and does nothing when
 * that function is empty.
 */
#include "shapes/seams/LinkedItemServices.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<LinkedItemServices> gLinkedItems;
}  // namespace

LinkedItemServices SetLinkedItemServices(LinkedItemServices services)
{
  return gLinkedItems.Exchange(std::move(services));
}

void ShowLinkedItem(const std::string& target)
{
  const LinkedItemServices services = gLinkedItems.Get();
  if (services.showLinkedItem)
    services.showLinkedItem(target);
}
