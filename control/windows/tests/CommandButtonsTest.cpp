/*
 * Puts command buttons over shapes through the edit core and checks what the host window was asked
 * to make, move, show and destroy. Each test binds a fake drawing in which two shapes are
 * registered, issues button requests by path, and reads the host's button records back. The two
 * middle numbers of a path find the shape and the last one tells its buttons apart. Creation
 * places a button straight above its shape, and the idle update later moves it to its lasting
 * place, so the two give different rectangles.
 */
#include "control/tests/EditCoreFixture.h"
#include "control/tests/WindowDrawingFake.h"
#include "control/windows/kDrawingEditCore.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_cmdBtn.h"
#include "shapes/shape/kShape.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace command_buttons_test {

using control_test::ButtonRecord;
using control_test::WindowDrawingFake;
using ButtonPath = kDrawingEditCore::ButtonPath;

// A shape of known world bounds that notes the button clicks it gets.
class ButtonedShape : public kShape {
public:
  explicit ButtonedShape(const SRect& bounds) : m_bounds(bounds) {}
  SRect Qry_Bounds() const override { return m_bounds; }
  // Path and value are copied out, so a test can check them once the event is gone.
  void Ntfy_event(event_cmdBtn& event) override { clicks.push_back({event.path, event.value}); }

  struct Click {
    kShapePath path;
    std::int32_t value = 0;
  };
  std::vector<Click> clicks;

private:
  SRect m_bounds;
};

class CommandButtons : public control_test::EditCoreFixture {
protected:
  CommandButtons()
  {
    m_drawing = &Bind(3, SRect(0, 100, 100, 0));
    // The drawing takes the addresses of the fixture's own shapes, which are already constructed
    // when this body runs.
    m_drawing->shapesByPath[{5, 9}] = &m_shape;
    m_drawing->shapesByPath[{5, 10}] = &m_other;
  }

  // The shape's top left corner in device pixels.
  POINT ShapeCorner(const ButtonedShape& shape) const
  {
    // The conversion works in place: corner holds world units before the call and device pixels
    // after it.
    SPoint corner(shape.Qry_Bounds().left, shape.Qry_Bounds().top);
    m_sdc.WorldToDevice(corner);
    return POINT{corner.x, corner.y};
  }
  // A removed button keeps its record, so the index is the order of creation. A missing index
  // throws instead of reading past the end.
  const ButtonRecord& Record(std::size_t index) const { return *m_host.buttons.at(index); }

  ButtonedShape m_shape{SRect(20, 80, 60, 40)};
  ButtonedShape m_other{SRect(70, 30, 90, 10)};
  WindowDrawingFake* m_drawing = nullptr;
};

// Both paths lead to the shape at {5, 9} and differ only in the last number, which makes them two
// buttons of one shape.
constexpr ButtonPath kPrint{1, 5, 9, 0};
constexpr ButtonPath kExport{1, 5, 9, 1};

TEST_F(CommandButtons, ACreatedButtonIsHiddenAndNamedByItsPathUntilRemoved)
{
  // The text is caption, bitmap id and tool tip, parted by bars; a bitmap id of 0 gives a button
  // with its caption alone.
  m_core.Exec_AddButton(kPrint, "Print|0|Print the area");
  ASSERT_EQ(m_host.buttons.size(), 1u);
  EXPECT_EQ(Record(0).controlId, 38000);
  EXPECT_EQ(Record(0).caption, "Print");
  EXPECT_EQ(Record(0).toolTip, "Print the area");
  EXPECT_FALSE(Record(0).shown);
  EXPECT_TRUE(m_core.Qry_HasButton(kPrint));
  EXPECT_FALSE(m_core.Qry_HasButton(kExport)) << "all four ids count";

  m_core.Exec_RemoveButton(kPrint);
  EXPECT_FALSE(m_core.Qry_HasButton(kPrint));
  EXPECT_FALSE(Record(0).alive) << "the record takes its button with it";
}

