/*
 * Checks how a drawing context turns the colours it is given into the ones it shows, under each
 * grey mode and on colour and one-bit devices. The context keeps the raw colours and derives the
 * shown ones from the grey mode, the GrayInactiveLayers setting and the form entry flag. Text
 * colour is held back from the device in normal drawing, while background, pen and brush colours
 * go to it at once. Changing the mode sends the derived colours to the device again.
 */
#include "gdi/dc/GdiConstants.h"
#include "shapes/dc/SDC.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <string>

namespace sdc_colour_test {
// A COLORREF has red in its low byte, so blue is 0xFF0000. The luminances fit weights of 30, 59
// and 11 percent with the fraction cut off: yellow is 0.89 * 255 = 226.95, giving 226.
constexpr COLORREF kBlue = 0xFF0000;    // luminance 28
constexpr COLORREF kYellow = 0x00FFFF;  // luminance 226
constexpr COLORREF kRed = 0x0000FF;     // luminance 76

TEST(SdcColour, DisplayForms)
{
  CBitmap colour(4, 4, 32);
  CBitmap mono(4, 4, 1);
  CDC colourDc = CDC::ForBitmap(colour);
  CDC monoDc = CDC::ForBitmap(mono);
  // A high byte of 02 in an expected value is the palette-relative form of a COLORREF, used where
  // no greying applies. Mode 1 turns a colour into its luminance but never below 0x80, so blue at
  // 28 becomes 0x808080. Mode 2 changes colours just on the one-bit device, and mode 3 picks one
  // of two greys on the colour device as well; both leave white or black cases alone as listed. In
  // mode 3, 0x80807F already counts as light although its red byte is 0x7F.
  const struct {
    const char* name;
    int grayMode;
    const char* grayInactiveLayers;
    bool formEntry;
    CDC* dc;
    COLORREF raw;
    COLORREF shown;
  } cases[] = {
      {"normal", 0, "1", false, &colourDc, 0x123456, 0x02123456},
      {"normal transparent", 0, "1", false, &colourDc, SDC::kNoColor, 0x02FFFFFF},
      {"grey black", 1, "1", false, &colourDc, 0x000000, 0x808080},
      {"grey white", 1, "1", false, &colourDc, 0xFFFFFF, 0xFFFFFF},
      {"grey transparent", 1, "1", false, &colourDc, SDC::kNoColor, SDC::kNoColor},
      {"grey blue", 1, "1", false, &colourDc, kBlue, 0x808080},
      {"grey yellow", 1, "1", false, &colourDc, kYellow, 0xE2E2E2},
      {"grey at luminance 128", 1, "1", false, &colourDc, 0x808080, 0x808080},
      {"grey at luminance 129", 1, "1", false, &colourDc, 0x818181, 0x818181},
      {"grey orange, red in the low byte", 1, "1", false, &colourDc, 0x00C0FF, 0xBDBDBD},
      {"grey setting off", 1, "0", false, &colourDc, kYellow, 0x0200FFFF},
      {"grey setting off transparent", 1, "0", false, &colourDc, SDC::kNoColor, 0x02FFFFFF},
      {"grey in form entry", 1, "1", true, &colourDc, 0x000000, 0x02000000},
      {"mono on colour", 2, "1", false, &colourDc, 0x202020, 0x202020},
      {"mono dark", 2, "1", false, &monoDc, 0x202020, 0x808080},
      {"mono light", 2, "1", false, &monoDc, 0xE0E0E0, 0xC0C0C0},
      {"mono black", 2, "1", false, &monoDc, 0x000000, 0x000000},
      {"always dark", 3, "1", false, &colourDc, 0x7F7F7F, 0x808080},
      {"always light", 3, "1", false, &colourDc, 0x80807F, 0xC0C0C0},
      {"always white", 3, "1", false, &colourDc, 0xFFFFFF, 0xFFFFFF},
  };
  for (const auto& c : cases) {
    // The profile has to be in place before the context is built, because the setting is read at
    // construction.
    TempProfile profile(std::string("[Visual]\r\nGrayInactiveLayers=") + c.grayInactiveLayers + "\r\n");
    SDC sdc(c.dc, kDgmScale(), false);
    sdc.SetFormEntryFlag(c.formEntry);
    sdc.SetGrayMode(c.grayMode);
    EXPECT_EQ(sdc.Qry_DisplayColor(c.raw), c.shown) << c.name;
  }
}

TEST(SdcColour, GreyTextStaysReadableOnItsBackground)
{
  TempProfile profile;
  CBitmap bitmap(4, 4, 32);
  CDC dc = CDC::ForBitmap(bitmap);
  const struct {
    const char* name;
    COLORREF text;
    COLORREF textBackground;
    COLORREF shown;
  } cases[] = {
      {"black on blue", 0x000000, kBlue, 0xC0C0C0},
      {"yellow on yellow", kYellow, kYellow, 0x808080},
      {"black on the white brush", 0x000000, SDC::kNoColor, 0x808080},
      {"white stays", 0xFFFFFF, 0xFFFFFF, 0xFFFFFF},
  };
  // Text that would get the same grey as its background is moved to another one. Black and blue
  // both give 0x808080, so the text becomes 0xC0C0C0; yellow on yellow gives 0xE2E2E2 twice, so
  // the text becomes 0x808080. White text is exempt, even on white.
  for (const auto& c : cases) {
    SDC sdc(&dc, kDgmScale(), false);
    sdc.SetGrayMode(SDC::kGrayInactive);
    sdc.SetTextColor(c.text);
    sdc.SetTextBkColor(c.textBackground);
    EXPECT_EQ(sdc.Qry_TextDisplayColor(), c.shown) << c.name;
  }
  SDC normal(&dc, kDgmScale(), false);
  normal.SetTextColor(0x000000);
  EXPECT_EQ(normal.Qry_TextDisplayColor(), 0x02000000u);
}

TEST(SdcColour, TextColourStaysOffTheDeviceAndBackgroundGoesToIt)
{
  TempProfile profile;
  CBitmap bitmap(4, 4, 32);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.SetTextColor(0x111111);
  SDC sdc(&dc, kDgmScale(), false);
  // The previous colour returned is the context's own black, not the 0x111111 set on the device.
  EXPECT_EQ(sdc.SetTextColor(0x00FF00), 0u);
  EXPECT_EQ(sdc.Qry_TextColor(), 0x00FF00u);
  EXPECT_EQ(dc.GetTextColor(), 0x111111u);
  EXPECT_EQ(sdc.SetBkColor(0x123456), 0xFFFFFFu);
  EXPECT_EQ(sdc.Qry_BkColor(), 0x123456u);
  EXPECT_EQ(dc.GetBkColor(), 0x123456u);
}

TEST(SdcColour, GreyModeReappliesTheDeviceColours)
{
  TempProfile profile;
  CBitmap bitmap(4, 4, 32);
  CDC dc = CDC::ForBitmap(bitmap);
  SDC sdc(&dc, kDgmScale(), false);
  sdc.SetBkColor(kYellow);
  LOGPEN pen;
  pen.lopnColor = kRed;
  ASSERT_TRUE(sdc.SelectPenRecord(pen));
  LOGBRUSH brush;
  brush.lbColor = kBlue;
  ASSERT_TRUE(sdc.SelectBrushRecord(brush));
  EXPECT_EQ(dc.GetCurrentPen().Color(), kRed);

  // The current mode again changes nothing in the device.
  dc.SetBkColor(0x010203);
  // The device colour was changed directly just before, so a reapplied mode would show up as
  // yellow here.
  sdc.SetGrayMode(SDC::kGrayNone);
  EXPECT_EQ(dc.GetBkColor(), 0x010203u);

  sdc.SetGrayMode(SDC::kGrayInactive);
  // Yellow has luminance 226, which is 0xE2 in each channel.
  EXPECT_EQ(dc.GetBkColor(), 0xE2E2E2u);
  EXPECT_EQ(dc.GetTextColor(), 0x808080u);  // the foreground, black
  EXPECT_EQ(dc.GetCurrentPen().Color(), 0x808080u);
  EXPECT_EQ(dc.GetCurrentBrush().Color(), 0x808080u);
  // The pen's raw colour survives greying; without it the return to normal mode below could not
  // bring red back.
  EXPECT_EQ(sdc.Qry_PenColor(), kRed);

  sdc.SetGrayMode(SDC::kGrayNone);
  // Colours read back from the device lack the 02 high byte that Qry_DisplayColor adds.
  EXPECT_EQ(dc.GetBkColor(), kYellow);
  EXPECT_EQ(dc.GetCurrentPen().Color(), kRed);
  EXPECT_EQ(dc.GetCurrentBrush().Color(), kBlue);
}
}  // namespace sdc_colour_test
