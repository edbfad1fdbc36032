// What the value kinds paint on an image surface: a check box's cross, its ellipse mark on screen and
// on paper, its required fill in the form entry window, and a list-only combo's validation colour.

#include "core/testing/GlobalsFixture.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "gdi/CBitmap.h"
#include "gdi/CDC.h"
#include "shapes/dc/SDC.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace value_item_paint_test {

constexpr COLORREF kSurface = 0xFFFFFF;
constexpr COLORREF kInk = 0x000000;
constexpr COLORREF kRequired = 0x00A0FF;
constexpr COLORREF kInvalid = 0xA000A0;
const SRect kView(0, 100, 200, 0);
// The box's square: device x 60 to 160, y 10 to 110.
const SRect kBox(50, 100, 150, 0);

class ValueItemPaintTest : public GlobalsFixture {
protected:
  void SetUp() override
  {
    GlobalsFixture::SetUp();
    m_install.WriteProfile("[Colors]\r\nFormItemBgRequiredYes=" + std::to_string(kRequired) +
                           "\r\nFormItemBgValidationErr=" + std::to_string(kInvalid) + "\r\n");
    LoadAsCurrent();
    Clear();
    dc.Exec_FitRect(RECT{10, 10, 210, 110}, kView, 0);
  }
  void Clear()
  {
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 220; ++x)
        bitmap.SetPixel(x, y, kSurface);
  }
  int Count(COLORREF colour, int tolerance = 0) const
  {
    int count = 0;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 220; ++x) {
        const COLORREF pixel = bitmap.GetPixel(x, y);
        bool close = true;
        for (int shift : {0, 8, 16})
          close = close && std::abs(static_cast<int>((pixel >> shift) & 0xFF) -
                                    static_cast<int>((colour >> shift) & 0xFF)) <= tolerance;
        count += close ? 1 : 0;
      }
    return count;
  }
  int Painted() const { return 220 * 120 - Count(kSurface); }
  // Whether a pixel within two of the point is not the surface.
  bool InkNear(int x, int y) const
  {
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
    box->Qry_Style().ClearFill();
    return box;
  }

  CBitmap bitmap{220, 120, 32};
  CDC device = CDC::ForBitmap(bitmap);
  SDC dc{&device, kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000), false};
};

TEST_F(ValueItemPaintTest, ACheckedBoxShowsACrossFromCornerToCorner)
{
  Box(true)->Draw(dc);
  EXPECT_TRUE(InkNear(110, 60)) << "the diagonals cross in the middle";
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
    dc.SetOutputFlag(c.printing);
    Box(c.checked, "2")->Draw(dc);
    EXPECT_EQ(Painted() > 0, c.painted) << c.name;
    EXPECT_EQ(Count(fiCBox::kGreyOutline) > 0, c.grey) << c.name;
    if (c.checked)
      EXPECT_TRUE(InkNear(110, 10) && InkNear(60, 60)) << c.name << ": the ellipse touches the box's edges";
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
  EXPECT_GT(Count(kRequired, 8), 5000);
  Clear();
  box->Draw_EntryBox(dc);
  EXPECT_GT(Count(kRequired, 8), 5000) << "the entry box of a required box";
}

TEST_F(ValueItemPaintTest, AListOnlyComboWithATypedTextShowsTheValidationColour)
{
  dc.SetFormEntryFlag(true);
  fiCombo combo(cfRect(kBox), "Make");
  combo.SetFlag(formItem::kFlagSet, formItem::kLimitToList, true);
  combo.Exec_SetPair("", "Fjord");
  combo.Draw_EntryBackground(dc);
  EXPECT_GT(Count(kInvalid, 8), 5000);
  Clear();
  combo.Exec_SetPair("FO", "Ford");
  combo.Draw_EntryBackground(dc);
  EXPECT_EQ(Count(kInvalid, 8), 0);
  combo.Exec_SetPair("", "Fjord");
  combo.SetFlag(formItem::kFlagSet, formItem::kReadOnly, true);
  combo.Draw_EntryBackground(dc);
  EXPECT_EQ(Count(kInvalid, 8), 0) << "a read-only combo paints no background";
}

}  // namespace value_item_paint_test
