/*
 * Sends mouse events to a layer and checks selection, dragging, pending shapes, copies, context
 * menus and form entry clicks. Mouse takes the event kind, the buttons and modifiers, the current
 * point and the point where the press began, so a drag is one or more moves with the same start
 * and then a button-up. Results are read from the selection, log, window.posts and
 * machine.requests, which grow until a test clears them. The fixture's machine only records
 * commands; the undo test uses kCmdMachine objects instead, since it has to run, merge and undo
 * them.
 */
#include "core/app/CAppCommon.h"
#include "core/seams/module/ModuleHooks.h"
#include "drawing/commands/kCmdMachine.h"
#include "drawing/layers/kLayer.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "drawing/tests/LayerInputFixture.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/ImageShapeServices.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace layer_mouse_test {
namespace {

using Ids = std::vector<DWORD>;
constexpr unsigned kLeft = event_mouse::kLeftButton;
constexpr unsigned kShift = event_mouse::kShift;
constexpr unsigned kCtrl = event_mouse::kControl;

class LayerMouseTest : public LayerInputFixture {
protected:
  // The first member spans x from 0 to 40 and y from 0 to 50, and the members stand apart, so each
  // of these points hits one member and the last hits none.
  const SPoint inFirst{20, 25};
  const SPoint inSecond{120, 25};
  const SPoint inThird{220, 25};
  const SPoint empty{5000, 5000};

  bool Contains(const CallLog& calls, const std::string& what) const
  {
    return std::find(calls.begin(), calls.end(), what) != calls.end();
  }
  // The world rectangle of a device rectangle from (100, 100) of that size.
  SRect DeviceSized(int width, int height) const
  {
    const SPoint a = dc.DeviceToWorld(POINT{100, 100});
    const SPoint b = dc.DeviceToWorld(POINT{100 + width, 100 + height});
    // Device y can run against world y, so the corners are sorted: the smaller x is the left and
    // the larger y is the top.
    return SRect(std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y));
  }
  ScriptedPending& Pending(const SRect& bounds, bool* destroyed = nullptr)
  {
    auto pending = std::make_unique<ScriptedPending>(bounds, &log, destroyed);
    // The layer owns the shape after the next line, so the reference returned here is good only
    // until the layer deletes it.
    ScriptedPending& held = *pending;
    layer->Exec_SetPendingShape(std::move(pending), 5);
    return held;
  }
};

TEST_F(LayerMouseTest, APendingShapeThatGoesOnStaysAndOneThatIsCancelledIsDeleted)
{
  bool destroyed = false;
  // With ends set to false the shape wants more input, so the move must leave it in place.
  Pending(SRect(0, 10, 10, 0), &destroyed).ends = false;
  Mouse(event_mouse::kMove, kLeft, inFirst, inFirst);
  EXPECT_NE(layer->Qry_PendingShape(), nullptr);
  EXPECT_FALSE(destroyed);

  // A closed-figure shape cancels its creation on Escape.
  layer->Exec_SetPendingShape(std::make_unique<kCfWrap>(SRect(0, 10, 10, 0)), 5);
  // Setting a new pending shape has deleted the one held before it.
  EXPECT_TRUE(destroyed);
  Mouse(event_mouse::kEscape, 0, inFirst, inFirst);
  EXPECT_EQ(layer->Qry_PendingShape(), nullptr);
  EXPECT_TRUE(machine.requests.empty());
}

TEST_F(LayerMouseTest, AFinishedShapeThatQueuedItsAddingIsForgottenAndOneThatDidNotIsDeleted)
{
  bool destroyed = false;
  // A plain pointer is kept because the layer lets go of this shape without deleting it.
  ScriptedPending* kept = &Pending(SRect(0, 10, 10, 0), &destroyed);
  Mouse(event_mouse::kLeftUp, 0, inFirst, inFirst);
  EXPECT_EQ(layer->Qry_PendingShape(), nullptr);
  EXPECT_EQ(layer->Qry_PendingTool(), 0);
  EXPECT_FALSE(destroyed) << "its command owns it";
  EXPECT_EQ(log, (CallLog{"finish 1 0"}));
  // No command has really taken the shape over here, so the test deletes it.
  delete kept;

  destroyed = false;
  Pending(SRect(0, 10, 10, 0), &destroyed).finishes = false;
  Mouse(event_mouse::kLeftUp, 0, inFirst, inFirst);
  EXPECT_EQ(layer->Qry_PendingShape(), nullptr);
  EXPECT_TRUE(destroyed);
}

