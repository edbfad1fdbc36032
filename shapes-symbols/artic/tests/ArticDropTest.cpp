/*
 * Feeds drag-and-drop events to an articulated symbol and checks which part they act on, what is
 * recorded and what preview is shown. A drag over asks whether the symbol is a target and gets a
 * preview shape; a drop changes the stored parts through the command machine. Results of a drop
 * are read from the stored parts, while a property set on a part by hand needs a rebuild to reach
 * its display copy.
 */
#include "core/display/viColor.h"
#include "shapes-symbols/artic/tests/ArticEditFixture.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/shape/ShapeFlags.h"

#include <memory>
#include <vector>

namespace artic_drop_test {
using namespace artic_fixtures;

class ArticDropTest : public ArticEditFixture {
protected:
  void Drop(kArtic& artic, const std::string& keyword, const SPoint& at, const std::string& argument = "")
  {
    event_OLEDrag event(&m_context, event_OLEDrag::kDrop, at, nullptr, keyword, {argument, "", "", "", ""});
    artic.Ntfy_event(event, m_machine);
  }
  // Takes ownership of the returned shape, which is null when there is nothing to show. The colour
  // goes along with every keyword, whether it is a colour drop or not.
  std::unique_ptr<kShape> Preview(kArtic& artic, const std::string& keyword, const SPoint& at)
  {
    event_OLEDrag event(&m_context, event_OLEDrag::kDragOver, at, nullptr, keyword, {"#FF0000", "", "", "", ""});
    return std::unique_ptr<kShape>(artic.Exec_Drop(event));
  }
  static kShape* PartOf(const kArtic& artic, DWORD id)
  {
    kShape* part = nullptr;
    return artic.Qry_Parts().Qry_FindById(id, part) ? part : nullptr;
  }
  static COLORREF LineColour(const kShape& shape)
  {
    // The fallback lies beyond the 24 bits of a colour, so a style without a line colour can't
    // match an expected one.
    viColor colour;
    return shape.Qry_Style().Qry_LineColor(colour) ? colour.Qry_RGB() : 0x7FFFFFFF;
  }
};

TEST_F(ArticDropTest, PartKeywordsActOnTheNearestPart)
{
  struct Case {
    const char* name;
    const char* keyword;
    SPoint at;
    Ids parts;
    bool paintTop;
    const char* recorded;
  };
  // The part list runs from back to front: part 2 brought to the front goes last, {1, 3, 2}, and
  // part 3 sent to the back goes first, {3, 1, 2}.
  const std::vector<Case> cases = {
      {"remove the hand", "REMOVEPART", SPoint(220, 0), Ids{1, 2}, false, "kCmdMorphShape 5478"},
      {"the upper arm to the front", "BRINGPARTTOFRONT", SPoint(100, 5), Ids{1, 3, 2}, true, "kCmdMorphShape 5555"},
      {"the hand to the back", "SENDPARTTOBACK", SPoint(220, 0), Ids{3, 1, 2}, false, "kCmdMorphShape 5556"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_machine.commands.clear();
    auto arm = Arm();
    // Set beforehand, or the check that sending to the back clears the flag would pass without any
    // change.
    if (std::string(c.keyword) == "SENDPARTTOBACK")
      PartOf(*arm, 3)->SetFlag(1, ShapeFlag::kArticPaintTop, true);
    Drop(*arm, c.keyword, c.at);
    EXPECT_EQ(IdsOf(arm->Qry_Parts()), c.parts);
    const DWORD moved = std::string(c.keyword) == "BRINGPARTTOFRONT" ? 2 : 3;
    // After REMOVEPART part 3 is gone, so the flag is not looked at in that case.
    if (kShape* part = PartOf(*arm, moved)) {
      EXPECT_EQ(part->Qry_Flag(1, ShapeFlag::kArticPaintTop) != 0, c.paintTop);
    }
    EXPECT_EQ(Recorded(), (std::vector<std::string>{c.recorded}));
    EXPECT_TRUE(m_machine.commands[0].snapshot);
  }
}

TEST_F(ArticDropTest, AColourGoesOnlyToAPartThatTakesOne)
{
  struct Case {
    const char* name;
    const char* takes;  // DragDropColor
    const char* colour;
    COLORREF expected;
    bool command;
  };
  // COLORREF keeps red in the low byte, so #FF0000 becomes 0x0000FF. Each refused row breaks one
  // condition and expects the line colour to stay 0.
  const std::vector<Case> cases = {
      {"red, red in the low byte", "2", "#FF0000", 0x0000FF, true},
      {"a part without DragDropColor 2", "1", "#FF0000", 0, false},
      {"not hexadecimal", "2", "#GG0000", 0, false},
      {"too short", "2", "#F00", 0, false},
      {"no hash", "2", "FF0000", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_machine.commands.clear();
    auto arm = Arm();
    PartOf(*arm, 3)->SetProperty(kArtic::kPropDragDropColor, c.takes);
    PartOf(*arm, 3)->Qry_Style().SetLineColor(viColor(0));
    Drop(*arm, "DRAGDROPSETCOLOR", SPoint(220, 0), c.colour);
    EXPECT_EQ(LineColour(*PartOf(*arm, 3)), c.command ? c.expected : 0u);
    EXPECT_EQ(Recorded(), c.command ? std::vector<std::string>{"kCmdMorphShape 5386"} : std::vector<std::string>{});
  }
}

TEST_F(ArticDropTest, NothingHappensWithoutAPartOtherThanThePrimaryOrForOtherKeywords)
{
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Part("ArticPrimary", SPoint(0, 0)));
  kArtic alone(shapes);
  // The primary part is not a candidate, so even a drop right on it leaves the symbol whole.
  Drop(alone, "REMOVEPART", SPoint(0, 0));
  EXPECT_EQ(IdsOf(alone.Qry_Parts()), (Ids{1}));
  auto arm = Arm();
  Drop(*arm, "removepart", SPoint(220, 0));
  EXPECT_EQ(IdsOf(arm->Qry_Parts()), (Ids{1, 2, 3})) << "drop keywords are compared exactly";
  EXPECT_TRUE(Recorded().empty());
}

TEST_F(ArticDropTest, TheSymbolIsATargetForItsKeywordsNearIt)
{
  auto arm = Arm();
  for (const char* keyword : {"REMOVEPART", "BRINGPARTTOFRONT", "SENDPARTTOBACK", "DRAGDROPSETCOLOR"}) {
    event_OLEDrag near(&m_context, event_OLEDrag::kDragOver, SPoint(100, 0), nullptr, keyword, {});
    EXPECT_EQ(arm->Qry_DropTarget(near), arm.get()) << keyword;
  }
  // Each miss changes one thing: here the point, about 290 above the arm; below, the keyword, at a
  // point that was a hit.
  event_OLEDrag far(&m_context, event_OLEDrag::kDragOver, SPoint(100, 300), nullptr, "REMOVEPART", {});
  EXPECT_EQ(arm->Qry_DropTarget(far), nullptr);
  event_OLEDrag other(&m_context, event_OLEDrag::kDragOver, SPoint(100, 0), nullptr, "SETTEXT", {});
  EXPECT_EQ(arm->Qry_DropTarget(other), nullptr);
}

TEST_F(ArticDropTest, PreviewsCircleThePartOrOutlineItInGrey)
{
  auto arm = Arm();
  // The hand's bounds are 100 x 20 about (200, 0): a circle of radius 50, at least 15 pixels.
  const std::unique_ptr<kShape> circle = Preview(*arm, "REMOVEPART", SPoint(220, 0));
  ASSERT_NE(circle, nullptr);
  const SRect around = circle->Qry_Bounds();
  EXPECT_NEAR(around.left, 150, 2);
  EXPECT_NEAR(around.right, 250, 2);
  EXPECT_EQ(circle->Qry_Style().Qry_RawProfile(), 0);
  EXPECT_EQ(LineColour(*circle), 0xFFFF00u);

  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Part("ArticPrimary", SPoint(0, 0)));
  shapes.push_back(Part("Dot", SPoint(100, 0), 6, 6));
  kArtic dotted(shapes);
  // Half of the dot's 6 units is 3, raised to the least radius of 15, so the circle is 30 across.
  const std::unique_ptr<kShape> small = Preview(dotted, "SENDPARTTOBACK", SPoint(100, 0));
  ASSERT_NE(small, nullptr);
  EXPECT_NEAR(small->Qry_Bounds().Width(), 30, 3) << "15 pixels of radius at the least";

  EXPECT_EQ(Preview(*arm, "DRAGDROPSETCOLOR", SPoint(220, 0)), nullptr) << "the hand takes no colour";
  arm->Exec_Rebuild();
  kShape* hand = nullptr;
  ASSERT_TRUE(arm->Qry_Parts().Qry_FindById(3, hand));
  // The property is set on the stored part; the rebuild copies the parts again and so brings it to
  // the display.
  hand->SetProperty(kArtic::kPropDragDropColor, "2");
  arm->Exec_Rebuild();
  const std::unique_ptr<kShape> grey = Preview(*arm, "DRAGDROPSETCOLOR", SPoint(220, 0));
  ASSERT_NE(grey, nullptr);
  // Grey although the event carried #FF0000: the outline marks the part and does not show the
  // colour to come.
  EXPECT_EQ(LineColour(*grey), 0x808080u);
  EXPECT_GE(grey->Qry_Style().Qry_RawProfile(), 5);
  EXPECT_EQ(Preview(*arm, "OTHER", SPoint(220, 0)), nullptr);
}
}  // namespace artic_drop_test
