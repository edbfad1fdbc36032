/*
 * Checks what a member offers when it is dragged out and what the structure paints while the mouse
 * moves over it. MemberPayload turns a wall or opening into a DragRecord with a drop keyword, a
 * value and a cursor name. Hover sends a mouse move, after which the member under the pointer is
 * the focus; the fake dimension lines write each painting to the shared m_log. Painting is by
 * exclusive-or, so painting a line a second time erases it. With Ctrl held, the move also leaves
 * the member's record in the window context.
 */
#include "core/base/MathUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "structures/editing/MemberPayload.h"
#include "structures/structure/scStructure.h"
#include "structures/tests/EditingFixtures.h"
#include "structures/tests/FakeOpenings.h"
#include "structures/tests/FakeStructDimLine.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace structure_hover_test {
using namespace structure_fixtures;
using Kind = seWallElement::OpeningKind;

struct AngleCase {
  const char* name;
  SPoint end;  // of a wall from (0, 0)
  const char* text;
};

class WallPayloadTest : public ::testing::TestWithParam<AngleCase> {};

// Angles are folded into a half turn, so a wall drawn downward gives 90 like one drawn upward.
// Walls within about a degree of level or upright snap: (1000, 17) is 0.97 degrees and gives 0.
// The value is counted the other way round from the geometry, so (866, 500), at 30 degrees, gives
// 180 - 30 = 150.
TEST_P(WallPayloadTest, AWallIsDraggedOutAtItsAngle)
{
  const AngleCase& c = GetParam();
  const std::unique_ptr<seWall> wall = MakeWall(SPoint(0, 0), c.end);
  // Makes the reference line and the centre line agree, so the expected angle is the same
  // whichever is measured.
  wall->SetReferenceLine(wall->Qry_CentreLine());
  const std::optional<DragRecord> record = MemberPayload(*wall, kDgmScale());
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->keyword, "ADDWALL");
  EXPECT_EQ(record->value1, c.text);
  EXPECT_EQ(record->cursorName, "ADDWALL");
}

INSTANTIATE_TEST_SUITE_P(Angles, WallPayloadTest,
                         ::testing::Values(AngleCase{"level", SPoint(1000, 0), "0"},
                                           AngleCase{"upright", SPoint(0, 1000), "90"},
                                           AngleCase{"oneDegreeOffLevel", SPoint(1000, 17), "0"},
                                           AngleCase{"oneDegreeOffUpright", SPoint(17, 1000), "90"},
                                           AngleCase{"thirtyDegrees", SPoint(866, 500), "150"},
                                           AngleCase{"downward", SPoint(0, -1000), "90"}),
                         [](const ::testing::TestParamInfo<AngleCase>& info) { return std::string(info.param.name); });

TEST(MemberPayloadTest, APocketDoorIsItsDropKeywordWidthAndCursorInTheRecordsFields)
{
  const kDgmScale scale;
  const std::unique_ptr<seWall> wall = MakeWall(SPoint(0, 0), SPoint(1000, 0));
  const double width = scale.UnitsToLogical(3.0, 2);
  // Side 2 is what selects the RIGHT keyword, the same one that gives pocket side 2 when dropped.
  const auto door = OpeningIn(*wall, wall->Qry_CentreLine(), Kind::kPocketDoor, width, 6, 2);
  const std::optional<DragRecord> record = MemberPayload(*door, scale);
  ASSERT_TRUE(record.has_value());
  // The record is laid out by hand: keyword at 0, width text at 292, cursor name at 324 and zeros
  // everywhere else. Comparing whole blocks catches a moved field as well as stray bytes.
  std::vector<BYTE> expected(DragRecord::kSize, 0);
  const std::string keyword = "DOORPOCKETRIGHTADD";
  const std::string widthText = scale.FormatLength(RoundToInt(width));
  const std::string name = "ADDPOCKETDOOR";
  std::memcpy(expected.data(), keyword.data(), keyword.size());
  std::memcpy(expected.data() + 292, widthText.data(), widthText.size());
  std::memcpy(expected.data() + 324, name.data(), name.size());
  EXPECT_EQ(BlockBytes(record->Write()), expected);

  // A door of kind 0 is a doorway whatever its class; a plain element gives nothing.
  const auto doorway = OpeningIn(*wall, wall->Qry_CentreLine(), Kind::kFrenchDoor, width, 0);
  EXPECT_EQ(MemberPayload(*doorway, scale)->keyword, "DOORWAYADD");
  EXPECT_EQ(MemberPayload(*doorway, scale)->cursorName, "ADDFRENCHDOOR");
  const seWallElement plain(1, wall->Qry_CentreLine(), 0.5, width);
  EXPECT_FALSE(MemberPayload(plain, scale).has_value());
}

