/*
 * Checks reading a picture from bytes in memory: guessing its type, decoding it, and refusing what
 * does not fit. Most inputs come from a small two-colour picture that the same image class saves
 * to a temporary folder and that is then read back as bytes; the others are built by hand, among
 * them PNG chunks with correct checksums. The bytes go into a memory source whose position is
 * shared by guess and read: the guess goes back to the start, while the read begins wherever the
 * source stands. Failed reads are checked for their return code and for an image without pixels.
 */
#include "imaging/CISImageEx.h"
#include "imaging/ImageMemorySource.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace image_read_test {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// 24 x 16 pixels: the left half red, the right half blue, with a white top row and a black bottom row.
void FillTwoColours(CISImageEx& image)
{
  // ASSERT_EQ needs a function returning void, and a failure leaves only this helper: the caller
  // goes on with whatever the image holds.
  ASSERT_EQ(image.Create(24, 16, 24), 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) {
      // The row tests come first, so the white and black rows run the full width. Pixel (2, 5) is
      // red and (20, 5) blue, but (20, 0) is white and (2, 15) black.
      const COLORREF colour = y == 0 ? kWhite : y == 15 ? kBlack : x < 12 ? kRed : kBlue;
      BYTE* p = image.GetPixels() + y * image.GetRowStride() + 3 * x;
      // The pixel buffer holds red, green, blue in this order, so the channels are taken out one
      // by one instead of copying the COLORREF.
      p[0] = GetRValue(colour);
      p[1] = GetGValue(colour);
      p[2] = GetBValue(colour);
    }
}

