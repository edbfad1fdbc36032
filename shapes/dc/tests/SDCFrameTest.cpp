/*
 * Draws frames, pies, fills, DIBs and blits through an SDC over a white 120 x 120 memory bitmap
 * and checks chosen pixels inside, on and outside each shape. Most tests leave the default
 * mapping, where a unit is a pixel and y runs down; the raised frame sets one with y up. Return
 * values are checked where a call can refuse its input, and pens, modes and saved states are
 * compared to show what a call leaves behind in the context.
 */
#include "gdi/dc/GdiConstants.h"
#include "geometry/figures/dc/DrawStyle.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/styles/kStyle.h"
#include "tests/support/TempProfile.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <vector>

namespace sdc_frame_test {
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kGrey = 0x808080;
constexpr COLORREF kLightGrey = 0xC0C0C0;
constexpr COLORREF kRed = 0x0000FF;

// A packed 2 x 2 DIB of 24 bits, every pixel red.
std::vector<std::uint8_t> RedDib()
{
  BITMAPINFOHEADER header;
  header.biWidth = 2;
  header.biHeight = 2;
  header.biBitCount = 24;
  // DIB rows are padded to a multiple of four bytes: two pixels of three bytes make 6, padded to
  // 8, so two rows take 16 bytes after the header.
  std::vector<std::uint8_t> packed(sizeof(header) + 2 * 8, 0);
  std::memcpy(packed.data(), &header, sizeof(header));
  for (int row = 0; row < 2; ++row) {
    // Pixels are stored blue, green, red, so offset 2 within a pixel is its red byte; the red
    // bytes fall at 2, 5, 10 and 13 after the header.
    for (int x = 0; x < 2; ++x)
      packed[sizeof(header) + static_cast<std::size_t>(row * 8 + x * 3 + 2)] = 0xFF;
  }
  return packed;
}

class SdcFrame : public testing::Test {
protected:
  SdcFrame() { m_dc.FillSolidRect(0, 0, 120, 120, kWhite); }
  COLORREF Pixel(int x, int y) const { return m_dc.GetPixel(x, y); }

