/*
 * Checks where a symbol's label goes, at what angle, and what gets painted for it. The geometry
 * tests ask Qry_LabelBox, Qry_CentreTextBox and Qry_FillRect, with a measurer of fixed text size
 * where a device is needed, so that boxes can be compared exactly. The paint tests draw into a
 * small bitmap and compare pictures pixel by pixel, since glyph shapes cannot be predicted.
 * Positions 0 to 3 are above, right, below and left; 4 is the centre.
 */
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "gdi/text/FixedTextMeasurer.h"
#include "geometry/kRect.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes-symbols/symbol/tests/SymbolFixtures.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksText.h"
#include "tests/support/TempProfile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace rsymb_label_test {
using namespace symbol_fixtures;

constexpr double kPi = std::numbers::pi;

// Every text measures 100 by 20 logical units.
class BoxMeasurer : public FixedTextMeasurer {
public:
  // Ascent 16 and descent 4 make the line height 20, whatever the font.
  FontMetrics Metrics(const FontSpec& font) override
  {
    FontMetrics metrics = FixedTextMeasurer::Metrics(font);
    metrics.ascent = 16;
    metrics.descent = 4;
    return metrics;
  }
  double Width(const FontSpec&, std::string_view) override { return 100; }
};

// A 200 x 100 symbol centred on (0, 0) with a label.
std::unique_ptr<kRSymb> LabelledSymbol(BYTE position, std::int16_t margin = 0, std::int32_t width = 200)
{
  // The rectangle spans 50 above and below the origin and half the width to each side. The text
  // style must exist before text and margin can be set on it.
  auto symbol = std::make_unique<kRSymb>(Rectangle(SPoint(0, 0), width, 100));
  LOGFONT font{};
  ksText* text = symbol->Qry_Style().Exec_EnsureText(font, 1, 1);
  text->SetText("Skid");
  text->SetMargin(margin);
  symbol->SetTextPosition(position);
  return symbol;
}

class kRSymbLabelTest : public ::testing::Test {
protected:
  // The measurer must be in place before a label box is asked for, as the box height comes from
  // it.
  kRSymbLabelTest() { m_device.SetTextMeasurer(std::make_shared<BoxMeasurer>()); }

  TempProfile m_profile;
  // The bitmap, the device and the drawing context are each built from the one before, so their
  // order of declaration must stay.
  CBitmap m_bitmap{50, 50, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap);
  SDC m_dc{&m_device, kDgmScale(), false};
};

// The box is given unturned, as left, top, right, bottom with y upwards; the angle is in radians
// and turns it about its centre.
struct BoxCase {
  const char* name;
  BYTE position;
  std::int16_t margin;
  std::int32_t width;
  SRect box;
  double angle;
};

TEST_F(kRSymbLabelTest, EachSideTakesTheLabelBesideItAtItsAngle)
{
  // The right label, centred on (110, 0), is 200 x 20 before turning. Three quarter turns make it
  // 20 wide and 200 high, from x = 100 to 120, so it touches the side at 100. A margin of 1 raises
  // the height from 20 to 26.
  const std::vector<BoxCase> cases = {
      {"above", 0, 0, 200, SRect(-100, 70, 100, 50), 0.0},
      {"right, reading down", 1, 0, 200, SRect(10, 10, 210, -10), 3 * kPi / 2},
      {"below, turned upright", 2, 0, 200, SRect(-100, -50, 100, -70), 0.0},
      {"left, reading up", 3, 0, 200, SRect(-210, 10, -10, -10), kPi / 2},
      {"a boxed text grows by its frame", 0, 1, 200, SRect(-100, 76, 100, 50), 0.0},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto symbol = LabelledSymbol(c.position, c.margin, c.width);
    SRect box;
    // No case expects -1, so an angle that was never written would be noticed.
    double angle = -1.0;
    ASSERT_TRUE(symbol->Qry_LabelBox(m_dc, box, angle));
    EXPECT_EQ(box, c.box);
    EXPECT_NEAR(angle, c.angle, 1e-9);
  }
  auto empty = LabelledSymbol(0);
  // With no text there is no box, and the call says so by returning false.
  empty->Qry_Style().Qry_Text()->SetText("");
  SRect box;
  double angle = 0.0;
  EXPECT_FALSE(empty->Qry_LabelBox(m_dc, box, angle));
}