TEST_F(CommandButtons, AButtonIsSizedToItsBitmapAndCaptionAndSitsAboveItsShape)
{
  // A caption is measured with two characters added: "Go" gives (2 + 2) × 8 = 32 pixels. Without a
  // caption nothing is added and the width is the bitmap's 16. An id that finds no bitmap gives
  // the caption-only size.
  struct Case {
    const char* name;
    const char* text;
    LONG width;
    LONG height;
  } cases[] = {
      // "Print" + "XX": 7 characters of 8 pixels; 14 high plus three edges of 2.
      {"caption only", "Print|0|", 56, 20},
      {"bitmap and caption side by side, the bitmap the taller", "Print|109|tip", 16 + 56, 21},
      {"bitmap only", "|109|tip", 16, 21},
      {"a bitmap id that is no number", "Go|x|", 32, 20},
      {"a bitmap the resources lack", "Go|4242", 32, 20},
  };
  const POINT corner = ShapeCorner(m_shape);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removal leaves the records in the host's list, so the list is emptied too; otherwise index 0
    // would still be the first case's button.
    m_core.RemoveCommandButtons();
    m_host.buttons.clear();
    m_core.Exec_AddButton(kPrint, c.text);
    ASSERT_EQ(m_host.buttons.size(), 1u);
    // The bottom edge lies 6 pixels above the shape and the height goes up from there: a height of
    // 20 spans corner.y - 26 to corner.y - 6.
    const RECT expected{corner.x, corner.y - 6 - c.height, corner.x + c.width, corner.y - 6};
    EXPECT_EQ(Record(0).rect, expected);
  }
}

TEST_F(CommandButtons, RequestsThatCannotBeMetMakeNoButton)
{
  m_core.Exec_AddButton(kPrint, "");
  // Only {5, 9} and {5, 10} are registered, so a change to either middle number finds no shape.
  m_core.Exec_AddButton(ButtonPath{1, 5, 99, 0}, "No such shape|0|");
  m_core.Exec_AddButton(ButtonPath{1, 6, 9, 0}, "No such layer|0|");
  EXPECT_TRUE(m_host.buttons.empty());
  m_host.buttonsCanBeMade = false;
  m_core.Exec_AddButton(kPrint, "Print|0|");
  EXPECT_FALSE(m_core.Qry_HasButton(kPrint)) << "a button the window cannot make is not recorded";

  // The host can make buttons again, which leaves the unbound drawing as the one reason for the
  // refusal below.
  m_host.buttonsCanBeMade = true;
  m_core.ClearDrawing();
  m_core.Exec_AddButton(kPrint, "Print|0|");
  EXPECT_TRUE(m_host.buttons.empty()) << "no drawing is bound";
}

TEST_F(CommandButtons, ShowingActsOnTheLastButtonOfThePathAndRemovingOnTheFirst)
{
  // Requests with an equal path are not merged: both buttons exist, and each operation has to
  // choose one.
  m_core.Exec_AddButton(kPrint, "First|0|");
  m_core.Exec_AddButton(kPrint, "Second|0|");
  m_core.Exec_ShowButton(kPrint, true);
  EXPECT_FALSE(Record(0).shown);
  EXPECT_TRUE(Record(1).shown);
  m_core.Exec_ShowButton(kPrint, false);
  EXPECT_FALSE(Record(1).shown);

  m_core.Exec_RemoveButton(kPrint);
  EXPECT_FALSE(Record(0).alive);
  EXPECT_TRUE(Record(1).alive);
  EXPECT_TRUE(m_core.Qry_HasButton(kPrint));
}

TEST_F(CommandButtons, TheIdleUpdatePutsAShapesButtonsSideBySideAboveIt)
{
  m_core.Exec_AddButton(kPrint, "Print|0|");
  m_core.Exec_AddButton(kExport, "Export|0|");
  // This path also ends in 1, but its shape has no other button, so it starts at the plain offset
  // of 3 pixels.
  m_core.Exec_AddButton(ButtonPath{1, 5, 10, 1}, "Other|0|");
  m_core.Exec_IdleUpdate();

  const POINT corner = ShapeCorner(m_shape);
  // Print: 56 wide, 20 high; three pixels in, six above.
  EXPECT_EQ(Record(0).rect, (RECT{corner.x + 3, corner.y - 26, corner.x + 59, corner.y - 6}));
  // Export (64 wide) three pixels right of Print.
  EXPECT_EQ(Record(1).rect, (RECT{corner.x + 62, corner.y - 26, corner.x + 126, corner.y - 6}));
  // Another shape's second button is not pushed by this shape's buttons.
  const POINT otherCorner = ShapeCorner(m_other);
  EXPECT_EQ(Record(2).rect.left, otherCorner.x + 3);
  EXPECT_TRUE(m_host.repainted.empty()) << "hidden buttons repaint nothing";
}

