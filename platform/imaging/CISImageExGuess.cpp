#include "imaging/CISImageEx.h"
#include "imaging/ImageMemorySource.h"
#include "imaging/ImageSignature.h"

#include <cstdint>
#include <optional>
#include <set>
#include <span>

namespace image_type_guess {

using Bytes = std::span<const BYTE>;

std::optional<std::uint32_t> Little(Bytes bytes, std::size_t at, std::size_t width)
{
  if (at + width > bytes.size())
    return std::nullopt;
  std::uint32_t value = 0;
  for (std::size_t i = width; i-- > 0;)
    value = value << 8 | bytes[at + i];
  return value;
}

std::optional<std::uint32_t> Big(Bytes bytes, std::size_t at, std::size_t width)
{
  if (at + width > bytes.size())
    return std::nullopt;
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < width; ++i)
    value = value << 8 | bytes[at + i];
  return value;
}

// Bits per pixel of a TIFF's first directory: bits per sample (tag 258) times samples per pixel (tag
// 277, 1 when absent).
std::optional<std::uint32_t> TiffBitsPerPixel(Bytes bytes)
{
  if (bytes.empty())
    return std::nullopt;
  const bool little = bytes[0] == 'I';
  const auto read = [&](std::size_t at, std::size_t width) {
    return little ? Little(bytes, at, width) : Big(bytes, at, width);
  };
  const auto directory = read(4, 4);
  if (!directory)
    return std::nullopt;
  const auto entries = read(*directory, 2);
  if (!entries)
    return std::nullopt;
  std::uint32_t bitsPerSample = 1;
  std::uint32_t samples = 1;
  for (std::uint32_t i = 0; i < *entries; ++i) {
    // Each entry: tag, field type, count, then the value (the first short of it for a list of shorts).
    const std::size_t at = static_cast<std::size_t>(*directory) + 2 + 12 * static_cast<std::size_t>(i);
    const auto tag = read(at, 2);
    const auto value = read(at + 8, 2);
    if (!tag || !value)
      return std::nullopt;
    if (*tag == 258) {
      const auto count = read(at + 4, 4);
      // Three or more shorts do not fit the entry: the value is then the offset of the list.
      if (count && *count > 2) {
        const auto offset = read(at + 8, 4);
        const auto first = offset ? read(*offset, 2) : std::nullopt;
        if (!first)
          return std::nullopt;
        bitsPerSample = *first;
      } else {
        bitsPerSample = *value;
      }
    } else if (*tag == 277) {
      samples = *value;
    }
  }
  return bitsPerSample * samples;
}

// The number of components a JPEG's frame header (SOFn) names: 1 is a grey picture.
std::optional<std::uint32_t> JpegComponents(Bytes bytes)
{
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xFF)
      return std::nullopt;
    const BYTE marker = bytes[at + 1];
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    // Start-of-frame markers C0 to CF, except DHT (C4), JPG (C8) and DAC (CC).
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
      return Big(bytes, at + 9, 1);
    const auto length = Big(bytes, at + 2, 2);
    if (!length || *length < 2)
      return std::nullopt;
    at += 2 + *length;
  }
  return std::nullopt;
}

// The number of directories in a TIFF's chain, each one a page; a chain that loops or runs off the
// bytes ends where it does.
int TiffDirectoryCount(Bytes bytes)
{
  if (bytes.empty())
    return 0;
  const bool little = bytes[0] == 'I';
  const auto read = [&](std::size_t at, std::size_t width) {
    return little ? Little(bytes, at, width) : Big(bytes, at, width);
  };
  std::set<std::uint32_t> seen;
  int pages = 0;
  for (auto directory = read(4, 4); directory && *directory != 0 && seen.insert(*directory).second;) {
    const auto entries = read(*directory, 2);
    if (!entries)
      break;
    ++pages;
    // The next directory's offset follows the directory's 12-byte entries.
    directory = read(static_cast<std::size_t>(*directory) + 2 + 12 * static_cast<std::size_t>(*entries), 4);
  }
  return pages;
}