TEST_F(kRSymbLabelTest, TheLabelTurnsWithTheSymbolAndNeverReadsUpsideDown)
{
  auto symbol = LabelledSymbol(0);
  symbol->Exec_Rotate(kPi / 6);
  SRect box;
  double angle = 0.0;
  ASSERT_TRUE(symbol->Qry_LabelBox(m_dc, box, angle));
  // The angle is returned separately, and the box is only moved: its centre goes from (0, 60) to
  // (-60 sin 30, 60 cos 30) = (-30, 52).
  EXPECT_NEAR(angle, kPi / 6, 1e-3);
  // The anchor 60 above the centre, turned by 30 degrees.
  EXPECT_NEAR(box.Qry_Center().x, -30, 2);
  EXPECT_NEAR(box.Qry_Center().y, 52, 2);

  auto below = LabelledSymbol(2);
  below->Exec_Rotate(kPi / 6);
  ASSERT_TRUE(below->Qry_LabelBox(m_dc, box, angle));
  // The label below leans the same way as the one above instead of being half a turn off.
  EXPECT_NEAR(angle, kPi / 6, 1e-3);
}

TEST_F(kRSymbLabelTest, TheCentreBoxComesFromTheMarkedMemberElseFromTheSymbol)
{
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Rectangle(SPoint(0, 0), 200, 100));
  shapes.push_back(std::make_unique<kCfWrap>(SPoint(30, 0), 80, 40));
  // The value 5 marks this member as the centre text box. Its 80 x 40 around (30, 0) gives -10 to
  // 70 across and 20 to -20 down.
  shapes[1]->SetPropertyInt(symbol_props::kTextPosition, 5);
  kRSymb symbol(shapes);
  SRect box;
  double angle = -1.0;
  bool fromMember = true;
  ASSERT_TRUE(symbol.Qry_CentreTextBox(box, angle, fromMember));
  EXPECT_EQ(box, SRect(-10, 20, 70, -20));
  EXPECT_EQ(angle, 0.0);

  // The centre text turns with the symbol when no setting keeps it level.
  symbol.Exec_Rotate(kPi / 6);
  ASSERT_TRUE(symbol.Qry_CentreTextBox(box, angle, fromMember));
  EXPECT_NEAR(angle, kPi / 6, 1e-3);

  auto plain = LabelledSymbol(4);
  ASSERT_TRUE(plain->Qry_CentreTextBox(box, angle, fromMember));
  EXPECT_TRUE(fromMember);
  EXPECT_EQ(box, SRect(-100, 50, 100, -50));
  // Position 4 labels sit in the centre box.
  ASSERT_TRUE(plain->Qry_LabelBox(m_dc, box, angle));
  EXPECT_EQ(box, SRect(-100, 50, 100, -50));
}

TEST(kRSymbLabelSettingTest, AVehicleKeepsItsCentreTextLevelWhenTheSettingSaysSo)
{
  // The profile has to exist before the symbols are asked and to last until the end of the test.
  const TempProfile profile("[Symbols]\nNoRotateTextInVehicle=1\n");
  for (const char* kind : {"Unit", "milu"}) {
    SCOPED_TRACE(kind);
    auto symbol = LabelledSymbol(4);
    symbol->SetProperty(symbol_props::kClass, kind);
    symbol->Exec_Rotate(kPi / 6);
    SRect box;
    double angle = -1.0;
    bool fromMember = false;
    ASSERT_TRUE(symbol->Qry_CentreTextBox(box, angle, fromMember));
    // Only the class Unit is kept level by the setting; the other class still turns by 30 degrees.
    EXPECT_NEAR(angle, std::string(kind) == "Unit" ? 0.0 : kPi / 6, 1e-3);
  }
}

