#pragma once
// Bitmaps of the language library kept once loaded, by number, for any thread.

#include "afx/WinTypes.h"
#include "gdi/objects/CBitmap.h"

#include <map>
#include <memory>
#include <mutex>

class BitmapCache {
public:
  // The cached bitmap of `number`, loading and keeping it on first use; null (and nothing kept) when
  // it does not load. The bitmap lives as long as the cache.
  const CBitmap* Get(WORD number);

private:
  std::mutex m_mutex;
  std::map<WORD, std::unique_ptr<CBitmap>> m_bitmaps;
};
