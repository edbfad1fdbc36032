/*
 * Recognises an image format from the leading bytes, or from the extension where there is no
 * signature, and reads size, depth and palette use at that format's fixed or linked header
 * offsets. ReadImageFileFacts loads the whole file, wraps it in a little-endian and a big-endian
 * Bytes view, and passes the view that suits the format to one reader function, which fills the
 * facts. Reads past the end yield zero bytes, so a truncated header gives zeros in place of a
 * failure.
 */
#include "ImageFileFacts.h"

#include "TempFolder.h"

#include <cctype>
#include <cstdint>

namespace {

// Refers to the file's data without copying it, so the string must outlive the view.
struct Bytes {
  const std::string& data;
  bool bigEndian = false;

  bool Has(std::size_t at, std::size_t count) const { return at + count <= data.size(); }
  unsigned Byte(std::size_t at) const { return Has(at, 1) ? static_cast<unsigned char>(data[at]) : 0; }
  // Takes the most significant byte first in either order. The bytes 34 12 read as 0x1234 in
  // little-endian order, where i = 0 picks the last byte, and as 0x3412 in big-endian order.
  unsigned long Read(std::size_t at, int count) const
  {
    unsigned long value = 0;
    for (int i = 0; i < count; ++i) {
      const unsigned long byte = Byte(at + (bigEndian ? i : count - 1 - i));
      value = (value << 8) | byte;
    }
    return value;
  }
  bool Starts(std::string_view prefix) const { return data.starts_with(prefix); }
};

void Bmp(const Bytes& b, ImageFileFacts& facts)
{
  facts.format = "BMP";
  // The cast through 32 signed bits keeps a negative value negative: a top-down bitmap stores its
  // height that way, and FFFFFFF6 becomes -10.
  facts.width = static_cast<std::int32_t>(b.Read(18, 4));
  facts.height = static_cast<std::int32_t>(b.Read(22, 4));
  facts.bitsPerPixel = static_cast<int>(b.Read(28, 2));
  facts.compression = static_cast<long>(b.Read(30, 4));
  facts.palette = facts.bitsPerPixel <= 8;
}

void Png(const Bytes& b, ImageFileFacts& facts)
{
  facts.format = "PNG";
  facts.width = static_cast<long>(b.Read(16, 4));
  facts.height = static_cast<long>(b.Read(20, 4));
  const unsigned colourType = b.Byte(25);
  // Samples per pixel for the colour type: RGB 3, grey with alpha 2, RGB with alpha 4, grey or
  // palette 1. Eight bits a sample with colour type 6 gives 32 bits per pixel.
  const int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
  facts.bitsPerPixel = static_cast<int>(b.Byte(24)) * channels;
  facts.palette = colourType == 3;
}

void Tiff(const Bytes& b, ImageFileFacts& facts)
{
  facts.format = "TIFF";
  const std::size_t ifd = b.Read(4, 4);
  const unsigned long entries = b.Read(ifd, 2);
  unsigned long bits = 1, samples = 1;
  // Entries are 12 bytes long and follow the two-byte count. The check on Has ends the loop at the
  // end of the data, whatever count the file claims.
  for (unsigned long i = 0; i < entries && b.Has(ifd + 2 + 12 * i, 12); ++i) {
    const std::size_t entry = ifd + 2 + 12 * i;
    const unsigned long tag = b.Read(entry, 2);
    const unsigned long type = b.Read(entry + 2, 2);
    const unsigned long count = b.Read(entry + 4, 4);
    const int size = type == 3 ? 2 : 4;
    // A value that does not fit the entry's four bytes lies at the offset those bytes hold.
    const std::size_t at = count * size > 4 ? b.Read(entry + 8, 4) : entry + 8;
    // Only the first value of an entry is read. For RGB, BitsPerSample holds three shorts, 6
    // bytes, so they lie at an offset; the first, 8, times 3 samples gives 24 bits. This takes all
    // samples to be equally deep.
    const unsigned long value = b.Read(at, size);
    if (tag == 256)
      facts.width = static_cast<long>(value);
    else if (tag == 257)
      facts.height = static_cast<long>(value);
    else if (tag == 258)
      bits = value;
    else if (tag == 259)
      facts.compression = static_cast<long>(value);
    else if (tag == 262)
      facts.palette = value == 3;
    else if (tag == 277)
      samples = value;
  }
  facts.bitsPerPixel = static_cast<int>(bits * samples);
}

void Pcx(const Bytes& b, ImageFileFacts& facts)
{
  facts.format = "PCX";
  // The header stores the first and last column, both inclusive: 0 to 639 is a width of 640. The
  // height works alike.
  facts.width = static_cast<long>(b.Read(8, 2) - b.Read(4, 2) + 1);
  facts.height = static_cast<long>(b.Read(10, 2) - b.Read(6, 2) + 1);
  // Bits per plane times planes: 8 bits in 3 planes make 24.
  facts.bitsPerPixel = static_cast<int>(b.Byte(3) * b.Byte(65));
  facts.palette = b.Byte(65) == 1;
}

void Tga(const Bytes& b, ImageFileFacts& facts)
{
  facts.format = "TGA";
  facts.width = static_cast<long>(b.Read(12, 2));
  facts.height = static_cast<long>(b.Read(14, 2));
  facts.bitsPerPixel = static_cast<int>(b.Byte(16));
  // Types 1 and 9 are the colour-mapped images, plain and run-length coded.
  facts.palette = b.Byte(2) == 1 || b.Byte(2) == 9;
}

void Psd(const Bytes& b, ImageFileFacts& facts)
{
  facts.format = "PSD";
  // Height comes before width in this header.
  facts.height = static_cast<long>(b.Read(14, 4));
  facts.width = static_cast<long>(b.Read(18, 4));
  facts.bitsPerPixel = static_cast<int>(b.Read(12, 2) * b.Read(22, 2));
  facts.palette = b.Read(24, 2) == 2;
}

void Gif(const Bytes& b, ImageFileFacts& facts)
{
  facts.format = "GIF";
  facts.width = static_cast<long>(b.Read(6, 2));
  facts.height = static_cast<long>(b.Read(8, 2));
  // The low three bits hold the colour table's depth less one, so 7 means 8 bits per pixel.
  facts.bitsPerPixel = static_cast<int>((b.Byte(10) & 7) + 1);
  facts.palette = true;
}

// A WBMP number: seven bits a byte, the high bit set on every byte but the last.
unsigned long WbmpNumber(const Bytes& b, std::size_t& at)
{
  unsigned long value = 0;
  // Advances the caller's position past the number, so a second call reads the next one. The bytes
  // 81 00 give 1 * 128 + 0 = 128; five bytes are the limit.
  for (int i = 0; i < 5 && b.Has(at, 1); ++i) {
    const unsigned byte = b.Byte(at++);
    value = (value << 7) | (byte & 0x7F);
    if (!(byte & 0x80))
      break;
  }
  return value;
}

void Wbmp(const Bytes& b, ImageFileFacts& facts)
{
  facts.format = "WBMP";
  std::size_t at = 2;
  facts.width = static_cast<long>(WbmpNumber(b, at));
  facts.height = static_cast<long>(WbmpNumber(b, at));
  facts.bitsPerPixel = 1;
}

void Jpeg(const Bytes& b, ImageFileFacts& facts)
{
  std::size_t at = 2;
  // Walks the segments that follow the two-byte start marker until it meets a frame header (C0 to
  // C2). If none turns up the format stays empty, as it is set only there.
  while (b.Has(at, 4) && b.Byte(at) == 0xFF) {
    const unsigned marker = b.Byte(at + 1);
    const std::size_t length = b.Read(at + 2, 2);
    if (marker >= 0xC0 && marker <= 0xC2) {
      facts.format = "JPEG";
      facts.height = static_cast<long>(b.Read(at + 5, 2));
      facts.width = static_cast<long>(b.Read(at + 7, 2));
      facts.bitsPerPixel = static_cast<int>(b.Byte(at + 4) * b.Byte(at + 9));
      return;
    }
    // The stored length counts its own two bytes but not the two of the marker, hence the added 2.
    at += 2 + length;
  }
}

}  // namespace

