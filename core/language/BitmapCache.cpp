/*
 * Looks up and loads bitmaps under one lock, so two threads cannot load the same number twice.
 */
#include "core/language/BitmapCache.h"

#include "core/language/ResourceBitmap.h"

const CBitmap* BitmapCache::Get(WORD number)
{
  std::lock_guard lock(m_mutex);
  if (const auto found = m_bitmaps.find(number); found != m_bitmaps.end())
    return found->second.get();
  CBitmap bitmap = LoadResourceBitmap(number);
  // A failed number is tried again next time.
  if (!bitmap.IsValid())
    return nullptr;
  return m_bitmaps.emplace(number, std::make_unique<CBitmap>(std::move(bitmap))).first->second.get();
}
