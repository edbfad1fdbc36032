/*
 * Checks the window element through its archive form, a size event and a body drag. Position is a
 * fraction of the wall line and marks the window's centre, while width is a length, and the
 * expected numbers follow from these two. A size event records a command, but a body drag changes
 * the position without recording one.
 */
#include "structures/openings/seWin.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "geometry/figures/input/event_mouse.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/tests/ShapeFakes.h"
#include "structures/openings/OpeningMaker.h"

#include <gtest/gtest.h>

namespace sewin_test {
const olLn kWall(SPoint(0, 0), SPoint(1000, 0));

TEST(seWinTest, TheArchiveRoundTripsBehindTwoSchemaBytes)
{
  seWin window(4, kWall, 0.25, 300.0);
  CMemFile file;
  CArchive out(&file, CArchive::store);
  window.Serialize(out);
  out.Close();
  const std::vector<BYTE> bytes = BlockBytes(file.Detach());
  ASSERT_GT(bytes.size(), 2U);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 1);

  seWin loaded;
  CMemFile in(bytes.data(), bytes.size());
  CArchive ar(&in, CArchive::load);
  loaded.Serialize(ar);
  EXPECT_EQ(loaded.Qry_HostId(), 4);
  EXPECT_DOUBLE_EQ(loaded.Qry_Position(), 0.25);
  EXPECT_DOUBLE_EQ(loaded.Qry_Width(), 300.0);
  EXPECT_EQ(loaded.Qry_WallLine().Qry_End(), SPoint(1000, 0));

  // The clone is bound to no wall: its host id is 0, not the source's 4.
  const std::unique_ptr<kShape> copy = window.Clone();
  EXPECT_EQ(dynamic_cast<const seWin&>(*copy).Qry_HostId(), 0);
}

TEST(seWinTest, ElemSizeIsClampedToTheWallAndRecorded)
{
  seWin window(4, kWall, 0.2, 100.0);
  FakeCmdMachine machine;
  machine.path = {9};
  event_shapeAttrib size(nullptr, "ELEMSIZE", "", "", "", 900, 0, 0);
  window.Ntfy_event(size, machine);
  // The centre lies 200 from the wall's start, so at most 200 fits on either side: 900 is cut to
  // 400.
  EXPECT_DOUBLE_EQ(window.Qry_Width(), 400.0);
  EXPECT_EQ(machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5534"});
}

TEST(seWinTest, APressStartsABodyDragThatRecordsNothingOfItsOwn)
{
  const std::unique_ptr<seWallElement> made = MakeOpening(*FindElementDrop("ADDWINDOW"), 4, kWall, 0.5, 200.0);
  auto& window = dynamic_cast<seWin&>(*made);
  window.Qry_Style().SetProfile(6);
  // A profile of 6 reaches 3 to each side of the axis, and a width of 200 about x = 500 runs from
  // 400 to 600.
  EXPECT_EQ(window.Qry_Bounds(), SRect(400, 3, 600, -3));
  EXPECT_TRUE(window.Qry_IsNear(SPoint(500, 1), 0.0));
  EXPECT_FALSE(window.Qry_IsNear(SPoint(500, 40), 2.0));

  event_mouse down(nullptr, event_mouse::kLeftDown, event_mouse::kLeftButton, SPoint(500, 0), SPoint(500, 0));
  ASSERT_NE(window.Exec_BeginDrag(down), nullptr);
  window.Exec_DragTo(SPoint(300, 0), nullptr);
  // The pointer moves 200 back along the wall, taking the centre from 500 to 300, or 0.3 of 1000.
  EXPECT_DOUBLE_EQ(window.Qry_Position(), 0.3);
  FakeCmdMachine machine;
  event_mouse up(nullptr, event_mouse::kLeftUp, 0, SPoint(300, 0), SPoint(300, 0));
  window.Exec_EndDrag(up, machine);
  EXPECT_TRUE(machine.commands.empty());
}
}  // namespace sewin_test
