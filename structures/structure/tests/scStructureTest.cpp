/*
 * Checks a structure of walls and wall elements from its recalculation to storage, cloning, hit
 * tests and handles. Most cases build a room with centre lines of 1000 by 600 and walls 20 thick,
 * change it, and compare the results with numbers worked out by hand. Walls keep two lines: the
 * centre line in an unturned local frame and the reference line in the world, which the
 * recalculation derives from the first and the structure's angle. Code that edits the member list
 * directly therefore calls Exec_Recalc before it looks at frames or reference lines. World points
 * that went through a turn are compared with a tolerance, because coordinates are whole numbers.
 */
#include "structures/structure/scStructure.h"

#include "core/base/MathUtil.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/collections/kShapeColl.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/tests/PixelMapping.h"
#include "structures/structure/scStruct.h"
#include "structures/tests/StructureFixtures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace scstructure_test {
using namespace structure_fixtures;
constexpr double kPi = std::numbers::pi;

// The reference lines of all walls, start and end.
std::vector<SPoint> ReferenceEnds(const scStructure& structure)
{
  // Two entries a wall, in member order: wall i has its start at 2i and its end at 2i + 1. Lists
  // taken before and after a change can be compared by index as long as walls are only appended.
  std::vector<SPoint> ends;
  for (const seWall* wall : WallsOf(structure)) {
    ends.push_back(wall->Qry_ReferenceLine().Qry_Start());
    ends.push_back(wall->Qry_ReferenceLine().Qry_End());
  }
  return ends;
}

TEST(scStructureTest, WithoutWallsTheFrameIsEmptyAndNoReferenceIsCopied)
{
  scStructure empty;
  // With no walls the step that moves the centre of rotation is skipped, and the frame is built
  // from null bounds.
  empty.Exec_Recalc();
  EXPECT_EQ(empty.Qry_Frame().Qry_Width(), 0);
  EXPECT_EQ(empty.Qry_Frame().Qry_Height(), 0);
  EXPECT_TRUE(empty.Qry_RefCopies().empty());
  EXPECT_TRUE(empty.Qry_Bounds().IsNull());
}

TEST(scStructureTest, TheRecalculationJoinsTheWallsAndFramesThem)
{
  const std::unique_ptr<scStructure> room = Room();
  for (const seWall* wall : WallsOf(*room))
    EXPECT_EQ(wall->Qry_Flag(seWall::kFlagSet, 3), 3U) << "both ends joined";
  // The footprints reach half the thickness beyond the centre lines.
  EXPECT_EQ(room->Qry_Frame().Qry_FigureCenter(), SPoint(500, 300));
  // The outer faces lie 10 beyond the centre lines on both sides: 1000 + 2 * 10 = 1020, and 600 +
  // 2 * 10 = 620 for the height.
  EXPECT_EQ(room->Qry_Frame().Qry_Width(), 1020);
  EXPECT_EQ(room->Qry_Frame().Qry_Height(), 620);
  ASSERT_EQ(room->Qry_RefCopies().size(), 4U);
  EXPECT_EQ(room->Qry_RefCopies()[1].Qry_End(), SPoint(1000, 600));
}

