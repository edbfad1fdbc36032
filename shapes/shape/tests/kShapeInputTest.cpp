/*
 * Feeds key, command, mouse and attribute events to a kShape through Ntfy_event and checks which
 * commands reach a fake command machine. The fixture ties a fake window, layer and drawing to that
 * machine, while Key, Command and Attrib wrap their arguments in an event and send it. A shape
 * answers by adding commands to m_machine or by staying silent, so an empty list is a checked
 * result too. Commands pile up from event to event, so a test that looks at one case at a time
 * clears the list first. Modifier keys are read from m_keys through a provider that the fixture
 * installs and later removes.
 */
#include "core/app/CEditorInstance.h"
#include "core/display/KeyState.h"
#include "core/testing/CaseDataOwner.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/tests/FakeFigureContext.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/FillXmlServices.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksText.h"
#include "shapes/tests/ShapeFakes.h"
#include "tests/support/TempProfile.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace {
using Paths = std::vector<std::vector<DWORD>>;

// A box whose rotation, structure kind, menu and reselection the tests choose.
class InputBox : public FakeBoxShape {
public:
  using FakeBoxShape::FakeBoxShape;

  // These overrides read plain fields, so a test can change an answer between two events sent to
  // the same shape.
  bool Qry_RotateEnabled() const override { return rotates; }
  bool Qry_IsStructure() const override { return structure; }
  bool Qry_FollowsStructure() const override { return follows; }
  UINT Qry_ContextMenuId() const override { return menu; }
  // Counted here so that the Tab test can tell which object was told of its reselection, and how
  // often.
  void Ntfy_reselected(kDrawWndContext&) override { ++reselected; }

  // With these defaults a box may turn, is no structure, follows a structure it depends on and has
  // no menu. A test sets just the field it is about.
  bool rotates = true;
  bool structure = false;
  bool follows = true;
  UINT menu = 0;
  int reselected = 0;
};

// Differs from InputBox in this one answer, so a command that InputBox handles and this type
// ignores is dropped because of the street part.
class StreetBox : public InputBox {
public:
  using InputBox::InputBox;
  bool Qry_IsStreetPart() const override { return true; }
};

class kShapeInputTest : public ::testing::Test {
protected:
  kShapeInputTest()
  {
    // Arrow steps use whole units: 2.4 units per pixel makes a step of 3 in the expected offsets,
    // where rounding to the nearest would give 2.
    m_window.dc.unitsPerPixel = 2.4;
    // Layer first, then shape. Commands that move the object itself are expected to carry this
    // path.
    m_machine.path = {4, 9};
    m_machine.layer = &m_layer;
    m_machine.drawing = &m_drawing;
    // The lambda reads m_keys at each query, so a test can change modifiers between events. It
    // captures this, so the destructor must put the previous provider back before the fixture is
    // gone.
    m_previousKeys = SetKeyStateProvider([this] { return m_keys; });
  }
  ~kShapeInputTest() override { SetKeyStateProvider(m_previousKeys); }

  // The kind decides how the code is read: 0x27 as a key down is the right arrow, while as a
  // character the same number is an apostrophe.
  void Key(kShape& shape, UINT code, int repeat = 1, int kind = event_keyboard::kKeyDown)
  {
    event_keyboard event(kind, code, repeat, &m_window);
    shape.Ntfy_event(event, m_machine);
  }
  void Command(kShape& shape, UINT command)
  {
    event_cmd event(command, &m_window);
    shape.Ntfy_event(event, m_machine);
  }
  // What the arguments mean depends on the keyword. SETPROPERTY takes its text from value2 and the
  // property number from integer1, whereas FontHeight takes a unit in value and the height in
  // integer1.
  void Attrib(kShape& shape, const std::string& keyword, const std::string& value, const std::string& value2,
              std::int32_t integer1, std::int32_t integer2 = 0)
  {
    event_shapeAttrib event(&m_window, keyword, value, value2, "", integer1, integer2, 0);
    shape.Ntfy_event(event, m_machine);
  }
  // Joins kind and title, so one comparison checks the number, order, kinds and titles of the
  // commands.
  std::vector<std::string> Kinds() const
  {
    std::vector<std::string> kinds;
    for (const CmdRequest& c : m_machine.commands)
      kinds.push_back(c.kind + " " + std::to_string(c.title));
    return kinds;
  }

