/*
 * Exercises drops onto a form layout: where a dropped line would run, which lines accept a tag,
 * what the preview shows and what a finished drop changes and records. The fixture turns a
 * keyword, a point and a first argument into a drag event. That event goes either to the queries
 * for placement, target and preview, or to Ntfy_event, which edits the layout and leaves its
 * command on the fake machine.
 */
#include "core/base/MathUtil.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/tests/ShapeFakes.h"
#include "structures/editing/EditingContext.h"
#include "structures/formlayout/flElement.h"
#include "structures/formlayout/flLine.h"
#include "structures/formlayout/kFormLayout.h"
#include "structures/joins/CompoundFrame.h"
#include "structures/tests/EditingFixtures.h"
#include "structures/tests/StructureFixtures.h"
#include "tests/support/TempProfile.h"

#include <array>
#include <gtest/gtest.h>
#include <limits>

namespace kformlayout_drops_test {
using structure_fixtures::Near;

// A layout of two horizontal lines 1000 apart and a vertical line joining their left ends.
class FormLayoutDrops : public ::testing::Test {
protected:
  FormLayoutDrops()
  {
    std::vector<std::unique_ptr<kShape>> lines;
    // The order matters: the vertical line comes third, and the tag placement test expects to find
    // it under id 3.
    for (const auto& [from, to] :
         {std::pair(SPoint(0, 0), SPoint(4000, 0)), std::pair(SPoint(0, 1000), SPoint(4000, 1000)),
          std::pair(SPoint(0, 0), SPoint(0, 1000))})
      lines.push_back(std::make_unique<flLine>(from, to));
    layout = std::make_unique<kFormLayout>(lines);
    layout->Qry_Style().SetProfile(10);
    machine.path = {layout->Qry_Id()};
  }
  std::unique_ptr<event_OLEDrag> Drop(const std::string& keyword, const SPoint& point, const std::string& arg1,
                                      int phase = event_OLEDrag::kDrop)
  {
    // The symbol name given here is one that is not found, which is why the tag drops below add no
    // member.
    return std::make_unique<event_OLEDrag>(&window.context, phase, point, nullptr, keyword,
                                           std::array<std::string, 5>{arg1, "", "", "no such symbol", ""});
  }
  std::size_t MemberCount() const { return layout->Qry_Members().Qry_Count(); }
  // Half the length of a new line, read from the same setting and default text as the layout uses,
  // so the expected points hold at whatever scale the window has.
  std::int32_t Half()
  {
    return window.dc.Qry_Scale().GetLengthSetting("FormLayout", "NewLineLength", "2 in", 28880) / 2;
  }