// A file that cannot be opened gives an empty vector, not an error. Binary mode keeps line-end
// bytes inside the picture from being translated.
std::vector<BYTE> FileBytes(const std::filesystem::path& path)
{
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The bytes of the two-colour picture saved as `type`.
std::vector<BYTE> SavedBytes(int type, const char* extension)
{
  TempFolder folder;
  CISImageEx image;
  FillTwoColours(image);
  const auto path = folder / (std::string("picture.") + extension);
  // EXPECT, since ASSERT cannot be used in a function that returns a value. After a failed save
  // the test goes on with whatever bytes the file has.
  EXPECT_EQ(image.SaveFile(path.string(), type), 0);
  return FileBytes(path);
}

// One row of the format table: how the picture is saved, what the guess must answer, and what the
// read must give back.
struct TypeCase {
  const char* name;
  int savedAs;
  const char* extension;
  const char* guessName;  // the name the guess is given, or null
  int guessed;
  int depth;
  bool exactColours;  // lossless formats give the colours back as they were
};

class ReadTypes : public testing::TestWithParam<TypeCase> {};

TEST_P(ReadTypes, TheGuessNamesTheMemberOfTheDepthAndTheReadGivesThePictureBack)
{
  const TypeCase& c = GetParam();
  const std::vector<BYTE> bytes = SavedBytes(c.savedAs, c.extension);
  ImageMemorySource source(bytes);
  // Moves the source off its start, so that the check of Tell below shows the guess going back to
  // 0 and not merely leaving the position alone. The read further down relies on that.
  source.Seek(7);
  EXPECT_EQ(CISImageEx::GuessFileType(source, c.guessName), c.guessed);
  EXPECT_EQ(source.Tell(), 0u) << "the guess leaves the source at its start";

  CISImageEx image;
  ASSERT_EQ(image.ReadSource(source, c.guessed), 0);
  EXPECT_EQ(image.GetWidth(), 24);
  EXPECT_EQ(image.GetHeight(), 16);
  EXPECT_EQ(image.GetDepth(), c.depth);
  EXPECT_EQ(image.GetTypeCode(), c.guessed);
  // WBMP is asked for by type because it reads back with depth 8 although it holds only two
  // levels. Its exactColours value is therefore never looked at.
  if (c.depth == 1 || c.guessed == ImageType::kWbmp) {
    // Two levels: the top row white, the bottom row black.
    EXPECT_EQ(image.GetPixelColor(3, 0), kWhite);
    EXPECT_EQ(image.GetPixelColor(3, 15), kBlack);
  } else if (c.exactColours) {
    EXPECT_EQ(image.GetPixelColor(2, 5), kRed);
    EXPECT_EQ(image.GetPixelColor(20, 5), kBlue);
    EXPECT_EQ(image.GetPixelColor(20, 0), kWhite);
    EXPECT_EQ(image.GetPixelColor(2, 15), kBlack);
  } else {
    // JPEG: the red half stays clearly red, the blue half clearly blue.
    const COLORREF left = image.GetPixelColor(2, 5);
    const COLORREF right = image.GetPixelColor(20, 5);
    // Lossy compression shifts the values a little, so only wide bounds hold. Both pixels lie well
    // away from the colour edge at x = 12, where the halves could blend.
    EXPECT_GT(GetRValue(left), 200);
    EXPECT_LT(GetBValue(left), 60);
    EXPECT_GT(GetBValue(right), 200);
    EXPECT_LT(GetRValue(right), 60);
  }
}

// Only Targa and WBMP pass a name to the guess; the other rows must be told apart by content, down
// to the depth. "map.TGA" also shows that the case of the extension does not matter. The row names
// become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Formats, ReadTypes,
    testing::Values(TypeCase{"Jpeg", ImageType::kJpeg, "jpg", nullptr, ImageType::kJpeg, 24, false},
                    TypeCase{"Png", ImageType::kPng, "png", nullptr, ImageType::kPng, 24, true},
                    TypeCase{"PaletteBmp", ImageType::kBmp8, "bmp", nullptr, ImageType::kBmp8, 8, true},
                    TypeCase{"Bmp", ImageType::kBmp, "bmp", nullptr, ImageType::kBmp, 24, true},
                    TypeCase{"OneBitBmp", ImageType::kBmp1, "bmp", nullptr, ImageType::kBmp1, 1, true},
                    TypeCase{"PalettePng", ImageType::kPng8, "png", nullptr, ImageType::kPng8, 8, true},
                    TypeCase{"OneBitPng", ImageType::kPng1, "png", nullptr, ImageType::kPng1, 1, true},
                    TypeCase{"Tiff", ImageType::kTiff, "tif", nullptr, ImageType::kTiff, 24, true},
                    TypeCase{"OneBitTiff", ImageType::kTiff1, "tif", nullptr, ImageType::kTiff1, 1, true},
                    TypeCase{"Gif", ImageType::kGif, "gif", nullptr, ImageType::kGif, 8, true},
                    TypeCase{"TargaByItsName", ImageType::kTarga, "tga", "map.TGA", ImageType::kTarga, 24, true},
                    TypeCase{"PaletteTargaByItsName", ImageType::kTarga8, "tga", "map.tga", ImageType::kTarga8, 8,
                             true},
                    TypeCase{"PalettePcx", ImageType::kPcx8, "pcx", nullptr, ImageType::kPcx8, 8, true},
                    TypeCase{"Pcx", ImageType::kPcx, "pcx", nullptr, ImageType::kPcx, 24, true},
                    TypeCase{"PaletteTiff", ImageType::kTiff8, "tif", nullptr, ImageType::kTiff8, 8, true},
                    TypeCase{"Psd", ImageType::kPsd, "psd", nullptr, ImageType::kPsd, 24, true},
                    TypeCase{"IndexedPsd", ImageType::kPsd8, "psd", nullptr, ImageType::kPsd8, 8, true},
                    TypeCase{"WbmpByItsName", ImageType::kWbmp, "wbmp", "a.wbm", ImageType::kWbmp, 8, false}),
    [](const testing::TestParamInfo<TypeCase>& info) { return info.param.name; });