  // Declared first, so it is constructed before the other members and destroyed after them.
  TempProfile m_profile;
  FakeWindow m_window;
  FakeEditingLayer m_layer;
  FakeEditingDrawing m_drawing;
  FakeCmdMachine m_machine;
  KeyState m_keys;
  KeyStateProvider m_previousKeys;
  // Left, top, right, bottom with y growing upwards, so the top (30) is the larger y. The centre
  // is (15, 20).
  InputBox m_shape{SRect(10, 30, 20, 10)};
};

TEST_F(kShapeInputTest, ArrowsMoveByWholeUnitsPerPixelTimesRepeatTenfoldWithShift)
{
  struct Case {
    const char* name;
    UINT key;
    int repeat;
    bool shift;
    SPoint offset;
  };
  // An offset is 3 units times the repeat count: repeat 3 gives 9, and Shift makes that 90. Down
  // with repeat 2 gives y = -6.
  const Case cases[] = {
      {"right, repeat 3", 0x27, 3, false, SPoint(9, 0)}, {"right with Shift", 0x27, 3, true, SPoint(90, 0)},
      {"left", 0x25, 1, false, SPoint(-3, 0)},           {"up is +y", 0x26, 1, false, SPoint(0, 3)},
      {"down", 0x28, 2, false, SPoint(0, -6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_machine.commands.clear();
    m_keys.shift = c.shift;
    Key(m_shape, c.key, c.repeat);
    // ASSERT rather than EXPECT, because the lines below index the first command and must not run
    // on an empty list.
    ASSERT_EQ(Kinds(), (std::vector<std::string>{"kCmdOffset 5553"}));
    EXPECT_EQ(m_machine.commands[0].offset, c.offset);
    EXPECT_EQ(m_machine.commands[0].path, (std::vector<DWORD>{4, 9}));
  }
}

TEST_F(kShapeInputTest, ControlArrowsRotateTwoDegreesUnlessLockedOrNotRotating)
{
  struct Case {
    const char* name;
    UINT key;
    bool locked;
    bool rotates;
    double angle;  // 0: nothing added
  };
  // Angles are in radians: 2 * pi / 180 is about 0.0349, positive for Left and negative for Right.
  const Case cases[] = {
      {"Ctrl+Left", 0x25, false, true, 0.0349065850398866},
      {"Ctrl+Right", 0x27, false, true, -0.0349065850398866},
      {"position locked", 0x25, true, true, 0},
      {"icon that does not rotate", 0x25, false, false, 0},
  };
  m_keys.ctrl = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_machine.commands.clear();
    // A new shape for each case, so a lock set in one row cannot carry over to the next.
    InputBox shape(SRect(10, 30, 20, 10));
    shape.SetFlag(1, ShapeFlag::kPositionLocked, c.locked);
    shape.rotates = c.rotates;
    Key(shape, c.key);
    if (c.angle == 0) {
      EXPECT_TRUE(m_machine.commands.empty());
      continue;
    }
    ASSERT_EQ(Kinds(), (std::vector<std::string>{"kCmdRotate 7102"}));
    EXPECT_DOUBLE_EQ(m_machine.commands[0].angle, c.angle);
    EXPECT_EQ(m_machine.commands[0].centre, SPoint(15, 20));
  }
}

TEST_F(kShapeInputTest, LockedObjectsIgnoreArrowsAndUndeletableOnesDeletion)
{
  m_shape.SetFlag(1, ShapeFlag::kPositionLocked, true);
  m_shape.SetFlag(1, ShapeFlag::kUndeletable, true);
  Key(m_shape, 0x27);
  Key(m_shape, 0x2E);
  Command(m_shape, 57635);
  Command(m_shape, 33009);
  EXPECT_TRUE(m_machine.commands.empty());
  // Lifts the deletion flag alone. The position lock stays on, yet the key and both commands now
  // delete, which shows that the lock has no say in deletion.
  m_shape.SetFlag(1, ShapeFlag::kUndeletable, false);
  Key(m_shape, 0x2E);
  Command(m_shape, 57635);
  Command(m_shape, 33009);
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"kCmdDelete 7100", "kCmdDelete 7100", "kCmdDelete 7100"}));
  EXPECT_EQ(m_machine.commands[0].shape, &m_shape);
}