TEST(scStructureTest, AQuarterTurnTurnsTheReferenceLinesAboutTheWallsCentreAndSurvivesStorage)
{
  std::unique_ptr<scStructure> room = Room();
  room->SetPrintFlags(3);
  // The pivot is the centre of the walls' bounds, so the members need no offset and the whole turn
  // goes into the angle. About another pivot the centre lines would move too.
  room->Exec_RotateAround(kPi / 2.0, SPoint(500, 300));
  EXPECT_DOUBLE_EQ(room->Qry_Angle(), kPi / 2.0);
  const seWall* bottom = WallsOf(*room)[0];
  EXPECT_EQ(bottom->Qry_CentreLine().Qry_End(), SPoint(1000, 0)) << "the local frame stays";
  // The start (0, 0) is (-500, -300) from the centre. A quarter turn makes that (300, -500), which
  // gives (800, -200); the end (1000, 0) goes to (800, 800) in the same way.
  EXPECT_TRUE(Near(bottom->Qry_ReferenceLine().Qry_Start(), SPoint(800, -200)));
  EXPECT_TRUE(Near(bottom->Qry_ReferenceLine().Qry_End(), SPoint(800, 800)));

  scStructure loaded;
  Load(loaded, Stored(*room));
  EXPECT_DOUBLE_EQ(loaded.Qry_Angle(), kPi / 2.0);
  EXPECT_EQ(loaded.Qry_PrintFlags(), 3);
  EXPECT_EQ(ReferenceEnds(loaded), ReferenceEnds(*room));
  // A second round trip shows that loading does not turn or shift the walls once more, although it
  // recalculates them.
  scStructure again;
  Load(again, Stored(loaded));
  EXPECT_DOUBLE_EQ(again.Qry_Angle(), kPi / 2.0);
  EXPECT_EQ(again.Qry_Members().Qry_Count(), 4U);
  EXPECT_EQ(ReferenceEnds(again), ReferenceEnds(*room));
}

SMatrix Rotation(double radians)
{
  // Row vectors: x' = x cos - y sin, y' = x sin + y cos.
  SMatrix m(3, 3);
  // The identity fills the third row and column, so the matrix turns about the origin and moves
  // nothing else. The point (1, 0) goes to (cos, sin).
  m.SetIdentity();
  m.At(0, 0) = std::cos(radians);
  m.At(0, 1) = std::sin(radians);
  m.At(1, 0) = -std::sin(radians);
  m.At(1, 1) = std::cos(radians);
  return m;
}

TEST(scStructureTest, ATransformNearARightAngleSetsTheAngleExactly)
{
  struct Case {
    const char* name;
    double degrees;
    bool exact;
  };
  // An angle 0.3 degrees from a right angle has to snap to it, while 30 degrees has to stay as it
  // is.
  const Case cases[] = {{"a quarter turn and a bit", 90.3, true},
                        {"a half turn less a bit", 179.7, true},
                        {"thirty degrees", 30.0, false},
                        {"nothing", 0.0, true}};
  for (const Case& c : cases) {
    std::unique_ptr<scStructure> room = Room();
    room->Exec_Transform(Rotation(c.degrees * kPi / 180.0));
    const double angle = room->Qry_Angle();
    // Plain equality is meant here: a snapped angle has to be the right angle itself, and a
    // tolerance would hide one that is merely close.
    const bool right = angle == 0.0 || angle == kPi / 2.0 || angle == kPi || angle == 3.0 * kPi / 2.0;
    EXPECT_EQ(right, c.exact) << c.name << ": " << angle;
    // The local frame stays axis-aligned.
    for (const seWall* wall : WallsOf(*room)) {
      // After a turn by 90.3 degrees, turning back by the snapped 90 leaves 0.3 degrees. Over 1000
      // units that is a slant of about 5, which has to be squared away.
      const olLn& line = wall->Qry_CentreLine();
      EXPECT_TRUE(line.Qry_Start().x == line.Qry_End().x || line.Qry_Start().y == line.Qry_End().y) << c.name;
    }
  }
}

TEST(scStructureTest, AddingAWallToATurnedStructureKeepsTheOtherWallsInTheWorld)
{
  std::unique_ptr<scStructure> room = Room();
  // The turn about the origin takes the bounds' centre from (500, 300) to about (295, 503), so the
  // members move by about (-205, 203) in the local frame.
  room->Exec_RotateAround(0.5, SPoint(0, 0));
  const std::vector<SPoint> before = ReferenceEnds(*room);
  // The new wall is placed in local coordinates, where the room has already moved away from (1000,
  // 600). It stays well clear of the other walls, so no new joint changes their lines.
  room->Qry_Members().AddTail(MakeWall(SPoint(1000, 600), SPoint(2000, 600)));
  // Five walls against four reference copies tell the recalculation that the wall count changed.
  // It then shifts all members to make up for the new centre of rotation; without that shift the
  // old walls would jump in the world.
  room->Exec_Recalc();
  const std::vector<SPoint> after = ReferenceEnds(*room);
  ASSERT_EQ(after.size(), before.size() + 2);
  // The new wall was added at the tail, so the old ends keep their indices. The tolerance of 2
  // takes up the rounding of the repeated turns and offsets.
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_TRUE(Near(after[i], before[i], 2)) << i << ": " << after[i].x << "," << after[i].y;
}

