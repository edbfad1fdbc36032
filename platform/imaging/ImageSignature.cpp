#include "imaging/ImageSignature.h"

#include "imaging/CISImageEx.h"

#include <string_view>

namespace {

bool StartsWith(std::span<const BYTE> bytes, std::size_t at, std::string_view signature)
{
  if (at + signature.size() > bytes.size())
    return false;
  for (std::size_t i = 0; i < signature.size(); ++i)
    if (bytes[at + i] != static_cast<BYTE>(signature[i]))
      return false;
  return true;
}

// A Targa header: a colour map type of 0 or 1, a colour-mapped, true-colour or grey image type (raw
// or run-length), a colour map where the image type needs one, and a pixel depth the format knows.
bool TargaHeader(std::span<const BYTE> bytes)
{
  constexpr std::size_t kHeaderSize = 18;
  if (bytes.size() < kHeaderSize)
    return false;
  const BYTE mapType = bytes[1];
  const BYTE imageType = bytes[2];
  const BYTE depth = bytes[16];
  const bool mapped = imageType == 1 || imageType == 9;
  const bool direct = imageType == 2 || imageType == 3 || imageType == 10 || imageType == 11;
  if (mapType > 1 || (!mapped && !direct) || (mapped && mapType != 1))
    return false;
  return depth == 1 || depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
}

// A WBMP header: type 0 (the only one defined), then a fixed header byte of 0.
bool WbmpHeader(std::span<const BYTE> bytes)
{
  return bytes.size() >= 4 && bytes[0] == 0 && bytes[1] == 0;
}

// The type code that stands for `type`'s family in TypeFromSignature.
int FamilyOf(int type)
{
  switch (type) {
  case ImageType::kJpeg:
  case ImageType::kJpegGray:
    return ImageType::kJpeg;
  case ImageType::kPng:
  case ImageType::kPng8:
  case ImageType::kPng1:
    return ImageType::kPng;
  case ImageType::kBmp:
  case ImageType::kBmp8:
  case ImageType::kBmp1:
    return ImageType::kBmp;
  case ImageType::kPcx:
  case ImageType::kPcx8:
    return ImageType::kPcx;
  case ImageType::kTiff:
  case ImageType::kTiff8:
  case ImageType::kTiff1:
    return ImageType::kTiff;
  case ImageType::kTarga:
  case ImageType::kTarga8:
    return ImageType::kTarga;
  case ImageType::kPsd:
  case ImageType::kPsd8:
    return ImageType::kPsd;
  default:
    return type;
  }
}

}  // namespace

int TypeFromSignature(std::span<const BYTE> bytes)
{
  if (StartsWith(bytes, 0, "\xFF\xD8\xFF"))
    return ImageType::kJpeg;
  if (StartsWith(bytes, 0, "\x89PNG\r\n\x1A\n"))
    return ImageType::kPng;
  if (StartsWith(bytes, 0, "GIF8"))
    return ImageType::kGif;
  if (StartsWith(bytes, 0, "BM"))
    return ImageType::kBmp;
  if (StartsWith(bytes, 0, std::string_view("II*\0", 4)) || StartsWith(bytes, 0, std::string_view("MM\0*", 4)))
    return ImageType::kTiff;
  if (StartsWith(bytes, 0, "8BPS"))
    return ImageType::kPsd;
  // A placeable metafile header, or the plain header of a memory or disk metafile.
  if (StartsWith(bytes, 0, "\xD7\xCD\xC6\x9A") || StartsWith(bytes, 0, std::string_view("\x01\x00\x09\x00", 4)) ||
      StartsWith(bytes, 0, std::string_view("\x02\x00\x09\x00", 4)))
    return ImageType::kWmf;
  if (StartsWith(bytes, 0, std::string_view("\x01\x00\x00\x00", 4)) && StartsWith(bytes, 40, " EMF"))
    return ImageType::kEmf;
  if (StartsWith(bytes, 2048, "PCD_IPI"))
    return ImageType::kPhotoCd;
  // PCX: the manufacturer byte 10, a version up to 5 and run-length encoding 1.
  if (bytes.size() >= 128 && bytes[0] == 0x0A && bytes[1] <= 5 && bytes[2] == 1)
    return ImageType::kPcx;
  return 0;
}

bool OpensAs(int type, std::span<const BYTE> bytes)
{
  const int family = FamilyOf(type);
  const int signature = TypeFromSignature(bytes);
  switch (family) {
  case ImageType::kTarga:
    return signature == 0 && TargaHeader(bytes);
  case ImageType::kWbmp:
    return signature == 0 && WbmpHeader(bytes);
  default:
    return signature != 0 && signature == family;
  }
}
