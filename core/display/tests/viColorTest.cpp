/*
 * Checks the colour value on four sides: its plain state and flags, the eight-byte archive record,
 * the brightness arithmetic and creation by class name. Each test builds its own colours and
 * shares nothing with the others. The record test stores into a memory file, compares the bytes
 * and loads an altered copy back, while the arithmetic test runs a table of inputs against
 * expected results.
 */
#include "core/display/viColor.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
TEST(viColor, ValuesAndFlags)
{
  const viColor unset;
  EXPECT_EQ(unset.Qry_RGB(), viColor::kNotSet);
  EXPECT_FALSE(unset.Qry_IsColour());
  EXPECT_FALSE(viColor(viColor::kTransparent).Qry_IsColour());
  EXPECT_TRUE(viColor(RGB(1, 2, 3)).Qry_IsColour());
  const viColor shaded(RGB(10, 20, 30), -15);
  EXPECT_EQ(shaded.Qry_Brightness(), -15);
  EXPECT_EQ(shaded.Qry_Flags(), 0);

  viColor a(RGB(5, 5, 5));
  viColor b = a;
  EXPECT_EQ(a, b);
  b.SetFlags(viColor::kFlagInherited);
  EXPECT_NE(a, b);  // flags take part in equality

  viColor c(RGB(1, 1, 1), 20);
  // Without the inherited flag this call must leave the RGB alone. SetInheritedRGB then sets the
  // flag, and the same call does replace the RGB.
  c.ApplyInheritedRGB(RGB(9, 9, 9));
  EXPECT_EQ(c.Qry_RGB(), RGB(1, 1, 1));
  c.SetInheritedRGB(RGB(2, 2, 2));
  EXPECT_TRUE(c.Qry_IsInherited());
  c.ApplyInheritedRGB(RGB(3, 3, 3));
  EXPECT_EQ(c.Qry_RGB(), RGB(3, 3, 3));
  EXPECT_EQ(c.Qry_Brightness(), 20);
  EXPECT_EQ(c.ResetBrightness(), 0);
  EXPECT_EQ(c.Qry_Brightness(), 0);
}

TEST(viColor, EightByteRecord)
{
  viColor colour(viColor::kTransparent, -100);
  colour.SetFlags(viColor::kFlagInherited);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    colour.Serialize(ar);
    // Closing first makes sure that buffered output has reached the memory file before its bytes
    // are read.
    ar.Close();
  }
  const std::vector<BYTE> bytes(file.Data(), file.Data() + file.GetLength());
  // Low bytes come first: schema 1, then 0xFFFFFFFF, then -100 as 0xFF9C giving 9C FF, then the
  // flag byte.
  EXPECT_EQ(bytes, (std::vector<BYTE>{1, 0xFF, 0xFF, 0xFF, 0xFF, 0x9C, 0xFF, 0x01}));

  std::vector<BYTE> otherSchema = bytes;
  otherSchema[0] = 7;
  CMemFile in(otherSchema.data(), otherSchema.size());
  CArchive ar(&in, CArchive::load);
  viColor loaded;
  loaded.Serialize(ar);
  EXPECT_EQ(loaded, colour);
}

// Expected channels computed independently with Python's colorsys HLS functions, each channel
// rounded to the nearest of 0..255.
TEST(viColor, AdjustedRgb)
{
  struct Case {
    const char* name;
    COLORREF rgb;
    std::int16_t brightness;
    COLORREF expected;
  };
  // Worked example for +50 on RGB(200, 100, 50): lightness 125/255 = 0.490 moves to 0.745,
  // saturation stays 0.6, so the upper bound is 0.898 (229), the lower 0.592 (151), and green lies
  // a third of the way up at 177.
  const Case cases[] = {
      {"transparent stays transparent", viColor::kTransparent, 60, viColor::kTransparent},
      {"transparent without brightness", viColor::kTransparent, 0, viColor::kTransparent},
      {"black is never lightened", 0x000000, 60, 0x000000},
      {"black is never darkened", 0x000000, -60, 0x000000},
      {"white is never lightened", 0xFFFFFF, 60, 0xFFFFFF},
      {"white is never darkened", 0xFFFFFF, -60, 0xFFFFFF},
      {"no brightness keeps the colour", RGB(200, 100, 50), 0, RGB(200, 100, 50)},
      {"+100 gives white", RGB(200, 100, 50), 100, 0xFFFFFF},
      {"-100 gives black", RGB(200, 100, 50), -100, 0x000000},
      {"+100 on a grey gives white", RGB(1, 1, 1), 100, 0xFFFFFF},
      {"-100 on a grey gives black", RGB(254, 254, 254), -100, 0x000000},
      {"+50 halves the distance to white", RGB(200, 100, 50), 50, RGB(229, 177, 151)},
      {"-50 halves the lightness", RGB(200, 100, 50), -50, RGB(100, 50, 25)},
      {"+25 on a green", RGB(30, 120, 90), 25, RGB(48, 192, 144)},
      {"+50 on a green", RGB(30, 120, 90), 50, RGB(111, 219, 183)},
      {"-50 on a green", RGB(30, 120, 90), -50, RGB(15, 60, 45)},
      {"+50 on a grey", RGB(128, 128, 128), 50, RGB(192, 192, 192)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(viColor(c.rgb, c.brightness).Qry_AdjustedRGB(), c.expected) << c.name;
}

TEST(viColor, CreatedByName)
{
  std::unique_ptr<CObject> object(CRuntimeClass::CreateObject("viColor"));
  ASSERT_TRUE(object);
  // The kind is asserted before the downcast below, which does no check of its own.
  ASSERT_TRUE(object->IsKindOf(RUNTIME_CLASS(viColor)));
  EXPECT_EQ(static_cast<viColor*>(object.get())->Qry_RGB(), viColor::kNotSet);
}
}  // namespace