// The 8 by 6 rectangle has no side above 10 pixels and a diagonal of exactly 10, so it is dropped
// without a message. The 12 by 2 one is over 10 in width, and its small height does not hold it
// back.
TEST_F(LayerMouseTest, AZoomRectangleOfMoreThanTenPixelsPostsACopyOfItsWorldBounds)
{
  Pending(DeviceSized(8, 6)).SetEditState(0x1);
  Mouse(event_mouse::kLeftUp, 0, inFirst, inFirst);
  EXPECT_TRUE(window.posts.empty());
  EXPECT_EQ(layer->Qry_PendingShape(), nullptr);

  const SRect wide = DeviceSized(12, 2);
  Pending(wide).SetEditState(0x1);
  Mouse(event_mouse::kLeftUp, 0, inFirst, inFirst);
  ASSERT_EQ(window.posts.size(), 1u);
  // Only the first 11 characters are compared, as what follows is a pointer value that differs
  // from run to run.
  EXPECT_EQ(window.posts[0].substr(0, 11), "post 1734 0");
  // The rectangle travels as a copy on the heap that the receiver of the message must delete; here
  // the test takes that part.
  std::unique_ptr<RECT> copy(reinterpret_cast<RECT*>(window.lastLParam));
  EXPECT_EQ(*copy, (RECT{wide.left, wide.top, wide.right, wide.bottom}));
  EXPECT_EQ(layer->Qry_PendingShape(), nullptr);
  EXPECT_FALSE(Contains(log, "finish 1 0")) << "a zoom rectangle is never added";
}

TEST_F(LayerMouseTest, AnImageToolRectangleAppliesTheToolOfItsKindToTheImageAndIsDeleted)
{
  CallLog tools;
  ImageShapeServices images;
  images.isImage = [](const kShape& shape) { return shape.Qry_Property(17) == "picture"; };
  images.applyTool = [&tools](kShape& image, ICasebookDocument&, kDrawWndContext&, ICmdMachine& machine,
                              const SRect& rect, int kind) {
    tools.push_back("tool " + std::to_string(kind) + " on " + std::to_string(image.Qry_Id()) + " at " +
                    std::to_string(machine.Qry_IdPath().back()) + " over " + RectText(rect));
  };
  // The lambda writes to the local tools list, so the previous services are put back before the
  // list goes away.
  const ImageShapeServices previous = SetImageShapeServices(images);
  layer->SetLayerName("Image");
  Member(ids[1])->SetProperty(17, "picture");
  // This area lies over the first member while the picture is the second, so the tool goes to the
  // layer's image and not to whatever is under the rectangle.
  const SRect area(10, 30, 20, 5);
  ScriptedPending& crop = Pending(area);
  crop.SetEditState(0x200);
  // The kind of tool is kept as text in this property and reaches applyTool as the number 3.
  crop.SetProperty(11001, "3");
  Mouse(event_mouse::kLeftUp, 0, inFirst, inFirst);
  SetImageShapeServices(previous);

  EXPECT_EQ(tools, (CallLog{"tool 3 on " + std::to_string(ids[1]) + " at " + std::to_string(ids[1]) + " over " +
                            RectText(area)}));
  EXPECT_EQ(layer->Qry_PendingShape(), nullptr);
  EXPECT_FALSE(Contains(log, "finish 1 0")) << "the rectangle is never added";
}

// Both presses begin outside the members, so nothing is grabbed. The first band covers x from -10
// to 150 and takes in two members; the second covers 190 to 250 and takes in only the third,
// replacing the earlier selection.
TEST_F(LayerMouseTest, ARubberBandSelectsTheMembersInsideInDrawingOrder)
{
  const SPoint start(-10, 60);
  Mouse(event_mouse::kMove, kLeft, SPoint(60, -10), start);
  ASSERT_NE(layer->Qry_RubberBand(), nullptr) << "nothing grabbed: an area selection";
  Mouse(event_mouse::kMove, kLeft, SPoint(150, -10), start);
  Mouse(event_mouse::kLeftUp, 0, SPoint(150, -10), start);
  EXPECT_EQ(layer->Qry_RubberBand(), nullptr);
  EXPECT_EQ(Selected(), (Ids{ids[0], ids[1]}));
  DWORD focus = 0;
  EXPECT_FALSE(layer->Qry_Shapes().Qry_Focus(focus)) << "no focus for two";

  Mouse(event_mouse::kMove, kLeft, SPoint(250, -10), SPoint(190, 60));
  Mouse(event_mouse::kLeftUp, 0, SPoint(250, -10), SPoint(190, 60));
  EXPECT_EQ(Selected(), (Ids{ids[2]}));
  ASSERT_TRUE(layer->Qry_Shapes().Qry_Focus(focus));
  EXPECT_EQ(focus, ids[2]);
}

