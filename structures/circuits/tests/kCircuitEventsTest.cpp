/*
 * Sends key, command, attribute and mouse events to a circuit and checks what they do to its
 * members, its selection and the commands recorded. Scene sets up the circuit, an element, a
 * recording machine and a window; the fixture inherits one, and two table tests build a fresh one
 * for each case so that no case sees an earlier one's changes. The outcome often depends on the
 * selection, so a test sets or clears it before passing the event to Ntfy_event and then reads the
 * circuit and the machine.
 */
#include "core/base/MathUtil.h"
#include "core/commands/DrawingCommands.h"
#include "core/display/DragRecord.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "geometry/figures/input/event_mouse.h"
#include "shapes-symbols/linear/kLnShadow.h"
#include "shapes-symbols/linear/kLnSymb.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/tests/ShapeFakes.h"
#include "structures/circuits/ceInline.h"
#include "structures/circuits/kCircuit.h"
#include "structures/circuits/tests/CircuitFixtures.h"
#include "structures/tests/EditingFixtures.h"
#include "tests/support/FakeStringTable.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <sstream>

namespace kcircuit_events_test {
using namespace circuit_fixtures;
using structure_fixtures::EditingWindow;
constexpr UINT kVkRight = 0x27;
constexpr UINT kVkDelete = 0x2E;

// A U of three wires, 1000 wide and 600 high, with an element on the bottom wire, in a window of
// one unit a pixel.
struct Scene {
  Scene()
  {
    // Wire 1 runs from (0, 0) to (1000, 0), so position 0.5 puts the element at (500, 0), where
    // the mouse test clicks.
    const ceWire& bottom = *WiresOf(*circuit)[1];
    element = &AddElement(*circuit, bottom, 0.5, 100.0);
  }
  void Select(const kShape& member) { circuit->Qry_Members().Exec_SelectById(member.Qry_Id()); }
  void Deselect() { circuit->Qry_Members().Exec_DeselectAll(window.context); }
  void Key(UINT code)
  {
    event_keyboard key(event_keyboard::kKeyDown, code, 1, nullptr);
    circuit->Ntfy_event(key, machine);
  }
  event_mouse Mouse(int kind, const SPoint& point, unsigned keys = 0)
  {
    return event_mouse(&window.context, kind, keys, point, point);
  }
  // The index follows the member list as it is now: once wire 1 is deleted, the same index gives
  // the former third wire.
  ceWire& Wire(std::size_t index) const { return *WiresOf(*circuit).at(index); }

