/*
 * Checks caches that hand out GDI objects for a record: which object a lookup drops, how the limit
 * is read from the profile, and when two records count as the same. A TempProfile is set up before
 * each cache because the limit comes from the CacheSize setting when the cache is built. Lookups
 * return pointers to objects that the cache keeps, so the tests compare addresses to tell a hit
 * from a newly made object. A probe type that records its living instances shows the moment an
 * object is freed.
 */
#include "shapes/dc/CGdiCache.h"

#include "core/settings/ProfileAccess.h"
#include "gdi/dc/GdiConstants.h"
#include "tests/support/TempProfile.h"

#include <cstring>
#include <gtest/gtest.h>
#include <set>

namespace gdi_cache_test {
LOGPEN Pen(COLORREF colour)
{
  LOGPEN pen;
  pen.lopnStyle = PS_SOLID;
  pen.lopnWidth = {1, 0};
  pen.lopnColor = colour;
  return pen;
}

// An object that knows which of its kind are alive, to see when the cache frees one.
struct Probe {
  static std::set<int>& Alive()
  {
    static std::set<int> alive;
    return alive;
  }
  ~Probe() { Alive().erase(id); }
  int id = 0;
};
struct ProbeRecord {
  int id = 0;
};
// The id is registered before the result is decided, so a record with an id of zero or less counts
// as alive until its probe is destroyed, even though creation reports failure.
bool CreateFromRecord(Probe& probe, const ProbeRecord& record)
{
  probe.id = record.id;
  Probe::Alive().insert(record.id);
  return record.id > 0;
}

TEST(GdiCache, TheLeastRecentlyUsedPenIsDropped)
{
  TempProfile profile("[GDI]\r\nCacheSize=2\r\n");
  CPenCache cache;
  ASSERT_EQ(cache.Qry_Limit(), 2);
  const LOGPEN a = Pen(0x0000FF);
  const LOGPEN b = Pen(0x00FF00);
  const LOGPEN c = Pen(0xFF0000);
  CPen* first = cache.Lookup(a);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Color(), 0x0000FFu);
  cache.Lookup(b);
  // This hit also makes a the more recent of the two, leaving b as the one to go when c arrives.
  EXPECT_EQ(cache.Lookup(a), first);
  cache.Lookup(c);
  EXPECT_EQ(cache.Qry_Count(), 2);
  EXPECT_TRUE(cache.Qry_Holds(a));
  EXPECT_TRUE(cache.Qry_Holds(c));
  EXPECT_FALSE(cache.Qry_Holds(b));
}

TEST(GdiCache, AnOutOfRangeSizeBecomesTenAndIsWrittenBack)
{
  const struct {
    const char* stored;
    int limit;
    const char* afterwards;
  } cases[] = {
      {"0", 10, "10"}, {"51", 10, "10"}, {"-4", 10, "10"}, {"50", 50, "50"}, {"1", 1, "1"},
  };
  // The limits 1 and 50 are themselves accepted; 0, 51 and -4 lie outside and give 10, not the
  // nearest limit.
  for (const auto& c : cases) {
    TempProfile profile(std::string("[GDI]\r\nCacheSize=") + c.stored + "\r\n");
    const CFontCache cache;
    EXPECT_EQ(cache.Qry_Limit(), c.limit) << c.stored;
    // Building the cache is enough to correct the stored text; no lookup is needed.
    EXPECT_EQ(IniReadString("GDI", "CacheSize", ""), c.afterwards) << c.stored;
  }
  TempProfile none;
  EXPECT_EQ(CPenCache().Qry_Limit(), 10);
}

TEST(GdiCache, FontRecordsCompareEveryByte)
{
  TempProfile profile;
  CFontCache cache;
  LOGFONT plain;
  std::strcpy(plain.lfFaceName, "Arial");
  LOGFONT trailing = plain;
  trailing.lfFaceName[10] = 'x';  // after the face's terminating zero
  CFont* first = cache.Lookup(plain);
  CFont* second = cache.Lookup(trailing);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Both records name Arial, but byte 10 differs, so each gets its own font and entry.
  EXPECT_NE(first, second);
  EXPECT_EQ(cache.Qry_Count(), 2);
  EXPECT_EQ(cache.Lookup(plain), first);
}

TEST(GdiCache, WithRoomForOneTheSelectedObjectOutlivesTheNextLookup)
{
  TempProfile profile("[GDI]\r\nCacheSize=1\r\n");
  CGdiCache<Probe, ProbeRecord> cache;
  Probe* selected = cache.Lookup({1});
  ASSERT_NE(selected, nullptr);
  // The caller still has object 1 selected while it asks for object 2.
  Probe* next = cache.Lookup({2});
  ASSERT_NE(next, nullptr);
  // The count is already 1, yet object 1 is alive: a dropped object is held back until the next
  // lookup, so a caller can still deselect it.
  EXPECT_EQ(Probe::Alive(), (std::set<int>{1, 2}));
  EXPECT_EQ(cache.Qry_Count(), 1);
  // Object 2 is selected now; object 1 goes with the following lookup.
  cache.Lookup({3});
  EXPECT_EQ(Probe::Alive(), (std::set<int>{2, 3}));
  cache.RemoveAll();
  EXPECT_TRUE(Probe::Alive().empty());
}

TEST(GdiCache, AnObjectThatCannotBeMadeGivesNullAndTheDefaultComesBack)
{
  TempProfile profile;
  const CPen entry(PS_SOLID, 1, 0);
  CPenCache cache(&entry);
  LOGPEN bad = Pen(0);
  bad.lopnStyle = 99;
  EXPECT_EQ(cache.Lookup(bad), nullptr);
  EXPECT_EQ(cache.Qry_Count(), 0);
  cache.Lookup(Pen(0x123456));
  // RemoveAll hands back the pen given at construction, so the caller has something to select in
  // place of the freed ones.
  EXPECT_EQ(cache.RemoveAll(), &entry);
  EXPECT_EQ(cache.Qry_Count(), 0);
}
}  // namespace gdi_cache_test
