/*
 * Feeds Dib packed blocks built in memory and checks what comes back. Two helpers make the input:
 * Header fills in a minimal header and Packed joins it to a colour table and rows without checking
 * that they agree, so a test can break one part and parse the result. The tests cover refusals
 * with their exact reason text, row order, colour lookup, longer headers, and a round trip from a
 * bitmap through every supported depth.
 */
#include "gdi/objects/Dib.h"

#include "gdi/dc/GdiConstants.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// Places the table right after sizeof header bytes whatever biSize claims, so a header can
// contradict the block that holds it.
std::vector<std::uint8_t> Packed(const BITMAPINFOHEADER& header, const std::vector<RGBQUAD>& colors,
                                 const std::vector<std::uint8_t>& bits)
{
  std::vector<std::uint8_t> packed(sizeof header + colors.size() * 4 + bits.size());
  std::memcpy(packed.data(), &header, sizeof header);
  // An empty vector may give a null data pointer, which memcpy must not receive even for zero
  // bytes.
  if (!colors.empty())
    std::memcpy(packed.data() + sizeof header, colors.data(), colors.size() * 4);
  if (!bits.empty())
    std::memcpy(packed.data() + sizeof header + colors.size() * 4, bits.data(), bits.size());
  return packed;
}

// Sets only the size and depth; the other fields keep the record's defaults, which the parser must
// accept, since the tests that expect success mostly use this header unchanged.
BITMAPINFOHEADER Header(int width, int height, int bits)
{
  BITMAPINFOHEADER h;
  h.biWidth = width;
  h.biHeight = height;
  h.biBitCount = static_cast<WORD>(bits);
  return h;
}

TEST(Dib, RefusesBadHeadersWithAReason)
{
  const std::vector<std::uint8_t> rows(64, 0);
  const std::vector<RGBQUAD> two(2);
  // Sizes are picked to trip the named check. In "huge" both sides are under 32767, but
  // 900,000,000 pixels exceed 2^28. In "table missing" an 8-bit header with no count asks for 256
  // entries, 1024 bytes, while only 8 + 64 follow the header. In "rows missing" two rows of 48
  // bytes need 96 and get 64.
  const struct {
    const char* name;
    BITMAPINFOHEADER header;
    std::vector<RGBQUAD> colors;
    std::size_t rowBytes;
    const char* reason;
  } cases[] = {
      {"zero width", Header(0, 2, 24), {}, 64, "bitmap width out of range"},
      {"zero height", Header(2, 0, 24), {}, 64, "bitmap height out of range"},
      {"huge", Header(30000, 30000, 24), {}, 64, "bitmap too large"},
      {"bits", Header(2, 2, 16), {}, 64, "unsupported bits per pixel"},
      {"table too long",
       [] {
         // One bit per pixel allows two colours, so a count of three is already too many.
         auto h = Header(2, 2, 1);
         h.biClrUsed = 3;
         return h;
       }(),
       two, 64, "colour table longer than the bit depth allows"},
      {"table missing", Header(2, 2, 8), two, 64, "colour table truncated"},
      {"rows missing", Header(16, 2, 24), {}, 64, "bitmap rows truncated"},
      {"compressed",
       [] {
         // The colour table is absent too, so the expected reason also shows that compression is
         // checked before the table's length.
         auto h = Header(2, 2, 8);
         h.biCompression = 1;
         return h;
       }(),
       {},
       64,
       "unsupported bitmap compression"},
      {"planes",
       [] {
         auto h = Header(2, 2, 24);
         h.biPlanes = 2;
         return h;
       }(),
       {},
       64,
       "bitmap plane count is not 1"},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto packed = Packed(c.header, c.colors, std::vector<std::uint8_t>(rows.begin(), rows.begin() + c.rowBytes));
    EXPECT_FALSE(Dib::FromPacked(packed, &error)) << c.name;
    EXPECT_EQ(error, c.reason) << c.name;
  }
  std::string error;
  // Twenty bytes cannot hold the 40-byte header.
  EXPECT_FALSE(Dib::FromPacked(std::span<const std::uint8_t>(rows.data(), 20), &error));
  EXPECT_EQ(error, "bitmap header truncated");
  auto wrongSize = Header(2, 2, 24);
  // The claimed 4000 bytes run past a block of 40 + 64.
  wrongSize.biSize = 4000;
  EXPECT_FALSE(Dib::FromPacked(Packed(wrongSize, {}, rows), &error));
  EXPECT_EQ(error, "bitmap header size invalid");
  // Colour masks from byte 40 of a header longer than 40 bytes that ends before they do.
  for (DWORD size : {41u, 51u}) {
    auto shortMasks = Header(1, 1, 32);
    shortMasks.biCompression = BI_BITFIELDS;
    shortMasks.biSize = size;
    const auto packed = Packed(shortMasks, {}, std::vector<std::uint8_t>(16, 0));
    // The previous check left this same text in error, so without the clear a refusal that gave no
    // reason would still pass.
    error.clear();
    // One byte more than the claimed header, so the header itself fits in the span; the three
    // masks would need bytes 40 to 51, and a header of 41 or 51 bytes stops short of that.
    EXPECT_FALSE(Dib::FromPacked(std::span(packed.data(), size + 1), &error)) << size;
    EXPECT_EQ(error, "bitmap header size invalid") << size;
  }
}