TEST(scStructureTest, AClonesMembersAreRenumberedWithElementsOnTheirWallsAndOrphansLeftBehind)
{
  std::unique_ptr<scStructure> room = Room();
  scShapeColl& members = room->Qry_Members();
  // Walls 1 to 4; drop wall 1 so that the clone's numbers differ.
  members.Exec_Detach(1);
  const olLn second = WallsOf(*room)[0]->Qry_ReferenceLine();
  members.AddTail(std::make_unique<seWallElement>(3, second, 0.5, 100.0));
  // Its host, wall 1, is gone, so the clone has no wall to put it on. Four of the five members are
  // copied.
  members.AddTail(std::make_unique<seWallElement>(1, second, 0.5, 100.0));
  room->Exec_Recalc();

  const std::unique_ptr<kShape> copy = room->Clone();
  const auto& clone = dynamic_cast<const scStructure&>(*copy);
  EXPECT_EQ(IdsOf(clone.Qry_Members()), (Ids{1, 2, 3, 4}));
  kShape* door = nullptr;
  ASSERT_TRUE(clone.Qry_Members().Lookup(3, door));
  // Host numbers have to be translated with the walls: walls 2 and 3 become 1 and 2. An
  // untranslated 3 would no longer name the door's wall.
  EXPECT_EQ(dynamic_cast<seWallElement&>(*door).Qry_HostId(), 2) << "the clone of wall 3 is 2";
}

TEST(scStructureTest, TheRecordFormReadsTheFiveItemsAndRecalculatesNothing)
{
  std::unique_ptr<scStructure> room = Room();
  room->SetPrintFlags(2);
  // A reference line no recalculation would give: a record keeps it as read.
  WallsOf(*room)[0]->SetReferenceLine(olLn(SPoint(7, 7), SPoint(8, 8)));
  const std::vector<BYTE> bytes = Stored(*room);

  scStruct record;
  Load(record, bytes);
  EXPECT_EQ(record.Qry_Members().Qry_Count(), 4U);
  EXPECT_EQ(record.Qry_PrintFlags(), 2);
  std::vector<kShape*> walls;
  record.Qry_Members().Qry_Walls(walls);
  EXPECT_EQ(dynamic_cast<seWall&>(*walls[0]).Qry_ReferenceLine().Qry_End(), SPoint(8, 8));
  // Writing the record again gives the same bytes, so the odd reference line and the flags pass
  // through unchanged.
  EXPECT_EQ(Stored(record), bytes);

  scStructure structure;
  Load(structure, bytes);
  // The same bytes give a different line here: with the angle 0 the recalculation puts the
  // reference line back on the centre line, which ends at (1000, 0).
  EXPECT_EQ(WallsOf(structure)[0]->Qry_ReferenceLine().Qry_End(), SPoint(1000, 0)) << "a structure recalculates";

  CMemFile file;
  CArchive ar(&file, CArchive::store);
  record.SerializeContents(ar);
  // Closing flushes what the archive still buffers; the bytes have to be in the file before it is
  // detached.
  ar.Close();
  // Eight bytes for the angle as a double and one for the flags; the members are not part of this
  // block.
  EXPECT_EQ(BlockBytes(file.Detach()).size(), 9U) << "the angle and the flags";
}

