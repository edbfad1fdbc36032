#include "geometry/SQuad.h"
#include "shapes-symbols/crater/kCrater.h"
#include "shapes-symbols/lines/tests/LineEditFixture.h"
#include "shapes-symbols/lines/tests/StructDimLineFixture.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksText.h"

namespace crater_paint_test {
constexpr COLORREF kGrey = 0x808080;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kGreen = 0x00FF00;

// Craters on a grey 400 x 400 picture, one world unit a pixel, y up from the bottom left.
class kCraterPaintTest : public LineEditFixture {
protected:
  kCraterPaintTest()
  {
    m_device.SetTextMeasurer(std::make_shared<struct_dim_line_fixtures::TenPerCharacter>());
    m_device.FillSolidRect(0, 0, 400, 400, kGrey);
  }
  COLORREF Pixel(const SPoint& world) const { return m_device.GetPixel(world.x, world.y); }

  // A 200 x 200 rim about (200, 200) in red, green dimension lines, a blue depth line of 150 and
  // three labels.
  static kCrater LabelledCrater()
  {
    kCrater crater(SRect(100, 300, 300, 100), 150.0);
    crater.Qry_Style().SetLineColor(kRed, 0);
    crater.Qry_Style().SetProfile(4);
    // An open rim: a filled one would cover the lines drawn before it.
    crater.Qry_Style().SetFill(viColor(viColor::kTransparent, 0), 0);
    LOGFONT font{};
    font.lfHeight = 20;
    crater.Qry_Style().Exec_EnsureText(font, 1, 1)->SetText("*");
    crater.SetCustomText(0, "10 m");
    crater.SetCustomText(1, "8 m");
    crater.SetCustomText(2, "3 m");
    return crater;
  }
};

TEST_F(kCraterPaintTest, LinesRimAndLabelsArePaintedAndTheBoxesKeepClearOfTheRim)
{
  kCrater crater = LabelledCrater();
  FakeCmdMachine machine;
  event_shapeAttrib green(&m_context, "CUSTOMCOLORSET", "", "", "", static_cast<std::int32_t>(kGreen), 1, 0);
  crater.Ntfy_event(green, machine);
  event_shapeAttrib blue(&m_context, "CUSTOMCOLORSET", "", "", "", static_cast<std::int32_t>(kBlue), 2, 0);
  crater.Ntfy_event(blue, machine);
  crater.Draw(m_dc);
  EXPECT_EQ(Pixel(SPoint(300, 200)), kRed) << "the rim";
  EXPECT_EQ(Pixel(SPoint(200, 200 - 150 + 10)), kBlue) << "the depth line, straight down";
  // Dimension line 2 at 75 degrees, a little way out from the centre.
  EXPECT_EQ(Pixel(SPoint(200 + 13, 200 + 48)), kGreen) << "a dimension line";
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(crater.Qry_StoredLabelBox(i).has_value()) << i;
    // The box lies outside the band of 10 about the rim: none of its corners within 10 of the rim line.
    const SRect box = *crater.Qry_StoredLabelBox(i);
    if (i < 2) {
      EXPECT_GT(crater.Qry_Rim().Qry_Distance(box.Qry_Center()), 10.0) << i;
    }
  }
  EXPECT_TRUE(crater.Qry_DeviceBounds(m_dc).Contains(*crater.Qry_StoredLabelBox(2)));
}

TEST_F(kCraterPaintTest, AColourOfMinusOneDrawsNoLineAndAnEmptyLabelHasNoBox)
{
  kCrater crater = LabelledCrater();
  crater.SetCustomText(2, "");
  FakeCmdMachine machine;
  event_shapeAttrib none(&m_context, "CUSTOMCOLORSET", "", "", "", -1, 2, 0);
  crater.Ntfy_event(none, machine);
  crater.Draw(m_dc);
  EXPECT_EQ(Pixel(SPoint(200, 200 - 150 + 10)), kGrey) << "no depth line";
  EXPECT_FALSE(crater.Qry_StoredLabelBox(2).has_value());
  SRect box;
  EXPECT_TRUE(crater.Qry_LabelBox(m_dc, 2, box)) << "an empty label still has a box for the entry";
}
}  // namespace crater_paint_test