ImageFileFacts ReadImageFileFacts(const std::filesystem::path& file)
{
  const std::string data = ReadWholeFile(file);
  // Targa and WBMP files have no signature: their extension names them.
  std::string extension = file.extension().string();
  for (char& c : extension)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  ImageFileFacts facts;
  Bytes little{data, false};
  Bytes big{data, true};
  // Signatures go first, so a wrong extension does not mislead. Prefixes containing a zero byte
  // are given with their length, because a plain literal would end at that byte. The one-byte PCX
  // signature is weak, so a full 128-byte header is required as well.
  if (little.Starts("BM"))
    Bmp(little, facts);
  else if (big.Starts("\x89PNG"))
    Png(big, facts);
  else if (little.Starts(std::string_view("II*\0", 4)))
    Tiff(little, facts);
  else if (big.Starts(std::string_view("MM\0*", 4)))
    Tiff(big, facts);
  else if (little.Starts("\x0A") && data.size() >= 128)
    Pcx(little, facts);
  else if (big.Starts("8BPS"))
    Psd(big, facts);
  else if (little.Starts("GIF8"))
    Gif(little, facts);
  else if (big.Starts("\xFF\xD8"))
    Jpeg(big, facts);
  else if ((extension == ".wbmp" || extension == ".wbm") && little.Starts(std::string_view("\0\0", 2)))
    Wbmp(little, facts);
  else if (extension == ".tga" && data.size() >= 18)
    Tga(little, facts);
  return facts;
}