TEST(scStructureTest, WallsAreOrderedByTheirNearestEndFromTheCentre)
{
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(MakeWall(SPoint(0, 0), SPoint(0, 1000)));       // 1: about 707 from the centre
  shapes.push_back(MakeWall(SPoint(400, 500), SPoint(450, 500)));  // 2: 50
  shapes.push_back(std::make_unique<seWallElement>(1, olLn(), 0.5, 10.0));
  // The far end (1000, 0) is about 707 away, as far as wall 1. Only the nearer end, 200 from the
  // centre at about (500, 500), puts this wall ahead.
  shapes.push_back(MakeWall(SPoint(1000, 0), SPoint(700, 500)));  // 4: 200
  scStructure structure(std::move(shapes));
  structure.Exec_SortWalls();
  // The sort hands over walls alone, so element 3 ends up behind them wherever it stood before.
  EXPECT_EQ(IdsOf(structure.Qry_Members()), (Ids{2, 4, 1, 3}));
}

TEST(scStructureTest, TheRotationHandleSitsBeyondTheFramesSideAndTurnsWithIt)
{
  CBitmap bitmap{20, 20, 32};
  CDC device = CDC::ForBitmap(bitmap, 96);
  SDC dc(&device, kDgmScale(), false);
  const double pixel = dc.Qry_WorldUnitsPerPixel();
  std::unique_ptr<scStructure> room = Room();
  // Half the width is 510, and the 18 pixels are converted to world units before the sum is
  // rounded up, as the structure does it.
  const auto reach = static_cast<std::int32_t>(std::ceil(1020 * 0.5 + 18 * pixel));
  EXPECT_EQ(room->Qry_RotateHandlePoint(dc), SPoint(500 + reach, 300));
  room->Exec_RotateAround(kPi / 2.0, SPoint(500, 300));
  // A quarter turn takes the offset (reach, 0) to (0, reach), so the handle now stands above the
  // centre.
  EXPECT_TRUE(Near(room->Qry_RotateHandlePoint(dc), SPoint(500, 300 + reach)));
}

TEST(scStructureTest, TheFrameAndTheElementsAreHitButTheWallsAreNot)
{
  std::unique_ptr<scStructure> room = Room();
  struct Case {
    const char* name;
    SPoint point;
    bool near;
  };
  const Case cases[] = {{"inside", SPoint(500, 300), true},
                        {"on a wall's outer face", SPoint(500, -9), true},
                        {"outside", SPoint(500, -40), false}};
  for (const Case& c : cases)
    EXPECT_EQ(room->Qry_IsNear(c.point, 3.0), c.near) << c.name;
  // The frame's lower edge is at y = -10, so the point at -40 is 30 away, far beyond the reach of
  // 3 used above. The point at -9 is still inside.
  EXPECT_DOUBLE_EQ(room->Qry_Distance(SPoint(500, -40)), 30.0);
}

TEST(scStructureTest, ANewStyleReachesEveryWallWithTheStructuresOwnProfile)
{
  // Walls that set nothing of their own, as the structure's editing makes them.
  std::vector<std::unique_ptr<kShape>> walls;
  walls.push_back(std::make_unique<seWall>(SPoint(0, 0), SPoint(1000, 0)));
  walls.push_back(std::make_unique<seWall>(SPoint(1000, 0), SPoint(1000, 600)));
  walls.push_back(std::make_unique<seWallElement>(1, olLn(), 0.5, 100.0));
  auto room = std::make_unique<scStructure>(std::move(walls));
  room->Qry_Style().SetProfile(30);
  kStyle given;
  given.SetProfile(50);
  // The given 50 differs from the structure's 30, so a wall that took the new style's profile
  // would show at once.
  room->SetStyle(given);
  EXPECT_EQ(room->Qry_Style().Qry_RawProfile(), 30) << "the structure's own profile stays set";
  for (const seWall* wall : WallsOf(*room))
    EXPECT_EQ(wall->Qry_Thickness(), 30);
  kShape* door = nullptr;
  ASSERT_TRUE(room->Qry_Members().Lookup(3, door));
  EXPECT_EQ(door->Qry_Style().Qry_LineProfile(), 30) << "the element takes its wall's style";
}

