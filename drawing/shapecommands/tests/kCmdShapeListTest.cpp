/*
 * Runs the commands that change a layer's list of shapes against a fixture layer with three
 * members, and compares member order, selection, list entries and the call log after each step.
 * Most tests use one command object for a do, an undo and often a second do, because the undo
 * works from what the do stored in that object. While a shape is out of the layer the command
 * holds it, so identifiers and places can survive the round trip. Later tests build commands from
 * a CmdRequest through the registered makers and check who owns the shape afterwards.
 */
#include "drawing/shapecommands/kCmdShapeList.h"

#include "drawing/commands/kCmdKinds.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "drawing/shapecommands/kCmdShapeView.h"
#include "drawing/tests/DrawingInputFakes.h"
#include "drawing/tests/ShapeCmdFixture.h"

#include <gtest/gtest.h>

namespace cmd_shape_list_test {
namespace {

using Ids = std::vector<DWORD>;

class ShapeListCmdTest : public ShapeCmdFixture {};

TEST_F(ShapeListCmdTest, DeleteKeepsThePlaceAndUndoPutsTheShapeBackThere)
{
  // The middle of three members is deleted, since an undo that put the shape at either end would
  // then give a different order.
  kCmdDelete command(&drawing, PathOf(ids[1]), 7100, "");
  ASSERT_EQ(command.Exec_Do(context), 1);
  EXPECT_EQ(Members(), (Ids{ids[0], ids[2]}));
  EXPECT_NE(command.Qry_HeldShape(), nullptr);
  EXPECT_EQ(log, (CallLog{"deleted 7/1/2 2"}));

  // Without this the "deleted" entry would still lead the list, and the exact comparison below
  // covers the undo's entries alone, in order.
  log.clear();
  command.Exec_Undo(context);
  EXPECT_EQ(Members(), ids) << "back in the middle, not at the front";
  EXPECT_EQ(command.Qry_HeldShape(), nullptr);
  EXPECT_EQ(log, (CallLog{"style 2", "reinserted 7/1/2 2"}));

  // The redo has to find the shape by the same path again, so the undo must have put it back under
  // its old identifier.
  ASSERT_EQ(command.Exec_Do(context), 1);
  EXPECT_EQ(Members(), (Ids{ids[0], ids[2]})) << "redo";
}

TEST_F(ShapeListCmdTest, DeleteAnswersZeroOutsideALayerOrForAMissingShape)
{
  kCmdDelete nested(&drawing, {layer->Qry_Id(), ids[0], 1}, 7100, "");
  EXPECT_EQ(nested.Exec_Do(context), 0) << "the container is a box, not a layer";
  // The layer is found here but has no member 99, which is the other way to get a zero.
  kCmdDelete missing(&drawing, PathOf(99), 7100, "");
  EXPECT_EQ(missing.Exec_Do(context), 0);
  EXPECT_EQ(Members(), ids);
}

TEST_F(ShapeListCmdTest, DeleteTakesTheCustomListEntriesOutAndUndoPutsThemBack)
{
  const KeyedLists::Key key(kDrawingId, layer->Qry_Id(), ids[1]);
  lists->entries.emplace(key, "first");
  lists->entries.emplace(key, "second");
  // Same drawing and layer, different shape: this entry shows that the removal compares the whole
  // key and not just its first two parts.
  lists->entries.emplace(KeyedLists::Key(kDrawingId, layer->Qry_Id(), ids[2]), "other");
  kCmdDelete command(&drawing, PathOf(ids[1]), 7100, "");

  ASSERT_EQ(command.Exec_Do(context), 1);
  EXPECT_EQ(lists->entries.count(key), 0u);
  EXPECT_EQ(lists->entries.size(), 1u) << "the other shape's entry stays";

  command.Exec_Undo(context);
  ASSERT_EQ(lists->entries.count(key), 2u);
  // Both values share one key, so the count alone would not show their order; the lookup is
  // expected to land on "first".
  EXPECT_EQ(lists->entries.find(key)->second, "first");

  ASSERT_EQ(command.Exec_Do(context), 1);
  EXPECT_EQ(lists->entries.count(key), 0u) << "redo takes them out again";
}

TEST_F(ShapeListCmdTest, DeletingAListMarkerTakesItsCalloutsEntriesUnlessACopyRemains)
{
  auto marker = std::make_unique<ListMarker>();
  marker->calloutId = "123";
  const DWORD markerId = layer->Exec_AddShape(std::move(marker), false);
  const KeyedLists::Key shown(kDrawingId, layer->Qry_Id(), ids[0]);
  // Both entries are filed under ids[0] and not under the marker, so the command can match them to
  // the marker only by the callout id they hold.
  lists->entries.emplace(shown, "123");
  lists->entries.emplace(shown, "456");
  kCmdDelete command(&drawing, PathOf(markerId), 7100, "");

  ASSERT_EQ(command.Exec_Do(context), 1);
  ASSERT_EQ(lists->entries.size(), 1u);
  EXPECT_EQ(lists->entries.begin()->second, "456") << "another marker's entry stays";
  command.Exec_Undo(context);
  EXPECT_EQ(lists->entries.size(), 2u) << "one undo brings the marker and its entries back";

  // The copy joins after the undo and the same command is run again, so whether the entries go
  // must be decided on each do and not remembered from the first.
  auto copy = std::make_unique<ListMarker>();
  copy->calloutId = "123";
  layer->Exec_AddShape(std::move(copy), false);
  ASSERT_EQ(command.Exec_Do(context), 1);
  EXPECT_EQ(lists->entries.size(), 2u) << "a copy with the same callout id still shows them";
}

// A layer that tells which of its add operations it was asked for.
class AddLoggingLayer : public kLayer {
public:
  DWORD Exec_AddShapeBehind(std::unique_ptr<kShape> shape, bool select) override
  {
    used = "behind";
    // The qualified call goes straight to the base class and past the override below. It adds at
    // the back, which gives the order the street case expects.
    return kLayer::Exec_AddShapeAtBack(std::move(shape), select);
  }
  DWORD Exec_AddShapeAtBack(std::unique_ptr<kShape> shape, bool select) override
  {
    // Notes "back" only when nothing has been noted since the last clear, so an earlier note of
    // another operation is kept.
    if (used.empty())
      used = "back";
    return kLayer::Exec_AddShapeAtBack(std::move(shape), select);
  }
  DWORD Exec_AddShape(std::unique_ptr<kShape> shape, bool select) override
  {
    used = "front";
    return kLayer::Exec_AddShape(std::move(shape), select);
  }
  std::string used;
};

TEST_F(ShapeListCmdTest, AddPutsAStreetBehindAStructureAtTheBackAndAnythingElseAtTheFront)
{
  struct Case {
    const char* name;
    // A function and not a shape, because a vector filled from a braced list copies its elements
    // and a unique_ptr can't be copied.
    std::function<std::unique_ptr<kShape>()> make;
    const char* used;
    bool atBack;
  };
  const std::vector<Case> cases = {
      {"street", [] { return std::make_unique<kStrt>(SRect(0, 10, 10, 0)); }, "behind", true},
      {"structure", [] { return std::make_unique<scStructure>(SRect(0, 10, 10, 0)); }, "back", true},
      {"box", [] { return std::make_unique<BoxMember>(SRect(0, 10, 10, 0)); }, "front", false},
  };
  for (const Case& c : cases) {
    // Each case gets a layer of its own, so the one existing box is the only neighbour the new
    // shape can land before or after.
    auto* added = static_cast<AddLoggingLayer*>(drawing.Exec_AppendLayer(std::make_unique<AddLoggingLayer>()));
    const DWORD existing = added->Exec_AddShape(std::make_unique<BoxMember>(SRect(0, 10, 10, 0)), false);
    // Adding the existing box has just noted "front". Left there, it would stop the structure case
    // from noting "back".
    added->used.clear();
    // The last identifier in the path is 0 until the do fills in the one the layer gave the new
    // shape.
    kCmdAddShape command(&drawing, {added->Qry_Id(), 0}, c.make(), 1, 0, 5559, "");
    ASSERT_EQ(command.Exec_Do(context), 1) << c.name;
    EXPECT_EQ(added->used, c.used) << c.name;
    const DWORD newId = command.Qry_Path().back();
    EXPECT_NE(newId, 0u) << c.name;
    EXPECT_TRUE(added->Qry_Shapes().Qry_IsSelected(newId)) << c.name;
    // Lists run from back to front: with an existing shape 1 and a new shape 2, a street gives {2,
    // 1} and a box {1, 2}.
    const Ids placed = c.atBack ? Ids{newId, existing} : Ids{existing, newId};
    EXPECT_EQ(MemberIds(*added), placed) << c.name;

    command.Exec_Undo(context);
    EXPECT_EQ(MemberIds(*added), (Ids{existing})) << c.name << ": undo";
    added->used.clear();
    ASSERT_EQ(command.Exec_Do(context), 1) << c.name << ": redo";
    EXPECT_EQ(MemberIds(*added), placed) << c.name << ": redo puts it back where it was placed";
    EXPECT_EQ(command.Qry_Path().back(), newId) << c.name << ": redo keeps the identifier";
  }
}

TEST_F(ShapeListCmdTest, AddGivesThePathTheNewIdAndRedoPutsTheShapeBackAtItsPlace)
{
  kCmdAddShape command(&drawing, PathOf(0), std::make_unique<BoxMember>(SRect(0, 10, 10, 0), &log), 1, 1, 5559, "");
  // A shape is selected beforehand so that the comparison below can tell replacing the selection
  // from adding to it.
  layer->Qry_Shapes().Exec_SelectById(ids[0]);
  ASSERT_EQ(command.Exec_Do(context), 1);
  const DWORD added = command.Qry_Path().back();
  EXPECT_EQ(Members(), (Ids{ids[0], ids[1], ids[2], added}));
  Ids selected;
  layer->Qry_Shapes().Qry_SelectedIds(selected);
  EXPECT_EQ(selected, (Ids{added})) << "deselect first, then select the new shape";
  // The first do reports "added", while the redo further down reports "reinserted", so listeners
  // can tell a new shape from a returning one.
  EXPECT_EQ(log.back(), "added 7/1/" + std::to_string(added) + " " + std::to_string(added));

  command.Exec_Undo(context);
  EXPECT_EQ(Members(), ids);
  EXPECT_NE(command.Qry_HeldShape(), nullptr);
  // A later member put between does not move where the redone shape goes.
  layer->Exec_SendToBack(ids[2]);
  // The shape was at index 3 behind three others. The three have changed order but not number, so
  // index 3 is still the end of the list.
  ASSERT_EQ(command.Exec_Do(context), 1);
  EXPECT_EQ(Members(), (Ids{ids[2], ids[0], ids[1], added}));
  EXPECT_EQ(command.Qry_Path().back(), added);
  EXPECT_EQ(log.back(), "reinserted 7/1/" + std::to_string(added) + " " + std::to_string(added));
}

TEST_F(ShapeListCmdTest, AnAreaTagTakesTheDrawingsNextNumberAndUndoGivesItBack)
{
  auto tag = std::make_unique<BoxMember>(SRect(0, 10, 10, 0));
  tag->SetProperty(21, "tag");
  tag->SetProperty(22, "Area");
  // The command takes the pointer on the next line. The reference stays good because the layer or
  // the command holds the same object throughout.
  kShape& placed = *tag;
  kCmdAddShape command(&drawing, PathOf(0), std::move(tag), 0, 0, 5559, "");

  ASSERT_EQ(command.Exec_Do(context), 1);
  EXPECT_EQ(placed.GetName(), "1");
  // The property was empty before, which counts as 1: the tag is named "1" and "2" is stored for
  // the next. The undo writes "1" and does not go back to empty.
  EXPECT_EQ(drawing.Qry_Property(kCmdAddShape::kPropNextAreaNumber), "2");
  command.Exec_Undo(context);
  EXPECT_EQ(drawing.Qry_Property(kCmdAddShape::kPropNextAreaNumber), "1");
  ASSERT_EQ(command.Exec_Do(context), 1);
  EXPECT_EQ(drawing.Qry_Property(kCmdAddShape::kPropNextAreaNumber), "2");
  EXPECT_EQ(placed.GetName(), "1");
}

TEST_F(ShapeListCmdTest, AnOtherShapeLeavesTheAreaNumberAlone)
{
  auto box = std::make_unique<BoxMember>(SRect(0, 10, 10, 0));
  // This box differs from the area tag in two ways, capitals in property 21 and no property 22,
  // and the number must stay unset.
  box->SetProperty(21, "TAG");
  kCmdAddShape command(&drawing, PathOf(0), std::move(box), 0, 0, 5559, "");
  ASSERT_EQ(command.Exec_Do(context), 1);
  EXPECT_EQ(drawing.Qry_Property(kCmdAddShape::kPropNextAreaNumber), "");
}

TEST_F(ShapeListCmdTest, BringToFrontAndSendToBackKeepTheOldPlaceForUndo)
{
  kCmdBringToFront front(&drawing, PathOf(ids[0]), "");
  ASSERT_EQ(front.Exec_Do(context), 1);
  EXPECT_EQ(Members(), (Ids{ids[1], ids[2], ids[0]}));
  front.Exec_Undo(context);
  EXPECT_EQ(Members(), ids);

  // Moving the middle shape makes the undo prove that it kept an index, since neither end of the
  // list would be right.
  kCmdSendToBack back(&drawing, PathOf(ids[1]), "");
  ASSERT_EQ(back.Exec_Do(context), 1);
  EXPECT_EQ(Members(), (Ids{ids[1], ids[0], ids[2]}));
  back.Exec_Undo(context);
  EXPECT_EQ(Members(), ids);

  kCmdSendToBack nested(&drawing, {layer->Qry_Id(), ids[0], 1}, "");
  EXPECT_EQ(nested.Exec_Do(context), 0) << "the container is not a layer";
}

TEST_F(ShapeListCmdTest, SelectShapeSelectsOnlyItsPathAndUndoClearsEverySelection)
{
  kLayer* other = drawing.Exec_AddLayer("B");
  // Selected in a second layer, so the do has to clear selections across the drawing and not just
  // in the layer its path names.
  const DWORD otherId = other->Exec_AddShape(std::make_unique<BoxMember>(SRect(0, 10, 10, 0)), true);
  layer->Qry_Shapes().Exec_SelectById(ids[0]);

  kCmdSelectShape command(&drawing, PathOf(ids[2]));
  ASSERT_EQ(command.Exec_Do(context), 1);
  Ids selected;
  layer->Qry_Shapes().Qry_SelectedIds(selected);
  EXPECT_EQ(selected, (Ids{ids[2]}));
  EXPECT_FALSE(other->Qry_Shapes().Qry_IsSelected(otherId));

  command.Exec_Undo(context);
  // Nothing is selected now, not even ids[0], which was selected before the do. The answer is
  // checked because the vector was filled earlier.
  EXPECT_FALSE(layer->Qry_Shapes().Qry_SelectedIds(selected));
}

TEST_F(ShapeListCmdTest, ZoomPostsZoomToFitAndUndoRestoresTheZoomAndCentre)
{
  // Set before the do, which is when the command reads the zoom and centre it will restore.
  dc.Exec_SetMappingAtZoom(window.client, 2.0, SPoint(500, 300));
  kCmdZoom command(&drawing, {});
  ASSERT_EQ(command.Exec_Do(context), 1);
  EXPECT_EQ(window.posts, (CallLog{"post 273 33422 0"}));
  EXPECT_NEAR(command.Qry_StoredZoom(), 2.0, 0.01);

  // The do only posts a request, so the test changes the mapping itself to give the undo something
  // to reverse.
  dc.Exec_SetMappingAtZoom(window.client, 0.5, SPoint(0, 0));
  command.Exec_Undo(context);
  EXPECT_NEAR(dc.Qry_Zoom(), 2.0, 0.01);
  const SPoint centre = dc.DeviceToWorld(window.client).Qry_Center();
  EXPECT_NEAR(centre.x, 500, 2);
  EXPECT_NEAR(centre.y, 300, 2);
}

TEST_F(ShapeListCmdTest, AStoredZoomAboveAMillionIsUndoneToOne)
{
  dc.SetZoom(2000000.0);
  kCmdZoom command(&drawing, {});
  ASSERT_EQ(command.Exec_Do(context), 1);
  // With the zoom at 0.5, a result of exactly 1.0 can come neither from the stored 2000000 nor
  // from an undo that did nothing.
  dc.Exec_SetMappingAtZoom(window.client, 0.5, SPoint(0, 0));
  command.Exec_Undo(context);
  EXPECT_DOUBLE_EQ(dc.Qry_Zoom(), 1.0);
}

TEST_F(ShapeListCmdTest, TheRegisteredMakersAnswerEveryShapeCommandKind)
{
  RegisterShapeCmdKinds();
  for (const char* kind :
       {"kCmdDelete", "kCmdBringToFront", "kCmdSendToBack", "kCmdOffset", "kCmdRotate", "kCmdTransform", "kCmdDrag",
        "kCmdMorphPosition", "kCmdMorphShape", "kCmdSelectShape", "kCmdZoom"})
  {
    // One request with just a kind and a path is enough for all of these makers; the other fields
    // keep their defaults.
    CmdRequest request;
    request.kind = kind;
    request.path = PathOf(ids[0]);
    std::unique_ptr<kCmd> command = MakeCmd(&drawing, request);
    ASSERT_NE(command, nullptr) << kind;
    // The runtime class name comes from the class itself, so renaming a class without its
    // registered kind fails here.
    EXPECT_STREQ(command->GetRuntimeClass()->m_lpszClassName, kind);
  }
}

TEST_F(ShapeListCmdTest, AnAddRequestHandsItsShapeToTheCommandWithTheSelectFlags)
{
  RegisterShapeCmdKinds();
  layer->Qry_Shapes().Exec_SelectById(ids[0]);
  CmdRequest request;
  request.kind = "kCmdAddShape";
  request.path = PathOf(0);
  // A bare pointer whose ownership goes to the command. The maker clears the field so that the
  // caller doesn't delete the shape too.
  request.shape = new BoxMember(SRect(0, 10, 10, 0));
  request.inserted = 1;
  request.select = 0;
  std::unique_ptr<kCmd> command = MakeCmd(&drawing, request);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(request.shape, nullptr) << "the command holds it now";
  ASSERT_EQ(command->Exec_Do(context), 1);
  Ids selected;
  layer->Qry_Shapes().Qry_SelectedIds(selected);
  EXPECT_EQ(selected, (Ids{ids[0], command->Qry_Path().back()})) << "selected without deselecting first";

  CmdRequest made;
  made.kind = "kCmdAddShape";
  made.path = PathOf(0);
  // The other way to pass a shape: made owns it and shape points at the same object. The maker has
  // to empty made, or two owners would delete one shape.
  made.made = std::make_unique<BoxMember>(SRect(0, 10, 10, 0));
  made.shape = made.made.get();
  ASSERT_NE(MakeCmd(&drawing, made), nullptr);
  EXPECT_EQ(made.made, nullptr);
}

TEST_F(ShapeListCmdTest, ABorrowedShapeOutlivesItsUndoneCommand)
{
  BoxMember kept(SRect(0, 10, 10, 0), &log);
  {
    // The shape lives on the stack, so the unique_ptr must never delete it. The final true tells
    // the command that the shape is borrowed.
    kCmdAddShape command(&drawing, PathOf(0), std::unique_ptr<kShape>(&kept), 0, 0, 5559, "", true);
    ASSERT_EQ(command.Exec_Do(context), 1);
    EXPECT_EQ(Members().size(), 4u);
    // The undo must come before the block ends, because it takes the shape out of the layer, which
    // would otherwise go on holding a local object.
    command.Exec_Undo(context);
  }
  EXPECT_EQ(Members(), ids);
  // Writing through the shape after the command is gone shows that the command's destructor left
  // it alone.
  kept.Note("still here");
  EXPECT_EQ(log.back(), "still here " + std::to_string(kept.Qry_Id()));
}

}  // namespace
}  // namespace cmd_shape_list_test
