/*
 * Checks drawing an icon made of a colour bitmap and an optional mask, and loading such icons from
 * the current resource library. The drawing tests paint onto a small in-memory bitmap and read
 * single pixels back. The loading test swaps the process-wide library, so it has to put the
 * earlier one back.
 */
#include "core/display/IconImage.h"

#include "core/testing/FakeInstall.h"
#include "gdi/dc/CDC.h"
#include "reslib/CurrentResourceLibrary.h"
#include "reslib/ResourceLibrary.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kGround = RGB(0, 128, 0);
constexpr COLORREF kInk = RGB(0, 0, 255);

// A 4 x 4 blue icon whose left half is transparent; the mask at the given depth.
IconImage HalfIcon(int maskDepth)
{
  IconImage icon{CBitmap(4, 4), CBitmap(4, 4, maskDepth)};
  CDC color = CDC::ForBitmap(icon.color);
  color.FillSolidRect(0, 0, 4, 4, kInk);
  CDC mask = CDC::ForBitmap(icon.mask);
  // White in the mask means transparent and black means opaque, so columns 0 and 1 let the ground
  // through and columns 2 and 3 show the ink.
  mask.FillSolidRect(0, 0, 2, 4, RGB(255, 255, 255));
  mask.FillSolidRect(2, 0, 2, 4, RGB(0, 0, 0));
  return icon;
}

TEST(IconImageTest, TransparentPartsKeepWhatLiesUnder)
{
  for (const int maskDepth : {1, 24}) {
    CBitmap target(10, 10);
    CDC dc = CDC::ForBitmap(target);
    dc.FillSolidRect(0, 0, 10, 10, kGround);
    // GDI uses the text and background colours when it converts between monochrome and colour
    // bitmaps. Odd values here show both that they do not tint the result and that they are
    // restored.
    dc.SetTextColor(RGB(255, 0, 0));
    dc.SetBkColor(RGB(0, 255, 0));
    ASSERT_TRUE(DrawIconImage(dc, HalfIcon(maskDepth), 1, 1, 8, 8)) << maskDepth;
    // The 4 pixel icon is stretched to 8 from x = 1, so its transparent half covers columns 1 to 4
    // and its blue half 5 to 8. Column 9 lies outside.
    EXPECT_EQ(target.GetPixel(2, 5), kGround) << maskDepth;
    EXPECT_EQ(target.GetPixel(4, 5), kGround) << maskDepth;
    EXPECT_EQ(target.GetPixel(5, 5), kInk) << maskDepth;
    EXPECT_EQ(target.GetPixel(8, 8), kInk) << maskDepth;
    EXPECT_EQ(target.GetPixel(9, 9), kGround) << maskDepth;
    EXPECT_EQ(dc.GetTextColor(), RGB(255, 0, 0)) << "the device's colours are put back";
    EXPECT_EQ(dc.GetBkColor(), RGB(0, 255, 0));
  }
}

TEST(IconImageTest, WithoutMaskTheWholePictureIsOpaque)
{
  IconImage icon = HalfIcon(1);
  icon.mask = CBitmap();
  CBitmap target(4, 4);
  CDC dc = CDC::ForBitmap(target);
  ASSERT_TRUE(DrawIconImage(dc, icon, 0, 0, 4, 4));
  EXPECT_EQ(target.GetPixel(0, 0), kInk);
}

TEST(IconImageTest, RefusesIconsWithoutPictureOrWithAMismatchedMask)
{
  CBitmap target(4, 4);
  CDC dc = CDC::ForBitmap(target);
  EXPECT_FALSE(DrawIconImage(dc, IconImage{}, 0, 0, 4, 4));
  IconImage icon = HalfIcon(1);
  icon.mask = CBitmap(3, 4, 1);
  EXPECT_FALSE(DrawIconImage(dc, icon, 0, 0, 4, 4));
  EXPECT_EQ(target.GetPixel(0, 0), RGB(0, 0, 0)) << "nothing drawn";
}

TEST(IconImageTest, ResourceIconsOfTheCurrentLibrary)
{
  const auto previous = SetCurrentResourceLibrary(nullptr);
  EXPECT_FALSE(LoadResourceIcon(2407)) << "no library";
  SetCurrentResourceLibrary(ResourceLibrary::Open(FakeInstall::BuiltLibrary()));
  const auto icon = LoadResourceIcon(2407);
  const auto missing = LoadResourceIcon(1);
  // Restored before the ASSERT below, which would leave the function early on failure and keep the
  // test's library installed for later tests.
  SetCurrentResourceLibrary(previous);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->Width(), 32);
  EXPECT_EQ(icon->Height(), 32);
  EXPECT_FALSE(icon->mask.IsValid());
  EXPECT_FALSE(missing);
}

}  // namespace
