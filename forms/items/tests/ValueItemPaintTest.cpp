// What the value kinds paint on an image surface: a check box's cross, its ellipse mark on screen and
// on paper, its required fill in the form entry window, and a list-only combo's validation colour.

#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiText.h"
#include "forms/tests/PaintSurfaceFixture.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "gdi/text/FixedTextMeasurer.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksText.h"
#include "tests/support/FakeStringTable.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace value_item_paint_test {

constexpr COLORREF kInk = 0x000000;
// A COLORREF keeps red in the low byte, so this is red 255, green 160, blue 0; the profile
// receives it in decimal, as 41215.
constexpr COLORREF kRequired = 0x00A0FF;
constexpr COLORREF kInvalid = 0xA000A0;
const SRect kView(0, 100, 200, 0);
// The box's square: device x 60 to 160, y 10 to 110.
const SRect kBox(50, 100, 150, 0);

class ValueItemPaintTest : public PaintSurfaceFixture {
protected:
  void SetUp() override
  {
    // Goes to GlobalsFixture instead of the direct base, so that the colours are in the profile
    // before LoadAsCurrent runs.
    GlobalsFixture::SetUp();
    m_install.WriteProfile("[Colors]\r\nFormItemBgRequiredYes=" + std::to_string(kRequired) +
                           "\r\nFormItemBgValidationErr=" + std::to_string(kInvalid) + "\r\n");
    LoadAsCurrent();
    Clear();
    // The view is 200 by 100 and so is the target, giving one pixel per unit with y turned over:
    // device x is 10 + x and device y is 110 - y. The box's left edge 50 lands on 60 and its top
    // 100 on 10.
    dc.Exec_FitRect(RECT{10, 10, 210, 110}, kView, 0);
  }
  // Whether a pixel within two of the point is not the surface.
  bool InkNear(int x, int y) const
  {
    // Searches a square of five by five pixels, so a line that is rounded a pixel or two aside
    // still counts.
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (bitmap.GetPixel(x + dx, y + dy) != kSurface)
          return true;
    return false;
  }
  std::unique_ptr<fiCBox> Box(bool checked, const char* behaviour = "")
  {
    auto box = std::make_unique<fiCBox>(cfRect(kBox), "Box", "");
    box->SetChecked(checked);
    box->SetProperty(fiCBox::kPropBehavior, behaviour);
    box->Qry_Style().SetLineColor(viColor(kInk));
    // Without a fill the inside keeps the surface colour, so ink found there belongs to the mark.
    box->Qry_Style().ClearFill();
    return box;
  }
};

TEST_F(ValueItemPaintTest, ACheckedBoxShowsACrossFromCornerToCorner)
{
  Box(true)->Draw(dc);
  EXPECT_TRUE(InkNear(110, 60)) << "the diagonals cross in the middle";
  // A quarter of the way along a diagonal: 60 + 25 and 10 + 25. The next three points mirror it.
  EXPECT_TRUE(InkNear(85, 35));
  EXPECT_TRUE(InkNear(135, 35));
  EXPECT_TRUE(InkNear(85, 85));
  EXPECT_TRUE(InkNear(135, 85));

  Clear();
  Box(false)->Draw(dc);
  EXPECT_GT(Painted(), 0) << "the box itself";
  EXPECT_FALSE(InkNear(110, 60)) << "no cross";
  EXPECT_FALSE(InkNear(85, 35));
}

TEST_F(ValueItemPaintTest, AnEllipseMarkPrintsOnlyWhenChecked)
{
  const struct {
    const char* name;
    bool printing;
    bool checked;
    bool painted;
    bool grey;
  } cases[] = {
      {"printed unchecked: nothing", true, false, false, false},
      {"printed checked: the ellipse", true, true, true, false},
      {"on screen unchecked: a grey outline", false, false, true, true},
      {"on screen checked: the ellipse", false, true, true, false},
  };
  for (const auto& c : cases) {
    Clear();
    // The flag stays on the device context between passes, so each case sets it anew.
    dc.SetOutputFlag(c.printing);
    Box(c.checked, "2")->Draw(dc);
    EXPECT_EQ(Painted() > 0, c.painted) << c.name;
    EXPECT_EQ(Count(fiCBox::kGreyOutline) > 0, c.grey) << c.name;
    if (c.checked) {
      // These are the middle of the top edge and of the left edge, where an ellipse inscribed in
      // the box touches it.
      EXPECT_TRUE(InkNear(110, 10) && InkNear(60, 60)) << c.name << ": the ellipse touches the box's edges";
    }
  }
  dc.SetOutputFlag(false);
}

TEST_F(ValueItemPaintTest, ARequiredBoxIsFilledInTheFormEntryWindow)
{
  std::unique_ptr<fiCBox> box = Box(false);
  box->SetProperty(formItem::kPropValidationRule, "32");
  box->Draw(dc);
  EXPECT_EQ(Count(kRequired, 8), 0) << "outside the form entry window the box keeps its own style";
  dc.SetFormEntryFlag(true);
  box->Draw(dc);
  // The box covers about 100 x 100 = 10000 pixels, so the bound asks for more than half of it.
  EXPECT_GT(Count(kRequired, 8), 5000);
  Clear();
  box->Draw_EntryBox(dc);
  EXPECT_GT(Count(kRequired, 8), 5000) << "the entry box of a required box";
  Clear();
  box->SetChecked(true);
  box->Draw(dc);
  EXPECT_GT(Count(kRequired, 8), 4000);
  // InkNear cannot tell here, because the fill itself already differs from the surface; the search
  // is for the black of the cross.
  bool crossed = false;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      crossed = crossed || (bitmap.GetPixel(110 + dx, 60 + dy) & 0xFFFFFF) == kInk;
  EXPECT_TRUE(crossed) << "a checked required box keeps its cross over the fill";
}

