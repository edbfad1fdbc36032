/*
 * Checks a door on its own, without a room: construction from drop keywords, its archive layout
 * across three schemas, leaf and swing arc geometry, style, show and size events, hit testing and
 * transforms. The tests share one wall line and build their doors with a helper that sets the
 * angles explicitly. Archive tests go through a pair of helpers that store a shape to bytes and
 * load it back, and older schemas are made by cutting those bytes short. Event tests pass a fake
 * machine that collects a command with a snapshot for each change.
 */
#include "structures/openings/seDoor.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "geometry/SMatrix.h"
#include "geometry/kDgmScale.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/tests/ShapeFakes.h"
#include "structures/openings/OpeningMaker.h"
#include "tests/support/FakeStringTable.h"

#include <array>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace sedoor_test {
// A wall 1000 units long along x; the door in its middle, 400 wide, 127 thick.
const olLn kWall(SPoint(0, 0), SPoint(1000, 0));

// The constructor opens a hinged door at 90 degrees, so SetSwing follows to replace that with the
// angles asked for; Door(1) is therefore a closed door.
seDoor Door(std::int32_t style, std::int32_t angle1 = 0, std::int32_t angle2 = 0)
{
  seDoor door(7, kWall, 0.5, 400.0, style, 127, 0, 1);
  door.SetSwing(style, angle1, angle2);
  return door;
}

// With contents set, the shape writes its member form, which has no schema bytes and cannot be
// read back through Load.
std::vector<BYTE> Stored(kShape& shape, bool contents = false)
{
  CMemFile file;
  CArchive out(&file, CArchive::store);
  if (contents)
    shape.SerializeContents(out);
  else
    shape.Serialize(out);
  // A storing archive buffers its output, so it is closed before the memory file gives up its
  // block; otherwise the last bytes could be missing.
  out.Close();
  return BlockBytes(file.Detach());
}

// Goes through Serialize, so the bytes must begin with the schema bytes that Stored writes by
// default.
void Load(kShape& shape, const std::vector<BYTE>& bytes)
{
  CMemFile in(bytes.data(), bytes.size());
  CArchive ar(&in, CArchive::load);
  shape.Serialize(ar);
}