  std::unique_ptr<kCircuit> circuit = CircuitOf(
      {{SPoint(0, 600), SPoint(0, 0)}, {SPoint(0, 0), SPoint(1000, 0)}, {SPoint(1000, 0), SPoint(1000, 600)}});
  // Belongs to the circuit, so don't read it after a Delete that removes the element.
  ceElement* element = nullptr;
  FakeCmdMachine machine;
  EditingWindow window;
};

class CircuitEvents : public ::testing::Test, public Scene {};

TEST_F(CircuitEvents, DeleteRemovesTheSelectedMemberAsOneStep)
{
  struct Case {
    const char* name;
    bool wire;
    std::size_t wiresLeft;
    std::size_t membersLeft;
    std::vector<std::string> recorded;
  };
  // The circuit starts with four members, three wires and one element. Deleting the bottom wire
  // takes its element too and leaves 2 members; deleting the element alone leaves the 3 wires.
  const Case cases[] = {
      {"a wire of three goes with its element", true, 2, 2, {"kCmdMorphShape 5048"}},
      {"an element", false, 3, 3, {"kCmdMorphShape 5043"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene fresh;
    fresh.Select(c.wire ? static_cast<const kShape&>(fresh.Wire(1)) : *fresh.element);
    fresh.Key(kVkDelete);
    EXPECT_EQ(WiresOf(*fresh.circuit).size(), c.wiresLeft);
    EXPECT_EQ(static_cast<std::size_t>(fresh.circuit->Qry_Members().Qry_Count()), c.membersLeft);
    ASSERT_EQ(fresh.machine.Qry_KindsAndTitles(), c.recorded);
    // The undo step holds the circuit as it was.
    kCircuit restored;
    LoadObjectFromGlobalMem(restored, fresh.machine.commands[0].snapshot);
    // Four members in both cases, so the snapshot was taken before anything was removed.
    EXPECT_EQ(restored.Qry_Members().Qry_Count(), 4);
  }
}

TEST_F(CircuitEvents, DeleteKeepsTheLastTwoWiresAndOtherKeysGoTheDefaultWay)
{
  Select(Wire(1));
  Key(kVkDelete);
  ASSERT_EQ(WiresOf(*circuit).size(), 2U);
  Select(Wire(0));
  Key(kVkDelete);
  EXPECT_EQ(WiresOf(*circuit).size(), 2U) << "two wires stay";
  // Still the one command of the first Delete, so the refused one records nothing.
  EXPECT_EQ(machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5048"});

  Deselect();
  Key(kVkDelete);
  EXPECT_EQ(circuit->Qry_Members().Qry_Count(), 2) << "nothing selected: the circuit's default key handling";
}

TEST_F(CircuitEvents, ArrowKeysMoveTheSelectedMemberWithItsIdOnThePath)
{
  Select(*element);
  // While the member's command is recorded the path reads 40, then the element's id, and
  // afterwards 40 alone.
  machine.path = {40};
  const double before = element->Qry_Position();
  Key(kVkRight);
  // The bottom wire runs towards larger x, so a step to the right raises the position.
  EXPECT_GT(element->Qry_Position(), before);
  ASSERT_EQ(machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5553"});
  EXPECT_EQ(machine.commands[0].path, (std::vector<DWORD>{40, element->Qry_Id()}));
  EXPECT_EQ(machine.path, std::vector<DWORD>{40}) << "the member's id leaves the path afterwards";
}

TEST_F(CircuitEvents, CommandsReachTheSelectedMemberElsePropertiesOpenTheStyleSheet)
{
  event_cmd properties(33350, nullptr);
  circuit->Ntfy_event(properties, machine);
  ASSERT_EQ(machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdEditStyle 5822"});
  EXPECT_EQ(machine.commands[0].pages, (std::vector<UINT>{1021, 1022}));

  // An inline element on the bottom wire turns front to back through the circuit.
  const kLnWrap axis(std::make_unique<olLn>(SPoint(0, 0), SPoint(100, 0)));
  std::vector<std::unique_ptr<kShape>> strokes;
  strokes.push_back(std::make_unique<kLnShadow>(axis, 10));
  auto resistor = std::make_unique<ceInline>(Wire(1).Qry_Id(), Wire(1).Qry_WorldLine(), 0.25, 100.0,
                                             std::make_unique<kLnSymb>(std::move(strokes), nullptr));
  // Taken before the pointer is moved into the collection; the move hands over ownership and
  // leaves the element where it is.
  ceInline& added = *resistor;
  circuit->Qry_Members().AddTail(std::move(resistor));
  circuit->Exec_Recalc();
  Select(added);
  event_cmd frontToBack(Commands::kFrontToBack, nullptr);
  circuit->Ntfy_event(frontToBack, machine);
  EXPECT_NE(added.Qry_Flag(ceElement::kFlagSet, ceElement::kFlipped), 0U);
  // The one command is the style edit from above: turning the element records none here.
  EXPECT_EQ(machine.commands.size(), 1U);
}

TEST_F(CircuitEvents, LineWidthKeepsTwentyToTwoHundredTwipsAndRestylesTheMembers)
{
  // 1200 units a foot at 10 feet an inch.
  const kDgmScale scale{kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1200};
  // A twip is 1/1440 inch and an inch on the page is 12000 units here, so 20 twips are about 167
  // units and 200 twips about 1667.
  const int thinnest = scale.TwipsToLogical(20.0);
  const int widest = scale.TwipsToLogical(200.0);
  ASSERT_LT(thinnest + 3, widest);
  struct Case {
    const char* name;
    int requested;
    int width;
  };
  const Case cases[] = {
      {"too thin", 1, thinnest}, {"too wide", 100000, widest}, {"inside", thinnest + 3, thinnest + 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene fresh;
    // The event gets a context with the coarse scale, the one the expected limits were reckoned
    // in, instead of the scene's one unit a pixel.
    SDC dc(&fresh.window.device, scale, false);
    kDrawWndContext context(nullptr, &dc);
    event_shapeAttrib event(&context, "LINEWIDTH", "", "", "", c.requested, 0, 0);
    fresh.circuit->Ntfy_event(event, fresh.machine);
    EXPECT_EQ(fresh.circuit->Qry_Style().Qry_RawProfile(), c.width);
    EXPECT_EQ(fresh.Wire(0).Qry_Width(), c.width) << "the members take the width";
    EXPECT_EQ(fresh.element->Qry_Width(), c.width);
    EXPECT_EQ(fresh.machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5533"});
    // The same width again records nothing.
    fresh.circuit->Ntfy_event(event, fresh.machine);
    // For the request of 1 this holds only if the width is limited before it is compared with the
    // current one.
    EXPECT_EQ(fresh.machine.commands.size(), 1U);
  }
}

TEST_F(CircuitEvents, HintAndMeasurements)
{
  FakeStringTable strings;
  strings.Set(5094, "click");
  strings.Set(5299, "touch");
  std::string text;
  EXPECT_EQ(circuit->Qry_HintText(text), 5094U);
  EXPECT_EQ(text, "click");
  // The mode lives outside the scene, so it is reset below; the checks in between don't stop the
  // test and the reset is reached.
  SetTouchScreenMode(true);
  EXPECT_EQ(circuit->Qry_HintText(text), 5299U);
  EXPECT_EQ(text, "touch");
  ForgetTouchScreenMode();

  const kDgmScale scale;
  std::ostringstream whole;
  std::ostringstream frame;
  circuit->Exec_WriteMeasurements(whole, scale);
  circuit->Qry_FrameCache().Exec_WriteMeasurements(frame, scale);
  EXPECT_EQ(whole.str(), frame.str());
  Select(*element);
  std::ostringstream member;
  std::ostringstream selected;
  circuit->Exec_WriteMeasurements(member, scale);
  element->Exec_WriteMeasurements(selected, scale);
  EXPECT_EQ(member.str(), selected.str());
}

TEST_F(CircuitEvents, AReleaseSelectsAndTheMenuNeedsNoSelection)
{
  // The point lies on both the bottom wire and the element on it; the element is expected.
  event_mouse release = Mouse(event_mouse::kLeftUp, SPoint(500, 0));
  circuit->Ntfy_event(release, machine);
  EXPECT_EQ(circuit->Qry_SelectedMember(), element);

  event_mouse menu = Mouse(event_mouse::kRightUp, SPoint(500, 0));
  circuit->Ntfy_event(menu, machine);
  EXPECT_EQ(window.context.Qry_ContextMenu(), 0) << "a selected member: no menu";
  Deselect();
  circuit->Ntfy_event(menu, machine);
  EXPECT_EQ(window.context.Qry_ContextMenu(), static_cast<int>(kCircuit::kContextMenu));
}

TEST(CircuitCtrlDrag, AWireOffersANewWireOfItsDirection)
{
  struct Case {
    double degrees;
    const char* text;
  };
  // A wire has a direction but no sense, so 200 degrees counts as 20, and 179 as nearly 180, which
  // is 0. 89.6 gives 90, and 1.2 gives 0 where plain rounding would give 1.
  const Case cases[] = {{45.0, "45"}, {89.6, "90"}, {1.2, "0"}, {179.0, "0"}, {200.0, "20"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A long wire in that counter-clockwise direction from the origin, with a second wire apart.
    const double radians = c.degrees * kPi / 180.0;
    // At this length, rounding the end to whole units turns the wire by less than a thousandth of
    // a degree, far too little to affect the expected text.
    const SPoint end(static_cast<std::int32_t>(std::lround(100000.0 * std::cos(radians))),
                     static_cast<std::int32_t>(std::lround(100000.0 * std::sin(radians))));
    std::unique_ptr<kCircuit> circuit = CircuitOf({{SPoint(0, 0), end}, {SPoint(0, 900000), SPoint(1, 900000)}});
    EditingWindow window;
    FakeCmdMachine machine;
    const SPoint onWire(end.x / 2, end.y / 2);
    event_mouse drag(&window.context, event_mouse::kMove, event_mouse::kControl, onWire, onWire);
    circuit->Ntfy_event(drag, machine);
    const kDrawWndContext::DragData data = window.context.TakeDragData();
    ASSERT_EQ(data.block.Size(), DragRecord::kSize);
    std::vector<char> bytes(data.block.Data(), data.block.Data() + data.block.Size());
    EXPECT_STREQ(&bytes[0], "ADDWIRE");
    EXPECT_STREQ(&bytes[292], c.text);
    EXPECT_STREQ(&bytes[324], "ADDWIRE");
    // Zeros everywhere else.
    std::vector<char> expected(DragRecord::kSize, 0);
    // Seven characters without the terminator; the zero fill already supplies it.
    std::memcpy(&expected[0], "ADDWIRE", 7);
    std::memcpy(&expected[292], c.text, std::strlen(c.text));
    std::memcpy(&expected[324], "ADDWIRE", 7);
    EXPECT_EQ(bytes, expected);
  }
}
}  // namespace kcircuit_events_test
