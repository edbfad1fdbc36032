/*
 * Builds symbols from loose shapes and checks how these are sorted into parts and joints. Parts
 * get ids in the order of the list, and markers are turned into joints by the part names they
 * carry; joints that lead back to a part already reached are dropped. The constructor empties the
 * list it is given, so shapes are made anew for each symbol. The later tests check the style
 * handed down to the parts, the joint positions, the frame and copying.
 */
#include "shapes-symbols/artic/kArtic.h"
#include "shapes-symbols/artic/tests/ArticFixtures.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksLn.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace artic_build_test {
using namespace artic_fixtures;
using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

// A part with its own line and fill, as a library symbol's parts come.
std::unique_ptr<kShape> StyledPart(const std::string& name, const SPoint& centre)
{
  auto part = Part(name, centre);
  part->Qry_Style().SetProfile(7);
  part->Qry_Style().SetLineColor(0x0000FF, 0);
  part->Qry_Style().SetFill(0x00FF00, 1, 0);
  return part;
}

// A row of the table. The shapes come from a function because building consumes them. Each joint
// is written as parent id and child id, with 0 where no part was matched.
struct BuildCase {
  const char* name;
  std::function<std::vector<std::unique_ptr<kShape>>()> shapes;
  std::int32_t primary;
  Pairs joints;
};

TEST(kArticBuild, PartsMarkersAndJointsTable)
{
  const BuildCase cases[] = {
      {"parts only, no markers",
       [] {
         std::vector<std::unique_ptr<kShape>> s;
         s.push_back(StyledPart("ArticPrimary", SPoint(0, 0)));
         s.push_back(StyledPart("B", SPoint(100, 0)));
         return s;
       },
       1,
       {}},
      {"no part named ArticPrimary: only joints whose parent matched nothing start the tree",
       [] {
         std::vector<std::unique_ptr<kShape>> s;
         s.push_back(Part("A", SPoint(0, 0)));
         s.push_back(Part("B", SPoint(100, 0)));
         s.push_back(Part("C", SPoint(200, 0)));
         // The markers read as 0-1, 1-2, 2-1 and 3-2. From the joint without a parent the walk
         // reaches A and then B, so 2-1 goes because A has been visited, while 3-2 is never walked
         // and so stays.
         s.push_back(Marker("Nobody", "A", SPoint(-50, 0)));
         s.push_back(Marker("A", "B", SPoint(50, 0)));
         s.push_back(Marker("B", "A", SPoint(60, 0)));
         s.push_back(Marker("C", "B", SPoint(150, 0)));
         return s;
       },
       0,
       // B -> A reaches A a second time; C is not reachable and keeps its joint.
       {{0, 1}, {1, 2}, {3, 2}}},
      {"markers A to B and B to A",
       [] {
         std::vector<std::unique_ptr<kShape>> s;
         s.push_back(Part("ArticPrimary", SPoint(0, 0)));
         s.push_back(Part("B", SPoint(100, 0)));
         // This marker comes first in the list but is the one dropped: the walk starts at the
         // primary part, takes 1-2 to B and finds 2-1 leading back.
         s.push_back(Marker("B", "ArticPrimary", SPoint(60, 0)));
         s.push_back(Marker("ArticPrimary", "B", SPoint(50, 0)));
         return s;
       },
       1,
       {{1, 2}}},
      {"a marker naming the same part twice",
       [] {
         std::vector<std::unique_ptr<kShape>> s;
         s.push_back(Part("ArticPrimary", SPoint(0, 0)));
         s.push_back(Part("A", SPoint(100, 0)));
         // The part is taken as the parent only and the child stays 0, so no part ever hangs from
         // itself.
         s.push_back(Marker("A", "A", SPoint(150, 0)));
         return s;
       },
       1,
       {{2, 0}}},
      {"articprimary in lower case; names match exactly, the later match wins",
       [] {
         std::vector<std::unique_ptr<kShape>> s;
         s.push_back(Part("articprimary", SPoint(0, 0)));
         s.push_back(Part("X", SPoint(100, 0)));
         s.push_back(Part("X", SPoint(200, 0)));
         // Two parts are called X and the joint takes id 3, the later one. The primary part is
         // still found in lower case, giving 1, but the next marker's names differ in case from
         // the parts' and yield a joint of 0-0, which is kept.
         s.push_back(Marker("articprimary", "X", SPoint(50, 0)));
         s.push_back(Marker("ARTICPRIMARY", "x", SPoint(50, 0)));
         return s;
       },
       1,
       {{1, 3}, {0, 0}}},
  };
  for (const BuildCase& c : cases) {
    std::vector<std::unique_ptr<kShape>> shapes = c.shapes();
    const kArtic artic(shapes);
    // The whole list is taken over, markers included, so the caller has nothing left to reuse.
    EXPECT_TRUE(shapes.empty()) << c.name;
    EXPECT_EQ(artic.Qry_PrimaryId(), c.primary) << c.name;
    EXPECT_EQ(JointPairs(artic), c.joints) << c.name;
    // Markers are no parts.
    for (const auto& part : artic.Qry_Parts().Qry_Members())
      EXPECT_TRUE(part->Qry_Property(kArtic::kPropArticConn1).empty()) << c.name;
    ASSERT_EQ(artic.Qry_Placement().Rows(), 3u) << c.name;
  }
}