// Copies four bytes in the machine's own byte order. memcpy is needed because the one-byte style
// leaves the integers after it unaligned. The caller must keep at + 4 within the vector, as
// nothing is checked here.
std::int32_t IntAt(const std::vector<BYTE>& bytes, std::size_t at)
{
  std::int32_t value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

TEST(seDoorTest, TheDropRowsMakeDoorsWithTheirConstructionValues)
{
  struct Case {
    const char* keyword;
    std::int32_t style;
    std::int32_t angle1;
  };
  const Case cases[] = {{"DOORWAYADD", 0, 0}, {"DOORSTDADD", 1, 90}};
  for (const Case& c : cases) {
    const std::unique_ptr<seWallElement> made = MakeOpening(*FindElementDrop(c.keyword), 7, kWall, 0.5, 400.0);
    const auto* door = dynamic_cast<const seDoor*>(made.get());
    // A failed cast gives null, and the assertion stops the test before the pointer is used.
    ASSERT_NE(door, nullptr) << c.keyword;
    EXPECT_EQ(door->Qry_DoorStyle(), c.style) << c.keyword;
    EXPECT_EQ(door->Qry_Angle1(), c.angle1) << c.keyword;
    EXPECT_EQ(door->Qry_Angle2(), 0) << c.keyword;
    EXPECT_EQ(door->Qry_Thickness(), 127) << c.keyword;
    EXPECT_EQ(door->Qry_DoorFlags(), 0U) << c.keyword;
    EXPECT_EQ(door->Qry_ShowOverhead(), 1) << c.keyword;
    EXPECT_EQ(door->Qry_ActivePart(), 1) << c.keyword;
  }
  // Style 2 opens by its second angle, so the 90 degrees that a new hinged door gets land there
  // and the first angle stays 0.
  const seDoor hingedAtEnd(7, kWall, 0.5, 400.0, 2, 127, 0, 1);
  EXPECT_EQ(hingedAtEnd.Qry_Angle2(), 90);
  EXPECT_EQ(hingedAtEnd.Qry_Angle1(), 0);
}

TEST(seDoorTest, TheArchiveHoldsTheFieldsOfItsSchema)
{
  // The style, angle, depth and overhead flag all differ from what a default door holds after an
  // older load, so a field skipped in reading would show.
  seDoor door = Door(2, 0, -45);
  door.SetOverhead(5320, 0);
  const std::vector<BYTE> bytes = Stored(door);
  // At least the two schema bytes and the 25-byte tail must be there before anything is indexed.
  ASSERT_GT(bytes.size(), 27U);
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(bytes[1], 1);
  // The tail: flags, style, angle1, angle2, thickness, overhead depth, overhead shown.
  const std::size_t tail = bytes.size() - 25;
  // The tail is six 4-byte integers and a one-byte style, 25 bytes in all. Flags take offsets 0 to
  // 3 and the style offset 4, which puts angle1 at 5 and each later field 4 further on.
  EXPECT_EQ(IntAt(bytes, tail), 0);
  EXPECT_EQ(bytes[tail + 4], 2);
  EXPECT_EQ(IntAt(bytes, tail + 5), 0);
  EXPECT_EQ(IntAt(bytes, tail + 9), -45);
  EXPECT_EQ(IntAt(bytes, tail + 13), 127);
  EXPECT_EQ(IntAt(bytes, tail + 17), 5320);
  EXPECT_EQ(IntAt(bytes, tail + 21), 0);

  seDoor loaded;
  Load(loaded, bytes);
  EXPECT_EQ(loaded.Qry_HostId(), 7);
  EXPECT_EQ(loaded.Qry_DoorStyle(), 2);
  EXPECT_EQ(loaded.Qry_Angle2(), -45);
  EXPECT_EQ(loaded.Qry_OverheadDepth(), 5320);
  EXPECT_EQ(loaded.Qry_ShowOverhead(), 0);
  EXPECT_EQ(loaded.Qry_ActivePart(), 0) << "not archived";
  EXPECT_DOUBLE_EQ(loaded.Qry_Width(), 400.0);

  // Schema 2 stops before the overhead fields; schema 1 after the width.
  std::vector<BYTE> schema2(bytes.begin(), bytes.end() - 8);
  // The schema byte has to change along with the length, or the loader would go on to read the 8
  // overhead bytes that were cut off.
  schema2[0] = 2;
  seDoor two;
  Load(two, schema2);
  EXPECT_EQ(two.Qry_DoorStyle(), 2);
  EXPECT_EQ(two.Qry_Angle2(), -45);
  EXPECT_EQ(two.Qry_Thickness(), 127);
  EXPECT_EQ(two.Qry_OverheadDepth(), 0);
  // Fields absent from an older schema take defaults: no overhead depth, but the overhead shown.
  EXPECT_EQ(two.Qry_ShowOverhead(), 1);

  std::vector<BYTE> schema1(bytes.begin(), bytes.end() - 25);
  // Cutting all 25 bytes leaves just the fields up to the width, so the door loads as a doorway
  // with thickness 0, the value that marks an old door still waiting for its default thickness.
  schema1[0] = 1;
  seDoor one;
  Load(one, schema1);
  EXPECT_EQ(one.Qry_DoorStyle(), 0);
  EXPECT_EQ(one.Qry_Angle1(), 0);
  EXPECT_EQ(one.Qry_Angle2(), 0);
  EXPECT_EQ(one.Qry_Thickness(), 0);
  EXPECT_EQ(one.Qry_ShowOverhead(), 1);
  EXPECT_DOUBLE_EQ(one.Qry_Position(), 0.5);

  // The member form: line, position, width and the five member integers, no schema bytes.
  seWallElement plain(7, kWall, 0.5, 400.0);
  // Five integers of 4 bytes make the 20. Comparing with a plain wall element keeps the check
  // independent of how large the shared part is.
  EXPECT_EQ(Stored(door, true).size(), Stored(plain, true).size() + 20);
}

TEST(seDoorTest, AnOldDoorTakesTwoInchesAtTheScaleNoMoreThan127)
{
  struct Case {
    const char* name;
    kDgmScale scale;
    std::int32_t thickness;
  };
  const Case cases[] = {
      {"100 units a foot", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100), 17},
      {"1000 units a foot", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000), 127},
  };
  for (const Case& c : cases) {
    // Two inches are a sixth of a foot: 100 / 6 = 16.7 rounds to 17, while 1000 / 6 = 167 is cut
    // to 127.
    seDoor door = Door(1, 90);
    door.SetThickness(0);
    door.Exec_DefaultThickness(c.scale);
    EXPECT_EQ(door.Qry_Thickness(), c.thickness) << c.name;
    // At 50 units a foot the default would be 8, so an unchanged value shows that a thickness
    // other than zero is left alone.
    door.Exec_DefaultThickness(kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 50));
    EXPECT_EQ(door.Qry_Thickness(), c.thickness) << c.name << ": a set thickness stays";
  }
}

