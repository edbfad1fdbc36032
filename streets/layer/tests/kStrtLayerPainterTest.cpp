// The street layer switching its stripe painter on and off: tool commands, other commands, Escape,
// the status text, the drawing's stripe eraser and the end of the street edit.

#include "core/commands/DrawingCommands.h"
#include "core/display/KeyState.h"
#include "core/language/LoadResString.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layerservices/StreetLayerServices.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "shapes/tests/ShapeFakes.h"
#include "streets/layer/kStrtLayer.h"
#include "streets/layer/tests/StreetLayerTestSupport.h"
#include "streets/startup/StreetsStartup.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace {
// Sends commands and keys to a street layer and checks when its stripe painter is on, and with
// which kind. The painter's state lives in the layer, so the order of the commands is the real
// input of each test. One fixture uses a layer on its own, with a fixed string source and a fake
// command machine. The other puts the layer into a drawing, because the eraser query, the end of
// the street edit and the change of layer go through the drawing. String source and key state are
// shared settings, so tests that replace them put the previous ones back.
const char* const kHint =
    "To modify a street's stripe, move the mouse over the stripe until it is highlighted; "
    "click and drag over the desired region, then release the mouse button.";

// A street layer that notes the kinds of the mouse events it is handed.
class MouseNotingLayer : public kStrtLayer {
public:
  using kStrtLayer::kStrtLayer;
  using kStrtLayer::Ntfy_event;
  // Only notes the event and does not call the base class, so the painter never sees it. The using
  // declaration above keeps the other Ntfy_event overloads callable, which this override would
  // otherwise hide.
  void Ntfy_event(event_mouse& event, ICmdMachine&) override { kinds.push_back(event.kind); }
  std::vector<int> kinds;
};

class kStrtLayerPainterTest : public ::testing::Test {
protected:
  kStrtLayerPainterTest()
  {
    // Number 5090 gives the hint and any other number an empty text. The previous source is kept
    // for the destructor to restore.
    m_strings = SetStringSource([](UINT number) { return number == 5090 ? std::string(kHint) : ""; });
  }
  ~kStrtLayerPainterTest() override { SetStringSource(m_strings); }

  void Command(kStrtLayer& layer, UINT command)
  {
    event_cmd event(command, &m_context);
    layer.Ntfy_event(event, m_machine);
  }

  StringSource m_strings;
  kDrawWndContext m_context;
  FakeCmdMachine m_machine;
  MouseNotingLayer m_layer{"Streets", kFeet};
};

TEST_F(kStrtLayerPainterTest, ToolCommandsSwitchThePainterOnAndTheSameKindOff)
{
  struct Case {
    const char* name;
    std::vector<UINT> commands;
    bool on;
    // Compared only when the painter is expected to be on; the 0 in the other rows has no meaning.
    int kind;
  };
  // A press switches the painter off only if it is already on with the same kind. Three presses of
  // Single Solid therefore go on, off, on, while Dash followed by Double moves from kind 2 to kind
  // 3 without going off.
  const Case cases[] = {
      {"one tool", {Commands::kStripeDash}, true, 2},
      {"the same tool twice", {Commands::kStripeDash, Commands::kStripeDash}, false, 0},
      {"Hidden then Stripe Eraser, both kind 0", {Commands::kStripeHidden, Commands::kStripeEraser}, false, 0},
      {"another kind switches over", {Commands::kStripeDash, Commands::kStripeDouble}, true, 3},
      {"a third press after switching off",
       {Commands::kStripeSingleSolid, Commands::kStripeSingleSolid, Commands::kStripeSingleSolid},
       true,
       1},
  };
  for (const Case& c : cases) {
    // A new layer for each case, since a painter left on would turn the next first press into a
    // switch off.
    MouseNotingLayer layer("Streets", kFeet);
    for (UINT command : c.commands)
      Command(layer, command);
    EXPECT_EQ(layer.Qry_Painter().Qry_IsActive(), c.on) << c.name;
    if (c.on) {
      EXPECT_EQ(layer.Qry_Painter().Qry_Kind(), c.kind) << c.name;
    }
  }
}