TEST(Dib, ReadsRowsInStorageOrder)
{
  // 2 x 2 at 24 bits: rows are 8 bytes (6 + 2 padding), blue first.
  const std::vector<std::uint8_t> rows = {0,   0, 255, 0,   255, 0,   0, 0,   // first stored row: red, green
                                          255, 0, 0,   255, 255, 255, 0, 0};  // second: blue, white
  const auto bottomUp = Dib::FromPacked(Packed(Header(2, 2, 24), {}, rows));
  const auto topDown = Dib::FromPacked(Packed(Header(2, -2, 24), {}, rows));
  ASSERT_TRUE(bottomUp && topDown);
  EXPECT_EQ(bottomUp->Pixel(0, 1), RGB(255, 0, 0)) << "the first stored row is the bottom one";
  EXPECT_EQ(bottomUp->Pixel(0, 0), RGB(0, 0, 255));
  EXPECT_EQ(topDown->Pixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(topDown->Pixel(1, 1), RGB(255, 255, 255));
}

TEST(Dib, IndexOutsideTheColourTableReadsBlack)
{
  // Entry 0 is red, not black, so falling back to the first entry would fail the test. Index 1
  // reads white and index 7 lies beyond the two entries; the last two bytes of the row are
  // padding.
  auto header = Header(2, 1, 8);
  header.biClrUsed = 2;
  const std::vector<RGBQUAD> colors = {{0, 0, 255, 0}, {255, 255, 255, 0}};
  const auto dib = Dib::FromPacked(Packed(header, colors, {1, 7, 0, 0}));
  ASSERT_TRUE(dib);
  EXPECT_EQ(dib->Pixel(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(dib->Pixel(1, 0), RGB(0, 0, 0));
}

TEST(Dib, RoundTripsEveryDepthAndOrder)
{
  CBitmap bitmap(5, 3, 24);
  // These five colours survive the 4-bit and 8-bit tables exactly, so only the 1-bit case needs a
  // different expectation. Shifting them along diagonals makes the rows differ, which exposes a
  // flipped row order.
  const COLORREF colors[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 255, 0)};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      bitmap.SetPixel(x, y, colors[(x + y) % 5]);
  for (int bits : {1, 4, 8, 24, 32})
    for (bool topDown : {false, true}) {
      const Dib dib = Dib::FromBitmap(bitmap, bits, topDown);
      // Rounds the row up to whole 32-bit units: at 24 bits, 5 pixels take 120 bits, and 151 / 32
      // * 4 gives 16 bytes.
      EXPECT_EQ(dib.Stride(), (5u * bits + 31) / 32 * 4);
      const auto parsed = Dib::FromPacked(dib.Packed());
      ASSERT_TRUE(parsed) << bits;
      EXPECT_EQ(parsed->TopDown(), topDown);
      const CBitmap back = parsed->ToBitmap();
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
          const COLORREF original = colors[(x + y) % 5];
          // One bit keeps only light and dark.
          const COLORREF expected =
              bits == 1
                  ? (original == RGB(255, 255, 255) || original == RGB(0, 255, 0) ? RGB(255, 255, 255) : RGB(0, 0, 0))
                  : original;
          EXPECT_EQ(back.GetPixel(x, y), expected) << bits << " bits at " << x << "," << y;
        }
    }
}

TEST(Dib, AcceptsLongerHeaderVersions)
{
  // A 108-byte header: the first 40 bytes are read, the rest skipped.
  auto header = Header(1, 1, 24);
  header.biSize = 108;
  std::vector<std::uint8_t> packed(108 + 4, 0);
  std::memcpy(packed.data(), &header, sizeof header);
  // The red byte of the single pixel, as blue comes first. Rows wrongly read from byte 40 would
  // give black.
  packed[108 + 2] = 255;
  const auto dib = Dib::FromPacked(packed);
  ASSERT_TRUE(dib);
  EXPECT_EQ(dib->Pixel(0, 0), RGB(255, 0, 0));
}

}  // namespace
