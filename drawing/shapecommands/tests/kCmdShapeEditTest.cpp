/*
 * Checks the geometry, snapshot and adding commands against a small layer of box shapes from the
 * fixture. Tests run a command directly, compare bounds or properties after each run, undo and
 * redo, and in places read the call log to see which notices went out. Merging is asked of pairs
 * of commands, without an undo stack in between.
 */
#include "drawing/layerservices/StreetLayerServices.h"
#include "drawing/shapecommands/kCmdShapeGeometry.h"
#include "drawing/shapecommands/kCmdShapeList.h"
#include "drawing/shapecommands/kCmdShapeSnapshot.h"
#include "drawing/tests/ShapeCmdFixture.h"
#include "geometry/SMatrix.h"

#include <gtest/gtest.h>
#include <numbers>

namespace cmd_shape_edit_test {
namespace {

class ShapeEditCmdTest : public ShapeCmdFixture {
protected:
  // Looks the member up by identifier on each call, so it reads the bounds as they are now.
  SRect BoundsOf(DWORD id) { return Member(id)->bounds; }
};

// Bounds are left, top, right, bottom with y pointing up: moving (0, 50, 40, 0) by (5, -3) gives
// (5, 47, 45, -3). The log is cleared before the undo so that it shows the undo's calls alone.
TEST_F(ShapeEditCmdTest, OffsetMovesTellsTheShapeAndUndoesWithoutTelling)
{
  kCmdOffset command(&drawing, PathOf(ids[0]), SPoint(5, -3), 5540, "");
  ASSERT_EQ(command.Exec_Do(context), 1);
  EXPECT_EQ(BoundsOf(ids[0]), SRect(5, 47, 45, -3));
  EXPECT_EQ(log, (CallLog{"offset 1", "figure changed in layer 1"}));
  log.clear();
  command.Exec_Undo(context);
  EXPECT_EQ(BoundsOf(ids[0]), SRect(0, 50, 40, 0));
  EXPECT_EQ(log, (CallLog{"offset 1"})) << "no figure-changed notice on undo";

  // No member has the identifier 99. An offset answers 0 here, unlike the rotation and the
  // transformation below, which answer 1.
  kCmdOffset missing(&drawing, PathOf(99), SPoint(5, 0), 5540, "");
  EXPECT_EQ(missing.Exec_Do(context), 0);
}

// None of these commands is run; the answer depends on the two offsets and the shape alone. The
// diagonal pair fails although both offsets are equal, because each moves along two axes.
TEST_F(ShapeEditCmdTest, NudgesAlongOneAxisInOneDirectionMerge)
{
  struct Case {
    const char* name;
    SPoint first;
    SPoint second;
    bool sameShape;
    int merges;
  };
  const std::vector<Case> cases = {
      {"right then right", SPoint(5, 0), SPoint(7, 0), true, 1},
      {"up then up", SPoint(0, 4), SPoint(0, 6), true, 1},
      {"right then left", SPoint(5, 0), SPoint(-7, 0), true, 0},
      {"right then up", SPoint(5, 0), SPoint(0, 7), true, 0},
      {"diagonal twice", SPoint(5, 5), SPoint(5, 5), true, 0},
      {"another shape", SPoint(5, 0), SPoint(7, 0), false, 0},
  };
  for (const Case& c : cases) {
    kCmdOffset first(&drawing, PathOf(ids[0]), c.first, 5540, "");
    kCmdOffset second(&drawing, PathOf(c.sameShape ? ids[0] : ids[1]), c.second, 5540, "");
    EXPECT_EQ(first.Qry_CanMerge(second), c.merges) << c.name;
  }
  kCmdOffset first(&drawing, PathOf(ids[0]), SPoint(5, 0), 5540, "");
  kCmdOffset second(&drawing, PathOf(ids[0]), SPoint(7, 0), 5540, "");
  // The offsets add up, 5 + 7 = 12, so one undo takes back both nudges.
  first.Exec_Merge(second);
  EXPECT_EQ(first.Qry_Offset(), SPoint(12, 0));
}

// The fixture's box shows a quarter turn as a shift of 9 to the right, from 100 to 109 and from
// 140 to 149. The test thus follows when a turn runs, not where a real one would put the corners.
// The redo must give 109 again and not 118, which proves that it starts from the restored shape.
TEST_F(ShapeEditCmdTest, RotateKeepsItsFirstSnapshotAndRedoTurnsAgain)
{
  kCmdRotate command(&drawing, PathOf(ids[1]), std::numbers::pi / 2, SPoint(0, 0), 5541, "");
  ASSERT_EQ(command.Exec_Do(context), 1);
  EXPECT_EQ(BoundsOf(ids[1]), SRect(109, 50, 149, 0));
  EXPECT_EQ(log, (CallLog{"rotate 2", "figure changed in layer 2"}));
  command.Exec_Undo(context);
  EXPECT_EQ(BoundsOf(ids[1]), SRect(100, 50, 140, 0));
  ASSERT_EQ(command.Exec_Do(context), 1);
  EXPECT_EQ(BoundsOf(ids[1]), SRect(109, 50, 149, 0));
  command.Exec_Undo(context);
  EXPECT_EQ(BoundsOf(ids[1]), SRect(100, 50, 140, 0)) << "the snapshot of the first run";

  kCmdRotate gone(&drawing, PathOf(99), 1.0, SPoint(0, 0), 5541, "");
  EXPECT_EQ(gone.Exec_Do(context), 1);
}

TEST_F(ShapeEditCmdTest, TransformUndoesBySnapshotAndAnswersOneWhenTheShapeIsGone)
{
  kCmdTransform command(&drawing, PathOf(ids[2]), SMatrix(), 5542, "");
  ASSERT_EQ(command.Exec_Do(context), 1);
  // The box answers the transformation by moving down 7, from 50 to 43 and from 0 to -7, even for
  // a default-built matrix.
  EXPECT_EQ(BoundsOf(ids[2]), SRect(200, 43, 240, -7));
  command.Exec_Undo(context);
  EXPECT_EQ(BoundsOf(ids[2]), SRect(200, 50, 240, 0));
  ASSERT_EQ(command.Exec_Do(context), 1);
  EXPECT_EQ(BoundsOf(ids[2]), SRect(200, 43, 240, -7));

  kCmdTransform gone(&drawing, PathOf(99), SMatrix(), 5542, "");
  EXPECT_EQ(gone.Exec_Do(context), 1);
}

// The snapshot is taken before the bounds are changed by hand, in the way an interactive drag
// hands over its earlier state. The redo can reach (30, 80, 70, 30) only through the state saved
// by the undo.
TEST_F(ShapeEditCmdTest, DragFindsTheChangeMadeAndSwapsSnapshotsOnUndoAndRedo)
{
  strings.Set(7103, "Drag Shape.");
  BoxMember& box = *Member(ids[0]);
  kCmdDrag command(&drawing, PathOf(ids[0]), box.SaveToGlobalMem(), "");
  EXPECT_EQ(command.Qry_Description(), "Drag Shape.");
  box.bounds = SRect(30, 80, 70, 30);

  ASSERT_EQ(command.Exec_Do(context), 1);
  EXPECT_EQ(box.bounds, SRect(30, 80, 70, 30)) << "the first run changes nothing";
  command.Exec_Undo(context);
  EXPECT_EQ(box.bounds, SRect(0, 50, 40, 0));
  ASSERT_EQ(command.Exec_Do(context), 1);
  EXPECT_EQ(box.bounds, SRect(30, 80, 70, 30));
}

TEST_F(ShapeEditCmdTest, DraggingAStreetPartLaysTheStreetOutAgain)
{
  CallLog layouts;
  StreetLayerServices services;
  // Counts layouts instead of making them. The lambda refers to the local list, so the former
  // services are put back before the test ends.
  services.layoutParts = [&layouts](kShape& street) { layouts.push_back("layout " + std::to_string(street.Qry_Id())); };
  const StreetLayerServices previous = SetStreetLayerServices(services);
  auto street = std::make_unique<kStrt>(SRect(0, 10, 100, 0));
  BoxMember& part = street->AddPart(5, SRect(0, 10, 50, 0));
  const DWORD streetId = layer->Exec_AddShape(std::move(street), false);
  // Layer, street, part: the last but one identifier makes the street the container that the drag
  // lays out.
  const std::vector<DWORD> path{layer->Qry_Id(), streetId, 5};

  kCmdDrag command(&drawing, path, part.SaveToGlobalMem(), "");
  part.bounds = SRect(10, 10, 60, 0);
  ASSERT_EQ(command.Exec_Do(context), 1);
  EXPECT_EQ(layouts, (CallLog{"layout " + std::to_string(streetId)}));
  command.Exec_Undo(context);
  EXPECT_EQ(part.bounds, SRect(0, 10, 50, 0));
  // One layout came from the run and one from the undo.
  EXPECT_EQ(layouts.size(), 2u) << "undo lays the street out again";
  SetStreetLayerServices(previous);
}

TEST_F(ShapeEditCmdTest, TheFirstDragOfACopyFoldsIntoItsAdding)
{
  auto copy = std::make_unique<BoxMember>(SRect(0, 10, 10, 0));
  copy->SetEditState(kCmdAddShape::kCopyDragState | 0x4);
  // Taken before the move, since the command and then the layer own the copy afterwards.
  kShape& placed = *copy;
  kCmdAddShape add(&drawing, PathOf(0), std::move(copy), 1, 1, 5559, "");
  ASSERT_EQ(add.Exec_Do(context), 1);

  // The path is read after the run, when its last identifier has changed from 0 to the one the
  // layer gave.
  kCmdDrag drag(&drawing, add.Qry_Path(), placed.SaveToGlobalMem(), "");
  kCmdDrag another(&drawing, PathOf(ids[0]), placed.SaveToGlobalMem(), "");
  // Asked first, to show that a refusal leaves the copy bit set for the real drag. The yes that
  // follows turns 0x8004 into 0x4.
  EXPECT_EQ(add.Qry_CanMerge(another), 0) << "another shape";
  EXPECT_EQ(add.Qry_CanMerge(drag), 1);
  EXPECT_EQ(placed.Qry_EditState(), 0x4u) << "the copy bit is cleared, the feedback bit stays";
  EXPECT_EQ(add.Qry_CanMerge(drag), 0) << "only the first drag folds in";
}

// One edit and nine merged ones make ten. The later commands carry no string number and an
// upper-case description, so they merge by text without regard to case. Each one's own earlier
// state, such as "typed 3" for the fifth edit, is dropped, and undo goes straight back to
// "before".
TEST_F(ShapeEditCmdTest, TenTextEditsUndoInOneStep)
{
  strings.Set(kCmdMorphShape::kSetTextTitle, "Set Text.");
  BoxMember& box = *Member(ids[1]);
  box.SetProperty(17, "before");
  kCmdMorphShape first(&drawing, PathOf(ids[1]), SaveObjectToGlobalMem(box), kCmdMorphShape::kSetTextTitle, "");
  box.SetProperty(17, "typed 0");
  ASSERT_EQ(first.Exec_Do(context), 1);
  for (int i = 1; i < 10; ++i) {
    kCmdMorphShape next(&drawing, PathOf(ids[1]), SaveObjectToGlobalMem(box), 0, "SET TEXT.");
    box.SetProperty(17, "typed " + std::to_string(i));
    ASSERT_EQ(next.Exec_Do(context), 1);
    ASSERT_EQ(first.Qry_CanMerge(next), 1) << i;
    first.Exec_Merge(next);
  }
  first.Exec_Undo(context);
  EXPECT_EQ(Member(ids[1])->Qry_Property(17), "before");
  // The undo saved the state it found, "typed 9", so the redo skips the texts in between.
  first.Exec_Do(context);
  EXPECT_EQ(Member(ids[1])->Qry_Property(17), "typed 9");
}

TEST_F(ShapeEditCmdTest, ATextEditDoesNotMergeWithANameEdit)
{
  // Both strings must be set, as a title with an empty text never matches and the name pair would
  // then be refused too.
  strings.Set(kCmdMorphShape::kSetTextTitle, "Set Text.");
  strings.Set(kCmdMorphShape::kSetNameTitle, "Set Name.");
  BoxMember& box = *Member(ids[1]);
  kCmdMorphShape text(&drawing, PathOf(ids[1]), SaveObjectToGlobalMem(box), kCmdMorphShape::kSetTextTitle, "");
  kCmdMorphShape name(&drawing, PathOf(ids[1]), SaveObjectToGlobalMem(box), kCmdMorphShape::kSetNameTitle, "");
  kCmdMorphShape secondName(&drawing, PathOf(ids[1]), SaveObjectToGlobalMem(box), kCmdMorphShape::kSetNameTitle, "");
  // Same class and same title as the others, so only the different shape can cause the refusal.
  kCmdMorphShape otherShape(&drawing, PathOf(ids[2]), SaveObjectToGlobalMem(box), kCmdMorphShape::kSetNameTitle, "");
  EXPECT_EQ(text.Qry_CanMerge(name), 0);
  EXPECT_EQ(name.Qry_CanMerge(secondName), 1);
  EXPECT_EQ(name.Qry_CanMerge(otherShape), 0);
}

}  // namespace
}  // namespace cmd_shape_edit_test