TEST_F(LayerMouseTest, PressingOnASelectedMemberDragsTheWholeSelection)
{
  Select({ids[0], ids[2]});
  Mouse(event_mouse::kMove, kLeft, SPoint(30, 25), inFirst);
  EXPECT_TRUE(Member(ids[0])->Qry_IsDragging());
  EXPECT_TRUE(Member(ids[2])->Qry_IsDragging());
  EXPECT_EQ(Member(ids[0])->Qry_StateFlag(0x4), 0x4u);
  EXPECT_FALSE(Member(ids[1])->Qry_IsDragging());
  EXPECT_EQ(window.posts, (CallLog{"capture"}));

  // The shift is counted from where the press began: 40 - 20 = 20, with the 10 of the first move
  // included and not added on top. The first box therefore goes from 0..40 to 20..60.
  Mouse(event_mouse::kMove, kLeft, SPoint(40, 25), inFirst);
  Mouse(event_mouse::kLeftUp, 0, SPoint(40, 25), inFirst);
  EXPECT_EQ(Member(ids[0])->bounds, SRect(20, 50, 60, 0));
  EXPECT_EQ(Member(ids[2])->bounds, SRect(220, 50, 260, 0));
  EXPECT_FALSE(Member(ids[0])->Qry_IsDragging());
  EXPECT_EQ(Member(ids[0])->Qry_StateFlag(0x4), 0u);
  EXPECT_EQ(window.posts.back(), "release");
  // Each dragged member gets a request with its own path, and afterwards the machine's path must
  // be back at the layer.
  EXPECT_EQ(machine.Kinds(), (std::vector<std::string>{"kCmdDrag 7103", "kCmdDrag 7103"}));
  EXPECT_EQ(machine.requests[0].path, PathOf(ids[0]));
  EXPECT_EQ(machine.requests[1].path, PathOf(ids[2]));
  EXPECT_EQ(machine.path, (Ids{layer->Qry_Id()}));
}

TEST_F(LayerMouseTest, PressingOnAnUnselectedMemberMakesItTheOnlySelectionFirst)
{
  Select({ids[0]});
  Mouse(event_mouse::kMove, kLeft, SPoint(230, 25), inThird);
  EXPECT_EQ(Selected(), (Ids{ids[2]}));
  EXPECT_TRUE(Contains(log, Note("selected", ids[2])));
  EXPECT_TRUE(Contains(window.posts, "update"));
  EXPECT_TRUE(Member(ids[2])->Qry_IsDragging());
  EXPECT_FALSE(Member(ids[0])->Qry_IsDragging());
}

// The locked box was added last, so it lies in front of the second member and covers the same
// point. It is skipped, and the search goes on behind it.
TEST_F(LayerMouseTest, APositionLockedMemberIsPassedOverForOneBehindIt)
{
  const DWORD locked = AddBox(SRect(90, 50, 150, 0));
  Member(locked)->SetFlag(1, 0x4000, true);
  Mouse(event_mouse::kMove, kLeft, SPoint(130, 25), inSecond);
  EXPECT_EQ(Selected(), (Ids{ids[1]}));
  EXPECT_TRUE(Member(ids[1])->Qry_IsDragging());
  EXPECT_FALSE(Member(locked)->Qry_IsDragging());
}

TEST_F(LayerMouseTest, APositionLockedMemberAloneStartsAnAreaSelection)
{
  const DWORD locked = AddBox(SRect(1000, 1050, 1040, 1000));
  Member(locked)->SetFlag(1, 0x4000, true);
  Mouse(event_mouse::kMove, kLeft, SPoint(1030, 1025), SPoint(1020, 1025));
  EXPECT_NE(layer->Qry_RubberBand(), nullptr);
  EXPECT_TRUE(Selected().empty());
}

