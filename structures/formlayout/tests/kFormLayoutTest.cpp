/*
 * Checks kFormLayout with GoogleTest: stored bytes and snapshots, copying, recalculation, line
 * order, selection, queries, transforms and styles. Most tests start from Sample, whose three
 * lines get the ids 1 to 3 in the order they are given, so a tag added next gets id 4. Expected
 * values are read both from the members and from what the layout derives from them: the segment
 * cache, the bounds and each tag's own segment. After a line is moved directly or a member is
 * added, Exec_Recalc has to run before those derived values are read; Tag does this itself.
 */
#include "structures/formlayout/kFormLayout.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "structures/formlayout/tests/FormLayoutFixtures.h"

#include <cstring>
#include <gtest/gtest.h>
#include <numbers>

namespace kformlayout_test {
using namespace form_fixtures;

// Lines 1 to 3: top and bottom from x 0 to 8000, the left side between them (the layer's sample).
std::unique_ptr<kFormLayout> Sample(WORD profile = 100)
{
  std::vector<std::unique_ptr<kShape>> lines;
  for (const auto& [from, to] :
       {std::pair(SPoint(0, 0), SPoint(8000, 0)), std::pair(SPoint(0, 6000), SPoint(8000, 6000)),
        std::pair(SPoint(0, 0), SPoint(0, 6000))})
  {
    auto line = std::make_unique<flLine>(from, to);
    // A profile of 0 leaves the line's style untouched, which the style test needs to see the
    // profile arrive from elsewhere.
    if (profile != 0)
      line->Qry_Style().SetProfile(profile);
    lines.push_back(std::move(line));
  }
  auto layout = std::make_unique<kFormLayout>(lines);
  EXPECT_TRUE(lines.empty()) << "the layout owns the lines";
  return layout;
}

// Adds a tag hosted by the line with the given id. The tag starts with an empty segment, and the
// recalculation gives it its host's. The layout owns the tag, so the returned reference is good
// only while the layout keeps it.
flInline& Tag(kFormLayout& layout, DWORD line, double position, double length = 600.0)
{
  auto tag = std::make_unique<flInline>(static_cast<std::int32_t>(line), olLn(), position, length, nullptr);
  flInline& added = *tag;
  layout.Qry_FormMembers().AddTail(std::move(tag));
  layout.Exec_Recalc();
  return added;
}

flLine& LineOf(kFormLayout& layout, DWORD id)
{
  kShape* shape = nullptr;
  EXPECT_TRUE(layout.Qry_Members().Lookup(id, shape));
  // The reference cast throws std::bad_cast when the id belongs to a member that is not an flLine,
  // such as a tag.
  return dynamic_cast<flLine&>(*shape);
}

// The ids come in list order, which differs from ascending id order once members have been moved.
std::vector<DWORD> ListedIds(const kFormLayout& layout)
{
  std::vector<DWORD> ids;
  for (const auto& member : layout.Qry_Members().Qry_Members())
    ids.push_back(member->Qry_Id());
  return ids;
}

// A window without a drawing context: selection works, nothing is painted.
kDrawWndContext g_window(nullptr, nullptr);

event_mouse Click(const SPoint& at)
{
  return event_mouse(&g_window, event_mouse::kLeftUp, 0, at, at);
}

TEST(kFormLayoutArchive, StoresSchemaShapeMembersAZeroDoubleAndTheReservedByteAndReadsThemBack)
{
  const std::unique_ptr<kFormLayout> layout = Sample();
  // A tag of today's files: its row type and affinity set, so loading converts nothing.
  flInline& tag = Tag(*layout, 3, 0.5);
  tag.SetProperty(1901, "0");
  tag.SetProperty(1908, "0");
  const std::vector<BYTE> bytes = Stored(*layout);
  // The tail checks step back 9 bytes from the end, so the test stops here if the archive is too
  // short for that.
  ASSERT_GT(bytes.size(), 10u);
  EXPECT_EQ(bytes[0], kFormLayout::kSchema);
  // The tail: a double 0.0 and the reserved byte 0.
  EXPECT_EQ(std::vector<BYTE>(bytes.end() - 9, bytes.end()), std::vector<BYTE>(9, 0));

  kFormLayout loaded;
  Load(loaded, bytes);
  // Three lines and the tag; only the lines have an entry in the segment cache, hence 3 below.
  EXPECT_EQ(loaded.Qry_Members().Qry_Count(), 4u);
  EXPECT_EQ(loaded.Qry_SegmentCache().size(), 3u) << "the cache is rebuilt on load";
  EXPECT_EQ(loaded.Qry_BoundsRect().Qry_BoundingRect(), layout->Qry_BoundsRect().Qry_BoundingRect());
  const std::vector<BYTE> reread = Stored(loaded);
  // Equal sizes are asserted first because the loop indexes both arrays by the length of the
  // first.
  ASSERT_EQ(reread.size(), bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i)
    ASSERT_EQ(reread[i], bytes[i]) << "byte-exact, at " << i << " of " << bytes.size();

  // Whatever a file holds in the double is skipped; the reserved byte is kept.
  std::vector<BYTE> other = bytes;
  const double stray = 12.5;
  // The double fills the 8 bytes before the last one, so it starts 9 bytes from the end.
  std::memcpy(other.data() + other.size() - 9, &stray, sizeof stray);
  other.back() = 7;
  kFormLayout odd;
  Load(odd, other);
  EXPECT_EQ(odd.Qry_ReservedByte(), 7);
  const std::vector<BYTE> again = Stored(odd);
  // The 12.5 is gone after storing again: the eight bytes of the double are zero, as in a fresh
  // layout.
  EXPECT_EQ(std::vector<BYTE>(again.end() - 9, again.end() - 1), std::vector<BYTE>(8, 0));
}

TEST(kFormLayoutArchive, TheContentsFormTakesTheLayoutBackToASnapshot)
{
  const std::unique_ptr<kFormLayout> layout = Sample();
  const GlobalBlock before = layout->SaveToGlobalMem();
  LineOf(*layout, 1).SetCentreLine(olLn(SPoint(0, 500), SPoint(8000, 500)));
  layout->Exec_Recalc();
  layout->LoadFromGlobalMem(before);
  EXPECT_EQ(LineOf(*layout, 1).Qry_Start(), SPoint(0, 0));
  EXPECT_EQ(layout->Qry_SegmentCache()[0].Qry_Start(), SPoint(0, 0)) << "recalculated";
}

TEST(kFormLayoutCopy, CopiesEachLineWithItsTagsRenumberedAndDropsTagsOfNoLine)
{
  const std::unique_ptr<kFormLayout> layout = Sample();
  // The lines move behind a tag so that the copy's ids differ from the source's.
  Tag(*layout, 99, 0.5);
  Tag(*layout, 3, 0.25);
  layout->Qry_FormMembers().Exec_BringToFront(1);
  const std::unique_ptr<kShape> cloned = layout->Clone();
  const auto& copy = dynamic_cast<const kFormLayout&>(*cloned);
  ASSERT_EQ(copy.Qry_Members().Qry_Count(), 4u) << "three lines and the tag on a line";
  const auto& members = copy.Qry_Members().Qry_Members();
  const auto* third = dynamic_cast<const flLine*>(members[1].get());
  const auto* tag = dynamic_cast<const flInline*>(members[2].get());
  ASSERT_NE(third, nullptr);
  ASSERT_NE(tag, nullptr) << "the tag follows its line";
  EXPECT_EQ(third->Qry_Start(), SPoint(0, 0));
  EXPECT_EQ(third->Qry_End(), SPoint(0, 6000));
  // The host id is compared with the copied line's new id, since the source's number 3 need not
  // name the same line in the copy.
  EXPECT_EQ(tag->Qry_HostId(), static_cast<std::int32_t>(third->Qry_Id()));
  EXPECT_DOUBLE_EQ(tag->Qry_Position(), 0.25);
}

TEST(kFormLayoutRecalc, TheBoundsComeFromTheLinesAndTheCacheIsRefreshedOrRebuilt)
{
  const std::unique_ptr<kFormLayout> layout = Sample();
  EXPECT_EQ(layout->Qry_BoundsRect().Qry_BoundingRect(), layout->Qry_Members().Qry_LineBounds());
  ASSERT_EQ(layout->Qry_SegmentCache().size(), 3u);
  // The address of the first entry shows whether the cache was refreshed in place. It is not used
  // after the fourth line is added, when a rebuild may move the entries.
  const olLn* first = &layout->Qry_SegmentCache()[0];

  LineOf(*layout, 1).SetCentreLine(olLn(SPoint(0, -400), SPoint(8000, -400)));
  layout->Exec_Recalc();
  EXPECT_EQ(&layout->Qry_SegmentCache()[0], first) << "same count: refreshed in place";
  EXPECT_EQ(layout->Qry_SegmentCache()[0].Qry_Start(), SPoint(0, -400));
  EXPECT_EQ(layout->Qry_BoundsRect().Qry_BoundingRect(), layout->Qry_Members().Qry_LineBounds());

  layout->Qry_FormMembers().AddTail(std::make_unique<flLine>(SPoint(8000, 0), SPoint(8000, 6000)));
  layout->Exec_Recalc();
  EXPECT_EQ(layout->Qry_SegmentCache().size(), 4u);
  EXPECT_EQ(layout->Qry_SegmentCache()[3].Qry_End(), SPoint(8000, 6000));
}

TEST(kFormLayoutRecalc, TagsOnALineFollowItsJoinedSegment)
{
  const std::unique_ptr<kFormLayout> layout = Sample();
  flInline& tag = Tag(*layout, 3, 0.5);
  EXPECT_EQ(tag.Qry_Line().Qry_End(), SPoint(0, 6000));
  LineOf(*layout, 3).SetCentreLine(olLn(SPoint(0, 0), SPoint(0, 3000)));
  layout->Exec_Recalc();
  EXPECT_EQ(tag.Qry_Line().Qry_End(), SPoint(0, 3000));
}

// The nearer end of either horizontal line is 4000 and 3000 away from the centre, squared
// 25,000,000; for the vertical line it is 0 and 3000, squared 9,000,000. The vertical line
// therefore comes first, while the two equal ones keep their order.
TEST(kFormLayoutOrder, LinesNearestTheCentreGoToTheStartOfTheListOnlyWhenTheOrderChanges)
{
  struct Case {
    const char* name;
    std::vector<std::pair<SPoint, SPoint>> lines;
    std::vector<DWORD> expected;
  };
  // Bounds 0..8000 x 0..6000 (centre 4000, 3000).
  const Case cases[] = {
      {"nearest last",
       {{SPoint(0, 0), SPoint(8000, 0)}, {SPoint(0, 6000), SPoint(8000, 6000)}, {SPoint(4000, 0), SPoint(4000, 6000)}},
       {3, 1, 2, 4}},
      {"already in order",
       {{SPoint(4000, 0), SPoint(4000, 6000)}, {SPoint(0, 0), SPoint(8000, 0)}, {SPoint(0, 6000), SPoint(8000, 6000)}},
       {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<kShape>> lines;
    for (const auto& [from, to] : c.lines)
      lines.push_back(std::make_unique<flLine>(from, to));
    kFormLayout layout(lines);
    // A tag after the lines stays where it is when nothing moves.
    layout.Qry_FormMembers().AddTail(std::make_unique<flInline>(1, olLn(), 0.5, 100.0, nullptr));
    layout.Exec_Recalc();
    layout.Exec_SortLines();
    EXPECT_EQ(ListedIds(layout), c.expected) << c.name;
  }
}

TEST(kFormLayoutSelection, TheLastMemberHitIsSelectedAgainAndAMissClearsTheSelection)
{
  const std::unique_ptr<kFormLayout> layout = Sample();
  flInline& tag = Tag(*layout, 3, 0.5);
  // The tag lies over the vertical line: tried first, it wins.
  EXPECT_EQ(layout->Exec_SelectAt(Click(SPoint(0, 3000))), &tag);
  EXPECT_EQ(layout->Qry_SelectedMember(), &tag);
  EXPECT_EQ(layout->Exec_SelectAt(Click(SPoint(0, 3000))), &tag) << "a second hit changes nothing";
  EXPECT_EQ(layout->Exec_SelectAt(Click(SPoint(4000, 6000))), &LineOf(*layout, 2));
  EXPECT_EQ(layout->Qry_SelectedMember(), &LineOf(*layout, 2)) << "one member selected at a time";
  // The middle of the layout is 3000 from the nearest line, so nothing is hit.
  EXPECT_EQ(layout->Exec_SelectAt(Click(SPoint(4000, 3000))), nullptr);
  EXPECT_EQ(layout->Qry_SelectedMember(), nullptr);
}

TEST(kFormLayoutQueries, NearestLineHitTestAndIds)
{
  const std::unique_ptr<kFormLayout> layout = Sample();
  // The 77 is a marker no line has: a found line must replace it, and the empty layout must reset
  // the id to 0.
  DWORD id = 77;
  olLn joined;
  ASSERT_TRUE(layout->Qry_NearestLine(SPoint(4000, 5000), id, joined));
  EXPECT_EQ(id, 2u);
  EXPECT_EQ(joined.Qry_Start(), SPoint(0, 6000));
  kFormLayout empty;
  EXPECT_FALSE(empty.Qry_NearestLine(SPoint(0, 0), id, joined));
  EXPECT_EQ(id, 0u);

  struct Case {
    const char* name;
    SPoint point;
    bool near;
  };
  // The line bounds reach 50 beyond the lines (half the profile); the tolerance 10 adds 10.
  const Case cases[] = {{"inside", SPoint(4000, 3000), true},
                        {"on the grown edge", SPoint(8059, 3000), true},
                        {"beyond it", SPoint(8070, 3000), false}};
  // The limit on the right is 8000 + 50 + 10 = 8060, so 8059 is near and 8070 is not. The inside
  // point counts as near although no line passes there, because the bounds decide.
  for (const Case& c : cases)
    EXPECT_EQ(layout->Qry_IsNear(c.point, 10.0), c.near) << c.name;

  std::vector<DWORD> ids;
  Tag(*layout, 3, 0.5);
  layout->Exec_SelectAt(Click(SPoint(0, 3000)));
  layout->Qry_CollectIds(ids);
  EXPECT_EQ(ids, (std::vector<DWORD>{layout->Qry_Id(), 4}));
  // The path starts below the layout: its first id already names a member, not the layout itself.
  const DWORD path[] = {4};
  EXPECT_EQ(layout->Qry_FindByIdDeep(path, 0, 1), layout->Qry_SelectedMember());
}

TEST(kFormLayoutTransform, LinesKeepTheirAxisAndTheLayoutNeverTurns)
{
  const std::unique_ptr<kFormLayout> layout = Sample();
  SMatrix turn;
  // Unsnapped, 0.01 radians would shift the far end of an 8000 long line by about 80 units across
  // its axis, so the exact comparisons below would fail.
  turn.SetRotation(0.01, SPoint(0, 0));
  layout->Exec_Transform(turn);
  for (const DWORD id : {1u, 2u}) {
    const flLine& line = LineOf(*layout, id);
    EXPECT_EQ(line.Qry_Start().y, line.Qry_End().y) << id << " stays horizontal";
  }
  EXPECT_EQ(LineOf(*layout, 3).Qry_Start().x, LineOf(*layout, 3).Qry_End().x) << "stays vertical";

  const std::unique_ptr<kFormLayout> still = Sample();
  still->Exec_RotateAround(std::numbers::pi / 2, SPoint(0, 0));
  // A quarter turn about the origin would have put this end on the y axis.
  EXPECT_EQ(LineOf(*still, 1).Qry_End(), SPoint(8000, 0));

  still->Exec_Offset(SPoint(100, -50));
  EXPECT_EQ(LineOf(*still, 1).Qry_End(), SPoint(8100, -50));
  // The test makes no recalculation of its own here; the offset itself must bring the cache and
  // the bounds up to date.
  EXPECT_EQ(still->Qry_SegmentCache()[0].Qry_End(), SPoint(8100, -50));
  EXPECT_EQ(still->Qry_BoundsRect().Qry_BoundingRect(), still->Qry_Members().Qry_LineBounds());
}

TEST(kFormLayoutStyle, LinesTakeTheWorkingStyleWithTheLayoutsProfileAndTagsTheirLinesStyle)
{
  const std::unique_ptr<kFormLayout> layout = Sample(0);
  flInline& tag = Tag(*layout, 3, 0.5);
  // The layout's profile 40 competes with the working style's 15; the lines were built without
  // one, so the 40 found on them must come from the layout.
  layout->Qry_Style().SetProfile(40);
  kStyle layer;
  layer.SetProfile(15);
  layer.SetLineColor(0x0000FF, 0);
  layout->Exec_ApplyStyle(layer);
  EXPECT_EQ(LineOf(*layout, 1).Qry_Style().Qry_RawProfile(), 40) << "the layout's own profile wins";
  EXPECT_EQ(tag.Qry_Style().Qry_RawProfile(), 40);
  EXPECT_EQ(layout->Qry_Style().Qry_RawProfile(), 40) << "merged, own profile kept";
}
}  // namespace kformlayout_test