TEST(seDoorTest, TheLeafHingesOnTheFaceItSwingsTo)
{
  // The opening runs from 300 to 700; q = 31 shortens it to 331..669.
  struct Case {
    const char* name;
    std::int32_t style;
    std::int32_t angle1;
    std::int32_t angle2;
    SPoint hinge;
    SPoint leafStart;
    SPoint leafEnd;
  };
  // At 90 degrees the hinge moves half the thickness, 63.5 or about 64, from the wall line to the
  // face, and the leaf's centre line another 64 along the wall: 331 + 64 = 395. The leaf keeps its
  // closed length of 338, so it ends at 64 + 338 = 402. An end-side leaf points the other way when
  // closed, so +90 takes it below the wall, and its hinge is the end of the leaf line, not the
  // start.
  const Case cases[] = {
      {"doorway", 0, 0, 0, SPoint(331, 0), SPoint(331, 0), SPoint(669, 0)},
      {"start side closed", 1, 0, 0, SPoint(331, 0), SPoint(331, 0), SPoint(669, 0)},
      {"start side at 90", 1, 90, 0, SPoint(331, 64), SPoint(395, 64), SPoint(395, 402)},
      {"start side at -90", 1, -90, 0, SPoint(331, -64), SPoint(395, -64), SPoint(395, -402)},
      {"end side at 90", 2, 0, 90, SPoint(669, -64), SPoint(605, -402), SPoint(605, -64)},
      {"end side at -90", 2, 0, -90, SPoint(669, 64), SPoint(605, 402), SPoint(605, 64)},
  };
  for (const Case& c : cases) {
    const seDoor door = Door(c.style, c.angle1, c.angle2);
    olLn base;
    SPoint hinge;
    door.Qry_LeafBase(base, hinge);
    // The base is the closed leaf whatever the angle; only the hinge follows the swing.
    EXPECT_EQ(base.Qry_Start(), SPoint(331, 0)) << c.name;
    EXPECT_EQ(base.Qry_End(), SPoint(669, 0)) << c.name;
    EXPECT_NEAR(hinge.x, c.hinge.x, 1) << c.name;
    EXPECT_NEAR(hinge.y, c.hinge.y, 1) << c.name;
    olLn leaf;
    door.Qry_LeafLine(leaf);
    EXPECT_NEAR(leaf.Qry_Start().x, c.leafStart.x, 1) << c.name;
    EXPECT_NEAR(leaf.Qry_Start().y, c.leafStart.y, 1) << c.name;
    EXPECT_NEAR(leaf.Qry_End().x, c.leafEnd.x, 1) << c.name;
    EXPECT_NEAR(leaf.Qry_End().y, c.leafEnd.y, 1) << c.name;
    cfRect rect;
    // A doorway reports no leaf, yet the rectangle is filled in all the same, as the height check
    // below relies on for every case.
    EXPECT_EQ(door.Qry_LeafRect(rect), c.style != 0) << c.name;
    EXPECT_EQ(rect.Qry_Height(), 127) << c.name;
  }
}

TEST(seDoorTest, TheSwingArcRunsFromTheFreeEndToTheFarJambFrom15Degrees)
{
  struct Case {
    const char* name;
    std::int32_t style;
    std::int32_t angle1;
    std::int32_t angle2;
    bool arc;
    std::uint8_t direction;
    SPoint end;
  };
  // The limit applies to the size of the angle, so -14 has no arc and 15 has one. The arc ends at
  // the jamb opposite the hinge, on the face the leaf swings to: 50 from the wall line, half the
  // 100 passed in. It runs from the free end back towards the wall, so a positive angle gives a
  // clockwise arc.
  const Case cases[] = {
      {"10 degrees", 1, 10, 0, false, 0, SPoint()},
      {"-14 degrees", 1, -14, 0, false, 0, SPoint()},
      {"15 degrees", 1, 15, 0, true, olArc::kClockwise, SPoint(669, 50)},
      {"start side at -90", 1, -90, 0, true, olArc::kCounterClockwise, SPoint(669, -50)},
      {"end side at 90", 2, 0, 90, true, olArc::kClockwise, SPoint(331, -50)},
      {"end side at -45", 2, 0, -45, true, olArc::kCounterClockwise, SPoint(331, 50)},
      {"doorway", 0, 0, 0, false, 0, SPoint()},
  };
  for (const Case& c : cases) {
    const seDoor door = Door(c.style, c.angle1, c.angle2);
    olArc arc;
    ASSERT_EQ(door.Qry_SwingArc(arc, 100.0), c.arc) << c.name;
    if (!c.arc)
      continue;
    EXPECT_EQ(arc.Qry_Type(), c.direction) << c.name;
    EXPECT_EQ(arc.Qry_End(), c.end) << c.name;
  }
}