TEST(kRSymbFillRectTest, GradientFillsLieOverTheRectangle)
{
  auto symbol = LabelledSymbol(0);
  kRect rect;
  // Without a fill there is no rectangle to lay it over.
  EXPECT_FALSE(symbol->Qry_FillRect(rect));
  symbol->Qry_Style().SetFill(0x00FF00, 21, 0);
  ASSERT_TRUE(symbol->Qry_FillRect(rect));
  // An ellipse through the corners of 200 x 100.
  const double a = rect.Qry_Width() / 2.0;
  const double b = rect.Qry_Height() / 2.0;
  // The corner (100, 50) must satisfy the ellipse equation. Half axes of 141.4 and 70.7, for
  // example, give 0.5 + 0.5 = 1.
  EXPECT_NEAR((100 / a) * (100 / a) + (50 / b) * (50 / b), 1.0, 0.02);
  EXPECT_GT(rect.Qry_Width(), 200);
  EXPECT_EQ(rect.Qry_Center(), SPoint(0, 0));

  symbol->Qry_Style().SetFill(0x00FF00, 5, 0);
  ASSERT_TRUE(symbol->Qry_FillRect(rect));
  EXPECT_EQ(rect, kRect(SPoint(0, 0), 200, 100, 0.0));
  symbol->Qry_Style().SetFillAngle(kPi / 2);
  ASSERT_TRUE(symbol->Qry_FillRect(rect));
  // Turned a quarter: the cover of 200 x 100 turned back is 100 x 200.
  EXPECT_NEAR(rect.Qry_Width(), 100, 1);
  EXPECT_NEAR(rect.Qry_Height(), 200, 1);
  EXPECT_NEAR(rect.Qry_Rotation(), kPi / 2, 1e-6);
}

constexpr COLORREF kWhite = 0xFFFFFF;
// A COLORREF holds blue, green and red from high to low byte, so 0x0000FF is red.
constexpr COLORREF kRed = 0x0000FF;

// Paints on a white 200 x 200 picture through the context's plain mapping.
class kRSymbPaintTest : public ::testing::Test {
protected:
  kRSymbPaintTest() { m_device.FillSolidRect(0, 0, 200, 200, kWhite); }

  // A red-outlined 80 x 40 rectangle at (100, 100) with a black label.
  static std::unique_ptr<kRSymb> PaintedSymbol(BYTE position, const char* label)
  {
    // The outline is red and the label black, which lets the first paint test look for the outline
    // by its colour.
    auto member = Rectangle(SPoint(100, 100), 80, 40);
    member->Qry_Style().SetProfile(0);
    member->Qry_Style().SetLineColor(kRed, 0);
    auto symbol = std::make_unique<kRSymb>(std::move(member));
    LOGFONT font{};
    font.lfHeight = 20;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    symbol->Qry_Style().Exec_EnsureText(font, 1, 1)->SetText(label);
    symbol->SetTextPosition(position);
    return symbol;
  }

  // Paints the symbol on a white picture and keeps the picture.
  std::vector<COLORREF> Painted(kRSymb& symbol)
  {
    // Whitening first removes the symbol painted before. The pixels are stored row by row, so (x,
    // y) is at y * 200 + x, the index Differences uses.
    m_device.FillSolidRect(0, 0, 200, 200, kWhite);
    symbol.Draw(m_dc);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x)
        pixels.push_back(m_device.GetPixel(x, y));
    return pixels;
  }

  // Pixels inside the world rectangle where the two pictures differ.
  int Differences(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b, const SRect& world)
  {
    // The mapping may swap top and bottom, so each pair is put in order with min and max. The
    // limits 0 and 199 keep the index inside the 200 x 200 picture, and both ends are counted.
    const RECT device = m_dc.WorldToDevice(world);
    int count = 0;
    for (int y = std::max(0, std::min(device.top, device.bottom));
         y <= std::min(199, std::max(device.top, device.bottom)); ++y)
      for (int x = std::max(0, std::min(device.left, device.right));
           x <= std::min(199, std::max(device.left, device.right)); ++x)
        if (a[static_cast<std::size_t>(y * 200 + x)] != b[static_cast<std::size_t>(y * 200 + x)])
          ++count;
    return count;
  }

  TempProfile m_profile;
  CBitmap m_bitmap{200, 200, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap);
  SDC m_dc{&m_device, kDgmScale(), false};
};