class StructureHoverTest : public ::testing::Test {
protected:
  StructureHoverTest() { m_window.dc.SetFeedbackSurface(&m_surface); }

  // Returns the member that has the focus after the move, or null. The machine is local, so
  // commands from a hover are dropped; Ctrl is held unless a test passes other keys.
  kShape* Hover(const SPoint& point, unsigned keys = event_mouse::kControl)
  {
    event_mouse event = m_window.Event(event_mouse::kMove, point, keys);
    FakeCmdMachine machine;
    m_room->Ntfy_event(event, machine);
    kShape* focus = nullptr;
    return m_room->Qry_FocusMember(focus) ? focus : nullptr;
  }
  std::vector<std::string> Shown() const
  {
    std::vector<std::string> keys;
    // Keeps the entries that begin with "xor " and cuts off those four characters, leaving the
    // line keys in painting order.
    for (const std::string& entry : m_log)
      if (entry.rfind("xor ", 0) == 0)
        keys.push_back(entry.substr(4));
    return keys;
  }
  // The keys of the wall's lines, each once: a key painted once in a pass shows its line.
  std::vector<std::string> WallLines(const seWall& wall)
  {
    std::vector<std::string> keys;
    for (IStructDimLine* line : m_room->Qry_WallDimLines(wall, m_window.dc, true, true))
      if (std::find(keys.begin(), keys.end(), line->Qry_Key()) == keys.end())
        keys.push_back(line->Qry_Key());
    return keys;
  }

  // The log comes before the line maker, which holds a reference to it, and the surface before the
  // window whose device context points to it, so each outlives its user.
  DimLineLog m_log;
  ScopedFakeDimLines m_maker{m_log};
  FakeFeedbackSurface m_surface;
  EditingWindow m_window;
  std::unique_ptr<scStructure> m_room = ThickRoom();
};

TEST_F(StructureHoverTest, MovingFromOneMemberToAnotherSwapsTheirLines)
{
  const std::vector<seWall*> walls = WallsOf(*m_room);
  EXPECT_EQ(Hover(SPoint(500, 2)), walls[0]);
  const std::vector<std::string> bottom = WallLines(*walls[0]);
  ASSERT_FALSE(bottom.empty());
  // Drops the paintings of the first hover, so the log holds only the swap: the old lines erased
  // first, then the new ones drawn.
  m_log.clear();
  EXPECT_EQ(Hover(SPoint(998, 300)), walls[1]);
  std::vector<std::string> expected = bottom;
  const std::vector<std::string> right = WallLines(*walls[1]);
  expected.insert(expected.end(), right.begin(), right.end());
  EXPECT_EQ(Shown(), expected) << "the bottom wall's lines painted again, then the right wall's";
}

TEST_F(StructureHoverTest, LeavingTheMembersShowsTheStructuresOwnLines)
{
  Hover(SPoint(500, 2));
  m_log.clear();
  EXPECT_EQ(Hover(SPoint(500, 300)), nullptr);
  const std::vector<std::string> shown = Shown();
  // The log holds the bottom wall's lines, painted again to erase them, followed by the
  // structure's own, so it must be longer than the wall's lines alone.
  EXPECT_GT(shown.size(), WallLines(*WallsOf(*m_room)[0]).size()) << "erased, then the whole structure's";
  m_log.clear();
  // One unit further is a real move that still meets no member, so the focus stays null.
  EXPECT_EQ(Hover(SPoint(500, 301)), nullptr);
  EXPECT_TRUE(m_log.empty()) << "no focus before and none now: nothing happens";
}

TEST_F(StructureHoverTest, CtrlOverAMemberOffersItAsADragPayload)
{
  Hover(SPoint(2, 300));
  // Taken before the next hover, so that the empty block at the end speaks for the plain move
  // alone.
  const kDrawWndContext::DragData data = m_window.context.TakeDragData();
  const std::optional<DragRecord> record = DragRecord::Read(data.block);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->keyword, "ADDWALL");
  EXPECT_EQ(record->value1, "90");
  const kGlobals* globals = GetCurrentGlobals();
  // The globals may be absent in a test run, and the format is then 0.
  EXPECT_EQ(data.format, globals != nullptr ? globals->GetRtfClipFormat() : 0U);
  // A plain move offers nothing.
  Hover(SPoint(500, 2), 0);
  EXPECT_TRUE(m_window.context.TakeDragData().block.Size() == 0);
}
}  // namespace structure_hover_test