TEST(scStructureTest, MovingAStructureMovesItsMembersFrameAndCopies)
{
  std::unique_ptr<scStructure> room = Room();
  // Moving does not recalculate, so the frame and the reference copies have to be shifted along
  // with the members or they would keep the old place.
  room->Exec_Offset(SPoint(100, -50));
  EXPECT_EQ(room->Qry_Frame().Qry_FigureCenter(), SPoint(600, 250));
  EXPECT_EQ(room->Qry_RefCopies()[0].Qry_Start(), SPoint(100, -50));
  EXPECT_EQ(WallsOf(*room)[0]->Qry_CentreLine().Qry_End(), SPoint(1100, -50));
  room->Exec_Scale(2.0);
  // Scaling covers the thickness as well as the coordinates: 20 * 2 = 40.
  EXPECT_EQ(WallsOf(*room)[0]->Qry_Thickness(), 40);
}

TEST(scStructureTest, PaintingKeepsTheMembersDeviceBounds)
{
  CBitmap bitmap{200, 200, 32};
  CDC device = CDC::ForBitmap(bitmap, 96);
  SDC dc(&device, kDgmScale(), false);
  std::vector<std::unique_ptr<kShape>> walls;
  walls.push_back(MakeWall(SPoint(20, 100), SPoint(180, 100)));
  scStructure structure(std::move(walls));
  // The device bounds come from painting, so before the first Draw there are none.
  EXPECT_TRUE(structure.Qry_PaintBounds().IsNull());
  structure.Draw(dc);
  EXPECT_FALSE(structure.Qry_PaintBounds().IsNull());
  EXPECT_EQ(device.GetPixel(100, 100), 0x000000U);
}

TEST(scStructureTest, TheStructureAnswersAsACompoundSymbolicShape)
{
  const scStructure structure;
  EXPECT_TRUE(structure.Qry_IsStructure());
  EXPECT_TRUE(structure.Qry_IsCompound());
  EXPECT_EQ(structure.Qry_TypeNameId(), 5026U);
  EXPECT_EQ(structure.Qry_PropertyDialogId(), 1163U);
  EXPECT_EQ(structure.Qry_ContextMenuId(), 2557U);
}

// The order of the members matters: the device is made for the bitmap and m_dc points to the
// device, so each is built after the one it needs and destroyed before it.
class scStructureOnScreenTest : public ::testing::Test {
protected:
  CBitmap m_bitmap{20, 20, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap, 96);
  SDC m_dc{&m_device, kDgmScale(), false};
};

TEST_F(scStructureOnScreenTest, TheLabelSitsOnTheFramesTopEdgeAndNeverReadsUpsideDown)
{
  std::unique_ptr<scStructure> room = Room();
  SRect rect;
  double angle = 0.0;
  EXPECT_FALSE(room->Qry_LabelRect(m_dc, rect, angle)) << "no text";
  room->SetText(nullptr, {}, "Kitchen");
  ASSERT_TRUE(room->Qry_LabelRect(m_dc, rect, angle));
  // The top edge is at 600 + 10 = 610 and y grows upwards, so the label's bottom rests on it and
  // its top has the larger value.
  EXPECT_LE(std::abs(rect.bottom - 610), 1) << "the frame's top edge, up to the halving of the text height";
  EXPECT_GT(rect.top, rect.bottom);
  EXPECT_LE(std::abs(rect.Qry_Center().x - 500), 1);
  EXPECT_DOUBLE_EQ(angle, 0.0);

  struct Case {
    const char* name;
    double turn;
    double angle;
  };
  // A label that would read upside down is turned by a half: 135 degrees becomes -45 and 180
  // becomes 0. Three quarters reads along a vertical edge and stays as it is.
  const Case cases[] = {{"an eighth", kPi / 4.0, kPi / 4.0},
                        {"three eighths", 3.0 * kPi / 4.0, -kPi / 4.0},
                        {"a half", kPi, 0.0},
                        {"three quarters", 3.0 * kPi / 2.0, 3.0 * kPi / 2.0}};
  for (const Case& c : cases) {
    std::unique_ptr<scStructure> turned = Room();
    turned->SetText(nullptr, {}, "Kitchen");
    turned->Exec_RotateAround(c.turn, SPoint(500, 300));
    ASSERT_TRUE(turned->Qry_LabelRect(m_dc, rect, angle)) << c.name;
    EXPECT_NEAR(angle, c.angle, 1e-6) << c.name;
  }
}

