#pragma once
// A drawing context's small cache of GDI objects keyed by their creation records (pens by LOGPEN,
// fonts by LOGFONT), most recently used first. A record used again gives the object made for it;
// a new record makes its object and, when the cache is full, drops the least recently used entry.
// Records compare byte for byte over the whole record, so callers clear a record before filling it.

#include "afx/WinRecords.h"
#include "gdi/objects/CFont.h"
#include "gdi/objects/CPen.h"

#include <cstring>
#include <list>
#include <memory>
#include <type_traits>

// [GDI] CacheSize (1 to 50, default 10), read from the profile file. A value outside the range
// gives 10, and "10" is written back.
int ReadGdiCacheSize();

// How the cache makes an object from its record; false when it cannot be made.
inline bool CreateFromRecord(CPen& pen, const LOGPEN& record)
{
  return pen.CreatePenIndirect(record);
}
inline bool CreateFromRecord(CFont& font, const LOGFONT& record)
{
  return font.CreateFontIndirect(record);
}

template <class Object, class Record>
class CGdiCache {
  static_assert(std::is_trivially_copyable_v<Record>, "records compare byte for byte");

public:
  // `defaultObject` is what the device had selected when its drawing context was built; it is
  // recorded, never owned.
  explicit CGdiCache(const Object* defaultObject = nullptr) : m_default(defaultObject), m_limit(ReadGdiCacheSize()) {}
  CGdiCache(const CGdiCache&) = delete;
  CGdiCache& operator=(const CGdiCache&) = delete;

  // The object for the record, found or made; null when it cannot be made (an entry dropped to make
  // room stays dropped). The object stays owned by the cache.
  Object* Lookup(const Record& record)
  {
    // An entry dropped by the previous lookup may have been the selected object until the caller
    // selected the one it got; it is freed only now.
    m_dropped.clear();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
      if (std::memcmp(&it->record, &record, sizeof(Record)) == 0) {
        m_entries.splice(m_entries.begin(), m_entries, it);
        return m_entries.front().object.get();
      }
    }
    if (static_cast<int>(m_entries.size()) >= m_limit)
      m_dropped.splice(m_dropped.begin(), m_entries, std::prev(m_entries.end()));
    auto object = std::make_unique<Object>();
    if (!CreateFromRecord(*object, record))
      return nullptr;
    m_entries.push_front(Entry{record, std::move(object)});
    return m_entries.front().object.get();
  }

  // Frees every entry and returns the default object.
  const Object* RemoveAll()
  {
    m_dropped.clear();
    m_entries.clear();
    return m_default;
  }

  const Object* Qry_Default() const { return m_default; }
  void SetDefault(const Object* defaultObject) { m_default = defaultObject; }
  int Qry_Limit() const { return m_limit; }
  int Qry_Count() const { return static_cast<int>(m_entries.size()); }
  // Whether the record has an entry, without touching the order.
  bool Qry_Holds(const Record& record) const
  {
    for (const Entry& entry : m_entries) {
      if (std::memcmp(&entry.record, &record, sizeof(Record)) == 0)
        return true;
    }
    return false;
  }

private:
  struct Entry {
    Record record;
    std::unique_ptr<Object> object;
  };

  const Object* m_default;
  std::list<Entry> m_entries;  // most recently used first
  std::list<Entry> m_dropped;  // dropped by the last lookup, freed at the next one
  int m_limit;
};

using CPenCache = CGdiCache<CPen, LOGPEN>;
using CFontCache = CGdiCache<CFont, LOGFONT>;