TEST_F(kStrtLayerPainterTest, AToolDropsThePendingShapeAndTheSelection)
{
  m_layer.Exec_AddShape(StreetAt(0, "10"), true);
  m_layer.Exec_SetPendingShape(std::make_unique<kShape>(), 33100);
  Command(m_layer, Commands::kStripeSingleSolid);
  EXPECT_EQ(m_layer.Qry_PendingShape(), nullptr);
  EXPECT_EQ(m_layer.Qry_PendingTool(), 0);
  std::vector<DWORD> selected;
  m_layer.Qry_Shapes().Qry_SelectedIds(selected);
  EXPECT_TRUE(selected.empty());
  EXPECT_EQ(m_machine.commands.size(), 0u) << "switching tools records nothing";
}

TEST_F(kStrtLayerPainterTest, TheCursorIsSetOnlyBelowPriorityFive)
{
  Command(m_layer, Commands::kStripeDash);
  EXPECT_EQ(m_context.Qry_CursorPriority(), 5);
  EXPECT_EQ(m_context.Qry_Cursor(), m_layer.Qry_Painter().Qry_Cursor());
  // The second press of Dash switches the painter off, so the Double below switches it on from
  // rest, this time in a window whose cursor is already taken.
  Command(m_layer, Commands::kStripeDash);
  kDrawWndContext busy;
  // The painter offers its cursor at priority 5 too, and an equal priority does not replace the
  // one that is set. The painter still goes on.
  busy.OfferCursor(4000, 5);
  event_cmd event(Commands::kStripeDouble, &busy);
  m_layer.Ntfy_event(event, m_machine);
  EXPECT_TRUE(m_layer.Qry_Painter().Qry_IsActive());
  EXPECT_EQ(busy.Qry_Cursor(), 4000) << "a cursor of priority 5 stays";
}

TEST_F(kStrtLayerPainterTest, TheCursorsAreNamedAfterTheKinds)
{
  struct Case {
    std::int16_t kind;
    const char* name;
  };
  std::vector<int> numbers;
  // Kind 7 is left out because it shares the cursor of kind 1 and would fail the check for
  // duplicates.
  for (const Case& c : {Case{0, "INVISIBLE"}, Case{1, "SINGLESOLID"}, Case{2, "DASH"}, Case{3, "DOUBLESOLID"},
                        Case{4, "DASHSOLID"}, Case{5, "SOLIDDASH"}, Case{6, "CIRCLE"}, Case{8, "DOUBLEDASH"}})
  {
    EXPECT_EQ(kStripePainter::Qry_KindName(c.kind), c.name);
    numbers.push_back(kStripePainter::Qry_CursorOf(c.kind));
  }
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(std::unique(numbers.begin(), numbers.end()), numbers.end()) << "one cursor per kind";
  EXPECT_EQ(kStripePainter::Qry_CursorOf(7), kStripePainter::Qry_CursorOf(1)) << "any other kind: single solid";
}

TEST_F(kStrtLayerPainterTest, TheSelectionPointerOrAPendingToolShapeSwitchesThePainterOff)
{
  Command(m_layer, Commands::kStripeDash);
  Command(m_layer, 57634);
  EXPECT_TRUE(m_layer.Qry_Painter().Qry_IsActive()) << "another command alone leaves it on";
  Command(m_layer, Commands::kSelectionPointer);
  EXPECT_FALSE(m_layer.Qry_Painter().Qry_IsActive());
  Command(m_layer, Commands::kStripeDash);
  // The shape is set after the tool command, because a tool command drops any pending shape and
  // the case would be lost.
  m_layer.Exec_SetPendingShape(std::make_unique<kShape>(), 33100);
  Command(m_layer, 57634);
  EXPECT_FALSE(m_layer.Qry_Painter().Qry_IsActive()) << "a command while a tool shape is pending";
}

