/*
 * Checks the packed-bitmap helpers against bitmaps assembled byte by byte, so that the expected
 * offsets and colours do not depend on the code under test. InfoDib, CoreDib and BitfieldsDib
 * build the blocks, and Put16 and Put32 then change single fields to make a block unsound or
 * unsupported. Later tests take such blocks through palette building, file reading and painting on
 * small bitmaps, where single pixels are compared.
 */
#include "core/display/DibHelpers.h"

#include "afx/CMemFile.h"
#include "afx/WinRecords.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/CBitmap.h"
#include "gdi/objects/Dib.h"

#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// Stores the low byte first, as bitmap headers do: 0x0180 becomes 80 01. The vector must already
// reach past `at` + 1, since nothing here grows it.
void Put16(std::vector<BYTE>& b, std::size_t at, unsigned v)
{
  b[at] = v & 0xFF;
  b[at + 1] = (v >> 8) & 0xFF;
}
void Put32(std::vector<BYTE>& b, std::size_t at, std::uint32_t v)
{
  for (int i = 0; i < 4; ++i)
    b[at + i] = (v >> (8 * i)) & 0xFF;
}

std::size_t Stride(int width, int bits)
{
  // Rows are padded to whole 32-bit units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
  // units, so 12 bytes.
  return ((width * bits + 31) / 32) * 4;
}

// Colour table entries from `at`, `entrySize` bytes apart: entry i = blue i, green 2i, red 3i.
void PutTable(std::vector<BYTE>& b, std::size_t at, std::size_t entrySize, std::size_t entries)
{
  for (std::size_t i = 0; i < entries; ++i) {
    // The casts wrap for high entries: entry 200 has green 400 - 256 = 144 and red 600 - 512 = 88.
    // In four-byte entries the last byte stays 0.
    b[at + entrySize * i] = static_cast<BYTE>(i);
    b[at + entrySize * i + 1] = static_cast<BYTE>(2 * i);
    b[at + entrySize * i + 2] = static_cast<BYTE>(3 * i);
  }
}

// A packed bitmap with an info header, `tableEntries` colour table entries and zeroed rows.
std::vector<BYTE> InfoDib(int width, int height, int bits, std::uint32_t clrUsed, std::size_t tableEntries)
{
  // A negative height means top-down rows, so the block is sized by its absolute value while the
  // header keeps the sign. Fields not written below stay 0, which makes the bitmap uncompressed.
  std::vector<BYTE> b(40 + tableEntries * 4 + Stride(width, bits) * std::abs(height));
  Put32(b, 0, 40);
  Put32(b, 4, width);
  Put32(b, 8, static_cast<std::uint32_t>(height));
  Put16(b, 12, 1);
  Put16(b, 14, bits);
  Put32(b, 32, clrUsed);
  PutTable(b, 40, 4, tableEntries);
  return b;
}

std::vector<BYTE> CoreDib(int width, int height, int bits, std::size_t tableEntries)
{
  // The core header is 12 bytes with 16-bit width and height, and its table entries are three
  // bytes without padding.
  std::vector<BYTE> b(12 + tableEntries * 3 + Stride(width, bits) * height);
  Put32(b, 0, 12);
  Put16(b, 4, width);
  Put16(b, 6, height);
  Put16(b, 8, 1);
  Put16(b, 10, bits);
  PutTable(b, 12, 3, tableEntries);
  return b;
}

TEST(DibHelpers, CountsColoursAndTableBytes)
{
  // The offset of the rows is header plus table: "info 8 used 5" gives 40 + 5 * 4 = 60, and "core
  // 4" gives 12 + 16 * 3 = 60. A used count of 0 means the full table up to 8 bits and no table at
  // 24.
  struct Case {
    const char* name;
    std::vector<BYTE> dib;
    DWORD colors;
    WORD paletteSize;
    std::size_t bitsOffset;
  } cases[] = {
      {"info 1", InfoDib(3, 2, 1, 0, 2), 2, 8, 48},
      {"info 4", InfoDib(3, 2, 4, 0, 16), 16, 64, 104},
      {"info 8", InfoDib(3, 2, 8, 0, 256), 256, 1024, 1064},
      {"info 24", InfoDib(3, 2, 24, 0, 0), 0, 0, 40},
      {"info 8 used 5", InfoDib(3, 2, 8, 5, 5), 5, 20, 60},
      {"info 24 used 3", InfoDib(3, 2, 24, 3, 3), 3, 12, 52},
      {"core 1", CoreDib(3, 2, 1, 2), 2, 6, 18},
      {"core 4", CoreDib(3, 2, 4, 16), 16, 48, 60},
      {"core 8", CoreDib(3, 2, 8, 256), 256, 768, 780},
      {"core 24", CoreDib(3, 2, 24, 0), 0, 0, 12},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DibNumColors(c.dib), c.colors) << c.name;
    EXPECT_EQ(GetDibPaletteSize(c.dib), c.paletteSize) << c.name;
    EXPECT_EQ(FindDibBits(c.dib), c.dib.data() + c.bitsOffset) << c.name;
    EXPECT_EQ(DibWidth(c.dib), 3) << c.name;
    EXPECT_EQ(DibHeight(c.dib), 2) << c.name;
  }
}

