/*
 * Hands out blocks for image bytes from one shared, replaceable allocator, or from a plain
 * allocation while none is installed.
 */
#include "images/shape/ImageByteBlocks.h"

#include "core/seams/module/ServiceSlot.h"

#include <new>
#include <utility>

namespace {
ServiceSlot<ImageByteAllocator> gImageByteAllocator;
}  // namespace

ImageByteAllocator InstallImageByteAllocator(ImageByteAllocator allocator)
{
  return gImageByteAllocator.Exchange(std::move(allocator));
}

ImageByteAllocator GetImageByteAllocator()
{
  return gImageByteAllocator.Get();
}

GlobalBlock AllocateImageBytes(std::size_t size)
{
  if (const ImageByteAllocator allocator = gImageByteAllocator.Get())
    return allocator(size);
  // GlobalBlock throws when memory runs out; callers must test for a null block instead.
  try {
    return GlobalBlock(size);
  } catch (const std::bad_alloc&) {
    return {};
  }
}