// Both members cover the point and both have a grip. The last selected one is asked first and
// answers, so no grip entry for ids[0] appears in the log.
TEST_F(LayerMouseTest, AGripOfASelectedShapeStartsItsOwnDragAskedFromTheLastSelected)
{
  const DWORD over = AddBox(SRect(0, 50, 40, 0));
  Member(ids[0])->grip = true;
  Member(over)->grip = true;
  Select({ids[0], over});
  log.clear();
  Mouse(event_mouse::kMove, kLeft, SPoint(30, 25), inFirst);
  // The layer draws the feedback first; the drag step then erases and draws it.
  EXPECT_EQ(log, (CallLog{Note("grip", over), Note("edit cancel", over), Note("draw tracking", over),
                          Note("draw tracking", over), Note("draw tracking", over)}));
  EXPECT_FALSE(Member(ids[0])->Qry_IsDragging());
  EXPECT_EQ(window.posts, (CallLog{"capture"}));
}

TEST_F(LayerMouseTest, ACtrlDragQueuesAddsOfClonesAndLeavesTheOriginals)
{
  const DWORD structure = layer->Exec_AddShape(std::make_unique<scStructure>(SRect(300, 50, 340, 0), &log), false);
  Select({ids[0], ids[1], structure});
  Mouse(event_mouse::kMove, kLeft | kCtrl, SPoint(30, 25), inFirst);

  ASSERT_EQ(machine.Kinds(), (std::vector<std::string>{"kCmdAddShape 5559", "kCmdAddShape 5559", "kCmdAddShape 5559"}));
  for (std::size_t i = 0; i < 3; ++i) {
    const CmdRequest& add = machine.requests[i];
    EXPECT_EQ(add.path, PathOf(0)) << i;
    EXPECT_EQ(add.inserted, 1) << i;
    // Only the first clone asks for select 1 and the others carry 0; the next test shows that the
    // copies still end up selected together.
    EXPECT_EQ(add.select, i == 0 ? 1 : 0) << i;
    ASSERT_NE(add.made, nullptr) << i;
    // The structure comes third in the selection, and its clone alone carries the extra bit 0x2.
    const DWORD structureBit = i == 2 ? 0x2 : 0;
    EXPECT_EQ(add.made->Qry_EditState(), 0x8000u | 0x4u | structureBit) << i;
    EXPECT_TRUE(add.made->Qry_IsDragging()) << i;
  }
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(Member(ids[0])->bounds, SRect(0, 50, 40, 0));
  EXPECT_FALSE(Member(ids[0])->Qry_IsDragging());
  EXPECT_EQ(machine.path, (Ids{layer->Qry_Id()}));
}

// The press and the later drag each fill a machine of their own: the first adds the copies, the
// second moves them. Once the second is merged into the first, a single undo takes away both the
// movement and the copies.
TEST_F(LayerMouseTest, ACtrlDragCopiesTheSelectionAsOneUndoStepWithItsDrag)
{
  CAppCommon app{ModuleHooks()};
  RegisterShapeCmdKinds();
  Select({ids[0], ids[1]});
  kCmdMachine press(&drawing);
  press.Exec_PushPath(layer->Qry_Id());
  event_mouse start(&context, event_mouse::kMove, kLeft | kCtrl, SPoint(30, 25), inFirst);
  layer->Ntfy_event(start, press);
  ASSERT_EQ(press.Exec_Do(context), 1);
  ASSERT_EQ(Members().size(), 5u);
  const Ids copies{Members()[3], Members()[4]};
  EXPECT_EQ(Selected(), copies) << "the copies are added selected";

  kCmdMachine drag(&drawing);
  drag.Exec_PushPath(layer->Qry_Id());
  // Ctrl is not held any more. The copies are already being dragged, so a plain move carries them
  // on instead of making new ones.
  event_mouse move(&context, event_mouse::kMove, kLeft, SPoint(40, 25), inFirst);
  layer->Ntfy_event(move, drag);
  event_mouse up(&context, event_mouse::kLeftUp, 0, SPoint(40, 25), inFirst);
  layer->Ntfy_event(up, drag);
  EXPECT_EQ(Member(copies[0])->bounds, SRect(20, 50, 60, 0));
  EXPECT_EQ(Member(ids[0])->bounds, SRect(0, 50, 40, 0)) << "the original stays";
  ASSERT_EQ(drag.Exec_Do(context), 1);
  ASSERT_EQ(press.Exec_Merge(drag), 1) << "the first drag of each copy folds into its adding";

  press.Exec_Undo(context);
  EXPECT_EQ(Members(), ids);
}

