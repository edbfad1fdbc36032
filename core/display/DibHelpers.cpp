#include "core/display/DibHelpers.h"

#include "afx/CFile.h"

#include <cstring>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr DWORD kBiRgb = 0;
constexpr DWORD kBiBitfields = 3;
constexpr std::size_t kBitfieldMasksSize = 12;

template <typename T>
T ReadLE(const BYTE* at)
{
  T value{};
  std::memcpy(&value, at, sizeof value);
  return value;
}

bool IsCoreBitCount(WORD bits)
{
  return bits == 1 || bits == 4 || bits == 8 || bits == 24;
}
bool IsInfoBitCount(WORD bits)
{
  return IsCoreBitCount(bits) || bits == 16 || bits == 32;
}

DWORD DefaultColors(WORD bits)
{
  return bits <= 8 ? DWORD{1} << bits : 0;
}

}  // namespace

std::optional<DibLayout> CheckDib(std::span<const BYTE> dib)
{
  if (dib.size() < 4)
    return std::nullopt;
  DibLayout layout;
  layout.headerSize = ReadLE<DWORD>(dib.data());
  if (layout.headerSize == kCoreHeaderSize) {
    if (dib.size() < kCoreHeaderSize)
      return std::nullopt;
    layout.coreHeader = true;
    layout.width = ReadLE<WORD>(dib.data() + 4);
    layout.height = ReadLE<WORD>(dib.data() + 6);
    layout.bitCount = ReadLE<WORD>(dib.data() + 10);
    if (!IsCoreBitCount(layout.bitCount))
      return std::nullopt;
    layout.colors = DefaultColors(layout.bitCount);
  } else {
    if (layout.headerSize < kInfoHeaderSize || layout.headerSize > dib.size())
      return std::nullopt;
    layout.width = ReadLE<LONG>(dib.data() + 4);
    layout.height = ReadLE<LONG>(dib.data() + 8);
    layout.bitCount = ReadLE<WORD>(dib.data() + 14);
    layout.compression = ReadLE<DWORD>(dib.data() + 16);
    const DWORD used = ReadLE<DWORD>(dib.data() + 32);
    if (!IsInfoBitCount(layout.bitCount))
      return std::nullopt;
    // More entries than the pixels can index is a header that lies about its table.
    if (layout.bitCount <= 8 && used > DefaultColors(layout.bitCount))
      return std::nullopt;
    if (used > 0xFFFF)
      return std::nullopt;
    layout.colors = used != 0 ? used : DefaultColors(layout.bitCount);
  }
  if (layout.width <= 0 || layout.height == 0 || layout.height == LONG(0x80000000))
    return std::nullopt;
  layout.tableOffset = layout.headerSize;
  if (!layout.coreHeader && layout.headerSize == kInfoHeaderSize && layout.compression == kBiBitfields)
    layout.tableOffset += kBitfieldMasksSize;
  layout.tableSize = std::size_t{layout.colors} * (layout.coreHeader ? 3 : 4);
  layout.bitsOffset = layout.tableOffset + layout.tableSize;
  if (layout.bitsOffset > dib.size())
    return std::nullopt;
  const std::uint64_t rows =
      static_cast<std::uint64_t>(layout.height < 0 ? -std::int64_t{layout.height} : layout.height);
  const std::uint64_t stride = ((static_cast<std::uint64_t>(layout.width) * layout.bitCount + 31) / 32) * 4;
  std::uint64_t bitsSize = stride * rows;
  if (!layout.coreHeader && layout.compression != kBiRgb && layout.compression != kBiBitfields) {
    bitsSize = ReadLE<DWORD>(dib.data() + 20);
    if (bitsSize == 0)
      return std::nullopt;
  }
  if (bitsSize > dib.size() - layout.bitsOffset)
    return std::nullopt;
  layout.bitsSize = static_cast<std::size_t>(bitsSize);
  return layout;
}

GlobalBlock ReadDibFile(CFile& file)
{
  try {
    BYTE header[kFileHeaderSize];
    if (file.Read(header, kFileHeaderSize) != kFileHeaderSize || ReadLE<WORD>(header) != 0x4D42)
      return {};
    const ULONGLONG length = file.GetLength();
    const ULONGLONG position = file.GetPosition();
    if (length < position || length - position > 0x7FFFFFFF)
      return {};
    GlobalBlock block(static_cast<std::size_t>(length - position));
    if (file.Read(block.Data(), static_cast<UINT>(block.Size())) != block.Size())
      return {};
    if (!CheckDib({block.Data(), block.Size()}))
      return {};
    return block;
  } catch (const std::exception&) {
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
    result.entries[i] = PALETTEENTRY{entry[2], entry[1], entry[0], 0};
  }
  palette = std::move(result);
  return true;
}
