/*
 * Checks the editor's event classes as plain records, without a window. One table of makers builds
 * each kind of event against the same contexts to test the parent resources they share through
 * kEvent. The other tests look at single classes: their starting values, the angle and target path
 * of a drop, and the character filter of the keyboard event. Ownership of the shapes a drop
 * carries is tested with a shape that counts its own destruction.
 */
#include "core/testing/ZerurizFakes.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/events/event_cmdBtn.h"
#include "shapes/events/event_multShapeAttrib.h"
#include "shapes/events/event_settingsChange.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/shape/kShape.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace editor_events_test {
namespace {

// Counts its destructions, so a test sees which shapes an event deleted.
class CountedShape : public kShape {
public:
  // The counter is held by reference and written in the destructor, so it has to be declared
  // before the shapes and outlive them.
  explicit CountedShape(int& deaths) : m_deaths(deaths) {}
  ~CountedShape() override { ++m_deaths; }

private:
  int& m_deaths;
};

using EventMaker = std::function<std::unique_ptr<kEvent>(kDrawWndContext*)>;

// Pairs a label for failure messages with a function that builds the event for a given context, so
// a new kind of event needs one more row here to be covered by the parent resources test.
std::vector<std::pair<const char*, EventMaker>> EveryKind()
{
  // Static because the events keep only the addresses of these two objects, which must still be
  // valid after this function returns; it also lets the lambdas use them without a capture.
  static event_shapeAttrib attribute(nullptr, "a", "b", "", "", 0, 0, 0);
  static const event_settingsChange::Settings settings;
  return {
      {"mouse", [](kDrawWndContext* c) { return std::make_unique<event_mouse>(c, 1, 0, SPoint(), SPoint()); }},
      {"keyboard", [](kDrawWndContext* c) { return std::make_unique<event_keyboard>(0, 65, 1, c); }},
      {"command",
       [](kDrawWndContext* c) { return std::make_unique<event_cmd>(c, 40828, std::array<std::string, 5>{}); }},
      {"window state", [](kDrawWndContext* c) { return std::make_unique<event_drawWndState>(2, c); }},
      {"button", [](kDrawWndContext* c) { return std::make_unique<event_cmdBtn>(c, kShapePath(1, 2, 3, 0), 7); }},
      {"drop",
       [](kDrawWndContext* c) {
         return std::make_unique<event_OLEDrag>(c, 2, SPoint(), nullptr, "", std::array<std::string, 5>{});
       }},
      {"attribute",
       [](kDrawWndContext* c) { return std::make_unique<event_shapeAttrib>(c, "Font", "", "", "", 0, 0, 0); }},
      {"several attributes",
       [](kDrawWndContext* c) { return std::make_unique<event_multShapeAttrib>(c, nullptr, &attribute); }},
      {"settings", [](kDrawWndContext* c) { return std::make_unique<event_settingsChange>(c, &settings); }},
  };
}

// Crosses each context case with each kind of event. A single missing pointer is enough for an
// event to have no parent resources.
TEST(EditorEvents, EveryKindHasParentResourcesOnlyWithDocumentWorkbookAndDrawing)
{
  FakeDocument document;
  FakeWorkbook workbook;
  FakeDrawing drawing("Scene");
  struct Case {
    const char* name;
    bool document, workbook, drawing;
  };
  const Case cases[] = {
      {"all three", true, true, true},
      {"no workbook", true, false, true},
      {"no document", false, true, true},
      {"no drawing", true, true, false},
  };
  for (const Case& c : cases) {
    // A fresh context for each case, so no pointer is left over from the case before.
    kDrawWndContext context;
    context.SetDocument(c.document ? &document : nullptr, c.workbook ? &workbook : nullptr,
                        c.drawing ? &drawing : nullptr);
    const bool expected = c.document && c.workbook && c.drawing;
    for (const auto& [kind, make] : EveryKind()) {
      const std::unique_ptr<kEvent> event = make(&context);
      EXPECT_EQ(event->context, &context) << c.name << ", " << kind;
      // An assertion rather than an expectation, since the lines below dereference the pointer.
      ASSERT_EQ(event->parentResources != nullptr, expected) << c.name << ", " << kind;
      if (!expected)
        continue;
      EXPECT_EQ(event->parentResources->document, &document) << kind;
      EXPECT_EQ(event->parentResources->workbook, &workbook) << kind;
      EXPECT_EQ(event->parentResources->drawing, &drawing) << kind;
      EXPECT_EQ(event->parentResources->windowContext, &context) << kind;
    }
  }
}

TEST(EditorEvents, FreshEventsStartWithTheirDefaults)
{
  // The two points differ so that swapped constructor arguments would show.
  const event_mouse mouse(nullptr, event_mouse::kLeftDown, event_mouse::kShift, SPoint(3, 4), SPoint(1, 2));
  EXPECT_EQ(mouse.kind, 1);
  EXPECT_EQ(mouse.keyFlags, 4u);
  EXPECT_EQ(mouse.point, SPoint(3, 4));
  EXPECT_EQ(mouse.anchor, SPoint(1, 2));
  EXPECT_FALSE(mouse.xSnapped || mouse.ySnapped);

  event_cmd command(nullptr, 33148, {"a", "b", "c", "d", "e"});
  EXPECT_EQ(command.Qry_Point(), SPoint(0, 0));
  EXPECT_EQ(command.texts[4], "e");
  command.SetPoint(SPoint(-5, 9));
  EXPECT_EQ(command.Qry_Point(), SPoint(-5, 9));

  // Lower-case input in all four texts shows which are folded: the first two come back in upper
  // case, "b" and "c" unchanged.
  const event_shapeAttrib attribute(nullptr, "linecolor", "red", "b", "c", 1, 2, 3);
  EXPECT_EQ(attribute.Qry_Attrib(), "LINECOLOR");
  EXPECT_EQ(attribute.Qry_Value(), "RED");
  EXPECT_EQ(attribute.Qry_Value2(), "b");
  EXPECT_EQ(attribute.Qry_Value3(), "c");
  EXPECT_EQ(attribute.integer4, 0);

  const event_cmdBtn button(nullptr, kShapePath(1, 2, 3, 4), 9);
  EXPECT_EQ(button.path, kShapePath(1, 2, 3, 4));
  EXPECT_EQ(button.value, 9);
}

TEST(EditorEvents, DropEventCarriesItsTextsAndLeavesAnEmptyPathAlone)
{
  event_OLEDrag drop(nullptr, event_OLEDrag::kDrop, SPoint(7, 8), nullptr, "SYMBOL", {"one", "two", "three", "4", "5"});
  EXPECT_EQ(drop.Qry_Point(), SPoint(7, 8));
  EXPECT_EQ(drop.Qry_Cmd(), "SYMBOL");
  EXPECT_EQ(drop.Qry_Arg1(), "one");
  EXPECT_EQ(drop.Qry_Arg2(), "two");
  EXPECT_EQ(drop.Qry_Arg3(), "three");
  EXPECT_EQ(drop.Qry_Feedback(), nullptr);

  // The 99 is a marker: a failed query has to return false without clearing or overwriting the
  // caller's vector.
  std::vector<DWORD> out{99};
  EXPECT_FALSE(drop.Qry_TargetPath(out));
  EXPECT_EQ(out, std::vector<DWORD>{99}) << "left alone";
  drop.SetTargetPath({4, 5});
  EXPECT_TRUE(drop.Qry_TargetPath(out));
  EXPECT_EQ(out, (std::vector<DWORD>{4, 5}));
}

// A correction adds or subtracts one turn. -0.5 becomes 5.78318531 after one, and 20.0 becomes
// about 1.15 after three. 30.0 is still about 11.15 after three, more than a full turn, and is
// stored as 0.
TEST(EditorEvents, DropAngleIsNormalisedInAtMostThreeCorrections)
{
  const double turn = 6.28318531;
  struct Case {
    const char* name;
    double given, stored;
  };
  const Case cases[] = {
      {"below 0", -0.5, 5.78318531},
      {"three turns too far", 20.0, 20.0 - 3 * turn},
      {"four turns too far", 30.0, 0.0},
      {"inside", 1.25, 1.25},
  };
  for (const Case& c : cases) {
    event_OLEDrag drop(nullptr, 1, SPoint(), nullptr, "", {});
    // Lies outside the normalised range, so an untouched output can be told from a stored angle.
    double angle = -1.0;
    EXPECT_FALSE(drop.Qry_Angle(angle)) << "no angle yet";
    EXPECT_EQ(angle, -1.0);
    drop.SetAngle(c.given);
    ASSERT_TRUE(drop.Qry_Angle(angle)) << c.name;
    EXPECT_NEAR(angle, c.stored, 1e-9) << c.name;
  }
}

// SetFeedback deletes the shape it replaces, but the event's destructor leaves the current one
// alone. Whoever handles the drop must therefore take that shape over, or it leaks.
TEST(EditorEvents, DropFeedbackIsReplacedButNeverDeletedWithTheEvent)
{
  int deaths = 0;
  auto* last = new CountedShape(deaths);
  {
    event_OLEDrag drop(nullptr, 1, SPoint(), nullptr, "", {});
    drop.SetFeedback(new CountedShape(deaths));
    drop.SetFeedback(last);
    EXPECT_EQ(deaths, 1) << "the previous feedback is deleted";
    EXPECT_EQ(drop.Qry_Feedback(), last);
  }
  EXPECT_EQ(deaths, 1) << "the drop target takes the current one";
  // Plays the part of the drop target; the event is already gone at this point.
  delete last;
}

// Taking the shape clears the event's pointer, so a second call gets null and two receivers cannot
// both end up owning it.
TEST(EditorEvents, TakeShapeHandsTheDraggedShapeOverOnce)
{
  int deaths = 0;
  CountedShape dragged(deaths);
  event_OLEDrag drop(nullptr, 2, SPoint(), &dragged, "", {});
  EXPECT_EQ(drop.Qry_Shape(), &dragged);
  EXPECT_EQ(drop.TakeShape(), &dragged);
  EXPECT_EQ(drop.TakeShape(), nullptr);
  EXPECT_EQ(drop.Qry_Shape(), nullptr);
}

// Space and backspace (8) pass, while tab, line feed, return, escape and 127 do not. Values above
// 127 are not treated alike: 0x85 is refused and 0xE9 passes.
TEST(EditorEvents, WindowsMakeCharacterEventsForPrintablesSpaceAndBackspaceOnly)
{
  struct Case {
    UINT character;
    bool passes;
  };
  const Case cases[] = {{'a', true}, {' ', true}, {8, true},    {9, false},    {10, false},
                        {13, false}, {27, false}, {127, false}, {0x85, false}, {0xE9, true}};
  for (const Case& c : cases)
    EXPECT_EQ(event_keyboard::Qry_PassesCharacter(c.character), c.passes) << c.character;
}

}  // namespace
}  // namespace editor_events_test
