/*
 * Reads, checks and writes device-independent bitmaps held as a header, a colour table and padded
 * rows. CheckPacked finds where the table and rows lie in a packed block, then FromPacked hands
 * the pieces to FromParts, which checks the header again and copies the bytes it needs. FromBitmap
 * goes the other way, from a bitmap's surface, and Packed joins the three parts into one block.
 * Pixel decodes stored rows, and ToBitmap and Converted build on it. A failed read gives an empty
 * optional, with the reason in the caller's string if there is one.
 */
#include "gdi/objects/Dib.h"

#include "gdi/dc/GdiConstants.h"
#include "gdi/raster/PixelAccess.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace {

// Returning false lets a bool check report and leave in one statement; callers that return an
// optional ignore the result.
bool Fail(std::string* error, const char* reason)
{
  if (error)
    *error = reason;
  return false;
}

template <typename T>
T ReadLE(std::span<const std::uint8_t> bytes, std::size_t offset)
{
  // Copied byte by byte because the offset need not be aligned for T. The caller must have checked
  // that the bytes are there.
  T value{};
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

// The 256 colours used for 8-bit output: a 6x6x6 cube and a 40-step grey ramp.
const std::array<RGBQUAD, 256>& CubePalette()
{
  static const std::array<RGBQUAD, 256> palette = [] {
    std::array<RGBQUAD, 256> p{};
    int i = 0;
    // Blue varies fastest, so a cube colour sits at 36r + 6g + b. The 216 cube entries and the 40
    // greys fill the table exactly.
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b)
          p[i++] = {static_cast<BYTE>(b * 51), static_cast<BYTE>(g * 51), static_cast<BYTE>(r * 51), 0};
    for (int k = 0; k < 40; ++k) {
      // The greys run from 6 to 248; black and white are left to the cube, which already has them.
      const BYTE v = static_cast<BYTE>((k + 1) * 255 / 41);
      p[i++] = {v, v, v, 0};
    }
    return p;
  }();
  return palette;
}

// Entries are in RGBQUAD order, blue first, so {0, 0, 128, 0} is dark red.
const std::array<RGBQUAD, 16>& StandardPalette()
{
  static const std::array<RGBQUAD, 16> palette = {{
      {0, 0, 0, 0},
      {0, 0, 128, 0},
      {0, 128, 0, 0},
      {0, 128, 128, 0},
      {128, 0, 0, 0},
      {128, 0, 128, 0},
      {128, 128, 0, 0},
      {192, 192, 192, 0},
      {128, 128, 128, 0},
      {0, 0, 255, 0},
      {0, 255, 0, 0},
      {0, 255, 255, 0},
      {255, 0, 0, 0},
      {255, 0, 255, 0},
      {255, 255, 0, 0},
      {255, 255, 255, 0},
  }};
  return palette;
}

int Nearest(std::span<const RGBQUAD> palette, COLORREF c)
{
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const int dr = palette[i].rgbRed - GetRValue(c);
    const int dg = palette[i].rgbGreen - GetGValue(c);
    const int db = palette[i].rgbBlue - GetBValue(c);
    const int distance = dr * dr + dg * dg + db * db;
    // The strict comparison gives a tie to the lowest index. The largest distance, 3 * 255 * 255,
    // fits easily in an int.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace

std::size_t Dib::StrideFor(int width, int bitCount)
{
  // Rows are padded to whole 32-bit units: 10 pixels at 24 bits are 240 bits, (240 + 31) / 32 = 8
  // units, so 32 bytes.
  return (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4;
}

bool Dib::CheckHeader(const BITMAPINFOHEADER& h, std::size_t& colorCount, std::string* error)
{
  if (h.biWidth <= 0 || h.biWidth > kMaxSide)
    return Fail(error, "bitmap width out of range");
  // A negative height means the rows are stored top-down, so both signs are allowed within the
  // limit.
  if (h.biHeight == 0 || h.biHeight > kMaxSide || h.biHeight < -kMaxSide)
    return Fail(error, "bitmap height out of range");
  const std::uint64_t height = h.biHeight < 0 ? -static_cast<std::int64_t>(h.biHeight) : h.biHeight;
  if (static_cast<std::uint64_t>(h.biWidth) * height > kMaxPixels)
    return Fail(error, "bitmap too large");
  if (h.biPlanes != 1)
    return Fail(error, "bitmap plane count is not 1");
  const int bits = h.biBitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
    return Fail(error, "unsupported bits per pixel");
  // Bit fields are accepted only at 32 bits; CheckPacked then compares the masks themselves.
  if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && bits == 32))
    return Fail(error, "unsupported bitmap compression");
  if (bits <= 8) {
    const std::size_t maximum = std::size_t{1} << bits;
    if (h.biClrUsed > maximum)
      return Fail(error, "colour table longer than the bit depth allows");
    // A count of zero stands for the full table, for example 256 entries at 8 bits.
    colorCount = h.biClrUsed ? h.biClrUsed : maximum;
  } else {
    if (h.biClrUsed > 256)
      return Fail(error, "colour table too long");
    // Deeper bitmaps need no table, but one may be present and must be counted so that the rows
    // after it are found.
    colorCount = h.biClrUsed;
  }
  return true;
}

