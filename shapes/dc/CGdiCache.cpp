/*
 * Reads the GDI cache size and overwrites an entry such as 0 or 51, so that the next read finds a
 * usable one.
 */
#include "shapes/dc/CGdiCache.h"

#include "core/settings/ProfileAccess.h"

namespace {
constexpr int kDefaultCacheSize = 10;
constexpr int kLargestCacheSize = 50;
}  // namespace

int ReadGdiCacheSize()
{
  const int size = IniReadInt("GDI", "CacheSize", kDefaultCacheSize);
  if (size > 0 && size <= kLargestCacheSize)
    return size;
  IniWriteInt("GDI", "CacheSize", kDefaultCacheSize);
  return kDefaultCacheSize;
}