// A structure selected alone is not cloned by the layer but gets the mouse event itself. Selected
// with other members, as in the test before last, it is cloned like them.
TEST_F(LayerMouseTest, ACtrlDragOfOneStructureGoesToTheStructure)
{
  const DWORD structure = layer->Exec_AddShape(std::make_unique<scStructure>(SRect(300, 50, 340, 0), &log), false);
  Select({structure});
  log.clear();
  Mouse(event_mouse::kMove, kLeft | kCtrl, SPoint(330, 25), SPoint(320, 25));
  EXPECT_TRUE(machine.requests.empty());
  EXPECT_EQ(log, (CallLog{"mouse 0 at " + std::to_string(structure) + " " + std::to_string(structure)}));
  EXPECT_FALSE(Member(structure)->Qry_IsDragging());
}

TEST_F(LayerMouseTest, ShiftClicksToggleMembersOfASelectionOfSeveral)
{
  Select({ids[0], ids[1]});
  Mouse(event_mouse::kLeftUp, kShift, inFirst, inFirst);
  EXPECT_EQ(Selected(), (Ids{ids[1]}));
  // Select adds to the selection, and ids[1] is still in it from the step before. Two members are
  // thus selected when the Shift click adds the third.
  Select({ids[0]});
  Mouse(event_mouse::kLeftUp, kShift, inThird, inThird);
  EXPECT_EQ(Selected(), (Ids{ids[0], ids[1], ids[2]}));
  Mouse(event_mouse::kLeftUp, 0, inThird, inThird);
  EXPECT_EQ(Selected(), (Ids{ids[2]})) << "a plain click empties the selection first";
}

TEST_F(LayerMouseTest, AShiftClickOnTheOnlySelectedMemberGoesToIt)
{
  Select({ids[1]});
  Mouse(event_mouse::kLeftUp, kShift, inSecond, inSecond);
  EXPECT_EQ(Selected(), (Ids{ids[1]}));
  EXPECT_EQ(log, (CallLog{"mouse 2 at " + std::to_string(ids[1]) + " " + std::to_string(ids[1])}));

  Mouse(event_mouse::kLeftUp, 0, inThird, inThird);
  EXPECT_EQ(Selected(), (Ids{ids[2]})) << "a click elsewhere moves the selection";
}

// The streets span x from 0 to 100 and from 50 to 150, so x = 75 hits both. The unselected one
// lies in front, yet the click stays with the selection.
TEST_F(LayerMouseTest, AClickOnAStreetOverlappingTheSelectedStreetStaysWithTheSelectedOne)
{
  const DWORD behind = layer->Exec_AddShape(std::make_unique<kStrt>(SRect(0, 1050, 100, 1000), &log), false);
  const DWORD front = layer->Exec_AddShape(std::make_unique<kStrt>(SRect(50, 1050, 150, 1000), &log), false);
  Select({behind});
  log.clear();
  Mouse(event_mouse::kLeftUp, 0, SPoint(75, 1025), SPoint(75, 1025));
  EXPECT_EQ(Selected(), (Ids{behind}));
  EXPECT_EQ(log, (CallLog{"mouse 2 at " + std::to_string(behind) + " " + std::to_string(behind)}));
  EXPECT_FALSE(layer->Qry_Shapes().Qry_IsSelected(front));
}

// The menu depends on property 82 of the drawing and on the name of the layer, so these change
// between the clicks while the point stays the same.
TEST_F(LayerMouseTest, RightClickOnEmptySpaceNamesTheMenuOfThePageOrLayer)
{
  Mouse(event_mouse::kRightUp, 0, empty, empty);
  EXPECT_EQ(context.Qry_ContextMenu(), 2607);
  EXPECT_EQ(context.Qry_ContextMenuPoint(), empty);

  machine.drawing.SetProperty(82, "1");
  Mouse(event_mouse::kRightUp, 0, empty, empty);
  EXPECT_EQ(context.Qry_ContextMenu(), 2603);

  machine.drawing.SetProperty(82, "3");
  layer->SetLayerName("Image");
  Mouse(event_mouse::kRightUp, 0, empty, empty);
  EXPECT_EQ(context.Qry_ContextMenu(), 2599);
}

TEST_F(LayerMouseTest, RightClickWithSeveralSelectedShowsTheSelectionMenuAndKeepsThem)
{
  Select({ids[0], ids[2]});
  Mouse(event_mouse::kRightUp, 0, empty, empty);
  EXPECT_EQ(context.Qry_ContextMenu(), 2541);
  EXPECT_EQ(Selected(), (Ids{ids[0], ids[2]}));

  // The second member was not part of the selection, so the click on it replaces the selection
  // instead of showing the menu for several.
  Mouse(event_mouse::kRightUp, 0, inSecond, inSecond);
  EXPECT_EQ(Selected(), (Ids{ids[1]})) << "a member under the pointer becomes the only selection";
  EXPECT_TRUE(Contains(log, "mouse 5 at " + std::to_string(ids[1]) + " " + std::to_string(ids[1])));
}