TEST(DibHelpers, RefusesHeadersThatDoNotFitTheirBlock)
{
  // One byte short of the last row.
  std::vector<BYTE> truncated = InfoDib(4, 4, 8, 0, 256);
  truncated.resize(truncated.size() - 1);
  std::vector<BYTE> inflatedColours = InfoDib(2, 2, 24, 0, 0);
  // At four bytes an entry this table takes 2^32 bytes, which is 0 in 32-bit arithmetic, so a size
  // check that wraps would let it through.
  Put32(inflatedColours, 32, 0x40000000);
  // All 17 entries are present in the block, but 4 bits can index only 16.
  std::vector<BYTE> tooManyForBits = InfoDib(2, 2, 4, 17, 17);
  std::vector<BYTE> hugeHeader = InfoDib(2, 2, 24, 0, 0);
  Put32(hugeHeader, 0, 0x10000);
  std::vector<BYTE> oddHeader = InfoDib(2, 2, 24, 0, 0);
  // 20 lies between the core header's 12 bytes and the info header's 40 and matches neither.
  Put32(oddHeader, 0, 20);
  std::vector<BYTE> oddBits = InfoDib(2, 2, 24, 0, 0);
  Put16(oddBits, 14, 7);
  std::vector<BYTE> hugeWidth = InfoDib(2, 2, 24, 0, 0);
  // Width times 24 bits does not fit in 32 bits, so the row size has to be computed without
  // overflow.
  Put32(hugeWidth, 4, 0x7FFFFFFF);
  std::vector<BYTE> negativeWidth = InfoDib(2, 2, 24, 0, 0);
  Put32(negativeWidth, 4, static_cast<std::uint32_t>(-2));
  std::vector<BYTE> coreTruncated = CoreDib(8, 8, 8, 256);
  // Header and table stay whole; only the 64 bytes of rows are gone.
  coreTruncated.resize(12 + 256 * 3);
  const std::vector<BYTE>* cases[] = {&truncated, &inflatedColours, &tooManyForBits, &hugeHeader,   &oddHeader,
                                      &oddBits,   &hugeWidth,       &negativeWidth,  &coreTruncated};
  for (const auto* dib : cases) {
    EXPECT_FALSE(CheckDib(*dib)) << (dib - cases[0]);
    // The other helpers are called on the same block to show that each refuses it without the
    // caller having to run CheckDib first.
    EXPECT_EQ(FindDibBits(*dib), nullptr);
    EXPECT_EQ(DibNumColors(*dib), 0u);
    DibPalette palette;
    EXPECT_FALSE(CreateDibPalette(GlobalBlock(dib->data(), dib->size()), palette));
  }
  EXPECT_FALSE(CheckDib(std::span<const BYTE>()));
}

// A 32-bit bitmap with BI_BITFIELDS and these masks after its 40-byte header.
std::vector<BYTE> BitfieldsDib(int bits, std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
  // The 12 bytes are the three masks between header and rows. At 32 bits the block is 40 + 12 + 2
  // * 8 = 68 bytes.
  std::vector<BYTE> b(40 + 12 + Stride(2, bits) * 2);
  Put32(b, 0, 40);
  Put32(b, 4, 2);
  Put32(b, 8, 2);
  Put16(b, 12, 1);
  Put16(b, 14, bits);
  Put32(b, 16, BI_BITFIELDS);
  Put32(b, 40, red);
  Put32(b, 44, green);
  Put32(b, 48, blue);
  return b;
}

