#pragma once
// Fixed numbers and little-endian field access of the compound file layout, shared by its reader and
// its writer.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace storage::format {

constexpr std::array<std::uint8_t, 8> kSignature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kHeaderDifatCount = 109;
constexpr std::size_t kDirEntrySize = 128;
constexpr std::size_t kMiniSectorSize = 64;
constexpr std::uint64_t kMiniStreamCutoff = 4096;
constexpr std::uint64_t kMaxStreamSize = 0xFFFFFFFFu;  // version 3 keeps 32 bits of a size

// Units of `unit` bytes that hold `bytes`: rounds up without adding first, so no 64-bit size wraps.
constexpr std::uint64_t SectorsFor(std::uint64_t bytes, std::uint64_t unit)
{
  return bytes / unit + (bytes % unit != 0 ? 1 : 0);
}

// Storages nest at most this deep, so that walking a tree can never exhaust the stack. Deeper files are
// treated as corrupt; creating a deeper storage fails.
constexpr int kMaxNesting = 256;

// Sector numbers with a meaning of their own.
constexpr std::uint32_t kMaxRegularSector = 0xFFFFFFFA;
constexpr std::uint32_t kDifatSector = 0xFFFFFFFC;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;

// Header field offsets.
constexpr std::size_t kMinorVersionAt = 0x18;
constexpr std::size_t kMajorVersionAt = 0x1A;
constexpr std::size_t kByteOrderAt = 0x1C;
constexpr std::size_t kSectorShiftAt = 0x1E;
constexpr std::size_t kMiniSectorShiftAt = 0x20;
constexpr std::size_t kDirSectorCountAt = 0x28;
constexpr std::size_t kFatSectorCountAt = 0x2C;
constexpr std::size_t kFirstDirSectorAt = 0x30;
constexpr std::size_t kMiniCutoffAt = 0x38;
constexpr std::size_t kFirstMiniFatSectorAt = 0x3C;
constexpr std::size_t kMiniFatSectorCountAt = 0x40;
constexpr std::size_t kFirstDifatSectorAt = 0x44;
constexpr std::size_t kDifatSectorCountAt = 0x48;
constexpr std::size_t kHeaderDifatAt = 0x4C;

// Directory entry field offsets.
constexpr std::size_t kEntryNameLengthAt = 0x40;
constexpr std::size_t kEntryTypeAt = 0x42;
constexpr std::size_t kEntryColourAt = 0x43;
constexpr std::size_t kEntryLeftAt = 0x44;
constexpr std::size_t kEntryRightAt = 0x48;
constexpr std::size_t kEntryChildAt = 0x4C;
constexpr std::size_t kEntryClsidAt = 0x50;
constexpr std::size_t kEntryStateBitsAt = 0x60;
constexpr std::size_t kEntryCreatedAt = 0x64;
constexpr std::size_t kEntryModifiedAt = 0x6C;
constexpr std::size_t kEntryStartAt = 0x74;
constexpr std::size_t kEntrySizeAt = 0x78;

constexpr std::uint8_t kTypeUnused = 0;
constexpr std::uint8_t kTypeStorage = 1;
constexpr std::uint8_t kTypeStream = 2;
constexpr std::uint8_t kTypeRoot = 5;
constexpr std::uint8_t kRed = 0;
constexpr std::uint8_t kBlack = 1;

inline std::uint16_t Get16(const std::uint8_t* p)
{
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

inline std::uint32_t Get32(const std::uint8_t* p)
{
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

inline std::uint64_t Get64(const std::uint8_t* p)
{
  return static_cast<std::uint64_t>(Get32(p)) | static_cast<std::uint64_t>(Get32(p + 4)) << 32;
}

inline void Put16(std::uint8_t* p, std::uint16_t v)
{
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

inline void Put32(std::uint8_t* p, std::uint32_t v)
{
  for (int i = 0; i < 4; ++i)
    p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline void Put64(std::uint8_t* p, std::uint64_t v)
{
  Put32(p, static_cast<std::uint32_t>(v));
  Put32(p + 4, static_cast<std::uint32_t>(v >> 32));
}

// Whether the size bytes at bytes begin with the compound-file signature.
inline bool StartsWithSignature(const std::uint8_t* bytes, std::size_t size)
{
  return size >= kSignature.size() && std::equal(kSignature.begin(), kSignature.end(), bytes);
}

}  // namespace storage::format