TEST(kArticBuild, WithoutJointsThePartsTakeTheSymbolsLineAndFill)
{
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(StyledPart("ArticPrimary", SPoint(0, 0)));
  shapes.push_back(StyledPart("B", SPoint(100, 0)));
  kArtic artic(shapes);
  for (const auto& part : artic.Qry_Parts().Qry_Members()) {
    const kStyle& style = part->Qry_Style();
    // The parts' own line and fill are gone, so nothing in them hides the symbol's style.
    EXPECT_EQ(style.Qry_Ln(), nullptr);
    EXPECT_EQ(style.Qry_Fill(), nullptr);
    EXPECT_FALSE(style.Qry_IncludeBits(kStyle::kIncludeProfile | kStyle::kIncludeFillState));
  }
  // The display parts follow the symbol's style.
  kStyle thick;
  thick.SetProfile(12);
  // No Exec_Rebuild follows: setting the style has to reach the display parts by itself.
  artic.SetStyle(thick);
  for (const auto& part : artic.Qry_DisplayParts().Qry_Members())
    EXPECT_EQ(part->Qry_Style().Qry_LineProfile(), 12);
}

TEST(kArticBuild, JointsLieAtTheMarkersCentresAndTheMarkersGo)
{
  auto artic = Arm();
  ASSERT_EQ(artic->Qry_Parts().Qry_Count(), 3u);
  EXPECT_EQ(JointPairs(*artic), (Pairs{{1, 2}, {2, 3}, {3, 0}}));
  const SPoint expected[] = {SPoint(50, 0), SPoint(150, 0), SPoint(250, 0)};
  // With no pose and no placement applied, a joint's local and world points are the same.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(artic->Qry_Joints()[i]->local, expected[i]);
    EXPECT_EQ(artic->Qry_Joints()[i]->world, expected[i]);
  }
  // The frame spans the parts.
  EXPECT_EQ(artic->Qry_Frame(), SRect(-50, 10, 250, -10));
  EXPECT_EQ(artic->Qry_DisplayParts().Qry_Count(), 3u);
}

TEST(kArticBuild, TheFrameSkipsProjectionAndExcludedParts)
{
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Part("ArticPrimary", SPoint(0, 0)));
  shapes.push_back(Part("Far", SPoint(1000, 0)));
  // The flags keep the parts at 1000 and -1000 out of the frame. If they counted, it would run
  // from -1050 to 1050 instead of -50 to 50.
  shapes.back()->SetFlag(1, 0x200, true);
  shapes.push_back(Part("Pointer", SPoint(-1000, 0)));
  shapes.back()->SetFlag(1, 0x100, true);
  const kArtic artic(shapes);
  EXPECT_EQ(artic.Qry_Frame(), SRect(-50, 10, 50, -10));
}

TEST(kArticBuild, ACopyHasTheSamePartsJointsAndPose)
{
  auto artic = Arm();
  // A turn and a stretch are both added, so the copy has to carry both kinds of record.
  artic->Exec_AddPose(std::make_unique<kArticEvCR>(2, 1.0));
  artic->Exec_AddPose(std::make_unique<kArticEvCS>(3, 1.5, 1.0));
  artic->Exec_Rebuild();
  const auto copy = artic->Clone();
  const auto& same = dynamic_cast<const kArtic&>(*copy);
  EXPECT_EQ(JointPairs(same), JointPairs(*artic));
  ASSERT_EQ(same.Qry_Poses().size(), 2u);
  for (std::int32_t id = 1; id <= 3; ++id)
    EXPECT_EQ(DisplayBounds(same, id), DisplayBounds(*artic, id)) << id;
  // Comparing the stored bytes also covers state that the checks above do not read. The cast is
  // needed because StoreArtic takes a symbol it may change.
  EXPECT_EQ(StoreArtic(const_cast<kArtic&>(same)), StoreArtic(*artic));
}
}  // namespace artic_build_test
