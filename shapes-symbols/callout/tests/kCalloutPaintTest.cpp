/*
 * Measures and paints callouts on a memory picture and checks box sizes, single pixels, the
 * rotation grip, bounds and hits. A fixed text measurer and a font height of 20 make each size
 * computable by hand. Qry_TextBox works a box out for the context it is given, while Qry_Box gives
 * the box kept from the last layout, so Draw, Exec_Layout or the grip query comes before it. The
 * picture is shared within a test and is filled anew before each painted case.
 */
#include "core/base/MathUtil.h"
#include "geometry/PointMath.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes-symbols/callout/kCallout.h"
#include "shapes-symbols/lines/tests/LineEditFixture.h"
#include "shapes-symbols/lines/tests/StructDimLineFixture.h"
#include "shapes/styles/ksText.h"

#include <cmath>
#include <string>
#include <vector>

namespace callout_paint_test {
constexpr COLORREF kGrey = 0x808080;
constexpr COLORREF kWhite = 0xFFFFFF;
// A COLORREF holds red in its lowest byte, so this is red and not blue.
constexpr COLORREF kRed = 0x0000FF;

// Callouts on a grey 400 x 400 picture, one world unit a pixel, y up from the bottom left.
class kCalloutPaintTest : public LineEditFixture {
protected:
  kCalloutPaintTest()
  {
    // Ten units per character, whatever the font: "(new note)" measures 100 and "abc" 30.
    m_device.SetTextMeasurer(std::make_shared<struct_dim_line_fixtures::TenPerCharacter>());
    // Grey is neither the line's red nor the fill's white, so a pixel nobody painted can be told
    // from both.
    m_device.FillSolidRect(0, 0, 400, 400, kGrey);
  }

  // The pixel at the world point (the device reads it through the mapping).
  COLORREF Pixel(const SPoint& world) const { return m_device.GetPixel(world.x, world.y); }