TEST_F(kShapeInputTest, RotateCommandTurnsAboutTheSelectionWhenSeveralAreSelected)
{
  struct Case {
    const char* name;
    SRect selection;
    SPoint centre;
  };
  // The centre comes from the selection rectangle that the layer reports: (0, 100, 40, 0) gives
  // (20, 50). When the rectangle equals the object's own bounds, the object turns about itself.
  const Case cases[] = {
      {"two objects", SRect(0, 100, 40, 0), SPoint(20, 50)},
      {"only this one", SRect(10, 30, 20, 10), SPoint(15, 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_machine.commands.clear();
    m_layer.selection = c.selection;
    Command(m_shape, 33154);
    ASSERT_EQ(Kinds(), (std::vector<std::string>{"kCmdRotate 7102"}));
    EXPECT_DOUBLE_EQ(m_machine.commands[0].angle, -10 * std::numbers::pi / 180);
    EXPECT_EQ(m_machine.commands[0].centre, c.centre);
  }
  m_machine.commands.clear();
  // The layer still reports a selection here, so the silence is due to the position lock.
  m_shape.SetFlag(1, ShapeFlag::kPositionLocked, true);
  Command(m_shape, 33154);
  EXPECT_TRUE(m_machine.commands.empty());
}

TEST_F(kShapeInputTest, AlignCommandsTakeTheFocusShapeBeforeTheSelection)
{
  // Each offset brings an edge or the centre of the object onto that of the reference rectangle.
  // For 33265 the left edges meet, 0 - 10 = -10; for 33266 the right edges, 41 - 20 = 21; for
  // 33263 the centres, 20 - 15 = 5.
  struct Case {
    UINT command;
    SPoint offset;
    UINT title;
  };
  // The object is (10, 30, 20, 10); the focus rectangle (0, 101, 41, 0) has the integer centre (20, 50).
  const Case cases[] = {
      {33265, SPoint(-10, 0), 5548}, {33263, SPoint(5, 0), 5546},  {33266, SPoint(21, 0), 5549},
      {33267, SPoint(0, 71), 5550},  {33264, SPoint(0, 30), 5547}, {33261, SPoint(0, -10), 5544},
  };
  // Placed far from the focus rectangle, so an offset measured from the selection by mistake could
  // not match the table.
  m_layer.selection = SRect(-500, 500, 500, -500);
  m_layer.focus = SRect(0, 101, 41, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    m_machine.commands.clear();
    Command(m_shape, c.command);
    ASSERT_EQ(m_machine.commands.size(), 1u);
    EXPECT_EQ(m_machine.commands[0].kind, "kCmdOffset");
    EXPECT_EQ(m_machine.commands[0].offset, c.offset);
    EXPECT_EQ(m_machine.commands[0].title, c.title);
  }
  m_machine.commands.clear();
  // Without a focus shape the selection becomes the reference, and its left edge gives -500 - 10 =
  // -510.
  m_layer.focus.reset();
  Command(m_shape, 33265);
  ASSERT_EQ(m_machine.commands.size(), 1u);
  EXPECT_EQ(m_machine.commands[0].offset, SPoint(-510, 0));
  m_machine.commands.clear();
  // With neither rectangle there is nothing to align to and no axis to mirror about, so both
  // commands are dropped.
  m_layer.selection.reset();
  Command(m_shape, 33265);
  Command(m_shape, 33110);
  EXPECT_TRUE(m_machine.commands.empty());
}

TEST_F(kShapeInputTest, FlipCommandsMirrorAboutTheSelectionCentre)
{
  m_layer.selection = SRect(0, 100, 40, 0);
  Command(m_shape, 33110);
  Command(m_shape, 33112);
  ASSERT_EQ(Kinds(), (std::vector<std::string>{"kCmdTransform 5543", "kCmdTransform 5542"}));
  // Both axes pass through the selection centre (20, 50). The first matrix takes x from 25 to 2 *
  // 20 - 25 = 15 and keeps y; the second takes y from 60 to 2 * 50 - 60 = 40 and keeps x.
  SPoint side(25, 7);
  side.Transform(m_machine.commands[0].matrix);
  EXPECT_EQ(side, SPoint(15, 7));
  SPoint top(25, 60);
  top.Transform(m_machine.commands[1].matrix);
  EXPECT_EQ(top, SPoint(25, 40));
}

TEST_F(kShapeInputTest, PropertiesOrderingPasteAndTextEditingCommands)
{
  Command(m_shape, 33350);
  Command(m_shape, 33280);
  Command(m_shape, 33281);
  Command(m_shape, 57637);
  Command(m_shape, 33022);
  // A number the shape does not know adds nothing, so six events leave five commands.
  Command(m_shape, 12345);
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"kCmdEditStyle 5813", "kCmdBringToFront 5555", "kCmdSendToBack 5556",
                                               "kCmdAddShape 5559", "kCmdEditText 0"}));
  EXPECT_EQ(m_machine.commands[0].pages, (std::vector<UINT>{1020, 1021, 1022}));
  EXPECT_EQ(m_machine.commands[3].shape, &m_shape);
  EXPECT_EQ(m_machine.commands[3].inserted, 1);
  EXPECT_EQ(m_machine.commands[3].select, 0);
}