TEST_F(scStructureOnScreenTest, ThePressOnTheRotationHandleStartsARotation)
{
  // Grips pick in the world through the y-up mapping of the editor.
  MapOneUnitAPixelYUp(m_dc);
  std::unique_ptr<scStructure> room = Room();
  kDrawWndContext context(nullptr, &m_dc);
  // The middle of the room is away from the handle, so a press there is refused.
  EXPECT_FALSE(room->Exec_BeginHandleDrag(SPoint(500, 300), context));
  // Moved after its handles were cached: the handle moves along.
  room->Exec_Offset(SPoint(100, 0));
  room->Exec_DropHandleCache();
  const SPoint handle = room->Qry_RotateHandlePoint(m_dc);
  ASSERT_TRUE(room->Exec_BeginHandleDrag(handle, context));
  const ksDragTracker* tracker = room->Qry_Style().Qry_DragTracker();
  ASSERT_NE(tracker, nullptr);
  EXPECT_EQ(tracker->Qry_DragKind(), scStructure::kRotateDragKind);
  // The pivot is the centre of the moved frame, 500 + 100 = 600, and not the centre the room was
  // built with.
  EXPECT_EQ(tracker->Qry_Pivot(), SPoint(600, 300));
}

TEST(scStructureTest, TheFocusMemberIsTheFirstSelectedAndIdPathsLeadIntoTheMembers)
{
  std::unique_ptr<scStructure> room = Room();
  // The number 9 is apart from the members' 1 to 4, so the lists below show whose id is whose.
  room->SetId(9);
  kShape* focus = nullptr;
  EXPECT_FALSE(room->Qry_FocusMember(focus));
  std::vector<DWORD> ids;
  room->Qry_CollectIds(ids);
  EXPECT_EQ(ids, (std::vector<DWORD>{9}));

  room->Qry_Members().Exec_SelectById(2);
  ASSERT_TRUE(room->Qry_FocusMember(focus));
  EXPECT_EQ(focus->Qry_Id(), 2U);
  ids.clear();
  room->Qry_CollectIds(ids);
  // The structure's own id comes first and the selected member's follows; with nothing selected
  // the path ended at 9.
  EXPECT_EQ(ids, (std::vector<DWORD>{9, 2}));

  const DWORD path[] = {3};
  EXPECT_EQ(room->Qry_FindById(path, 0, 1), WallsOf(*room)[2]);
  // The position equals the path's length, so nothing is left to look up and the structure itself
  // is the answer. At position 0 the 3 was looked up among the members.
  EXPECT_EQ(room->Qry_FindById(path, 1, 1), room.get());
  const DWORD missing[] = {40};
  EXPECT_EQ(room->Qry_FindByIdDeep(missing, 0, 1), nullptr);
}

TEST(scStructureTest, AShapeCollectionReadsItsStructureBackByClass)
{
  kShapeColl coll;
  std::unique_ptr<scStructure> room = Room();
  room->Exec_RotateAround(0.5, SPoint(0, 0));
  // The move leaves room empty, so the loaded structure is checked against plain numbers.
  coll.AddTail(std::move(room));
  CMemFile file;
  CArchive out(&file, CArchive::store);
  coll.Serialize(out);
  out.Close();
  const std::vector<BYTE> bytes = BlockBytes(file.Detach());

  kShapeColl loaded;
  CMemFile in(bytes.data(), bytes.size());
  CArchive ar(&in, CArchive::load);
  loaded.Serialize(ar);
  ASSERT_EQ(loaded.Qry_Count(), 1U);
  // The collection hands back a general shape; the cast succeeds only if loading created the class
  // that was stored.
  const auto* structure = dynamic_cast<const scStructure*>(loaded.Qry_Members().front().get());
  ASSERT_NE(structure, nullptr);
  EXPECT_DOUBLE_EQ(structure->Qry_Angle(), 0.5);
  EXPECT_EQ(WallsOf(*structure).size(), 4U);
}
}  // namespace scstructure_test