std::optional<Dib::PackedLayout> Dib::CheckPacked(std::span<const std::uint8_t> packed, std::string* error)
{
  if (packed.size() < sizeof(BITMAPINFOHEADER)) {
    Fail(error, "bitmap header truncated");
    return std::nullopt;
  }
  PackedLayout layout;
  BITMAPINFOHEADER& header = layout.header;
  std::memcpy(&header, packed.data(), sizeof header);
  // The header's own size tells where the table or masks begin, so it must cover the basic fields
  // and stay inside the block.
  if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biSize > packed.size()) {
    Fail(error, "bitmap header size invalid");
    return std::nullopt;
  }
  if (!CheckHeader(header, layout.colorCount, error))
    return std::nullopt;
  layout.tableOffset = header.biSize;
  // The three colour masks of BI_BITFIELDS come from byte 40: after a 40-byte header, or in the fields
  // of a longer one; a longer header too short to hold them leaves them nowhere.
  constexpr std::size_t kMaskBytes = 12;
  if (header.biCompression == BI_BITFIELDS) {
    if (header.biSize == sizeof(BITMAPINFOHEADER)) {
      // With a 40-byte header the masks stand between header and table, which moves the table to
      // byte 52. A longer header holds them itself, so nothing is added.
      layout.tableOffset += kMaskBytes;
    } else if (header.biSize < sizeof(BITMAPINFOHEADER) + kMaskBytes) {
      Fail(error, "bitmap header size invalid");
      return std::nullopt;
    }
  }
  // The first test keeps the subtraction from wrapping, and dividing the space left avoids a
  // product that could overflow. It must also come before the masks are read, since it proves that
  // their 12 bytes are present.
  if (layout.tableOffset > packed.size() || layout.colorCount > (packed.size() - layout.tableOffset) / sizeof(RGBQUAD))
  {
    Fail(error, "colour table truncated");
    return std::nullopt;
  }
  if (header.biCompression == BI_BITFIELDS) {
    const std::size_t masksAt = sizeof(BITMAPINFOHEADER);
    if (ReadLE<DWORD>(packed, masksAt) != 0x00FF0000 || ReadLE<DWORD>(packed, masksAt + 4) != 0x0000FF00 ||
        ReadLE<DWORD>(packed, masksAt + 8) != 0x000000FF)
    {
      Fail(error, "unsupported colour masks");
      return std::nullopt;
    }
  }
  layout.bitsOffset = layout.tableOffset + layout.colorCount * sizeof(RGBQUAD);
  // Both factors are bounded by CheckHeader, so the product stays far inside 64 bits.
  const std::uint64_t rows = header.biHeight < 0 ? -static_cast<std::int64_t>(header.biHeight) : header.biHeight;
  const std::uint64_t size = StrideFor(header.biWidth, header.biBitCount) * rows;
  // The table check has shown that bitsOffset is within the block, so this cannot wrap. Extra
  // bytes after the rows are accepted.
  if (size > packed.size() - layout.bitsOffset) {
    Fail(error, "bitmap rows truncated");
    return std::nullopt;
  }
  layout.bitsSize = static_cast<std::size_t>(size);
  return layout;
}