TEST_F(kShapeInputTest, StreetPartsHandleOnlyTheProperties)
{
  StreetBox street(SRect(10, 30, 20, 10));
  // A selection is present so that the rotate, flip and align commands would have a reference;
  // their absence then comes from the street part.
  m_layer.selection = SRect(0, 100, 40, 0);
  for (UINT command : {33009u, 33110u, 33154u, 33265u, 33280u, 57637u, 33350u})
    Command(street, command);
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"kCmdEditStyle 5813"}));
}

TEST_F(kShapeInputTest, ContextMenuRequestShowsTheMenuOrOpensTheStyleSheet)
{
  event_mouse event;
  event.kind = event_mouse::kRightUp;
  event.context = &m_window;
  event.point = SPoint(7, 8);
  m_shape.menu = 140;
  m_shape.Ntfy_event(event, m_machine);
  EXPECT_EQ(m_window.Qry_ContextMenu(), 140);
  EXPECT_EQ(m_window.Qry_ContextMenuPoint(), SPoint(7, 8));
  EXPECT_TRUE(m_machine.commands.empty());
  // With no menu the same click falls back to the style sheet. Its page list starts with 1021,
  // whereas the properties command starts with 1020.
  m_shape.menu = 0;
  m_shape.Ntfy_event(event, m_machine);
  // Another button kind adds nothing, so the single command below belongs to the right click.
  event.kind = event_mouse::kLeftUp;
  m_shape.Ntfy_event(event, m_machine);
  ASSERT_EQ(Kinds(), (std::vector<std::string>{"kCmdEditStyle 5813"}));
  EXPECT_EQ(m_machine.commands[0].pages, (std::vector<UINT>{1021, 1020, 1022}));
}