// The family member that the header's depth names; the type itself when the header does not read.
int RefineByHeader(int type, Bytes bytes)
{
  switch (type) {
  case ImageType::kJpeg: {
    const auto components = JpegComponents(bytes);
    return components && *components == 1 ? ImageType::kJpegGray : type;
  }
  case ImageType::kPng: {
    // IHDR: bit depth at 24, colour type at 25 (0 grey, 3 palette).
    const auto bitDepth = Big(bytes, 24, 1);
    const auto colourType = Big(bytes, 25, 1);
    if (!bitDepth || !colourType || (*colourType != 0 && *colourType != 3))
      return type;
    return *bitDepth == 1 ? ImageType::kPng1 : *bitDepth <= 8 ? ImageType::kPng8 : type;
  }
  case ImageType::kBmp: {
    // Bits per pixel follow the 12-byte core header at 24, the later headers at 28.
    const auto headerSize = Little(bytes, 14, 4);
    const auto bits = headerSize ? Little(bytes, *headerSize == 12 ? 24 : 28, 2) : std::nullopt;
    if (!bits)
      return type;
    return *bits == 1 ? ImageType::kBmp1 : *bits <= 8 ? ImageType::kBmp8 : type;
  }
  case ImageType::kPcx: {
    // Bits per plane at 3 times the planes at 65.
    const auto bits = Little(bytes, 3, 1);
    const auto planes = Little(bytes, 65, 1);
    return bits && planes && *bits * *planes <= 8 ? ImageType::kPcx8 : type;
  }
  case ImageType::kTiff: {
    const auto bits = TiffBitsPerPixel(bytes);
    if (!bits)
      return type;
    return *bits == 1 ? ImageType::kTiff1 : *bits <= 8 ? ImageType::kTiff8 : type;
  }
  case ImageType::kTarga: {
    const auto bits = Little(bytes, 16, 1);
    return bits && *bits <= 8 ? ImageType::kTarga8 : type;
  }
  case ImageType::kPsd: {
    // Colour modes bitmap, grey, indexed and duotone.
    const auto mode = Big(bytes, 24, 2);
    return mode && (*mode == 0 || *mode == 1 || *mode == 2 || *mode == 8) ? ImageType::kPsd8 : type;
  }
  default:
    return type;
  }
}

}  // namespace image_type_guess

int CISImageEx::GuessFileType(ImageMemorySource& source, const char* name)
{
  using namespace image_type_guess;
  source.Seek(0);
  const Bytes bytes = source.Remaining();
  int type = TypeFromSignature(bytes);
  if (type == 0 && name != nullptr)
    type = GetFileTypeFromExtension(name);
  return RefineByHeader(type, bytes);
}

int CISImageEx::GuessFileTypeOfFile(const std::string& path)
{
  ImageMemorySource source = ImageMemorySource::OpenFile(path);
  if (!source.IsOpen())
    return 0;
  const int type = GuessFileType(source, path.c_str());
  source.Close();
  return type;
}

int CISImageEx::GetTiffPageCount(const std::string& path)
{
  ImageMemorySource source = ImageMemorySource::OpenFile(path);
  if (!source.IsOpen())
    return 0;
  const int type = GuessFileType(source, path.c_str());
  if (type != ImageType::kTiff && type != ImageType::kTiff8 && type != ImageType::kTiff1)
    return 0;
  return image_type_guess::TiffDirectoryCount(source.Remaining());
}

int CISImageEx::MatchTypeToDepth(int type) const
{
  // The family's members at 1 bit and at 8 bits, where the family has them.
  struct Family {
    int members[3];
    int oneBit;
    int eightBit;
  };
  static constexpr Family kFamilies[] = {
      {{ImageType::kPng, ImageType::kPng8, ImageType::kPng1}, ImageType::kPng1, ImageType::kPng8},
      {{ImageType::kBmp, ImageType::kBmp8, ImageType::kBmp1}, ImageType::kBmp1, ImageType::kBmp8},
      {{ImageType::kTiff, ImageType::kTiff8, ImageType::kTiff1}, ImageType::kTiff1, ImageType::kTiff8},
      {{ImageType::kPcx, ImageType::kPcx8, ImageType::kPcx8}, ImageType::kPcx8, ImageType::kPcx8},
      {{ImageType::kTarga, ImageType::kTarga8, ImageType::kTarga8}, ImageType::kTarga8, ImageType::kTarga8},
      {{ImageType::kPsd, ImageType::kPsd8, ImageType::kPsd8}, ImageType::kPsd8, ImageType::kPsd8},
  };
  for (const Family& family : kFamilies)
    for (const int member : family.members)
      if (member == type)
        return m_depth == 1 ? family.oneBit : m_depth == 8 ? family.eightBit : type;
  switch (type) {
  case ImageType::kWmf:
  case ImageType::kEmf:
  case ImageType::kWbmp:
  case ImageType::kGif:
    return type;
  default:
    return ImageType::kJpeg;
  }
}