TEST_F(kStrtLayerPainterTest, EscapeCancelsAtThePointerOnlyWithTheButtonUp)
{
  const auto escape = [&] {
    event_keyboard key(event_keyboard::kKeyDown, 27, 1, &m_context);
    m_layer.Ntfy_event(key, m_machine);
  };
  escape();
  EXPECT_TRUE(m_layer.kinds.empty()) << "the painter is off";
  Command(m_layer, Commands::kStripeDash);
  escape();
  EXPECT_EQ(m_layer.kinds, std::vector<int>{event_mouse::kEscape});
  bool held = true;
  // The fourth field is the held mouse button. The provider refers to a local variable, so the
  // previous one is put back right after the key.
  const KeyStateProvider previous = SetKeyStateProvider([&held] { return KeyState{false, false, false, held, false}; });
  escape();
  SetKeyStateProvider(previous);
  EXPECT_EQ(m_layer.kinds.size(), 1u) << "with the button held nothing happens";
}

TEST_F(kStrtLayerPainterTest, TheStatusTextIsThePaintersHintWhileItIsOn)
{
  std::string text = "untouched";
  EXPECT_FALSE(m_layer.Qry_SelectionStatus(text));
  // Hidden is kind 0 yet still switches the painter on, so the status must follow the active state
  // and not a kind other than zero.
  Command(m_layer, Commands::kStripeHidden);
  const kLayer& plain = m_layer;
  ASSERT_TRUE(plain.Qry_SelectionStatus(text));
  EXPECT_EQ(text, kHint);
}

// The painter seen from the drawing: the stripe eraser and the end of the street edit.
class StreetPainterInDrawing : public ::testing::Test {
protected:
  StreetPainterInDrawing()
  {
    InstallStreets();
    // "Notes" gives the drawing a second layer to switch to, and "Streets" is then made active
    // explicitly so the tests do not depend on which layer adding leaves active.
    m_layer = dynamic_cast<kStrtLayer*>(m_drawing.Exec_AddLayer("Streets"));
    m_drawing.Exec_AddLayer("Notes");
    m_drawing.Exec_ActivateLayer("Streets", m_context);
  }

  void Command(UINT command)
  {
    event_cmd event(command, &m_context);
    m_layer->Ntfy_event(event, m_machine);
  }

  TempProfile m_profile;
  kDrawWndContext m_context;
  FakeCmdMachine m_machine;
  kDrawing m_drawing{"Scene", kFeet};
  kStrtLayer* m_layer = nullptr;
};

// Both conditions count: an idle painter is no eraser, and neither is an active one of kind 2.
// Going from Dash to Hidden changes the kind and keeps the painter on; only the second Hidden
// switches it off.
TEST_F(StreetPainterInDrawing, TheStripeEraserIsOnExactlyWhileThePainterPaintsKindZero)
{
  ASSERT_NE(m_layer, nullptr);
  ASSERT_EQ(m_drawing.Qry_ActiveLayer(), m_layer);
  EXPECT_FALSE(m_drawing.Qry_StripePatternIsNone()) << "off";
  Command(Commands::kStripeEraser);
  EXPECT_TRUE(m_drawing.Qry_StripePatternIsNone());
  std::string keyword;
  EXPECT_TRUE(m_drawing.Qry_StripePatternName(keyword));
  EXPECT_EQ(keyword, "INVISIBLE");
  Command(Commands::kStripeDash);
  EXPECT_FALSE(m_drawing.Qry_StripePatternIsNone()) << "kind 2";
  Command(Commands::kStripeHidden);
  EXPECT_TRUE(m_drawing.Qry_StripePatternIsNone()) << "Hidden is kind 0 as well";
  Command(Commands::kStripeHidden);
  EXPECT_FALSE(m_drawing.Qry_StripePatternIsNone()) << "off again";
}

TEST_F(StreetPainterInDrawing, EndingTheStreetEditOrLeavingTheLayerSwitchesThePainterOff)
{
  Command(Commands::kStripeDash);
  m_drawing.Exec_EndStreetConstruction();
  EXPECT_FALSE(m_layer->Qry_Painter().Qry_IsActive());
  // Ending the edit is not a toggle: a second call finds the painter off and must leave it off.
  m_drawing.Exec_EndStreetConstruction();
  EXPECT_FALSE(m_layer->Qry_Painter().Qry_IsActive()) << "off stays off";
  Command(Commands::kStripeDash);
  m_drawing.Exec_ActivateLayer("Notes", m_context);
  EXPECT_FALSE(m_layer->Qry_Painter().Qry_IsActive()) << "the layer stopped being the active one";
}
}  // namespace