  // A red callout commenting on (40, 200) with its box centred on the leader's end.
  static kCallout RedCallout(const SPoint& end, WORD boxStyle, const std::string& text = "")
  {
    kCallout callout(olLn(SPoint(40, 200), end));
    callout.Qry_Style().SetLineColor(kRed, 0);
    // Profile 0 adds nothing to the box, which leaves the plain text extent and margin to compare
    // with; tests of wider lines set their own.
    callout.Qry_Style().SetProfile(0);
    callout.SetBoxStyle(boxStyle);
    LOGFONT font;
    font.lfHeight = 20;
    // The text component is made even for an empty text, so the font height of 20 is there for the
    // margin and for an arrowhead without a size.
    callout.Qry_Style().Exec_EnsureText(font, 1, 1)->SetText(text);
    return callout;
  }
};

TEST_F(kCalloutPaintTest, TheBoxIsSizedForTheTextOrForTheNewNoteAndGrowsByTheLineWidth)
{
  kCallout empty = RedCallout(SPoint(300, 200), kCallout::kFramedBox);
  kCallout placeholder = RedCallout(SPoint(300, 200), kCallout::kFramedBox, kCallout::kNewNote);
  kCallout typed = RedCallout(SPoint(300, 200), kCallout::kFramedBox, "abc");
  const cfRect emptyBox = empty.Qry_TextBox(m_dc);
  const cfRect placeholderBox = placeholder.Qry_TextBox(m_dc);
  // The text's extent plus a margin of a fifth of the font's height (20 / 5).
  EXPECT_EQ(emptyBox.Qry_Width(), 100 + 4) << "an empty text is measured as \"(new note)\"";
  EXPECT_EQ(emptyBox.Qry_Height(), 20 + 4);
  EXPECT_EQ(placeholderBox.Qry_Width(), emptyBox.Qry_Width());
  EXPECT_EQ(typed.Qry_TextBox(m_dc).Qry_Width(), 30 + 4);
  EXPECT_EQ(emptyBox.Qry_Center(), SPoint(300, 200));

  kCallout wide = RedCallout(SPoint(300, 200), kCallout::kFramedBox);
  wide.Qry_Style().SetProfile(10);
  const cfRect wideBox = wide.Qry_TextBox(m_dc);
  // The line width is added once to each dimension, not once per side: 104 + 10 = 114 wide and 24
  // + 10 = 34 high.
  EXPECT_EQ(wideBox.Qry_Width(), emptyBox.Qry_Width() + 10);
  EXPECT_EQ(wideBox.Qry_Height(), emptyBox.Qry_Height() + 10);
}

TEST_F(kCalloutPaintTest, UnderlinedTextSitsOnAHorizontalLeaderAndTurnsWithTheTextAngle)
{
  kCallout underlined = RedCallout(SPoint(300, 200), kCallout::kUnderlinedText);
  const cfRect onLeader = underlined.Qry_TextBox(m_dc);
  // Corners 1 and 2 are the ends of the bottom edge. A centred box 24 high would put them at 188;
  // here the box is lifted by half its height.
  EXPECT_EQ(onLeader.Qry_Corner(1).y, 200) << "the bottom edge lies on the leader";
  EXPECT_EQ(onLeader.Qry_Corner(2).y, 200);

  kCallout slanted = RedCallout(SPoint(300, 260), kCallout::kUnderlinedText);
  EXPECT_EQ(slanted.Qry_TextBox(m_dc).Qry_Center(), SPoint(300, 260)) << "a slanted leader keeps the box centred";

  kCallout turned = RedCallout(SPoint(300, 200), kCallout::kFramedBox);
  turned.SetTextAngle(kPi / 2);
  // The kept box knows nothing of the new angle until it is laid out again, so this comes before
  // its rotation is read.
  turned.Exec_Layout(m_dc);
  EXPECT_FALSE(turned.Qry_IsStale());
  EXPECT_DOUBLE_EQ(turned.Qry_Box().Qry_Rotation(), kPi / 2);
  EXPECT_EQ(turned.Qry_Box().Qry_Center(), SPoint(300, 200));
}

TEST_F(kCalloutPaintTest, EachBoxStylePaintsItsLeaderAndBox)
{
  // The leader runs from (40, 200) to the box centre at (300, 200); (150, 200) is on it, the box's
  // top edge and interior lie above and at the centre.
  struct Case {
    const char* name;
    WORD style;
    bool leader;
    bool topEdge;
    bool bottomEdge;
    COLORREF inside;
  };
  const std::vector<Case> cases = {
      {"framed box", kCallout::kFramedBox, true, true, true, kWhite},
      {"underlined text: the bottom edge only", kCallout::kUnderlinedText, true, false, true, kWhite},
      {"borderless box: the fill only", kCallout::kBorderlessBox, true, false, false, kWhite},
      {"an unknown style: neither leader nor box", 5, false, false, false, kGrey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Wipes the case before; its red leader would otherwise pass for the one the unknown style
    // must not paint.
    m_device.FillSolidRect(0, 0, 400, 400, kGrey);
    kCallout callout = RedCallout(SPoint(300, 200), c.style);
    callout.Draw(m_dc);
    // Taken after Draw, which lays the box out for this context.
    const cfRect& box = callout.Qry_Box();
    const SPoint top = MidPoint(box.Qry_Corner(0), box.Qry_Corner(3));
    const SPoint bottom = MidPoint(box.Qry_Corner(1), box.Qry_Corner(2));
    // The framed box is 104 wide and reaches from x = 248 to 352, so a red pixel at 150 can come
    // only from the leader.
    EXPECT_EQ(Pixel(SPoint(150, 200)) == kRed, c.leader);
    EXPECT_EQ(Pixel(top) == kRed, c.topEdge);
    EXPECT_EQ(Pixel(bottom) == kRed, c.bottomEdge);
    // The sample lies 20 to the right of the centre and 2 above it, clear of the leader, which
    // arrives from the left and ends at x = 300.
    EXPECT_EQ(Pixel(SPoint(box.Qry_Center().x + 20, box.Qry_Center().y + 2)), c.inside);
  }
}

TEST_F(kCalloutPaintTest, ASizelessArrowheadTakesTheFontHeightWithoutADrawingAndTrimsTheLeader)
{
  kCallout callout = RedCallout(SPoint(300, 200), kCallout::kFramedBox);
  callout.Qry_Arrow().Style = lnTerm::kArrow;
  // The size and the figures are read back after painting, because Draw fills them in on the
  // callout itself.
  callout.Draw(m_dc);
  EXPECT_EQ(callout.Qry_Arrow().WidthLu, 20) << "the callout's font height";
  ASSERT_TRUE(callout.Qry_Arrow().Qry_HasFigures()) << "built at the commented spot";
  EXPECT_EQ(Pixel(SPoint(41, 200)), kRed) << "the arrow's tip";
}

TEST_F(kCalloutPaintTest, TheRotationGripSitsFifteenPixelsBeyondTheBoxAlongTheText)
{
  kCallout callout = RedCallout(SPoint(200, 200), kCallout::kFramedBox);
  const SPoint level = callout.Qry_RotationHandlePoint(m_dc);
  // Half of 104 plus 15 gives 67, so the grip is at (267, 200); a pixel is one world unit here.
  // The box is read after the grip query, which had the context to lay it out.
  const std::int32_t reach = static_cast<std::int32_t>(std::ceil(0.5 * callout.Qry_Box().Qry_Width() + 15.0));
  EXPECT_EQ(level, SPoint(200 + reach, 200));

  callout.SetTextAngle(kPi / 2);
  EXPECT_EQ(callout.Qry_RotationHandlePoint(m_dc), SPoint(200, 200 + reach)) << "turned with the text";
}

TEST_F(kCalloutPaintTest, BoundsAndHitsCoverTheLeaderAndTheBox)
{
  kCallout callout = RedCallout(SPoint(300, 200), kCallout::kFramedBox);
  callout.Qry_Style().SetProfile(6);
  // Qry_Bounds takes no context and relies on the kept box, so the layout has to follow the change
  // of line width. Width 6 gives a margin of 6 / 2 + 1 = 4.
  callout.Exec_Layout(m_dc);
  const SRect box = callout.Qry_Box().Qry_BoundingRect();
  const SRect bounds = callout.Qry_Bounds();
  EXPECT_EQ(bounds.left, 40 - 4) << "widened by half the width + 1";
  EXPECT_EQ(bounds.right, box.right + 4);
  EXPECT_EQ(bounds.top, box.top + 4);

  EXPECT_TRUE(callout.Qry_IsNear(SPoint(300, 200), 0.0)) << "inside the box";
  EXPECT_TRUE(callout.Qry_IsNear(SPoint(150, 203), 1.0)) << "the leader takes at least half its width + 1";
  // 30 above the leader is beyond both the tolerance of 3 and the leader's own 4, and the box
  // starts far to the right.
  EXPECT_FALSE(callout.Qry_IsNear(SPoint(150, 230), 3.0));
  // The distance runs to the leader's axis; half the line width is not taken off.
  EXPECT_DOUBLE_EQ(callout.Qry_Distance(SPoint(150, 230)), 30.0);
  EXPECT_EQ(callout.Qry_Distance(SPoint(300, 200)), 0.0);

  const SRect invalid = callout.Qry_InvalidBounds(m_dc, 1);
  // Only a lower limit is checked: the area to repaint may be larger than the bounds but must not
  // be smaller.
  EXPECT_LE(invalid.left, bounds.left);
  EXPECT_GE(invalid.top, bounds.top);
}
}  // namespace callout_paint_test
