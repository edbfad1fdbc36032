/*
 * Rebuilds a broadcast record's parent resources from its current pointers, dropping stale ones
 * first.
 */
#include "shapes/events/kBroadcastResources.h"

void kBroadcastResources::UpdateParentResources()
{
  parentResources.reset();
  if (document && workbook && drawing)
    parentResources = std::make_unique<kParentResources>(document, workbook, drawing, windowContext, nullptr);
}
