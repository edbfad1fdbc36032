/*
 * Checks that colour packing and record layouts match fixed byte positions, so a field that is
 * reordered, resized or padded differently fails a test.
 */
#include "afx/WinRecords.h"

#include <cstddef>
#include <gtest/gtest.h>

namespace {

TEST(WinRecords, ColourPacksRedLowest)
{
  const struct {
    BYTE r, g, b;
    COLORREF packed;
  } kCases[] = {
      {0, 0, 0, 0x000000},    {0xFF, 0, 0, 0x0000FF},       {0, 0xFF, 0, 0x00FF00},
      {0, 0, 0xFF, 0xFF0000}, {0x12, 0x34, 0x56, 0x563412},
  };
  // Red is the low byte: 0x12 + (0x34 << 8) + (0x56 << 16) = 0x563412.
  for (const auto& c : kCases) {
    EXPECT_EQ(RGB(c.r, c.g, c.b), c.packed);
    EXPECT_EQ(GetRValue(c.packed), c.r);
    EXPECT_EQ(GetGValue(c.packed), c.g);
    EXPECT_EQ(GetBValue(c.packed), c.b);
  }
}

TEST(WinRecords, FieldsSitAtTheirStoredOffsets)
{
  EXPECT_EQ(offsetof(LOGFONT, lfWeight), 16u);
  // The 4-byte weight at 16 ends at 20, where one-byte fields run up to the face name at 28.
  EXPECT_EQ(offsetof(LOGFONT, lfItalic), 20u);
  EXPECT_EQ(offsetof(LOGFONT, lfPitchAndFamily), 27u);
  EXPECT_EQ(offsetof(LOGFONT, lfFaceName), 28u);
  EXPECT_EQ(offsetof(LOGPEN, lopnColor), 12u);
  EXPECT_EQ(offsetof(BITMAPINFOHEADER, biBitCount), 14u);
  EXPECT_EQ(offsetof(BITMAPINFOHEADER, biClrImportant), 36u);
  EXPECT_EQ(offsetof(GUID, Data4), 8u);
  EXPECT_EQ(MAKELONG(0x1234, 0xABCD), 0xABCD1234u);
  EXPECT_EQ(HIWORD(0xABCD1234u), 0xABCDu);
}

}  // namespace