  structure_fixtures::EditingWindow window;
  FakeCmdMachine machine;
  std::unique_ptr<kFormLayout> layout;
};

TEST_F(FormLayoutDrops, WhereDroppedLinesRun)
{
  const std::int32_t half = Half();
  ASSERT_GT(half, 0);
  // In the third case the line about (100, 500) meets only the vertical line at x 0, so its start
  // is cut there while its end keeps the full half length. In the last, y 997 is 3 units short of
  // the upper line's left end at (0, 1000), so the whole line shifts up to y 1000 and stays
  // horizontal.
  struct Case {
    const char* name;
    SPoint drop;
    double degrees;
    SPoint start;
    SPoint end;
  } cases[] = {
      {"far from every line: the full length about the point", SPoint(2000, 90000), 0.0, SPoint(2000 - half, 90000),
       SPoint(2000 + half, 90000)},
      {"upright between two horizontal lines: from one to the other", SPoint(2000, 500), 90.0, SPoint(2000, 0),
       SPoint(2000, 1000)},
      {"one crossing: that end on the line", SPoint(100, 500), 0.0, SPoint(0, 500), SPoint(100 + half, 500)},
      {"an end near a line's end snaps onto it, the line moving along", SPoint(100, 997), 0.0, SPoint(0, 1000),
       SPoint(100 + half, 1000)},
  };
  for (const Case& c : cases) {
    // The cases give degrees, but Qry_LinePlacement takes radians.
    const kFormLayout::LinePlacement placed =
        layout->Qry_LinePlacement(c.drop, c.degrees * kPi / 180.0, window.dc.Qry_Scale(), 6.0);
    EXPECT_TRUE(Near(placed.start, c.start)) << c.name << ": " << placed.start.x << "," << placed.start.y;
    EXPECT_TRUE(Near(placed.end, c.end)) << c.name << ": " << placed.end.x << "," << placed.end.y;
  }
}

TEST_F(FormLayoutDrops, TheNewLineLengthSettingAtTheDrawingsScale)
{
  // A drawing of 1200 units a foot at 10 feet an inch, where "2 in" is not 28880 units.
  const kDgmScale scale{kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1200};
  // No such key is set, so the default text is converted at this scale. The last argument is the
  // answer for text that cannot be parsed.
  const std::int32_t twoInches = scale.GetLengthSetting("Probe", "Absent", "2 in", 0);
  // If the two were equal, the unparsable case could not be told from the one without a setting.
  ASSERT_NE(twoInches, 28880);
  struct Case {
    const char* name;
    const char* profile;
    std::int32_t length;
  } cases[] = {
      {"no setting", "", twoInches},
      {"5 cm", "[FormLayout]\nNewLineLength=5 cm\n", scale.GetLengthSetting("Probe", "Absent", "5 cm", 0)},
      {"unparsable", "[FormLayout]\nNewLineLength=a long one\n", 28880},
  };
  for (const Case& c : cases) {
    // The profile has to be in place while Qry_LinePlacement reads the setting, so each pass makes
    // its own before the call.
    TempProfile profile(c.profile);
    const kFormLayout::LinePlacement placed = layout->Qry_LinePlacement(SPoint(2000, 90000), 0.0, scale, 6.0);
    // Half the length goes to each side of the drop point, so an odd length loses a unit: 2001
    // gives 1000 twice, a line of 2000.
    EXPECT_EQ(placed.end.x - placed.start.x, c.length / 2 * 2) << c.name;
  }
}

TEST_F(FormLayoutDrops, ALineDropAddsTheLineSelectedAndRecordsIt)
{
  // The keyword is in small letters here and in capitals elsewhere, which shows that case does not
  // matter. The first argument of a line drop is its angle in degrees.
  layout->Ntfy_event(*Drop("addline", SPoint(2000, 500), "90"), machine);
  ASSERT_EQ(MemberCount(), 4u);
  const auto* added = dynamic_cast<flLine*>(layout->Qry_SelectedMember());
  ASSERT_NE(added, nullptr);
  EXPECT_TRUE(Near(added->Qry_Start(), SPoint(2000, 0)));
  EXPECT_TRUE(Near(added->Qry_End(), SPoint(2000, 1000)));
  EXPECT_EQ(added->Qry_Style().Qry_RawProfile(), 10) << "the layout's style";
  EXPECT_EQ(machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5210"});
  EXPECT_FALSE(machine.commands[0].snapshot.IsNull());
}

TEST_F(FormLayoutDrops, OtherDropsAndPhasesChangeNothing)
{
  // Everything but the phase fits a line drop, so the phase alone must stop it. The next event has
  // the right phase and an unknown keyword.
  layout->Ntfy_event(*Drop("ADDLINE", SPoint(2000, 500), "90", event_OLEDrag::kDragOver), machine);
  layout->Ntfy_event(*Drop("ADDWIRE", SPoint(2000, 500), "90"), machine);
  EXPECT_EQ(MemberCount(), 3u);
  EXPECT_TRUE(machine.commands.empty());
}

TEST_F(FormLayoutDrops, ATagDropWithoutALineSymbolAddsNothingButRecordsTheStep)
{
  struct Case {
    const char* name;
    SPoint drop;
  } cases[] = {{"on a horizontal line", SPoint(2000, 0)}, {"on the vertical line, no such symbol", SPoint(0, 500)}};
  for (const Case& c : cases) {
    // Cleared on each pass so that the comparison sees only the step of this drop, which is
    // recorded even though no member is added.
    machine.commands.clear();
    layout->Ntfy_event(*Drop("ADDTAG", c.drop, "0.5 in"), machine);
    EXPECT_EQ(MemberCount(), 3u) << c.name;
    EXPECT_EQ(machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5211"}) << c.name;
  }
}

TEST_F(FormLayoutDrops, TagsGoOnVerticalLinesOnly)
{
  DWORD id = 0;
  double position = -1.0;
  double length = 0.0;
  EXPECT_FALSE(layout->Qry_TagPlacement(*Drop("ADDTAG", SPoint(2000, 0), "0.5 in"), id, position, length));
  ASSERT_TRUE(layout->Qry_TagPlacement(*Drop("ADDTAG", SPoint(0, 250), "0.5 in"), id, position, length));
  EXPECT_EQ(id, 3u);
  EXPECT_NEAR(position, 0.25, 1e-9) << "at the drop point";
  // The same point as before, but a length of 0 makes the placement ignore it and answer 0.5.
  ASSERT_TRUE(layout->Qry_TagPlacement(*Drop("ADDTAG", SPoint(0, 250), "0"), id, position, length));
  EXPECT_EQ(position, 0.5) << "no length: the middle";
}

TEST_F(FormLayoutDrops, TargetsAndPreviews)
{
  EXPECT_EQ(layout->Qry_DropTarget(*Drop("ADDLINE", SPoint(2000, 500), "90")), layout.get());
  // The placement cases show that a line can be worked out at this height, yet the layout does not
  // offer itself as a target there.
  EXPECT_EQ(layout->Qry_DropTarget(*Drop("ADDLINE", SPoint(2000, 90000), "0")), nullptr) << "far above";
  EXPECT_EQ(layout->Qry_DropTarget(*Drop("ADDTAG", SPoint(0, 500), "")), layout.get());
  EXPECT_EQ(layout->Qry_DropTarget(*Drop("ADDWIRE", SPoint(0, 500), "")), nullptr);

  // Exec_Drop hands the caller a raw pointer to own, so each result goes straight into a
  // unique_ptr.
  std::unique_ptr<kShape> line(layout->Exec_Drop(*Drop("ADDLINE", SPoint(2000, 500), "90")));
  ASSERT_NE(dynamic_cast<kLnWrap*>(line.get()), nullptr);
  EXPECT_EQ(line->Qry_Style().Qry_RawProfile(), 10);
  // A length that cannot be read does not prevent the preview.
  std::unique_ptr<kShape> tag(layout->Exec_Drop(*Drop("ADDTAG", SPoint(0, 500), "not a length")));
  ASSERT_NE(dynamic_cast<kRSymb*>(tag.get()), nullptr);
  EXPECT_EQ(std::unique_ptr<kShape>(layout->Exec_Drop(*Drop("ADDTAG", SPoint(2000, 0), ""))), nullptr)
      << "no vertical line";
  EXPECT_EQ(std::unique_ptr<kShape>(layout->Exec_Drop(*Drop("ADDWIRE", SPoint(0, 500), ""))), nullptr);
}

TEST_F(FormLayoutDrops, ALineDroppedAtTheWorldsEdgeIsSortedAmongTheOthers)
{
  constexpr std::int32_t kLow = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kHigh = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kSaturated = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(SquaredPointDistance(SPoint(kLow, kLow), SPoint(kHigh, kHigh)), kSaturated);
  // One axis is enough to saturate: the difference is 2^32 - 1, and its square is above the
  // largest 64-bit signed value. Wrapped distances could turn negative and upset the sorting.
  EXPECT_EQ(SquaredPointDistance(SPoint(kLow, 0), SPoint(kHigh, 0)), kSaturated);
  EXPECT_EQ(SquaredPointDistance(SPoint(-3, 4), SPoint(0, 0)), 25);
  layout->Ntfy_event(*Drop("ADDLINE", SPoint(kLow, kHigh), "45"), machine);
  EXPECT_EQ(MemberCount(), 4u);
}
}  // namespace kformlayout_drops_test