TEST_F(kShapeInputTest, TabSelectsTheNextObjectAndReselectsIt)
{
  InputBox next(SRect(0, 10, 10, 0));
  // The layer chooses the next object, starting from the shape that got the key. The chosen
  // object, not the sender, then receives Ntfy_reselected.
  m_layer.next = &next;
  Key(m_shape, 0x09);
  EXPECT_EQ(m_layer.selectedNextOf, (std::vector<kShape*>{&m_shape}));
  EXPECT_EQ(next.reselected, 1);
  EXPECT_TRUE(m_machine.commands.empty());
}

TEST_F(kShapeInputTest, StructuresCarryTheirUnselectedFollowingDependents)
{
  InputBox follower(SRect(0, 10, 10, 0));
  InputBox selectedFollower(SRect(0, 10, 10, 0));
  InputBox stayer(SRect(0, 10, 10, 0));
  stayer.follows = false;
  m_drawing.shapesByPath = {{{4, 20}, &follower}, {{4, 21}, &selectedFollower}, {{5, 22}, &stayer}};
  m_drawing.selectedPaths = {{4, 21}};
  // First as a plain object: the drawing knows the dependents, but only the shape itself moves.
  Key(m_shape, 0x27);
  EXPECT_EQ(m_machine.commands.size(), 1u);
  m_machine.commands.clear();
  // As a structure it sends the follower's command before its own, both with the same offset. The
  // selected dependent and the one that does not follow get none.
  m_shape.structure = true;
  Key(m_shape, 0x27);
  ASSERT_EQ(Kinds(), (std::vector<std::string>{"kCmdOffset 5553", "kCmdOffset 5553"}));
  EXPECT_EQ(m_machine.commands[0].path, (std::vector<DWORD>{4, 20}));
  EXPECT_EQ(m_machine.commands[0].offset, SPoint(3, 0));
  EXPECT_EQ(m_machine.commands[1].path, (std::vector<DWORD>{4, 9}));
}

TEST_F(kShapeInputTest, CharactersEditTheNameUnlessItIsTheSymbolText)
{
  struct Case {
    const char* name;
    const char* text;
    const char* symbolText;
    UINT code;
    const char* result;  // null: nothing sent
  };
  const Case cases[] = {
      {"append", "ab", "", 'x', "abx"},
      {"name is the symbol text", "ab", "ab", 'x', nullptr},
      {"backspace", "ab", "", 8, "a"},
      {"backspace on nothing", "", "", 8, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_machine.commands.clear();
    InputBox shape(SRect(10, 30, 20, 10));
    // An empty case skips SetText, so the backspace meets a shape that was never given a name.
    if (*c.text != '\0')
      shape.SetText(nullptr, {}, c.text);
    // Property 10 is the symbol text, and storing an empty value leaves it absent. Where it equals
    // the name, typing is ignored.
    shape.SetProperty(10, c.symbolText);
    Key(shape, c.code, 1, event_keyboard::kCharacter);
    if (c.result == nullptr) {
      EXPECT_TRUE(m_machine.commands.empty());
      continue;
    }
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"kCmdMorphShape 5532"}));
    EXPECT_EQ(shape.GetName(), c.result);
  }
}

TEST_F(kShapeInputTest, FontHeightFollowsItsUnit)
{
  struct Case {
    const char* unit;
    std::int32_t height;
    LONG expected;
  };
  // The stored height has the opposite sign of the one sent. Points are also multiplied by 20, so
  // 12 PT becomes -240, while 12 TWIPS becomes -12.
  for (const Case c : {Case{"PT", 12, -240}, Case{"lu", -12, 12}, Case{"TWIPS", 12, -12}}) {
    SCOPED_TRACE(c.unit);
    InputBox shape(SRect(10, 30, 20, 10));
    Attrib(shape, "FontHeight", c.unit, "", c.height);
    LOGFONT font;
    ASSERT_NE(shape.Qry_Style().Qry_Text(), nullptr);
    ASSERT_TRUE(shape.Qry_Style().Qry_Text()->Qry_Font(font));
    EXPECT_EQ(font.lfHeight, c.expected);
  }
  // The loop does not clear the list, so this counts one command per unit.
  EXPECT_EQ(m_machine.commands.size(), 3u);
  EXPECT_EQ(m_machine.commands[0].title, 5527u);
}