TEST_F(ValueItemPaintTest, AListOnlyComboWithATypedTextShowsTheValidationColour)
{
  dc.SetFormEntryFlag(true);
  fiCombo combo(cfRect(kBox), "Make");
  combo.SetFlag(formItem::kFlagSet, formItem::kLimitToList, true);
  // An empty code beside a text is what a typed entry outside the list looks like.
  combo.Exec_SetPair("", "Fjord");
  combo.Draw_EntryBackground(dc);
  EXPECT_GT(Count(kInvalid, 8), 5000);
  Clear();
  combo.Exec_SetPair("FO", "Ford");
  combo.Draw_EntryBackground(dc);
  EXPECT_EQ(Count(kInvalid, 8), 0);
  combo.Exec_SetPair("", "Fjord");
  // The surface needs no clearing: the count was 0 just before, so any pixel of this colour would
  // come from the next call.
  combo.SetFlag(formItem::kFlagSet, formItem::kReadOnly, true);
  combo.Draw_EntryBackground(dc);
  EXPECT_EQ(Count(kInvalid, 8), 0) << "a read-only combo paints no background";
}

// A text box over the view in the form entry window or on paper, measured with fixed metrics; the
// continuation markers are long texts, so that they fill the bottom right corner.
class TextOverflowPaintTest : public ValueItemPaintTest {
protected:
  void SetUp() override
  {
    ValueItemPaintTest::SetUp();
    // Fixed metrics keep line breaks and overflow independent of the installed fonts.
    device.SetTextMeasurer(std::make_shared<FixedTextMeasurer>());
    strings.Set(fiText::kContinuedText, "CONTINUED CONTINUED");
    strings.Set(fiText::kMoreText, "MORE MORE MORE MORE");
  }
  std::unique_ptr<fiText> Text(const std::string& value, DWORD itemFlags)
  {
    auto text = std::make_unique<fiText>(cfRect(kView), "Story");
    text->Exec_SetTextValue(value);
    // Works on a copy of the font, so it has to be handed back with SetFont to take effect.
    LOGFONT font = text->Qry_Style().Qry_Text()->Qry_LogFont();
    font.lfHeight = 12;
    text->Qry_Style().Qry_Text()->SetFont(font);
    text->SetFlag(formItem::kFlagSet, formItem::kTextMultiline | itemFlags, true);
    return text;
  }
  // Ink in the bottom right corner of the view (device x 150 to 205, y 100 to 108), where only the
  // marker goes when the text starts at the top.
  bool MarkerShown() const
  {
    // The required colour is left out as well, since a field's fill in the entry window is no
    // marker.
    for (int y = 100; y <= 108; ++y)
      for (int x = 150; x <= 205; ++x)
        if (bitmap.GetPixel(x, y) != kSurface && bitmap.GetPixel(x, y) != kRequired)
          return true;
    return false;
  }
  static std::string ManyLines()
  {
    std::string text;
    // Gives 41 lines with the last one; at font height 12 they need far more than the 100 units of
    // the view.
    for (int line = 0; line < 40; ++line)
      text += "line\r\n";
    return text + "last";
  }

  FakeStringTable strings;
};

TEST_F(TextOverflowPaintTest, TheEntryWindowMarksAnAutoGrowTextThatRunsOver)
{
  dc.SetFormEntryFlag(true);
  Text(ManyLines(), formItem::kRowTextAuto)->Draw(dc);
  EXPECT_TRUE(MarkerShown());
  Clear();
  Text("short", formItem::kRowTextAuto)->Draw(dc);
  EXPECT_GT(Painted(), 0) << "the text";
  EXPECT_FALSE(MarkerShown()) << "a fitting text has no marker";
}

TEST_F(TextOverflowPaintTest, PrintingDrawsTheLaidOutLinesAndTheContinuedMarker)
{
  dc.SetOutputFlag(true);
  std::unique_ptr<fiText> text = Text(ManyLines(), 0);
  text->SetProperty(formItem::kPropOverflowForm, "Continuation");
  text->Draw(dc);
  EXPECT_EQ(Painted(), 0) << "nothing laid out yet, nothing drawn";
  std::string rest;
  // Printing draws the cached lines and does not lay them out itself, so this call has to come
  // before the next Draw.
  ASSERT_TRUE(text->Exec_LayoutLines(dc, rest));
  text->Draw(dc);
  EXPECT_GT(Painted(), 0) << "the cached lines";
  EXPECT_FALSE(MarkerShown()) << "not continued";
  Clear();
  // The flag is added to the present state. The overflow form alone, set above, brought no marker.
  text->SetEditState(text->Qry_EditState() | fiText::kContinued);
  text->Draw(dc);
  EXPECT_TRUE(MarkerShown());
  dc.SetOutputFlag(false);
}

}  // namespace value_item_paint_test