TEST(seDoorTest, StyleNextStepsThroughFourteenStatesEachAnUndoableStep)
{
  seDoor door = Door(0);
  FakeCmdMachine machine;
  machine.path = {7};
  event_shapeAttrib next(nullptr, "STYLENEXT", "", "", "", 0, 0, 0);
  // Style 1 goes through closed and six open angles, style 2 through the six open ones, and the
  // doorway ends the round: 7 + 6 + 1 = 14. A closed style 2 is left out, as it would follow -45
  // of style 1 with a leaf lying just where the closed style 1 has it.
  const std::vector<std::array<std::int32_t, 3>> states = {
      {1, 0, 0},  {1, 45, 0}, {1, 90, 0},  {1, 135, 0},  {1, -135, 0}, {1, -90, 0}, {1, -45, 0},
      {2, 0, 45}, {2, 0, 90}, {2, 0, 135}, {2, 0, -135}, {2, 0, -90},  {2, 0, -45}, {0, 0, 0},
  };
  for (std::size_t i = 0; i < states.size(); ++i) {
    door.Ntfy_event(next, machine);
    EXPECT_EQ(door.Qry_DoorStyle(), states[i][0]) << "press " << i + 1;
    EXPECT_EQ(door.Qry_Angle1(), states[i][1]) << "press " << i + 1;
    EXPECT_EQ(door.Qry_Angle2(), states[i][2]) << "press " << i + 1;
  }
  ASSERT_EQ(machine.commands.size(), 14U);
  EXPECT_EQ(machine.Qry_KindsAndTitles()[0], "kCmdMorphShape 5519");
  EXPECT_EQ(machine.path, Ids{7}) << "the door's identifier put back";
  // The first step's snapshot is the doorway.
  seDoor restored = Door(1, 90);
  LoadObjectFromGlobalMem(restored, machine.commands[3].snapshot);
  EXPECT_EQ(restored.Qry_DoorStyle(), 1);
  EXPECT_EQ(restored.Qry_Angle1(), 90);

  // 30 is not one of the angles in the cycle, so there is no next state and a single press leads
  // to the doorway.
  seDoor odd = Door(1, 30, 10);
  odd.Ntfy_event(next, machine);
  EXPECT_EQ(odd.Qry_DoorStyle(), 0) << "an angle off the cycle ends it";
}

TEST(seDoorTest, ShowDoorSwitchesBetweenTheDoorwayAndAClosedDoor)
{
  FakeCmdMachine machine;
  machine.path = {7};
  event_shapeAttrib show(nullptr, "SHOWDOOR", "", "", "", 0, 0, 0);
  // The switch does not remember the hinge side or angle: a style 2 door at 135 comes back as a
  // closed style 1 door.
  seDoor door = Door(2, 0, 135);
  door.Ntfy_event(show, machine);
  EXPECT_EQ(door.Qry_DoorStyle(), 0);
  EXPECT_EQ(door.Qry_Angle2(), 0);
  door.Ntfy_event(show, machine);
  EXPECT_EQ(door.Qry_DoorStyle(), 1);
  EXPECT_EQ(door.Qry_Angle1(), 0);
  ASSERT_EQ(machine.commands.size(), 2U);
  EXPECT_EQ(machine.Qry_KindsAndTitles()[1], "kCmdMorphShape 5560");

  seDoor old = Door(0);
  // Zero is what a schema 1 door loads with, and the event fills it in even though it carries no
  // context.
  old.SetThickness(0);
  old.Ntfy_event(show, machine);
  EXPECT_GT(old.Qry_Thickness(), 0) << "an old door gets its default thickness";
}