TEST_F(kShapeInputTest, ControlLettersToggleTheEffectiveFontAndAlignText)
{
  m_keys.ctrl = true;
  Key(m_shape, 'B');
  LOGFONT font;
  ASSERT_TRUE(m_shape.Qry_Style().Qry_Text()->Qry_Font(font));
  EXPECT_EQ(font.lfWeight, 700);
  Key(m_shape, 'I');
  ASSERT_TRUE(m_shape.Qry_Style().Qry_Text()->Qry_Font(font));
  EXPECT_EQ(font.lfItalic, 1);
  EXPECT_EQ(font.lfWeight, 0);  // from the effective font of the path, not the object's
  // With Ctrl held this digit sets the vertical alignment and is sent under its own title, 5608,
  // not under the font title 5527.
  Key(m_shape, '6');
  BYTE align = 0;
  ASSERT_TRUE(m_shape.Qry_Style().Qry_Text()->Qry_VertAlign(align));
  EXPECT_EQ(align, 2);
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"kCmdMorphShape 5527", "kCmdMorphShape 5527", "kCmdMorphShape 5608"}));
}

TEST_F(kShapeInputTest, FillColourKeepsAGradientWhileTheInteriorIsOff)
{
  const FillXmlServices previous = SetFillXmlServices(FillXmlServices{
      [](const ksFill& fill) { return "<StyleFill Type=\"" + std::to_string(fill.Qry_Type()) + "\"/>"; },
      [](ksFill& fill, const std::string& xml) {
        if (xml != "<StyleFill Type=\"21\"/>")
          return false;
        fill.SetCentreGradient(0.5, 0.5, 0.0, viColor(0x0000FF), viColor(0xFFFFFF));
        return true;
      }});
  m_shape.Qry_Style().SetFill(0x0000FF, 1, 0);
  m_shape.Qry_Style().Qry_Fill()->SetCentreGradient(0.5, 0.5, 0.0, viColor(0x0000FF), viColor(0xFFFFFF));
  // A colour of -1 switches the interior off. The gradient leaves the style but is kept as XML in
  // property 506.
  Attrib(m_shape, "FillColor", "", "", -1);
  EXPECT_EQ(m_shape.Qry_Property(506), "<StyleFill Type=\"21\"/>");
  EXPECT_FALSE(m_shape.Qry_Style().Qry_HasSpecialFill());
  // A real colour switches the interior on again: the gradient is rebuilt from property 506, which
  // is then emptied. The keyword matches whatever its letter case.
  Attrib(m_shape, "FILLCOLOR", "", "", 0x00FF00, 1);
  EXPECT_EQ(m_shape.Qry_Style().Qry_Fill()->Qry_Type(), 21);
  EXPECT_EQ(m_shape.Qry_Property(506), "");
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"kCmdMorphShape 5168", "kCmdMorphShape 5168"}));
  // The services outlive this test, so the previous ones must go back. The checks above are
  // EXPECTs, which carry on after a failure, so this line is still reached.
  SetFillXmlServices(previous);
}