std::optional<Dib> Dib::FromPacked(std::span<const std::uint8_t> packed, std::string* error)
{
  const std::optional<PackedLayout> layout = CheckPacked(packed, error);
  if (!layout)
    return std::nullopt;
  std::vector<RGBQUAD> colors(layout->colorCount);
  // A DIB without a colour table has no colours to copy (and memcpy must not see a null pointer).
  if (!colors.empty())
    std::memcpy(colors.data(), packed.data() + layout->tableOffset, colors.size() * sizeof(RGBQUAD));
  BITMAPINFOHEADER header = layout->header;
  // The masks are the standard ones, which plain 32-bit rows have.
  header.biCompression = BI_RGB;
  // FromParts refuses BI_BITFIELDS, hence the change above. It takes everything from the rows on
  // and cuts off what lies beyond them.
  return FromParts(header, colors, packed.subspan(layout->bitsOffset), error);
}

std::optional<Dib> Dib::FromParts(const BITMAPINFOHEADER& header, std::span<const RGBQUAD> colors,
                                  std::span<const std::uint8_t> bits, std::string* error)
{
  std::size_t colorCount = 0;
  if (!CheckHeader(header, colorCount, error))
    return std::nullopt;
  if (header.biCompression != BI_RGB) {
    Fail(error, "unsupported bitmap compression");
    return std::nullopt;
  }
  if (colors.size() < colorCount) {
    Fail(error, "colour table truncated");
    return std::nullopt;
  }
  Dib dib;
  dib.header_ = header;
  // Only the basic header fields are kept, so the size must say so even if the source had a longer
  // header; Packed writes the table straight after them.
  dib.header_.biSize = sizeof(BITMAPINFOHEADER);
  const std::size_t size = dib.Stride() * static_cast<std::size_t>(dib.Height());
  if (bits.size() < size) {
    Fail(error, "bitmap rows truncated");
    return std::nullopt;
  }
  // The size worked out from the dimensions replaces whatever the incoming header claimed.
  dib.header_.biSizeImage = static_cast<DWORD>(size);
  dib.colors_.assign(colors.begin(), colors.begin() + static_cast<std::ptrdiff_t>(colorCount));
  dib.bits_.assign(bits.begin(), bits.begin() + static_cast<std::ptrdiff_t>(size));
  return dib;
}

COLORREF Dib::Pixel(int x, int y) const
{
  // Bottom-up rows hold the last line first: with height 10, y = 0 is row 9. The coordinates are
  // not checked here, so callers must keep them inside the bitmap.
  const int row = TopDown() ? y : Height() - 1 - y;
  const std::uint8_t* line = bits_.data() + Stride() * static_cast<std::size_t>(row);
  auto fromTable = [this](unsigned index) -> COLORREF {
    // A table may be shorter than the depth allows, so an index past its end reads as black.
    if (index >= colors_.size())
      return 0;
    const RGBQUAD& q = colors_[index];
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
  };
  switch (BitCount()) {
  case 1:
    // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted right by 5.
    return fromTable((line[x / 8] >> (7 - x % 8)) & 1);
  case 4:
    // Even pixels use the high half of the byte, odd ones the low half.
    return fromTable((line[x / 2] >> (x % 2 ? 0 : 4)) & 0xF);
  case 8:
    return fromTable(line[x]);
  case 24:
    return RGB(line[x * 3 + 2], line[x * 3 + 1], line[x * 3]);
  default:
    // Bytes are stored blue, green, red; the fourth is ignored.
    return RGB(line[x * 4 + 2], line[x * 4 + 1], line[x * 4]);
  }
}

CBitmap Dib::ToBitmap() const
{
  CBitmap bitmap(Width(), Height(), 24);
  if (!bitmap.IsValid())
    return bitmap;
  PixelAccess pixels(bitmap.Surface());
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x)
      pixels.Set(x, y, Pixel(x, y));
  pixels.Commit();
  return bitmap;
}

