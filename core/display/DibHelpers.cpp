/*
 * Reads packed bitmaps straight from bytes. CheckDib tells a core header from an info header by
 * the leading size field and reduces both to one DibLayout of offsets and sizes, which the
 * palette, bitmap and field readers then follow. The two .bmp readers strip the file header before
 * they apply the same check. No result is kept between calls, so a caller that needs several
 * values saves repeated checks by taking the layout once.
 */
#include "core/display/DibHelpers.h"

#include "afx/CFile.h"
#include "gdi/dc/GdiConstants.h"

#include <cstring>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::size_t kCoreEntrySize = 3;

// Copies the bytes because a field may lie at an unaligned address; the caller makes sure that
// sizeof(T) bytes are there. The value comes out in the machine's own byte order, so this relies
// on a little-endian one.
template <typename T>
T ReadLE(const BYTE* at)
{
  T value{};
  std::memcpy(&value, at, sizeof value);
  return value;
}

// The info header a core header stands for: its size, planes and bit count, no compression and the
// full colour table of its bit count.
BITMAPINFOHEADER InfoHeaderOfCore(std::span<const BYTE> dib)
{
  BITMAPINFOHEADER header;
  // Sizes are unsigned words here, so a core bitmap's height never comes out negative, as a
  // top-down info header's does.
  header.biWidth = ReadLE<WORD>(dib.data() + 4);
  header.biHeight = ReadLE<WORD>(dib.data() + 6);
  header.biPlanes = ReadLE<WORD>(dib.data() + 8);
  header.biBitCount = ReadLE<WORD>(dib.data() + 10);
  header.biCompression = BI_RGB;
  header.biClrUsed = 0;
  return header;
}

// A core header is checked by the rule of info headers: core headers know no 32-bit pixels.
std::optional<DibLayout> CheckCoreDib(std::span<const BYTE> dib)
{
  if (dib.size() < kCoreHeaderSize)
    return std::nullopt;
  const BITMAPINFOHEADER header = InfoHeaderOfCore(dib);
  std::size_t colors = 0;
  if (header.biBitCount == 32 || !Dib::CheckHeader(header, colors))
    return std::nullopt;
  DibLayout layout;
  layout.coreHeader = true;
  layout.headerSize = kCoreHeaderSize;
  layout.width = header.biWidth;
  layout.height = header.biHeight;
  layout.bitCount = header.biBitCount;
  layout.colors = static_cast<DWORD>(colors);
  layout.tableOffset = kCoreHeaderSize;
  // An 8-bit core bitmap has 256 entries of 3 bytes, a table of 768 bytes, so its pixels start at
  // 12 + 768 = 780.
  layout.tableSize = colors * kCoreEntrySize;
  layout.bitsOffset = layout.tableOffset + layout.tableSize;
  // CheckHeader bounds width and height by 32767, so the row bytes stay far inside size_t.
  layout.bitsSize = Dib::StrideFor(header.biWidth, header.biBitCount) * static_cast<std::size_t>(header.biHeight);
  // The offset is tested first, so the subtraction cannot wrap around.
  if (layout.bitsOffset > dib.size() || layout.bitsSize > dib.size() - layout.bitsOffset)
    return std::nullopt;
  return layout;
}

}  // namespace

std::optional<DibLayout> CheckDib(std::span<const BYTE> dib)
{
  if (dib.size() >= 4 && ReadLE<DWORD>(dib.data()) == kCoreHeaderSize)
    return CheckCoreDib(dib);
  const std::optional<Dib::PackedLayout> packed = Dib::CheckPacked(dib);
  if (!packed)
    return std::nullopt;
  DibLayout layout;
  layout.headerSize = packed->header.biSize;
  layout.width = packed->header.biWidth;
  layout.height = packed->header.biHeight;
  layout.bitCount = packed->header.biBitCount;
  layout.compression = packed->header.biCompression;
  layout.colors = static_cast<DWORD>(packed->colorCount);
  layout.tableOffset = packed->tableOffset;
  layout.tableSize = packed->colorCount * sizeof(RGBQUAD);
  layout.bitsOffset = packed->bitsOffset;
  layout.bitsSize = packed->bitsSize;
  return layout;
}