TEST_F(CommandButtons, AButtonMovesOnlyWhenMoreThanTwoPixelsOffItsPlace)
{
  m_core.Exec_AddButton(kPrint, "Print|0|");
  m_core.Exec_ShowButton(kPrint, true);
  m_core.Exec_IdleUpdate();
  const RECT placed = Record(0).rect;
  // Emptied so that only repaints from the updates below are counted.
  m_host.repainted.clear();

  m_host.buttons[0]->rect = RECT{placed.left + 2, placed.top - 2, placed.right + 2, placed.bottom - 2};
  m_core.Exec_IdleUpdate();
  EXPECT_EQ(Record(0).rect.left, placed.left + 2) << "two pixels off stays";
  EXPECT_TRUE(m_host.repainted.empty());

  m_host.buttons[0]->rect = RECT{placed.left, placed.top + 3, placed.right, placed.bottom + 3};
  m_core.Exec_IdleUpdate();
  EXPECT_EQ(Record(0).rect, placed) << "three pixels off moves back";
  ASSERT_EQ(m_host.repainted.size(), 1u);
  // The repainted area is the button's place grown by 3 pixels on each side, which also covers the
  // strip at the bottom that the button has just left.
  EXPECT_EQ(m_host.repainted[0], (RECT{placed.left - 3, placed.top - 3, placed.right + 3, placed.bottom + 3}));
}

TEST_F(CommandButtons, AClickReachesTheButtonsShapeWithItsPath)
{
  m_core.Exec_AddButton(kPrint, "Print|0|");
  m_core.Exec_AddButton(kExport, "Export|0|");
  // Ids follow the order of creation from 38000, so 38001 is the Export button and its path ends
  // in 1.
  m_core.Exec_ButtonClicked(38001);
  ASSERT_EQ(m_shape.clicks.size(), 1u);
  EXPECT_EQ(m_shape.clicks[0].path, kShapePath(1, 5, 9, 1));
  EXPECT_EQ(m_shape.clicks[0].value, 0);
  m_core.Exec_ButtonClicked(38002);
  EXPECT_EQ(m_shape.clicks.size(), 1u) << "no button has that id";
}

TEST_F(CommandButtons, IdsPastTheLastAreMadeButNeverClicked)
{
  // The ids run from 38000 to 39000, so the loop makes 1002 buttons, one more than there are ids
  // in the range. They can share one path because duplicates are kept.
  for (int i = 0; i <= kDrawingEditCore::kLastButtonId - kDrawingEditCore::kFirstButtonId + 1; ++i)
    m_core.Exec_AddButton(kPrint, "Print|0|");
  EXPECT_EQ(m_host.buttons.back()->controlId, 39001);
  m_core.Exec_ButtonClicked(39000);
  EXPECT_EQ(m_shape.clicks.size(), 1u);
  m_core.Exec_ButtonClicked(39001);
  EXPECT_EQ(m_shape.clicks.size(), 1u);
}

TEST_F(CommandButtons, BindingAnotherDrawingRemovesEveryButtonAndStartsIdsAgain)
{
  m_core.Exec_AddButton(kPrint, "Print|0|");
  m_core.Exec_AddButton(kExport, "Export|0|");
  WindowDrawingFake& next = Bind(3, SRect(0, 100, 100, 0));
  EXPECT_FALSE(Record(0).alive);
  EXPECT_FALSE(Record(1).alive);
  EXPECT_TRUE(m_core.Qry_CommandButtons().empty());
  // A newly bound drawing knows no shapes; without this entry the request below would make no
  // button.
  next.shapesByPath[{5, 9}] = &m_shape;
  m_core.Exec_AddButton(kPrint, "Print|0|");
  EXPECT_EQ(m_host.buttons.back()->controlId, 38000);
}

}  // namespace command_buttons_test
