/*
 * Builds small one-channel Photoshop files in memory and checks what CISImageEx makes of them.
 * OneChannelPsd writes the header field by field through PutBig, so a test picks size, depth, mode
 * and compression and adds its own row bytes. The tests load the result through an
 * ImageMemorySource and compare depth, colours and result codes, for sound and for damaged files.
 */
#include "imaging/CISImageEx.h"
#include "imaging/ImageMemorySource.h"

#include <gtest/gtest.h>
#include <vector>

namespace psd_reader_test {
namespace {

// Appends the low bytes of value, highest first: 300 in 2 bytes becomes 0x01, 0x2C. Higher bits
// are dropped, and bytes may be at most 4, since a shift of 32 or more is undefined.
void PutBig(std::vector<BYTE>& out, std::uint32_t value, int bytes)
{
  for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
    out.push_back(static_cast<BYTE>(value >> shift));
}

// A Photoshop file of one channel: header, no colour mode data, resources or layers, then the rows.
std::vector<BYTE> OneChannelPsd(int width, int height, int depth, int mode, int compression,
                                const std::vector<BYTE>& rows)
{
  std::vector<BYTE> psd{'8', 'B', 'P', 'S'};
  PutBig(psd, 1, 2);
  psd.insert(psd.end(), 6, 0);
  PutBig(psd, 1, 2);
  PutBig(psd, static_cast<std::uint32_t>(height), 4);
  PutBig(psd, static_cast<std::uint32_t>(width), 4);
  PutBig(psd, static_cast<std::uint32_t>(depth), 2);
  PutBig(psd, static_cast<std::uint32_t>(mode), 2);
  // Each section is a 4-byte length followed by its data, so an empty one is just a zero length.
  for (int section = 0; section < 3; ++section)
    PutBig(psd, 0, 4);
  PutBig(psd, static_cast<std::uint32_t>(compression), 2);
  psd.insert(psd.end(), rows.begin(), rows.end());
  return psd;
}

// 4 x 2 grey levels, run-length encoded: a literal row 10, 20, 30, 40 and a row of four 0x80.
std::vector<BYTE> GreyRunLengthPsd()
{
  // Compression 1 puts a 2-byte packed length for each row first, here 5 and 2. Code 3 copies the
  // next 3 + 1 bytes; 0xFD, -3 as a signed byte, repeats the next byte 1 + 3 times.
  return OneChannelPsd(4, 2, 8, 1, 1, {0, 5, 0, 2, 3, 0x10, 0x20, 0x30, 0x40, 0xFD, 0x80});
}

TEST(PsdRead, AGreyRunLengthPictureIsThePaletteMemberOverTheGreyRamp)
{
  const std::vector<BYTE> psd = GreyRunLengthPsd();
  ImageMemorySource source(psd);
  ASSERT_EQ(CISImageEx::GuessFileType(source, nullptr), ImageType::kPsd8);
  CISImageEx image;
  ASSERT_EQ(image.LoadFromSource(0, source), 0);
  EXPECT_EQ(image.GetDepth(), 8);
  EXPECT_EQ(image.GetColorCount(), 256);
  EXPECT_EQ(image.GetPixelColor(2, 0), RGB(0x30, 0x30, 0x30));
  EXPECT_EQ(image.GetPixelColor(3, 1), RGB(0x80, 0x80, 0x80));
  // The file carries no resources, so this resolution and unit come from the reader.
  EXPECT_EQ(image.GetReadResolutionX(), 300);
  EXPECT_EQ(image.GetReadResolutionUnit(), 1);

  ImageMemorySource wide(psd);
  ASSERT_EQ(image.LoadFromSource(ImageType::kPsd, wide), 0);
  EXPECT_EQ(image.GetDepth(), 24) << "read as the 24-bit member";
  EXPECT_EQ(image.GetPixelColor(0, 0), RGB(0x10, 0x10, 0x10));
}

TEST(PsdRead, ABitmapPictureHasItsSetBitsBlack)
{
  // Ten pixels take two bytes, highest bit first: 0xA0 sets pixels 0 and 2, and 0x40 sets pixel 9.
  const std::vector<BYTE> psd = OneChannelPsd(10, 1, 1, 0, 0, {0xA0, 0x40});
  ImageMemorySource source(psd);
  CISImageEx image;
  ASSERT_EQ(image.LoadFromSource(0, source), 0);
  EXPECT_EQ(image.GetTypeCode(), ImageType::kPsd8);
  EXPECT_EQ(image.GetColorCount(), 2);
  EXPECT_EQ(image.GetPixelColor(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(image.GetPixelColor(1, 0), RGB(255, 255, 255));
  EXPECT_EQ(image.GetPixelColor(9, 0), RGB(0, 0, 0));
}

TEST(PsdRead, DamagedPicturesGiveTheReadErrorAndNoPixels)
{
  std::vector<BYTE> cut = GreyRunLengthPsd();
  // Drops the value byte of the second row's run, while that row's length still says 2.
  cut.resize(cut.size() - 1);
  std::vector<BYTE> overrun = GreyRunLengthPsd();
  overrun[overrun.size() - 2] = 0xF0;  // a run of 17 in a row of 4
  std::vector<BYTE> sixteenBits = OneChannelPsd(1, 1, 16, 1, 0, {0, 0});
  // Claims 900 million pixels with no row data behind them.
  std::vector<BYTE> huge = OneChannelPsd(30000, 30000, 8, 1, 0, {});
  for (const std::vector<BYTE>* psd : {&cut, &overrun, &sixteenBits, &huge}) {
    ImageMemorySource source(*psd);
    CISImageEx image;
    EXPECT_EQ(image.LoadFromSource(ImageType::kPsd8, source), 3);
    EXPECT_FALSE(image.HasPixels());
  }
}

}  // namespace
}  // namespace psd_reader_test