std::optional<Dib> DibFromPacked(std::span<const BYTE> dib)
{
  const std::optional<DibLayout> layout = CheckDib(dib);
  if (!layout)
    return std::nullopt;
  const std::size_t entrySize = layout->coreHeader ? kCoreEntrySize : sizeof(RGBQUAD);
  std::vector<RGBQUAD> colors(layout->colors);
  for (DWORD i = 0; i < layout->colors; ++i) {
    const BYTE* entry = dib.data() + layout->tableOffset + i * entrySize;  // blue, green, red
    colors[i] = RGBQUAD{entry[0], entry[1], entry[2], 0};
  }
  BITMAPINFOHEADER header;
  if (layout->coreHeader)
    header = InfoHeaderOfCore(dib);
  else
    std::memcpy(&header, dib.data(), sizeof header);
  // The count is written out because a stored 0 can stand for a full table, while the colours
  // passed on have a definite number.
  header.biClrUsed = layout->colors;
  // 32-bit rows with the standard masks CheckDib demands are plain 32-bit rows.
  header.biCompression = BI_RGB;
  return Dib::FromParts(header, colors, dib.subspan(layout->bitsOffset, layout->bitsSize));
}

std::optional<DibLayout> CheckBmpFile(std::span<const BYTE> file)
{
  if (file.size() <= kFileHeaderSize || ReadLE<WORD>(file.data()) != 0x4D42)
    return std::nullopt;
  // The offsets in the result count from the packed bitmap, so a position in the file is 14 bytes
  // further on.
  return CheckDib(file.subspan(kFileHeaderSize));
}

GlobalBlock ReadDibFile(CFile& file)
{
  try {
    BYTE header[kFileHeaderSize];
    if (file.Read(header, kFileHeaderSize) != kFileHeaderSize || ReadLE<WORD>(header) != 0x4D42)
      return {};
    const ULONGLONG length = file.GetLength();
    const ULONGLONG position = file.GetPosition();
    // The order matters with unsigned values: a position past the end would wrap to a huge length.
    // The upper limit keeps the size within the UINT that Read takes.
    if (length < position || length - position > 0x7FFFFFFF)
      return {};
    GlobalBlock block(static_cast<std::size_t>(length - position));
    if (file.Read(block.Data(), static_cast<UINT>(block.Size())) != block.Size())
      return {};
    if (!CheckDib({block.Data(), block.Size()}))
      return {};
    return block;
  } catch (const std::exception&) {
    // A failed allocation, like any other standard exception, ends as a null block; the file
    // position is not put back.
    return {};
  }
}

DWORD DibNumColors(std::span<const BYTE> dib)
{
  auto layout = CheckDib(dib);
  return layout ? layout->colors : 0;
}

WORD GetDibPaletteSize(std::span<const BYTE> dib)
{
  auto layout = CheckDib(dib);
  return layout ? static_cast<WORD>(layout->tableSize) : 0;
}

const BYTE* FindDibBits(std::span<const BYTE> dib)
{
  auto layout = CheckDib(dib);
  // The pointer leads into the caller's block and is valid only as long as that block is.
  return layout ? dib.data() + layout->bitsOffset : nullptr;
}

LONG DibWidth(std::span<const BYTE> dib)
{
  auto layout = CheckDib(dib);
  return layout ? layout->width : 0;
}

LONG DibHeight(std::span<const BYTE> dib)
{
  auto layout = CheckDib(dib);
  return layout ? layout->height : 0;
}

bool CreateDibPalette(const GlobalBlock& dib, DibPalette& palette)
{
  const std::span<const BYTE> bytes(dib.Data(), dib.Size());
  auto layout = CheckDib(bytes);
  if (!layout || layout->colors == 0)
    return false;
  const std::size_t entrySize = layout->coreHeader ? 3 : 4;
  DibPalette result;
  result.entries.resize(layout->colors);
  for (DWORD i = 0; i < layout->colors; ++i) {
    const BYTE* entry = bytes.data() + layout->tableOffset + i * entrySize;  // blue, green, red
    // The table stores blue first and the palette red first: bytes 10, 20, 30 become red 30, green
    // 20, blue 10.
    result.entries[i] = PALETTEENTRY{entry[2], entry[1], entry[0], 0};
  }
  // Assigned only after every check, so the caller's palette is unchanged when the result is
  // false.
  palette = std::move(result);
  return true;
}

WORD DibBitCountForDepth(int depth)
{
  // Zero and negative depths also end here; a depth of 2 gives 4, and 16 or 32 gives 24.
  if (depth < 2)
    return 1;
  if (depth <= 4)
    return 4;
  if (depth <= 8)
    return 8;
  return 24;
}