TEST(ImageRead, ContentWithoutSignatureOrNameIsNoType)
{
  const std::vector<BYTE> bytes(200, 'x');
  ImageMemorySource source(bytes);
  EXPECT_EQ(CISImageEx::GuessFileType(source, nullptr), 0);
  EXPECT_EQ(CISImageEx::GuessFileType(source, "noextension"), 0);
  EXPECT_EQ(CISImageEx::GuessFileType(source, "scan.TIF"), ImageType::kTiff) << "the name's family, its depth unread";
  // Without a single byte to look at, the name alone still decides.
  ImageMemorySource empty{std::span<const BYTE>()};
  EXPECT_EQ(CISImageEx::GuessFileType(empty, "scan.tif"), ImageType::kTiff);
}

TEST(ImageRead, BytesThatDoNotDecodeGiveTheFamilysErrorAndNoPixels)
{
  std::vector<BYTE> bytes = SavedBytes(ImageType::kPng, "png");
  // The PNG signature (8 bytes) and the header chunk (25 bytes) end at byte 33, so 40 bytes leave
  // both whole and cut into the next chunk. The guess still succeeds and only the decoding fails.
  bytes.resize(40);
  ImageMemorySource source(bytes);
  ASSERT_EQ(CISImageEx::GuessFileType(source, nullptr), ImageType::kPng);
  CISImageEx image;
  // The image starts with a valid picture, so the checks below show that a failed read drops the
  // old pixels and sets the width from 24 to 0.
  FillTwoColours(image);
  EXPECT_EQ(image.ReadSource(source, ImageType::kPng), 15);
  EXPECT_FALSE(image.HasPixels());
  EXPECT_EQ(image.GetWidth(), 0);
}

TEST(ImageRead, AJpegCutShortReadsWithTheDecodersWarning)
{
  std::vector<BYTE> bytes = SavedBytes(ImageType::kJpeg, "jpg");
  // Multiplied before dividing, so that little is lost to rounding. The last fifth goes, and with
  // it the end marker, while the size in the header survives; only the size is checked, as the
  // lower rows may not be right.
  bytes.resize(bytes.size() * 4 / 5);
  ImageMemorySource source(bytes);
  CISImageEx image;
  EXPECT_EQ(image.ReadSource(source, ImageType::kJpeg), 0);
  EXPECT_EQ(image.GetWidth(), 24);
  EXPECT_EQ(image.GetHeight(), 16);
}

TEST(ImageRead, ATypeThatNamesNoFormatReadsNothing)
{
  const std::vector<BYTE> bytes = SavedBytes(ImageType::kPng, "png");
  ImageMemorySource source(bytes);
  CISImageEx image;
  // Returns 0 although nothing was read, so a caller cannot take 0 alone as proof of a picture and
  // has to ask HasPixels too.
  EXPECT_EQ(image.ReadSource(source, 2), 0);
  EXPECT_FALSE(image.HasPixels());
}

