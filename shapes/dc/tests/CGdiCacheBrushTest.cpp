/*
 * Checks that CGdiCacheBrush keeps one current brush: an equal request returns the same object, a
 * different one replaces it, and a failed one leaves it in place. The tests compare pointers and
 * look at Qry_Cached after each step, with pattern bitmaps supplied by the fixture through a
 * lookup by number.
 */
#include "shapes/dc/CGdiCacheBrush.h"

#include "gdi/dc/GdiConstants.h"

#include <gtest/gtest.h>
#include <map>

namespace gdi_cache_brush_test {
LOGBRUSH Request(UINT style, COLORREF colour, DWORD hatch)
{
  LOGBRUSH brush;
  brush.lbStyle = style;
  brush.lbColor = colour;
  brush.lbHatch = hatch;
  return brush;
}

// Only number 7 has a bitmap, so any other number exercises the failed lookup. The lookup captures
// the fixture, which must therefore outlive the cache using it.
class GdiCacheBrush : public testing::Test {
protected:
  GdiCacheBrush() : m_pattern(8, 8, 1) { m_patterns[7] = &m_pattern; }
  CGdiCacheBrush::PatternSource Patterns()
  {
    return [this](WORD number) -> const CBitmap* {
      const auto it = m_patterns.find(number);
      return it == m_patterns.end() ? nullptr : it->second;
    };
  }

  CBitmap m_pattern;
  std::map<WORD, const CBitmap*> m_patterns;
};

TEST_F(GdiCacheBrush, TheSameRequestGivesTheSameBrush)
{
  CGdiCacheBrush cache(Patterns());
  CBrush* solid = cache.GetBrush(Request(BS_SOLID, 0x00FF00, 0));
  ASSERT_NE(solid, nullptr);
  EXPECT_EQ(solid->Color(), 0x00FF00u);
  EXPECT_EQ(cache.GetBrush(Request(BS_SOLID, 0x00FF00, 0)), solid);

  CBrush* hatched = cache.GetBrush(Request(BS_HATCHED, 0x00FF00, HS_CROSS));
  ASSERT_NE(hatched, nullptr);
  // Both brushes are still alive here, so differing addresses prove that a second object was made.
  EXPECT_NE(hatched, solid);
  EXPECT_EQ(hatched->Hatch(), HS_CROSS);
  EXPECT_EQ(cache.Qry_Cached(), hatched);
  // The replaced brush stays the caller's until released.
  EXPECT_EQ(solid->Color(), 0x00FF00u);
  // Releasing a brush that has already been replaced must not empty the cache.
  cache.ReleaseBrush(solid);
  EXPECT_EQ(cache.Qry_Cached(), hatched);
}

TEST_F(GdiCacheBrush, PatternsComeFromTheBitmapsByNumber)
{
  CGdiCacheBrush cache(Patterns());
  CBrush* pattern = cache.GetBrush(Request(BS_PATTERN, 0, 7));
  ASSERT_NE(pattern, nullptr);
  EXPECT_EQ(pattern->Style(), BS_PATTERN);
  EXPECT_EQ(pattern->Pattern().Width(), 8);

  EXPECT_EQ(cache.GetBrush(Request(BS_PATTERN, 0, 8)), nullptr);
  // The failed request for pattern 8 must not evict pattern 7.
  EXPECT_EQ(cache.Qry_Cached(), pattern);
  EXPECT_EQ(cache.GetBrush(Request(BS_PATTERN, 0, 7)), pattern);
}

TEST_F(GdiCacheBrush, WithoutGlobalsThereAreNoPatterns)
{
  CGdiCacheBrush cache;
  EXPECT_EQ(cache.GetBrush(Request(BS_PATTERN, 0, 7)), nullptr);
  EXPECT_EQ(cache.Qry_Cached(), nullptr);
}

TEST_F(GdiCacheBrush, ReleasingTheCachedBrushEmptiesTheCache)
{
  CGdiCacheBrush cache(Patterns());
  CBrush* first = cache.GetBrush(Request(BS_SOLID, 0x0000FF, 0));
  ASSERT_NE(first, nullptr);
  cache.ReleaseBrush(first);
  EXPECT_EQ(cache.Qry_Cached(), nullptr);
  CBrush* again = cache.GetBrush(Request(BS_SOLID, 0x0000FF, 0));
  ASSERT_NE(again, nullptr);
  // Checks the colour rather than comparing with first, because a new brush may be given the
  // released one's address.
  EXPECT_EQ(again->Color(), 0x0000FFu);
  EXPECT_EQ(cache.Qry_Cached(), again);
  // Style 99 yields no brush, and the cached one must survive the request.
  EXPECT_EQ(cache.GetBrush(Request(99, 0, 0)), nullptr);
  EXPECT_EQ(cache.Qry_Cached(), again);
}
}  // namespace gdi_cache_brush_test