  TempProfile m_profile;
  CBitmap m_bitmap{120, 120, 32};
  CDC m_dc = CDC::ForBitmap(m_bitmap);
  SDC m_sdc{&m_dc, kDgmScale(), false};
};

TEST_F(SdcFrame, ButtonFrameSteppedInThreePixelsOutside)
{
  // The left edge at 50 moves out to column 47 and the right edge at 100 to column 102. Going
  // inward from the right, black at 102 is followed by grey at 101.
  m_sdc.Exec_DrawButtonFrame(SRect(50, 50, 100, 80));
  EXPECT_EQ(Pixel(102, 60), kBlack);
  EXPECT_EQ(Pixel(60, 82), kBlack);
  EXPECT_EQ(Pixel(47, 60), kLightGrey);
  EXPECT_EQ(Pixel(48, 60), kWhite);
  EXPECT_EQ(Pixel(101, 60), kGrey);
  EXPECT_EQ(Pixel(75, 65), kLightGrey);
  EXPECT_EQ(Pixel(46, 60), kWhite) << "outside the frame";
}

TEST_F(SdcFrame, BitmapFrameDrawsGreyEdgesAndKeepsThePen)
{
  const CPen pen = m_dc.GetCurrentPen();
  // y up: top 80 above bottom 20.
  m_sdc.Exec_DrawBitmapFrame(SRect(20, 80, 100, 20));
  // One point is taken near the middle of each edge, then the centre, which must stay white
  // because the frame does not fill.
  EXPECT_EQ(Pixel(21, 50), kGrey);
  EXPECT_EQ(Pixel(60, 79), kGrey);
  EXPECT_EQ(Pixel(60, 20), kGrey);
  EXPECT_EQ(Pixel(100, 50), kGrey);
  EXPECT_EQ(Pixel(60, 50), kWhite);
  EXPECT_EQ(m_dc.GetCurrentPen(), pen);
}

TEST_F(SdcFrame, ABitmapFrameReachingTheWorldsEdgeStaysInRange)
{
  // Its edges a unit beyond the bounds are held to the coordinate range (the sanitizers report an
  // edge moved past it), and the frame stays outside the picture.
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  // The rectangles touch the upper limits, the lower limits and both, so stepping an edge outward
  // without holding it would overflow a signed integer, which is undefined behaviour. Each of them
  // contains (60, 60), so that pixel stays white only if the inside is left alone.
  for (const SRect& r : {SRect(10, kMax, kMax, 10), SRect(kMin, 100, 100, kMin), SRect(kMin, kMax, kMax, kMin)}) {
    m_sdc.Exec_DrawBitmapFrame(r);
    EXPECT_EQ(Pixel(60, 60), kWhite);
  }
}

TEST_F(SdcFrame, RaisedFrameUsesTheFourStockGreys)
{
  SDC::Mapping mapping;
  mapping.mode = MM_ANISOTROPIC;
  mapping.windowExt = {1, 1};
  // A negative y extent makes world y run up: device y is 120 minus world y, so the frame from 10
  // to 60 lands on device rows 60 to 110.
  mapping.viewportExt = {1, -1};
  mapping.viewportOrg = SPoint(0, 120);
  m_sdc.Exec_SetMapping(mapping);
  // Red is none of the frame's colours, so white found in the scan below must come from the frame
  // and not from the background.
  m_dc.FillSolidRect(0, 0, 120, 120, kRed);
  m_sdc.Exec_DrawRaisedFrame(SRect(10, 60, 60, 10));
  std::set<COLORREF> colours;
  // GetPixel takes logical coordinates, so scanning 5 to 64 covers the frame with a margin around
  // it; that margin accounts for the red in the expected set.
  for (int y = 5; y < 65; ++y) {
    for (int x = 5; x < 65; ++x)
      colours.insert(Pixel(x, y));
  }
  EXPECT_EQ(colours, (std::set<COLORREF>{kWhite, kGrey, kLightGrey, kBlack, kRed}));
  EXPECT_EQ(Pixel(35, 35), kLightGrey);
}

TEST_F(SdcFrame, PieFillsItsWedge)
{
  const CBrush red(kRed);
  m_dc.SelectObject(red);
  // y down here: the quarter from the ray through (100, 50) counter-clockwise to the one through
  // (50, 0).
  EXPECT_NE(m_sdc.Pie(SRect(10, 10, 90, 90), SPoint(100, 50), SPoint(50, 0)), 0);
  // (70, 30) is up and right of the centre (50, 50) and about 28 away, inside the radius of 40;
  // (30, 70) is in the opposite quarter.
  EXPECT_EQ(Pixel(70, 30), kRed);
  EXPECT_EQ(Pixel(30, 70), kWhite);
}

TEST_F(SdcFrame, InvertAndFill)
{
  m_sdc.InvertRect(SRect(10, 10, 20, 20));
  EXPECT_EQ(Pixel(15, 15), kBlack);
  EXPECT_EQ(Pixel(25, 15), kWhite);
  const CBrush red(kRed);
  m_sdc.FillRect(SRect(30, 30, 40, 40), &red);
  EXPECT_EQ(Pixel(35, 35), kRed);
  // A null brush is accepted, and the area stays white.
  m_sdc.FillRect(SRect(50, 50, 60, 60), nullptr);
  EXPECT_EQ(Pixel(55, 55), kWhite);
}

TEST_F(SdcFrame, DibsArePutAndStretchedAndBadBytesRefused)
{
  const std::vector<std::uint8_t> dib = RedDib();
  // The result equals the bitmap's two rows. Unstretched, it covers pixels 10 and 11 in each
  // direction, so (12, 12) is the first one past it.
  EXPECT_EQ(m_sdc.Exec_PutDIB(10, 10, dib), 2);
  EXPECT_EQ(Pixel(10, 10), kRed);
  EXPECT_EQ(Pixel(11, 11), kRed);
  EXPECT_EQ(Pixel(12, 12), kWhite);
  EXPECT_NE(m_sdc.Exec_StretchDIB(SRect(20, 20, 40, 40), dib), 0);
  EXPECT_EQ(Pixel(30, 30), kRed);
  // 44 bytes hold the 40-byte header and 4 of the 16 pixel bytes. Both calls must answer 0 and
  // paint nothing.
  std::vector<std::uint8_t> truncated(dib.begin(), dib.begin() + 44);
  EXPECT_EQ(m_sdc.Exec_PutDIB(60, 60, truncated), 0);
  EXPECT_EQ(m_sdc.Exec_StretchDIB(SRect(60, 60, 80, 80), truncated), 0);
  EXPECT_EQ(Pixel(61, 61), kWhite);

  // The same bitmap behind a 12-byte core header: width, height, planes and bit count in 16 bits.
  std::vector<std::uint8_t> core(12, 0);
  // Fields are little-endian, so setting the low byte is enough for these small values; the first
  // field is the header's own size. At 24 bits there is no colour table, and the pixels follow
  // directly at byte 12.
  core[0] = 12;
  core[4] = 2;
  core[6] = 2;
  core[8] = 1;
  core[10] = 24;
  core.insert(core.end(), dib.begin() + sizeof(BITMAPINFOHEADER), dib.end());
  EXPECT_NE(m_sdc.Exec_StretchDIB(SRect(60, 60, 80, 80), core), 0);
  EXPECT_EQ(Pixel(70, 70), kRed);
}

TEST_F(SdcFrame, ExclusiveOrBlitTwiceRestores)
{
  CBitmap image(40, 40, 32);
  CDC imageDc = CDC::ForBitmap(image);
  imageDc.FillSolidRect(0, 0, 40, 40, 0x123456);
  SDC source(&imageDc, kDgmScale(), false);
  // An empty kept rectangle is filled in by the first blit with the device area it used. Passed in
  // again, it sends the second blit to the same place, which exclusive-or needs in order to cancel
  // out.
  RECT kept{0, 0, 0, 0};
  m_sdc.Exec_BlitFrom(source, SRect(10, 10, 30, 30), &kept);
  EXPECT_EQ(kept.left, 10);
  EXPECT_EQ(kept.bottom, 30);
  // White exclusive-or 0x123456 is 0xEDCBA9.
  EXPECT_EQ(Pixel(15, 15), kWhite ^ 0x123456u);
  EXPECT_EQ(Pixel(35, 15), kWhite);
  // The kept rectangle wins over the world one.
  m_sdc.Exec_BlitFrom(source, SRect(0, 0, 5, 5), &kept);
  EXPECT_EQ(Pixel(15, 15), kWhite);
  EXPECT_EQ(Pixel(2, 2), kWhite);
}

TEST_F(SdcFrame, CopyRectTakesTheSamePlaceOfTheSource)
{
  CBitmap picture(120, 120, 32);
  CDC pictureDc = CDC::ForBitmap(picture);
  pictureDc.FillSolidRect(0, 0, 120, 120, kRed);
  SDC source(&pictureDc, kDgmScale(), false);
  m_sdc.Exec_CopyRectFrom(source, SRect(5, 5, 15, 15));
  EXPECT_EQ(Pixel(10, 10), kRed);
  EXPECT_EQ(Pixel(20, 20), kWhite);
  // After the copy the target's mapping equals that of the source.
  EXPECT_EQ(m_sdc.Qry_Mapping(), source.Qry_Mapping());
}

TEST_F(SdcFrame, FeedbackStyleSelectsWhatItsPresetSelects)
{
  m_sdc.SaveState();
  // One state is already saved, so the token belongs to the second level; restoring it must bring
  // the raster mode back to R2_COPYPEN.
  const int token = m_sdc.SaveState();
  m_sdc.ApplyStyle(FeedbackStyle());
  // These values are read while the feedback style is still selected, because RestoreState drops
  // them. Restoring before the preset is applied keeps leftovers from making the two look alike.
  const CPen pen = m_dc.GetCurrentPen();
  const int rop = m_dc.GetROP2();
  const int mode = m_dc.GetBkMode();
  m_sdc.RestoreState(token);
  EXPECT_EQ(m_dc.GetROP2(), R2_COPYPEN);

  kStyle preset;
  preset.Exec_ApplyPreset(2);
  kDCStateGuard guard(m_sdc, preset);
  EXPECT_EQ(m_dc.GetCurrentPen(), pen);
  EXPECT_EQ(m_dc.GetROP2(), rop);
  EXPECT_EQ(m_dc.GetBkMode(), mode);
  guard.Restore();
}
}  // namespace sdc_frame_test