// The CRC-32 of a PNG chunk's type and data.
std::uint32_t ChunkCrc(const std::vector<BYTE>& bytes, std::size_t from)
{
  // The sum starts with all bits set and is inverted at the end, as PNG demands. It runs to the
  // end of the vector, so it must be taken before the checksum itself is appended.
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = from; i < bytes.size(); ++i) {
    crc ^= bytes[i];
    // Subtracting the low bit from zero gives all ones when it is set and zero otherwise, so the
    // polynomial is mixed in only for a set bit, without a branch.
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutBig32(std::vector<BYTE>& bytes, std::uint32_t value)
{
  // PNG stores numbers with the high byte first: 10000 is 0x2710 and becomes 00 00 27 10.
  for (int shift = 24; shift >= 0; shift -= 8)
    bytes.push_back(static_cast<BYTE>(value >> shift));
}

// Appends one chunk: length, type, data, checksum. The type must have at least four characters, as
// exactly four are copied.
void PutChunk(std::vector<BYTE>& png, const char* type, const std::vector<BYTE>& data)
{
  PutBig32(png, static_cast<std::uint32_t>(data.size()));
  // Noted after the length has been written, because the checksum covers type and data but not the
  // length. The length in turn counts the data alone, so IEND has length 0.
  const std::size_t from = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  PutBig32(png, ChunkCrc(png, from));
}

// A PNG whose header names width x height RGB pixels, followed by a few bytes of pixel data.
std::vector<BYTE> PngWithHeader(std::uint32_t width, std::uint32_t height)
{
  std::vector<BYTE> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<BYTE> header;
  PutBig32(header, width);
  PutBig32(header, height);
  // Eight bits a channel, colour type RGB, then compression, filter and interlace 0. With the two
  // sizes this makes the 13 bytes that a PNG header needs.
  header.insert(header.end(), {8, 2, 0, 0, 0});
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", {0x78, 0x9C, 0x63, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01});
  PutChunk(png, "IEND", {});
  return png;
}

TEST(ImageRead, APictureLargerThanTheLimitIsRefusedFromItsHeader)
{
  // 100 million pixels, or 300 MB at three bytes each, against a few bytes of pixel data: the
  // refusal has to come from the header.
  const std::vector<BYTE> png = PngWithHeader(10000, 10000);
  ImageMemorySource source(png);
  ASSERT_EQ(CISImageEx::GuessFileType(source, nullptr), ImageType::kPng);
  CISImageEx image;
  EXPECT_EQ(image.ReadSource(source, ImageType::kPng), 1);
  EXPECT_FALSE(image.HasPixels());
}

TEST(ImageRead, APictureWithASideOfMillionsOfPixelsIsRefusedByTheDecoder)
{
  // A PNG header naming a row of 67 million pixels, three rows high: the decoder refuses the header
  // itself instead of making and clearing such a row first (which took seconds), so the read ends
  // with the family's read error rather than the pixel cap's.
  const std::vector<BYTE> png = PngWithHeader(0x04000004, 3);
  ImageMemorySource source(png);
  CISImageEx image;
  EXPECT_EQ(image.ReadSource(source, ImageType::kPng), 15);
  EXPECT_FALSE(image.HasPixels());
}

TEST(ImageRead, TheReadStartsAtTheSourcesPosition)
{
  std::vector<BYTE> bytes(5, 0);
  const std::vector<BYTE> png = SavedBytes(ImageType::kPng, "png");
  bytes.insert(bytes.end(), png.begin(), png.end());
  ImageMemorySource source(bytes);
  // Skips the five zero bytes in front of the picture. A guess in between would put the source
  // back to 0, so the position has to be set right before the read.
  source.Seek(5);
  CISImageEx image;
  EXPECT_EQ(image.ReadSource(source, ImageType::kPng), 0);
  EXPECT_EQ(image.GetPixelColor(2, 5), kRed);
}

std::vector<BYTE> BytesOf(const std::string& text)
{
  return {text.begin(), text.end()};
}

// An SVG whose picture is a local file: decoded, it would take that file's pixels in (and a missing
// file's error would tell whether the path exists).
std::vector<BYTE> SvgLinkingAFile(const std::filesystem::path& linked)
{
  return BytesOf(
      "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"24\" height=\"16\">"
      "<image xlink:href=\"" +
      linked.string() + "\" width=\"24\" height=\"16\"/></svg>\n");
}

TEST(ImageRead, AnSvgIsReadAsNoType)
{
  TempFolder folder;
  const std::filesystem::path linked = folder / "local.png";
  const std::vector<BYTE> png = SavedBytes(ImageType::kPng, "png");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // reads. It is a valid PNG, so a decoder that followed the link would find pixels to return.
  std::ofstream(linked, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  const std::vector<BYTE> svg = SvgLinkingAFile(linked);
  for (const int type :
       {ImageType::kJpeg, ImageType::kJpegGray, ImageType::kPng,   ImageType::kPng8,    ImageType::kPng1,
        ImageType::kBmp,  ImageType::kBmp8,     ImageType::kBmp1,  ImageType::kPcx,     ImageType::kPcx8,
        ImageType::kTiff, ImageType::kTiff8,    ImageType::kTiff1, ImageType::kTarga,   ImageType::kTarga8,
        ImageType::kPsd,  ImageType::kPsd8,     ImageType::kWbmp,  ImageType::kPhotoCd, ImageType::kGif})
  {
    // A new source and image for each type, so that neither a moved position nor earlier pixels
    // carry over.
    ImageMemorySource source(svg);
    CISImageEx image;
    EXPECT_NE(image.ReadSource(source, type), 0) << "type " << type;
    EXPECT_FALSE(image.HasPixels()) << "type " << type;
  }
}

TEST(ImageRead, ContentOfAnotherFormatIsNotReadUnderTheClaimedOne)
{
  // The first five rows are text-like content of other formats or of none; the last four are
  // complete saved pictures, so damage cannot be the reason for refusing them. The 400 digits of
  // the Targa row cover the 24 x 16 = 384 pixels its header names.
  const struct {
    const char* name;
    std::vector<BYTE> bytes;
    int claimed;
  } cases[] = {
      {"MIFF as PNG", BytesOf("id=ImageMagick\ncolumns=2 rows=2\n\f\n:\x1A" + std::string(12, '\xFF')),
       ImageType::kPng},
      {"PBM as PNG", BytesOf("P1\n2 2\n0 1\n1 0\n"), ImageType::kPng},
      {"PBM as Targa", BytesOf("P1\n24 16\n" + std::string(400, '1')), ImageType::kTarga},
      {"MVG as BMP", BytesOf("viewbox 0 0 24 16\nfill red\nrectangle 0 0 24 16\n"), ImageType::kBmp},
      {"text as WBMP", BytesOf("just some text\n"), ImageType::kWbmp},
      {"PNG as BMP", SavedBytes(ImageType::kPng, "png"), ImageType::kBmp},
      {"BMP as JPEG", SavedBytes(ImageType::kBmp, "bmp"), ImageType::kJpeg},
      {"GIF as Targa", SavedBytes(ImageType::kGif, "gif"), ImageType::kTarga},
      {"TIFF as PNG", SavedBytes(ImageType::kTiff, "tif"), ImageType::kPng},
  };
  for (const auto& c : cases) {
    ImageMemorySource source(c.bytes);
    CISImageEx image;
    EXPECT_NE(image.ReadSource(source, c.claimed), 0) << c.name;
    EXPECT_FALSE(image.HasPixels()) << c.name;
  }
}

// The counterpart of the test above: refusing foreign content must not go so far that these
// formats are turned away. No guess is made; the type is given directly.
TEST(ImageRead, FormatsWithoutASignatureStillRead)
{
  const struct {
    const char* name;
    int type;
    const char* extension;
  } cases[] = {
      {"Targa", ImageType::kTarga, "tga"},
      {"palette Targa", ImageType::kTarga8, "tga"},
      {"WBMP", ImageType::kWbmp, "wbmp"},
      {"PCX", ImageType::kPcx, "pcx"},
  };
  for (const auto& c : cases) {
    const std::vector<BYTE> bytes = SavedBytes(c.type, c.extension);
    ImageMemorySource source(bytes);
    CISImageEx image;
    EXPECT_EQ(image.ReadSource(source, c.type), 0) << c.name;
    EXPECT_EQ(image.GetWidth(), 24) << c.name;
    EXPECT_EQ(image.GetHeight(), 16) << c.name;
  }
}

TEST(ImageRead, ASourceOverNoBytesIsNotOpen)
{
  EXPECT_FALSE(ImageMemorySource(std::span<const BYTE>()).IsOpen());
  // A zero byte is enough: being open depends on the length, not on the content.
  const BYTE one = 0;
  EXPECT_TRUE(ImageMemorySource(std::span<const BYTE>(&one, 1)).IsOpen());
}

}  // namespace
}  // namespace image_read_test