TEST_F(kRSymbPaintTest, TheLabelIsPaintedOnItsSideOrInTheCentre)
{
  auto unlabelled = PaintedSymbol(0, "");
  // The same symbol without text is the reference: whatever differs from it was painted by the
  // label.
  const std::vector<COLORREF> plain = Painted(*unlabelled);
  EXPECT_NE(std::count(plain.begin(), plain.end(), kRed), 0) << "the member's outline";
  // Bands around the rectangle (60, 120)-(140, 80): above, right, below, left, and its middle (the
  // glyphs of a side label may reach a few units over the side).
  const std::vector<SRect> bands = {SRect(50, 150, 150, 122), SRect(142, 150, 180, 50), SRect(50, 78, 150, 50),
                                    SRect(20, 150, 58, 50), SRect(72, 106, 128, 94)};
  for (BYTE position = 0; position <= 4; ++position) {
    SCOPED_TRACE(static_cast<int>(position));
    auto symbol = PaintedSymbol(position, "WW");
    const std::vector<COLORREF> labelled = Painted(*symbol);
    // The centre text is looked for over the whole rectangle.
    const SRect own = position == 4 ? SRect(62, 119, 138, 81) : bands[position];
    // More than 20 changed pixels show real glyphs, without depending on how the font draws them.
    EXPECT_GT(Differences(plain, labelled, own), 20) << "the label's own band";
    // The centre text may reach below the middle; the other sides stay as they were.
    for (std::size_t band = 0; band < 4; ++band)
      if (band != position && !(position == 4 && band == 2)) {
        EXPECT_EQ(Differences(plain, labelled, bands[band]), 0) << "band " << band;
      }
    if (position < 4) {
      EXPECT_EQ(Differences(plain, labelled, bands[4]), 0) << "the middle";
    }
  }
}

TEST_F(kRSymbPaintTest, NoLabelIsPaintedWhenItIsEmptyOrSpreadOverTheMembers)
{
  const SRect everywhere(0, 200, 200, 0);
  auto empty = PaintedSymbol(0, "");
  const std::vector<COLORREF> plain = Painted(*empty);
  // A layout exists only once a label has been painted, so null shows that drawing passed over the
  // empty text.
  EXPECT_EQ(empty->Qry_Style().Qry_Text()->Qry_Layout(), nullptr);

  auto spread = PaintedSymbol(0, "WW");
  // With this property the text belongs to the members, so the symbol paints no label of its own
  // although it has one.
  spread->SetProperty(symbol_props::kTextMultiple, "LR");
  EXPECT_EQ(Differences(plain, Painted(*spread), everywhere), 0);
  EXPECT_EQ(spread->Qry_Style().Qry_Text()->Qry_Layout(), nullptr);
  // The painted extent is recorded all the same.
  EXPECT_EQ(spread->Qry_PaintedExtent(), spread->Qry_WorldCopyMembers().Qry_DeviceBounds(m_dc, 0));
  EXPECT_FALSE(spread->Qry_PaintedExtent().IsNull());
}

TEST_F(kRSymbPaintTest, InvalidBoundsCoverTheLabelAndWhatWasPainted)
{
  auto symbol = PaintedSymbol(0, "WW");
  // Asked before Draw, because drawing leaves a label layout that enlarges the answer. The
  // rectangle's top is 120, and 125 leaves room for its outline.
  const SRect plain = symbol->Qry_InvalidBounds(m_dc, 0);
  // Before painting: the rectangle alone.
  EXPECT_LE(plain.top, 125);
  const SRect extras = symbol->Qry_InvalidBounds(m_dc, 1);
  EXPECT_GT(extras.top, 125) << "the label box above is included";

  symbol->Draw(m_dc);
  // The same call with 0 now reaches above 125, as the layout kept by Draw counts even when the
  // extras are not asked for.
  const SRect painted = symbol->Qry_InvalidBounds(m_dc, 0);
  EXPECT_GT(painted.top, 125) << "the cached label layout is included";
  EXPECT_TRUE(painted.Contains(symbol->Qry_PaintedExtent()));

  auto spread = PaintedSymbol(0, "WW");
  spread->SetProperty(symbol_props::kTextMultiple, "4");
  // A label spread over the members has no box above the symbol, so asking for the extras adds
  // nothing there.
  EXPECT_LE(spread->Qry_InvalidBounds(m_dc, 1).top, 125);
}
}  // namespace rsymb_label_test