TEST_F(LayerMouseTest, CtrlRightClickOnAFormPageShowsNoMenuAndWalksStackedFormItems)
{
  machine.drawing.SetProperty(82, "1");
  // Ctrl is read from the held keys here, as the events below are sent without modifiers.
  keys.ctrl = true;
  Mouse(event_mouse::kRightUp, 0, empty, empty);
  EXPECT_EQ(context.Qry_ContextMenu(), 0);

  const SRect stack(1000, 1050, 1040, 1000);
  const DWORD a = layer->Exec_AddShape(std::make_unique<ResponsiveItem>(stack, &log, false), false);
  const DWORD b = layer->Exec_AddShape(std::make_unique<ResponsiveItem>(stack, &log, false), false);
  const DWORD c = layer->Exec_AddShape(std::make_unique<ResponsiveItem>(stack, &log, false), false);
  // With the order a, b, c and b selected, the first click picks a, the one behind b, and moves it
  // before c, giving b, a, c. The second click then picks b, now behind a, and moves it before c
  // again, giving a, b, c.
  Select({b});
  const SPoint at(1020, 1025);
  Mouse(event_mouse::kRightUp, 0, at, at);
  EXPECT_EQ(Selected(), (Ids{a}));
  EXPECT_EQ(Members(), (Ids{ids[0], ids[1], ids[2], b, a, c})) << "moved before the successor of the selected one";
  Mouse(event_mouse::kRightUp, 0, at, at);
  EXPECT_EQ(Selected(), (Ids{b}));
  EXPECT_EQ(Members(), (Ids{ids[0], ids[1], ids[2], a, b, c}));
  EXPECT_EQ(context.Qry_ContextMenu(), 0);
}

TEST_F(LayerMouseTest, FormEntryClicksSelectAResponsiveItemTakeTheFocusAndPassTheClick)
{
  const SRect box(1000, 1050, 1040, 1000);
  const DWORD item = layer->Exec_AddShape(std::make_unique<ResponsiveItem>(box, &log, true), false);
  const SPoint at(1020, 1025);
  for (const int kind : {event_mouse::kFormLeftDown, event_mouse::kFormLeftUp, event_mouse::kFormRightUp}) {
    // Each kind of click starts with nothing selected, so the selection and the focus found
    // afterwards are its own doing.
    layer->Qry_Shapes().Exec_DeselectAll(context);
    log.clear();
    window.posts.clear();
    Mouse(kind, 0, at, at);
    EXPECT_EQ(Selected(), (Ids{item})) << kind;
    EXPECT_EQ(window.posts, (CallLog{"focus"})) << kind;
    EXPECT_EQ(log, (CallLog{Note("selected", item), Note("mouse " + std::to_string(kind), item)})) << kind;
  }
}

// A folded item that is responsive still gets the press, but is not selected by it. An item that
// is not responsive gets nothing from a press and only hears of the double click; that does not
// select it either.
TEST_F(LayerMouseTest, AFoldedOrUnresponsiveItemGetsOnlyTheDoubleClick)
{
  const SRect box(1000, 1050, 1040, 1000);
  const DWORD folded = layer->Exec_AddShape(std::make_unique<ResponsiveItem>(box, &log, true), false);
  // The item was added last, so it is at the back of the member list. A value in property 509
  // makes it count as folded.
  layer->Qry_Shapes().Qry_Members().back()->SetProperty(509, "x");
  log.clear();
  const SPoint at(1020, 1025);
  Mouse(event_mouse::kFormLeftDown, 0, at, at);
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(log, (CallLog{Note("mouse 17", folded)}));

  const SRect other(2000, 2050, 2040, 2000);
  const DWORD plain = layer->Exec_AddShape(std::make_unique<ResponsiveItem>(other, &log, false), false);
  log.clear();
  Mouse(event_mouse::kFormLeftDown, 0, SPoint(2020, 2025), SPoint(2020, 2025));
  EXPECT_TRUE(log.empty()) << "kind 17 wants a responsive item";
  Mouse(event_mouse::kFormLeftDoubleClick, 0, SPoint(2020, 2025), SPoint(2020, 2025));
  EXPECT_EQ(log, (CallLog{Note("mouse 19", plain)}));
  EXPECT_TRUE(Selected().empty());
}

}  // namespace
}  // namespace layer_mouse_test
