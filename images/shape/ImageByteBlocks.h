#pragma once
// Where an image shape gets the block for the bytes an archive holds: a plain allocation that gives a
// null block instead of throwing when memory runs out, so the reader can skip the bytes and go on.
// Tests install an allocator that refuses.

#include "afx/GlobalBlock.h"

#include <cstddef>
#include <functional>

using ImageByteAllocator = std::function<GlobalBlock(std::size_t size)>;

// Installs the allocator and returns the one it replaces (empty for the plain allocation).
ImageByteAllocator InstallImageByteAllocator(ImageByteAllocator allocator);
ImageByteAllocator GetImageByteAllocator();

// A zero-filled block of the size from the installed allocator, else the plain allocation; null when
// it cannot be had.
GlobalBlock AllocateImageBytes(std::size_t size);