const CBitmap& Dib::Converted() const
{
  // Converted on first use and kept, so later calls return the same bitmap without decoding the
  // rows again.
  if (!converted_)
    converted_ = std::make_shared<const CBitmap>(ToBitmap());
  return *converted_;
}

Dib Dib::FromBitmap(const CBitmap& bitmap, int bitCount, bool topDown)
{
  // Any other depth, such as the 16 bits a CBitmap may have, is written as 24.
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
    bitCount = 24;
  Dib dib;
  if (!bitmap.IsValid())
    return dib;
  const int width = bitmap.Width();
  const int height = bitmap.Height();
  dib.header_.biWidth = width;
  dib.header_.biHeight = topDown ? -height : height;
  dib.header_.biBitCount = static_cast<WORD>(bitCount);
  if (bitCount == 1)
    dib.colors_ = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  else if (bitCount == 4)
    dib.colors_.assign(StandardPalette().begin(), StandardPalette().end());
  else if (bitCount == 8)
    dib.colors_.assign(CubePalette().begin(), CubePalette().end());
  dib.header_.biClrUsed = static_cast<DWORD>(dib.colors_.size());
  const std::size_t stride = dib.Stride();
  // The zero fill matters: the 1-bit and 4-bit cases only OR bits in, and row padding and the
  // fourth byte of 32-bit pixels are never written later.
  dib.bits_.assign(stride * height, 0);
  dib.header_.biSizeImage = static_cast<DWORD>(dib.bits_.size());
  // Drawings hold few distinct colours, so each is looked up in the table once.
  std::unordered_map<COLORREF, int> nearest;
  auto index = [&](COLORREF c) {
    // A new colour is entered with a placeholder, and only then is the table searched; repeated
    // colours skip the search.
    auto [it, added] = nearest.try_emplace(c, 0);
    if (added)
      it->second = Nearest(dib.colors_, c);
    return it->second;
  };
  PixelAccess pixels(bitmap.Surface());
  for (int y = 0; y < height; ++y) {
    std::uint8_t* line = dib.bits_.data() + stride * (topDown ? y : height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const COLORREF c = pixels.Get(x, y);
      switch (bitCount) {
      case 1:
        // White sets the bit, matching entry 1 of the table built above. For x = 10 this is 0x80
        // >> 2 = 0x20 in byte 1.
        if (CBitmap::Monochrome(c) != 0)
          line[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        break;
      case 4:
        // Two pixels share a byte: index 9 at x = 4 gives 0x90 in byte 2, and x = 5 fills its low
        // half.
        line[x / 2] |= static_cast<std::uint8_t>(index(c) << (x % 2 ? 0 : 4));
        break;
      case 8:
        line[x] = static_cast<std::uint8_t>(index(c));
        break;
      case 24:
        line[x * 3] = GetBValue(c);
        line[x * 3 + 1] = GetGValue(c);
        line[x * 3 + 2] = GetRValue(c);
        break;
      default:
        line[x * 4] = GetBValue(c);
        line[x * 4 + 1] = GetGValue(c);
        line[x * 4 + 2] = GetRValue(c);
        break;
      }
    }
  }
  return dib;
}

std::vector<std::uint8_t> Dib::Packed() const
{
  // This is the layout CheckPacked reads. A 10 by 10 bitmap at 8 bits with 256 colours takes 40 +
  // 1024 + 120 = 1184 bytes.
  std::vector<std::uint8_t> packed(sizeof header_ + colors_.size() * sizeof(RGBQUAD) + bits_.size());
  std::uint8_t* out = packed.data();
  std::memcpy(out, &header_, sizeof header_);
  out += sizeof header_;
  if (!colors_.empty())
    std::memcpy(out, colors_.data(), colors_.size() * sizeof(RGBQUAD));
  out += colors_.size() * sizeof(RGBQUAD);
  if (!bits_.empty())
    std::memcpy(out, bits_.data(), bits_.size());
  return packed;
}