TEST(DibHelpers, TheCheckIsTheDrawingLayersOwn)
{
  // The block is taken by value, so calls can be nested to change several fields of one bitmap.
  const auto with = [](std::vector<BYTE> dib, std::size_t at, std::uint32_t value, bool wide) {
    if (wide)
      Put32(dib, at, value);
    else
      Put16(dib, at, value);
    return dib;
  };
  // 84 zero bytes after the first 40 stretch the header to 124, and its size field is set to
  // match; the rows move back behind it.
  std::vector<BYTE> longHeader(124 - 40, 0);
  std::vector<BYTE> v5 = InfoDib(3, 2, 24, 0, 0);
  v5.insert(v5.begin() + 40, longHeader.begin(), longHeader.end());
  Put32(v5, 0, 124);
  // Width 32768 is one above the limit, and at 1 bit a row takes only 4096 bytes, so the block is
  // complete and the width alone is at fault. Likewise the 300 colours are all present but exceed
  // 256.
  const struct {
    const char* name;
    std::vector<BYTE> dib;
    bool accepted;
  } cases[] = {
      {"8 bits", InfoDib(3, 2, 8, 0, 256), true},
      {"24 bits top-down", InfoDib(3, -2, 24, 0, 0), true},
      {"a longer header", v5, true},
      {"32 bits with the standard masks", BitfieldsDib(32, 0xFF0000, 0xFF00, 0xFF), true},
      {"32 bits with other masks", BitfieldsDib(32, 0xFF, 0xFF00, 0xFF0000), false},
      {"16 bits with masks", BitfieldsDib(16, 0xF800, 0x7E0, 0x1F), false},
      {"16 bits", InfoDib(3, 2, 16, 0, 0), false},
      {"run-length coded", with(with(InfoDib(3, 2, 8, 0, 256), 16, 1, true), 20, 8, true), false},
      {"two planes", with(InfoDib(3, 2, 24, 0, 0), 12, 2, false), false},
      {"wider than 32767", InfoDib(32768, 1, 1, 0, 2), false},
      {"300 colours for 24 bits", InfoDib(1, 1, 24, 300, 300), false},
      {"core header", CoreDib(3, 2, 8, 256), true},
      {"core header wider than 32767", CoreDib(32768, 1, 1, 2), false},
      {"core header of two planes", with(CoreDib(3, 2, 24, 0), 8, 2, false), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckDib(c.dib).has_value(), c.accepted);
    EXPECT_EQ(DibFromPacked(c.dib).has_value(), c.accepted);
    // The low byte of the header size tells the two kinds apart. Dib::FromPacked is compared for
    // info headers only.
    const bool coreHeader = c.dib[0] == 12;
    if (!coreHeader) {
      EXPECT_EQ(Dib::FromPacked(c.dib).has_value(), c.accepted);
    }
  }
}

TEST(DibHelpers, ACoreHeaderBecomesAnInfoHeaderWithItsColours)
{
  std::vector<BYTE> dib = CoreDib(3, 2, 8, 256);
  // Bottom row: entries 5, 6, 7.
  dib[12 + 256 * 3] = 5;
  dib[12 + 256 * 3 + 1] = 6;
  dib[12 + 256 * 3 + 2] = 7;
  const std::optional<Dib> image = DibFromPacked(dib);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Width(), 3);
  EXPECT_EQ(image->Height(), 2);
  // The first stored row is the bottom one, so index 5 appears at y = 1 as blue 5, green 10, red
  // 15. The top row still holds index 0, which is black.
  EXPECT_EQ(image->Pixel(0, 1), RGB(15, 10, 5));
  EXPECT_EQ(image->Pixel(2, 1), RGB(21, 14, 7));
  EXPECT_EQ(image->Pixel(0, 0), RGB(0, 0, 0));
}

TEST(DibHelpers, TopDownBitmapsKeepTheirHeight)
{
  auto dib = InfoDib(2, -3, 24, 0, 0);
  ASSERT_TRUE(CheckDib(dib));
  // The sign has to survive, since it is what marks the rows as top-down.
  EXPECT_EQ(DibHeight(dib), -3);
}

TEST(DibHelpers, BuildsPalettesFromTheColourTable)
{
  // The used count limits the palette: the 4-bit bitmap gives 3 entries, not 16.
  struct Case {
    std::vector<BYTE> dib;
    std::size_t entries;
  } cases[] = {{InfoDib(2, 2, 4, 3, 3), 3}, {CoreDib(2, 2, 1, 2), 2}};
  for (const auto& c : cases) {
    DibPalette palette;
    ASSERT_TRUE(CreateDibPalette(GlobalBlock(c.dib.data(), c.dib.size()), palette));
    EXPECT_EQ(palette.version, 0x300);
    ASSERT_EQ(palette.entries.size(), c.entries);
    for (std::size_t i = 0; i < c.entries; ++i) {
      EXPECT_EQ(palette.entries[i].peBlue, i);
      EXPECT_EQ(palette.entries[i].peGreen, 2 * i);
      EXPECT_EQ(palette.entries[i].peRed, 3 * i);
      EXPECT_EQ(palette.entries[i].peFlags, 0);
    }
  }
  // A sound bitmap without a colour table also yields no palette, so false does not by itself mean
  // a damaged block.
  auto trueColour = InfoDib(2, 2, 24, 0, 0);
  DibPalette palette;
  EXPECT_FALSE(CreateDibPalette(GlobalBlock(trueColour.data(), trueColour.size()), palette));
}

