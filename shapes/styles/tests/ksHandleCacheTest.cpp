/*
 * Checks how ksHandleCache gathers the handles of a shape, thins out those that crowd each other
 * and answers lookups by point. A fake shape hands out handles from a list the test sets, numbered
 * by their place in it, so the numbers that remain tell which were removed. Pruning happens when a
 * cache is constructed from a shape; tests that need stacked handles fill an empty cache directly.
 * The last test goes through kShape, whose style holds the cache between hits.
 */
#include "shapes/styles/ksHandleCache.h"

#include "core/display/HandleRadius.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/tests/FakeFigureContext.h"
#include "shapes/dc/SDC.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/kStyle.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
// Filled in by position as place, priority, group and cursor; the tables leave out the trailing
// values they do not need. Group 0 means no group: removing such a handle takes no others along.
struct HandleSpec {
  SPoint position;
  int priority = 1;
  int group = 0;
  int cursor = CHandlePoint::kCrossCursor;
};

// Hands out handles made on a context of 10/7 units a pixel, so that a handle of radius 3 (seven
// pixels) is 10 units wide, and counts how often it was asked.
class HandleShape : public kShape {
public:
  HandleShape()
  {
    m_dc.unitsPerPixel = 10.0 / 7.0;
    m_dc.origin = POINT{0, 0};
  }
  void Qry_HandlePoints(SDC&, std::vector<std::unique_ptr<CHandlePoint>>& handles) override
  {
    ++asked;
    for (const HandleSpec& spec : specs) {
      // The last argument is the size of the list so far, which gives each handle its place as
      // index. Pruning does not renumber, so Kept can name the survivors.
      auto handle = std::make_unique<CHandlePoint>(spec.position, spec.position, this, spec.cursor, spec.priority, 0,
                                                   m_dc, static_cast<int>(handles.size()));
      handle->SetGroup(spec.group);
      handles.push_back(std::move(handle));
    }
  }

  std::vector<HandleSpec> specs;
  // Tells a rebuilt cache from a reused one.
  int asked = 0;

private:
  FakeFigureContext m_dc;
};

class SdcWindow : public kDrawWndContext {
public:
  explicit SdcWindow(FigureDrawContext& dc) : kDrawWndContext(nullptr, &dc) {}
};

class ksHandleCacheTest : public testing::Test {
protected:
  // Handle radius and touch mode are set through free functions and outlive a test, so the
  // constructor fixes both and the destructor puts them back for the tests that follow.
  ksHandleCacheTest()
  {
    SetHandleRadius(3);
    SetTouchScreenMode(false);
  }
  ~ksHandleCacheTest() override
  {
    SetHandleRadius(kMinHandleRadius);
    ForgetTouchScreenMode();
  }

  // The indexes (places in the shape's list) of the handles that remain, in order.
  std::vector<int> Kept(const ksHandleCache& cache)
  {
    std::vector<int> indexes;
    for (const auto& handle : cache.Qry_Handles())
      indexes.push_back(handle->Qry_Index());
    return indexes;
  }

  TempProfile m_profile;
  SDC m_sdc;
  HandleShape m_shape;
};

TEST_F(ksHandleCacheTest, PruningTable)
{
  // With handles 10 units wide, centres 10 apart still touch and 11 apart do not; touch mode also
  // wants a free width between the edges, so 19 is too close and 21 is enough. Of two overlapping
  // neighbours the lower priority number goes, or the later one when they are equal. In the group
  // case handle 1 loses to handle 2 and takes 0 and 3 with it, as they share group 7.
  const struct {
    const char* name;
    bool touch;
    std::vector<HandleSpec> handles;
    std::vector<int> kept;
  } cases[] = {
      {"apart", false, {{{0, 0}, 1}, {{100, 0}, 2}}, {0, 1}},
      {"priority 1 before 2: the first goes", false, {{{0, 0}, 1}, {{3, 3}, 2}}, {1}},
      {"priority 2 before 1: the later goes", false, {{{0, 0}, 2}, {{3, 3}, 1}}, {0}},
      {"equal priorities: the later goes", false, {{{0, 0}, 4}, {{100, 0}, 9}, {{100, 0}, 9}}, {0, 1}},
      {"touching edges overlap", false, {{{0, 0}, 1}, {{10, 0}, 2}}, {1}},
      {"one unit beyond the edge is apart", false, {{{0, 0}, 1}, {{11, 0}, 2}}, {0, 1}},
      {"a removed handle takes its group along",
       false,
       {{{200, 0}, 3, 7}, {{0, 0}, 1, 7}, {{3, 0}, 2}, {{400, 0}, 5, 7}, {{600, 0}, 6, 8}},
       {2, 4}},
      {"only neighbours compare", false, {{{0, 0}, 1}, {{300, 0}, 1}, {{0, 0}, 2}}, {0, 1, 2}},
      {"touch mode: closer than a width overlaps", true, {{{0, 0}, 1}, {{19, 0}, 2}}, {1}},
      {"touch mode: a width and one apart", true, {{{0, 0}, 1}, {{21, 0}, 2}}, {0, 1}},
      {"no touch mode: closer than a width is apart", false, {{{0, 0}, 1}, {{19, 0}, 2}}, {0, 1}},
  };
  for (const auto& c : cases) {
    SetTouchScreenMode(c.touch);
    // Must be set before the cache is constructed, since the constructor asks the shape for its
    // handles.
    m_shape.specs = c.handles;
    const ksHandleCache cache(m_shape, m_sdc);
    EXPECT_EQ(Kept(cache), c.kept) << c.name;
  }
}

