/*
 * Sends key presses and window state events to a layer and checks who reacts: the pending shape,
 * the selected members, the window through posted messages, or the command machine through a
 * request. Held keys and the mouse button are read from the fixture's keys object, so a test sets
 * it before sending the key. The log, window.posts and machine.requests grow over a test, so a
 * step either clears them or counts what came before.
 */
#include "drawing/layers/kLayer.h"
#include "drawing/tests/LayerInputFixture.h"
#include "shapes/kinds/kCfWrap.h"

#include <gtest/gtest.h>

namespace layer_keyboard_test {
namespace {

using Ids = std::vector<DWORD>;
constexpr UINT kEscape = 27;
constexpr UINT kTab = 9;
constexpr UINT kF7 = 0x76;
constexpr UINT kLeft = 0x25;
constexpr UINT kRight = 0x27;
constexpr UINT kDown = 0x28;

class LayerKeyboardTest : public LayerInputFixture {};

TEST_F(LayerKeyboardTest, EscapeWithTheButtonUpCancelsThePendingShapeAtTheCursor)
{
  layer->Exec_SetPendingShape(std::make_unique<kCfWrap>(SRect(0, 10, 10, 0)), 5);
  window.cursor = POINT{50, 60};
  Key(kEscape);
  EXPECT_EQ(layer->Qry_PendingShape(), nullptr);
}

TEST_F(LayerKeyboardTest, EscapeWithTheButtonHeldGoesToTheSelectedMembers)
{
  layer->Exec_SetPendingShape(std::make_unique<kCfWrap>(SRect(0, 10, 10, 0)), 5);
  Select({ids[1]});
  keys.leftButton = true;
  Key(kEscape);
  EXPECT_NE(layer->Qry_PendingShape(), nullptr);
  EXPECT_EQ(log, (CallLog{Note("key 27", ids[1])}));
}

TEST_F(LayerKeyboardTest, F7QueuesTheLayersPropertiesOrTheSymbolsOnTheSymbolLayer)
{
  Key(kF7);
  layer->SetLayerName("Symbol");
  Key(kF7);
  ASSERT_EQ(machine.Kinds(), (std::vector<std::string>{"kCmdEditStyle 5812", "kCmdEditStyle 5818"}));
  EXPECT_EQ(machine.requests[0].pages, (std::vector<UINT>{1021, 1020, 1022}));
  EXPECT_EQ(machine.requests[0].path, (Ids{layer->Qry_Id()}));
  keys.ctrl = true;
  Key(kF7);
  EXPECT_EQ(machine.requests.size(), 2u) << "not with Ctrl";
}

TEST_F(LayerKeyboardTest, TabStepsTheSelection)
{
  Key(kTab);
  EXPECT_EQ(Selected(), (Ids{ids[0]})) << "none selected: the back-most";
  EXPECT_EQ(log, (CallLog{Note("reselected", ids[0])}));

  log.clear();
  Key(kTab);
  EXPECT_EQ(log, (CallLog{Note("key 9", ids[0])})) << "one selected: the key goes to it";

  // Select adds to the selection, and ids[0] is still selected from the first Tab. The first
  // selected member is therefore ids[0], and the one after it is ids[1].
  Select({ids[1], ids[2]});
  log.clear();
  Key(kTab);
  EXPECT_EQ(Selected(), (Ids{ids[1]})) << "several: the one after the first selected";
  EXPECT_EQ(log.back(), Note("reselected", ids[1]));
}

TEST_F(LayerKeyboardTest, AFormPageWithNothingSelectedScrollsWithTheNavigationKeys)
{
  machine.drawing.SetProperty(82, "1");
  for (const UINT key : {0x21u, 0x22u, 0x25u, 0x26u, 0x27u, 0x28u})
    Key(key);
  EXPECT_EQ(window.posts,
            (CallLog{"post 277 2 0", "post 277 3 0", "post 276 0 0", "post 277 0 0", "post 276 1 0", "post 277 1 0"}));
  window.posts.clear();
  // '(' has the code 0x28, the same as the down key, so only the kind of the event tells the two
  // apart.
  Key('(', event_keyboard::kCharacter);
  Key(kDown, event_keyboard::kCharacter);
  EXPECT_TRUE(window.posts.empty()) << "characters never scroll";
}

// On a form page Ctrl with an arrow scrolls even though a member is selected; holding Shift as
// well brings the turn command back.
TEST_F(LayerKeyboardTest, CtrlLeftAndRightTurnASelectionAndScrollAFormPageUnlessShiftIsHeld)
{
  Select({ids[0]});
  keys.ctrl = true;
  Key(kLeft);
  Key(kRight);
  EXPECT_EQ(window.posts, (CallLog{"post 273 33148 0", "post 273 33149 0"}));
  EXPECT_TRUE(log.empty());

  window.posts.clear();
  machine.drawing.SetProperty(82, "1");
  Key(kLeft);
  EXPECT_EQ(window.posts, (CallLog{"post 276 0 0"})) << "the form page scrolls";
  keys.shift = true;
  Key(kLeft);
  EXPECT_EQ(window.posts.back(), "post 273 33148 0");

  window.posts.clear();
  keys = KeyState();
  Key(kLeft);
  EXPECT_TRUE(window.posts.empty()) << "with a selection and no Ctrl the key goes to the members";
  EXPECT_EQ(log, (CallLog{Note("key 37", ids[0])}));
}

// State 3 goes to each member, state 1 only to the dragged ones, and state 2 to the pending shape.
// For states 3 and 1 the caches of all members are dropped before the first member hears of the
// state.
TEST_F(LayerKeyboardTest, WindowStatesRedrawFeedbackOrPassTheEventBackToFront)
{
  event_drawWndState leaving(3, &context);
  layer->Ntfy_event(leaving);
  EXPECT_EQ(log, (CallLog{Note("drop cache", ids[0]), Note("drop cache", ids[1]), Note("drop cache", ids[2]),
                          Note("state 3", ids[0]), Note("state 3", ids[1]), Note("state 3", ids[2])}));

  log.clear();
  Select({ids[0], ids[2]});
  // This starts a real drag of both selected members, without which state 1 would have no one to
  // go to; its own log entries are cleared.
  event_mouse press(&context, event_mouse::kMove, event_mouse::kLeftButton, SPoint(30, 25), SPoint(20, 25));
  layer->Ntfy_event(press, machine);
  log.clear();
  event_drawWndState moving(1, &context);
  layer->Ntfy_event(moving);
  EXPECT_EQ(log, (CallLog{Note("drop cache", ids[0]), Note("drop cache", ids[1]), Note("drop cache", ids[2]),
                          Note("state 1", ids[0]), Note("state 1", ids[2])}));

  log.clear();
  layer->Exec_SetPendingShape(std::make_unique<BoxMember>(SRect(0, 10, 10, 0), &log), 5);
  event_drawWndState moved(2, &context);
  layer->Ntfy_event(moved);
  EXPECT_EQ(log, (CallLog{"tracking 0"})) << "the pending shape before the dragged members";
}

}  // namespace
}  // namespace layer_keyboard_test