TEST(DibHelpers, ReadsBmpFiles)
{
  const std::vector<BYTE> dib = InfoDib(2, 2, 8, 2, 2);
  std::vector<BYTE> file(14);
  file[0] = 'B';
  file[1] = 'M';
  // The size field counts the 14-byte file header too. The field for the offset of the rows stays
  // 0, and the file must be accepted all the same.
  Put32(file, 2, static_cast<std::uint32_t>(14 + dib.size()));
  file.insert(file.end(), dib.begin(), dib.end());
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
    bool accepted;
  } cases[] = {
      {"bmp", file, true},
      {"other magic",
       [&] {
         auto f = file;
         f[0] = 'P';
         return f;
       }(),
       false},
      {"short", std::vector<BYTE>(file.begin(), file.begin() + 10), false},
      {"cut rows", std::vector<BYTE>(file.begin(), file.end() - 1), false},
  };
  for (const auto& c : cases) {
    CMemFile memory(c.bytes.data(), c.bytes.size());
    GlobalBlock block = ReadDibFile(memory);
    EXPECT_EQ(!block.IsNull(), c.accepted) << c.name;
    if (c.accepted) {
      // The block holds the file without its first 14 bytes.
      EXPECT_EQ(std::vector<BYTE>(block.Data(), block.Data() + block.Size()), dib);
    }
  }
}

// A 2x2 24-bit bitmap, bottom-up: bottom row red, green; top row blue, white.
std::vector<BYTE> FourColourDib()
{
  std::vector<BYTE> dib = InfoDib(2, 2, 24, 0, 0);
  // Pixels are stored blue, green, red, and two zero bytes pad each 6-byte row to 8.
  const BYTE rows[2][8] = {{0, 0, 255, 0, 255, 0, 0, 0}, {255, 0, 0, 255, 255, 255, 0, 0}};
  std::memcpy(dib.data() + 40, rows, sizeof rows);
  return dib;
}

TEST(PaintDib, CopiesAndStretches)
{
  const std::vector<BYTE> bytes = FourColourDib();
  const GlobalBlock dib(bytes.data(), bytes.size());
  const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255), white = RGB(255, 255, 255);
  struct Probe {
    int x, y;
    COLORREF color;
  };
  // Source rectangles count from the top although rows are stored bottom-up: {1, 0, 2, 1} is the
  // white pixel at the top right. When stretched, each pixel covers 4 x 4, and the probes at 3, 3
  // and 4, 4 show that neighbours are not blended at the border.
  struct Case {
    const char* name;
    RECT destination;
    RECT source;
    std::vector<Probe> probes;
  } cases[] = {
      {"one pixel", {0, 0, 1, 1}, {1, 0, 2, 1}, {{0, 0, white}, {1, 0, 0}, {0, 1, 0}}},
      {"lower pixel", {0, 0, 1, 1}, {0, 1, 1, 2}, {{0, 0, red}}},
      {"same size",
       {3, 4, 5, 6},
       {0, 0, 2, 2},
       {{3, 4, blue}, {4, 4, white}, {3, 5, red}, {4, 5, green}, {5, 5, 0}, {2, 4, 0}}},
      {"stretched",
       {0, 0, 8, 8},
       {0, 0, 2, 2},
       {{1, 1, blue}, {6, 1, white}, {1, 6, red}, {6, 6, green}, {3, 3, blue}, {4, 4, green}}},
  };
  for (const auto& c : cases) {
    CBitmap bitmap(10, 10);
    CDC dc = CDC::ForBitmap(bitmap);
    // Black beforehand, so that a probe outside the destination reads 0 unless PaintDib drew too
    // far.
    dc.PatBlt(0, 0, 10, 10, BLACKNESS);
    PaintDib(dc, c.destination, dib, c.source, nullptr);
    for (const auto& p : c.probes)
      EXPECT_EQ(dc.GetPixel(p.x, p.y), p.color) << c.name << " " << p.x << "," << p.y;
  }
}

TEST(PaintDib, LeavesTheSurfaceAloneForUnsoundBitmaps)
{
  std::vector<BYTE> bytes = FourColourDib();
  // Only the padding of the last stored row is cut off, yet the block must count as unsound.
  bytes.resize(bytes.size() - 2);
  for (const GlobalBlock& dib : {GlobalBlock(), GlobalBlock(bytes.data(), bytes.size())}) {
    CBitmap bitmap(4, 4);
    CDC dc = CDC::ForBitmap(bitmap);
    dc.PatBlt(0, 0, 4, 4, WHITENESS);
    PaintDib(dc, RECT{0, 0, 2, 2}, dib, RECT{0, 0, 2, 2}, nullptr);
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 255, 255));
  }
}

}  // namespace