TEST(seDoorTest, ElemSizeKeepsTheDoorInsideItsWall)
{
  struct Case {
    const char* name;
    double position;
    std::int32_t asked;
    double width;
  };
  // The door grows about its centre, so the limit is twice the distance to the nearer wall end: at
  // position 0.1 that is 2 * 100 = 200, and in the middle the whole 1000.
  const Case cases[] = {
      {"in the middle", 0.5, 5000, 1000.0},
      {"near the start", 0.1, 900, 200.0},
      {"room enough", 0.5, 300, 300.0},
  };
  for (const Case& c : cases) {
    seDoor door(7, kWall, c.position, 100.0, 1, 127, 0, 1);
    FakeCmdMachine machine;
    machine.path = {7};
    event_shapeAttrib size(nullptr, "ELEMSIZE", "", "", "", c.asked, 0, 0);
    door.Ntfy_event(size, machine);
    EXPECT_DOUBLE_EQ(door.Qry_Width(), c.width) << c.name;
    // A request that had to be cut down is still carried out and recorded as one command.
    ASSERT_EQ(machine.commands.size(), 1U) << c.name;
    EXPECT_EQ(machine.Qry_KindsAndTitles()[0], "kCmdMorphShape 5526") << c.name;
  }
}

TEST(seDoorTest, BoundsHitsDescriptionTransformsAndCopies)
{
  FakeStringTable strings;
  strings.Set(5465, "Open: %1°");
  seDoor door = Door(1, -45);
  // The text gives the size of the opening angle, so -45 reads as 45.
  EXPECT_EQ(door.Qry_Description(0, 0), "Open: 45°");
  EXPECT_EQ(Door(0).Qry_Description(0, 0), "");

  // The opening starts at 300 and the leaf open at 90 degrees reaches y = 402.
  const SRect bounds = Door(1, 90).Qry_Bounds();
  EXPECT_GE(bounds.top, 400) << "the open leaf";
  EXPECT_LE(bounds.left, 300) << "the opening";

  seDoor doorway = Door(0);
  // A profile of 60 puts the opening's faces at y = 30 and -30, while the closed leaf reaches
  // 63.5. A point at 62 is thus outside the opening but still hits the door through the leaf.
  doorway.Qry_Style().SetProfile(60);
  EXPECT_TRUE(doorway.Qry_IsNear(SPoint(500, 20), 0.0)) << "inside the opening";
  EXPECT_TRUE(doorway.Qry_IsNear(SPoint(500, 62), 0.0)) << "inside the closed leaf";
  EXPECT_FALSE(doorway.Qry_IsNear(SPoint(500, 200), 5.0));
  EXPECT_DOUBLE_EQ(doorway.Qry_Distance(SPoint(500, 20)), 0.0);
  // Distance is measured to the opening, 130 - 30 = 100, and not to the thicker leaf, which would
  // give about 67.
  EXPECT_NEAR(doorway.Qry_Distance(SPoint(500, 130)), 100.0, 1.0);

  SMatrix twice(3, 3);
  twice.SetScaling(2.0, 2.0, SPoint(0, 0));
  seDoor transformed = Door(1, 90);
  // Scaling by a matrix carries the thickness along with the width, whereas the offset further
  // down leaves both as they were.
  transformed.Exec_Transform(twice);
  EXPECT_DOUBLE_EQ(transformed.Qry_Width(), 800.0);
  EXPECT_EQ(transformed.Qry_Thickness(), 254);

  seDoor scaled = Door(1, 90);
  scaled.Exec_Scale(0.5);
  EXPECT_EQ(scaled.Qry_Thickness(), 64) << "63.5 rounds away from zero";
  EXPECT_DOUBLE_EQ(scaled.Qry_Width(), 200.0);

  seDoor moved = Door(1, 90);
  moved.Exec_Offset(SPoint(10, 20));
  EXPECT_EQ(moved.Qry_WallLine().Qry_Start(), SPoint(10, 20));
  EXPECT_EQ(moved.Qry_Thickness(), 127);

  // A clone keeps its shape and position but not its host identifier, so it belongs to no wall
  // until it is given one.
  const std::unique_ptr<kShape> copy = Door(2, 0, 45).Clone();
  const auto& clone = dynamic_cast<const seDoor&>(*copy);
  EXPECT_EQ(clone.Qry_HostId(), 0);
  EXPECT_EQ(clone.Qry_DoorStyle(), 2);
  EXPECT_EQ(clone.Qry_Angle2(), 45);
  EXPECT_EQ(clone.Qry_Thickness(), 127);
  EXPECT_DOUBLE_EQ(clone.Qry_Position(), 0.5);
}
}  // namespace sedoor_test