TEST_F(ksHandleCacheTest, HitHandlePicksTheHighestPriorityCursorUnderThePoint)
{
  // Filled without pruning, so that the stacked handles stay.
  ksHandleCache cache;
  // The point (1, 0) lies on the first and third handle, so 5 wins over 3. The second has the
  // highest priority but is too far away to count.
  m_shape.specs = {{{0, 0}, 3, 0, 32512}, {{500, 0}, 9, 0, 32514}, {{2, 0}, 5, 0, 32515}};
  m_shape.Qry_HandlePoints(m_sdc, cache.Qry_Handles());

  CursorChoice request;
  cache.Exec_HitHandle(SPoint(1, 0), request);
  EXPECT_EQ(request.cursor, 32515);
  EXPECT_EQ(request.priority, 5);

  // A request that already holds a higher priority than the handles under the point is left as it
  // is.
  CursorChoice higher{32513, 6};
  cache.Exec_HitHandle(SPoint(1, 0), higher);
  EXPECT_EQ(higher.cursor, 32513);
  EXPECT_EQ(higher.priority, 6);

  CursorChoice missed;
  cache.Exec_HitHandle(SPoint(250, 0), missed);
  EXPECT_EQ(missed.cursor, 0);
}

TEST_F(ksHandleCacheTest, LookupsTakeTheLastAcceptingHandle)
{
  ksHandleCache cache;
  // The first two handles overlap: x = 2 lies on both, so the later one answers, while x = -4 lies
  // only on the first, which reaches from -5 to 5.
  m_shape.specs = {{{0, 0}, 1}, {{4, 0}, 1}, {{300, 0}, 1}};
  m_shape.Qry_HandlePoints(m_sdc, cache.Qry_Handles());

  CHandlePoint* handle = nullptr;
  ASSERT_TRUE(cache.Qry_HandleAt(SPoint(2, 0), handle));
  EXPECT_EQ(handle->Qry_Index(), 1);
  SPoint position;
  // Answers the position of the handle, not the point that was asked about.
  ASSERT_TRUE(cache.Qry_HandlePointAt(SPoint(-4, 0), position));
  EXPECT_EQ(position, SPoint(0, 0));
  EXPECT_FALSE(cache.Qry_HandleAt(SPoint(150, 0), handle));
  EXPECT_FALSE(cache.Qry_HandlePointAt(SPoint(150, 0), position));

  cache.SetActiveHandle(2);
  std::vector<bool> active;
  for (const auto& h : cache.Qry_Handles())
    active.push_back(h->Qry_IsActive());
  EXPECT_EQ(active, (std::vector<bool>{false, false, true}));
}

TEST_F(ksHandleCacheTest, ShapeBuildsTheCacheOnFirstHitAndRebuildsInPlace)
{
  m_shape.specs = {{{0, 0}, 1}, {{300, 0}, 1}};
  m_shape.Qry_Style().SetLineColor(RGB(1, 2, 3), 0);
  SdcWindow window(m_sdc);

  CHandlePoint* hit = m_shape.Qry_HitHandle(SPoint(301, 1), window);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->Qry_Index(), 1);
  EXPECT_EQ(m_shape.asked, 1);
  ksHandleCache* cache = m_shape.Qry_Style().Qry_HandleCache();
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(m_shape.Qry_Style().Qry_Next(), cache) << "inserted directly after the head";
  EXPECT_EQ(m_shape.Qry_HitHandle(SPoint(150, 0), window), nullptr);
  // The miss still went through the cache, so the shape was not asked for its handles a second
  // time.
  EXPECT_EQ(m_shape.asked, 1) << "an existing cache is asked, not rebuilt";

  m_shape.Exec_SetActiveHandle(0);
  EXPECT_TRUE(cache->Qry_Handles()[0]->Qry_IsActive());

  m_shape.specs = {{{0, 0}, 1}};
  // Rebuilding refills the same object, so a pointer to the cache taken earlier stays valid.
  EXPECT_EQ(m_shape.Qry_Style().Exec_EnsureHandleCache(m_shape, m_sdc), cache);
  EXPECT_EQ(cache->Qry_Handles().size(), 1u);

  // From here on the local cache pointer must not be used.
  m_shape.Exec_DropHandleCache();
  EXPECT_EQ(m_shape.Qry_Style().Qry_HandleCache(), nullptr);
  m_shape.Exec_SetActiveHandle(0);  // no cache: nothing to mark

  // Without a drawing context no cache can be built, so the hit finds nothing and the style stays
  // without one.
  FakeWindow noDrawingContext;
  EXPECT_EQ(m_shape.Qry_HitHandle(SPoint(0, 0), noDrawingContext), nullptr);
  EXPECT_EQ(m_shape.Qry_Style().Qry_HandleCache(), nullptr);
}
}  // namespace