TEST_F(kShapeInputTest, UnchangedPropertiesFlagsAndUnknownKeywordsAddNothing)
{
  m_shape.SetProperty(17, "Door");
  m_shape.SetFlag(1, ShapeFlag::kPositionLocked, true);
  Attrib(m_shape, "SETPROPERTY", "", "Door", 17);
  // SETFLAG packs two values into integer1, the flag bits in the high 16 and the flag set in the
  // low 16; integer2 switches the flag on or off. Here the flag is already on, so nothing changes.
  Attrib(m_shape, "SETFLAG", "", "", static_cast<std::int32_t>((ShapeFlag::kPositionLocked << 16) | 1), 1);
  Attrib(m_shape, "SETFLAG", "", "", static_cast<std::int32_t>((ShapeFlag::kSuppressPrint << 16) | 1), 0);
  Attrib(m_shape, "NOSUCHKEYWORD", "", "", 0);
  EXPECT_TRUE(m_machine.commands.empty());
  // From here the values do differ, and each event adds one command. The lower-case keyword is
  // accepted as well.
  Attrib(m_shape, "setproperty", "", "Window", 17);
  Attrib(m_shape, "SETFLAG", "", "", static_cast<std::int32_t>((ShapeFlag::kPositionLocked << 16) | 1), 0);
  EXPECT_EQ(m_shape.Qry_Property(17), "Window");
  EXPECT_EQ(m_shape.Qry_Flag(1, ShapeFlag::kPositionLocked), 0u);
  ASSERT_EQ(Kinds(), (std::vector<std::string>{"kCmdMorphShape 5539", "kCmdMorphShape 5539"}));
  // The snapshot holds the object as it was.
  InputBox restored;
  LoadObjectFromGlobalMem(restored, m_machine.commands[0].snapshot);
  EXPECT_EQ(restored.Qry_Property(17), "Door");
}

TEST_F(kShapeInputTest, LineKeywordsSetTheStyle)
{
  // The two keywords share the command kind but have separate titles, 5533 for the width and 5387
  // for the pattern.
  Attrib(m_shape, "LineWidth", "", "", 7);
  Attrib(m_shape, "LinePattern", "", "", 3);
  EXPECT_EQ(m_shape.Qry_Style().Qry_RawProfile(), 7);
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"kCmdMorphShape 5533", "kCmdMorphShape 5387"}));
}

TEST_F(kShapeInputTest, CommandsEnabledForTheBase)
{
  struct Case {
    UINT command;
    bool plain;
    bool locked;
  };
  // The position lock turns off the first four commands but leaves 33110 to 57635 enabled. The
  // last four are false for both shapes even though Ntfy_event acts on 33265 and 57637, so this
  // answer is not a list of what a shape handles.
  const Case cases[] = {
      {192, true, false},  {211, true, false},    {33148, true, false},  {33156, true, false},  {33110, true, true},
      {33112, true, true}, {33280, true, true},   {33281, true, true},   {33350, true, true},   {57634, true, true},
      {57635, true, true}, {57637, false, false}, {33157, false, false}, {32789, false, false}, {33265, false, false},
  };
  InputBox locked(SRect(10, 30, 20, 10));
  locked.SetFlag(1, ShapeFlag::kPositionLocked, true);
  std::string text = "unchanged";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(m_shape.Qry_CommandEnabled(c.command, text), c.plain);
    EXPECT_EQ(locked.Qry_CommandEnabled(c.command, text), c.locked);
  }
  EXPECT_EQ(text, "unchanged");
}

TEST_F(kShapeInputTest, F5StepsTheTextThroughItsClassList)
{
  // A control holding a casebook with an Officer list in its case data.
  CaseDataOwner owner;
  owner.document->SetDocProperty(
      26, "<DOCPROP><OFFICERLIST><OFFICER>Smith</OFFICER><OFFICER>Jones</OFFICER></OFFICERLIST></DOCPROP>");
  CEditorInstance editor;
  // The list is reached in steps: the window leads to the editor, the editor to its owner, and the
  // owner to the document whose property 26 holds the names.
  editor.SetOwner(&owner);
  m_window.SetEditorInstance(&editor);
  // Property 21 names the list to use. While it is absent, F5 has nothing to step through and adds
  // no command.
  Key(m_shape, 0x74);
  EXPECT_TRUE(m_machine.commands.empty());
  m_shape.SetProperty(21, "OFFICER");
  Key(m_shape, 0x74);
  EXPECT_EQ(m_shape.GetName(), "Smith");
  // The second press moves on from the current name, so Smith is followed by Jones.
  Key(m_shape, 0x74);
  EXPECT_EQ(m_shape.GetName(), "Jones");
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"kCmdMorphShape 5532", "kCmdMorphShape 5532"}));
}
}  // namespace
