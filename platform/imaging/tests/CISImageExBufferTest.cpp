/*
 * Checks who owns an image's pixel buffer and what travels with it when it is moved, copied,
 * attached or freed: palette, colour count, name, writer options and save resolution. FillCounting
 * supplies pictures whose bytes and palette entries can be told apart, so that ownership is
 * checked by address and content by value. Tables of cases cover the sizes Create accepts, the
 * choice of a file type from a depth or an extension, and the error texts. The palette tests
 * follow a colour from lookup to exact match, append or nearest entry. Calls with unusable input
 * answer 5, "bad user param" in the text table.
 */
#include "imaging/CISImageEx.h"
#include "imaging/ImagePalette.h"

#include <gtest/gtest.h>
#include <string>

namespace image_buffer_test {
namespace {

// A 4 x 2 image at the depth, its pixel bytes counting up and, below 24 bits, a palette of grey steps.
void FillCounting(CISImageEx& image, int depth)
{
  // A failed ASSERT leaves this helper but not the test that called it, which would go on with an
  // image that was never filled.
  ASSERT_EQ(image.Create(4, 2, depth), 0);
  // At 8 bits the values stay at 0, 1 and 2, inside the three palette entries set below. At 24
  // bits there are 24 bytes and the cast wraps: byte 15 is 255, byte 16 is 272 - 256 = 16. At 1
  // bit the two rows are the bytes 0 and 17.
  for (std::size_t i = 0; i < image.GetPixelBytes(); ++i)
    image.GetPixels()[i] = static_cast<BYTE>(depth == 8 ? i % 3 : 17 * i);
  std::array<RGBQUAD, 256> palette{};
  // No two entries are equal, so comparing a single entry after a move or copy also shows that the
  // order was kept.
  for (int i = 0; i < 256; ++i)
    palette[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 0};
  // A 24-bit image stores colours directly and gets no palette. The count of 3 at 8 bits matches
  // the indexes written above.
  if (depth != 24)
    image.SetPalette(palette, depth == 1 ? 2 : 3);
}

TEST(ImageBuffer, ANewImageHasTheDefaults)
{
  // Being const, the image can be read here through const getters alone, so nothing in the test
  // can change a default before it is checked.
  const CISImageEx image;
  EXPECT_FALSE(image.HasPixels());
  // The resolution read from a file and the one used for saving are separate values: the first
  // starts at 0, the second at 300 with unit 1.
  EXPECT_EQ(image.GetReadResolutionX(), 0);
  EXPECT_EQ(image.GetReadResolutionY(), 0);
  EXPECT_EQ(image.GetReadResolutionUnit(), 0);
  EXPECT_EQ(image.GetWidth(), 0);
  EXPECT_EQ(image.GetHeight(), 0);
  EXPECT_EQ(image.GetDepth(), 0);
  EXPECT_EQ(image.GetColorCount(), 0);
  EXPECT_EQ(image.GetTypeCode(), 0);
  EXPECT_EQ(image.GetName(), "");
  EXPECT_EQ(image.GetReserved(), 0);
  EXPECT_EQ(image.GetThreshold(), 128);
  EXPECT_EQ(image.GetJpegQuality(), 75);
  EXPECT_FALSE(image.GetJpegProgressive());
  EXPECT_EQ(image.GetSaveResolutionX(), 300.0);
  EXPECT_EQ(image.GetSaveResolutionY(), 300.0);
  EXPECT_EQ(image.GetSaveResolutionUnit(), 1);
  EXPECT_EQ(image.GetTiffCompression(), 1);
  EXPECT_FALSE(image.GetBmpRunLength());
}

// One call of Create with its expected result code and the sizes seen afterwards. For a refused
// call the sizes are expected to be 0, as in a new image.
struct CreateCase {
  const char* name;
  int width, height, depth;
  int result;
  std::size_t bytes;
  int stride;
  int colours;
};

class ImageCreate : public testing::TestWithParam<CreateCase> {};

TEST_P(ImageCreate, AllocatesStrideTimesHeight)
{
  const CreateCase& c = GetParam();
  CISImageEx image;
  // Not an ASSERT, because the refused cases must go on to show that the image stayed empty.
  EXPECT_EQ(image.Create(c.width, c.height, c.depth), c.result);
  EXPECT_EQ(image.GetPixelBytes(), c.bytes);
  // Rows are rounded up to whole bytes and no further: 9 pixels at 1 bit take 2 bytes, and 3
  // pixels at 24 bits take 9 bytes rather than the 12 of a row padded to four.
  EXPECT_EQ(image.GetRowStride(), c.stride);
  EXPECT_EQ(image.GetColorCount(), c.colours);
}

// Create alone sets the colour count, before any palette is given: 2 at 1 bit, 256 at 8 bits and 0
// at 24 bits. A depth of 16 or a width of 0 is refused with 5.
INSTANTIATE_TEST_SUITE_P(Sizes, ImageCreate,
                         testing::Values(CreateCase{"OneBit", 3, 2, 1, 0, 2, 1, 2},
                                         CreateCase{"OneBitNinePixels", 9, 2, 1, 0, 4, 2, 2},
                                         CreateCase{"EightBit", 3, 2, 8, 0, 6, 3, 256},
                                         CreateCase{"TwentyFourBit", 3, 2, 24, 0, 18, 9, 0},
                                         CreateCase{"SixteenBitRefused", 3, 2, 16, 5, 0, 0, 0},
                                         CreateCase{"NoWidthRefused", 0, 2, 24, 5, 0, 0, 0}),
                         [](const testing::TestParamInfo<CreateCase>& info) { return std::string(info.param.name); });

TEST(ImageBuffer, TakeOverMovesThePixelsAndKeepsThisImagesOptions)
{
  CISImageEx other;
  FillCounting(other, 8);
  other.SetName("other.png");
  other.SetThreshold(10);
  other.SetSaveResolution(72, 72, 2);
  // Read before the take-over, since the source has no buffer to ask for afterwards. The same
  // address in the target proves that no pixel was copied.
  const BYTE* pixels = other.GetPixels();

  CISImageEx image;
  // Each option set here differs from the source's value or from the default, so the checks below
  // can tell a kept option from an overwritten or reset one.
  image.SetName("mine.png");
  image.SetThreshold(99);
  image.SetSaveResolution(150, 120, 3);
  image.SetJpegQuality(40);
  ASSERT_EQ(image.TakeOver(other), 0);
  EXPECT_EQ(image.GetPixels(), pixels) << "moved, not copied";
  EXPECT_FALSE(other.HasPixels());
  EXPECT_EQ(other.GetWidth(), 0);
  EXPECT_EQ(image.GetWidth(), 4);
  EXPECT_EQ(image.GetHeight(), 2);
  EXPECT_EQ(image.GetDepth(), 8);
  // The colour count comes from the source along with the pixels, since their indexes mean nothing
  // without the matching palette.
  EXPECT_EQ(image.GetColorCount(), 3);
  // The source's palette entries are read after its pixels have gone: the take-over must leave
  // them in place for this comparison to hold.
  EXPECT_EQ(image.GetPalette()[2], other.GetPalette()[2]);
  EXPECT_EQ(image.GetName(), "mine.png");
  EXPECT_EQ(image.GetThreshold(), 99);
  EXPECT_EQ(image.GetSaveResolutionX(), 150);
  EXPECT_EQ(image.GetSaveResolutionUnit(), 3);
  EXPECT_EQ(image.GetJpegQuality(), 40);

  // A source without pixels is refused before the target gives anything up, so a failed conversion
  // cannot cost the caller its picture.
  CISImageEx empty;
  EXPECT_EQ(image.TakeOver(empty), 5);
  EXPECT_TRUE(image.HasPixels()) << "a refused take-over keeps the pixels";
}

TEST(ImageBuffer, CopyAttributesCopiesTheReadAndWriterOptionsButNotTheSaveOnes)
{
  CISImageEx other;
  other.SetName("a.tif");
  other.SetTiffCompression(kTiffPackBits);
  other.SetJpegQuality(20);
  other.SetBmpRunLength(true);
  other.SetThreshold(5);
  other.SetJpegProgressive(true);
  // The threshold, the progressive flag and the save resolution are also given values unlike the
  // defaults, so that copying any of them by mistake would show below.
  other.SetSaveResolution(1, 2, 3);
  CISImageEx image;
  image.CopyAttributes(other);
  EXPECT_EQ(image.GetName(), "a.tif");
  EXPECT_EQ(image.GetTiffCompression(), kTiffPackBits);
  EXPECT_EQ(image.GetJpegQuality(), 20);
  EXPECT_TRUE(image.GetBmpRunLength());
  // Still the default 128 and not the 5 set above: the threshold, like the progressive flag, stays
  // with its own image.
  EXPECT_EQ(image.GetThreshold(), 128);
  EXPECT_FALSE(image.GetJpegProgressive());
  EXPECT_EQ(image.GetSaveResolutionX(), 300);
  EXPECT_EQ(image.GetSaveResolutionUnit(), 1);
  // Copying attributes brings no pixels. CopyFrom is the call that takes both.
  EXPECT_FALSE(image.HasPixels());
}

TEST(ImageBuffer, CopyFromCopiesPixelsPaletteAndAttributes)
{
  CISImageEx other;
  FillCounting(other, 1);
  other.SetName("b.png");
  CISImageEx image;
  ASSERT_EQ(image.CopyFrom(other), 0);
  // Two addresses mean two buffers, so later changes to one image cannot reach the other.
  EXPECT_NE(image.GetPixels(), other.GetPixels());
  EXPECT_EQ(image.GetPixelBytes(), other.GetPixelBytes());
  // Byte 1 is 17 in the source, so a buffer that was allocated but not filled with the source's
  // bytes would be noticed unless it held 17 by chance.
  EXPECT_EQ(image.GetPixels()[1], other.GetPixels()[1]);
  EXPECT_EQ(image.GetColorCount(), 2);
  EXPECT_EQ(image.GetPalette()[1], other.GetPalette()[1]);
  EXPECT_EQ(image.GetName(), "b.png");
  EXPECT_TRUE(other.HasPixels());
}

TEST(ImageBuffer, FreeKeepsNameAndSaveOptions)
{
  CISImageEx image;
  FillCounting(image, 24);
  image.SetName("c.jpg");
  image.SetSaveResolution(96, 96, 2);
  image.SetJpegQuality(50);
  // Free drops what describes the pixels, namely size, depth and colour count, and keeps what
  // belongs to the image as a document. An image can therefore be emptied and loaded again without
  // setting its options anew.
  image.Free();
  EXPECT_FALSE(image.HasPixels());
  EXPECT_EQ(image.GetWidth(), 0);
  EXPECT_EQ(image.GetDepth(), 0);
  EXPECT_EQ(image.GetColorCount(), 0);
  EXPECT_EQ(image.GetName(), "c.jpg");
  EXPECT_EQ(image.GetSaveResolutionX(), 96);
  EXPECT_EQ(image.GetJpegQuality(), 50);
}

TEST(ImageBuffer, AttachBufferTakesRowsOfTheRightSizeOnly)
{
  CISImageEx image;
  // 3 x 2 pixels at 8 bits need 3 bytes a row and 6 in all, exactly what this vector holds.
  std::vector<BYTE> rows(6, 1);
  // Taken before the move, after which `rows` no longer owns the storage. Moving a vector hands
  // over its allocation, so the image must show this same address.
  const BYTE* data = rows.data();
  const RGBQUAD palette[2] = {{1, 2, 3, 0}, {4, 5, 6, 0}};
  ASSERT_EQ(image.AttachBuffer(std::move(rows), 3, 2, 8, 2, palette), 0);
  EXPECT_EQ(image.GetPixels(), data);
  EXPECT_EQ(image.GetPalette()[1], palette[1]);
  // One byte short of the 6 needed. The buffer size is checked against width, height and depth,
  // since a short one would let row access run past its end.
  EXPECT_EQ(image.AttachBuffer(std::vector<BYTE>(5), 3, 2, 8, 2, nullptr), 5);
  EXPECT_EQ(image.AttachBuffer({}, 3, 2, 8, 2, nullptr), 5);
}

// A requested file type, the depth of the image to be written and the type expected in return.
struct MatchCase {
  const char* name;
  int type;
  int depth;  // 0: an image without pixels
  int matched;
};

class MatchTypeToDepth : public testing::TestWithParam<MatchCase> {};

TEST_P(MatchTypeToDepth, GivesTheFamilysMemberOfTheImagesDepth)
{
  const MatchCase& c = GetParam();
  CISImageEx image;
  if (c.depth != 0) {
    ASSERT_EQ(image.Create(2, 2, c.depth), 0);
  }
  // Type and depth together decide the answer; the image's size and pixel values play no part in
  // the expected results.
  EXPECT_EQ(image.MatchTypeToDepth(c.type), c.matched);
}

// A family's type changes to the member for the image's depth: PNG 3 becomes 26 at 1 bit and 4 at
// 8 bits. PCX, Targa and PSD give the same member at 1 and 8 bits. The match does not widen in
// return: PSD type 23 stays 23 even at 24 bits. GIF, WBMP and metafile types pass through
// unchanged, and JPEG and unlisted types give 1.
INSTANTIATE_TEST_SUITE_P(Types, MatchTypeToDepth,
                         testing::Values(MatchCase{"PngOneBit", 3, 1, 26}, MatchCase{"PngEightBit", 3, 8, 4},
                                         MatchCase{"Png8AtOneBit", 4, 1, 26}, MatchCase{"Png24Stays", 26, 24, 26},
                                         MatchCase{"BmpOneBit", 6, 1, 27}, MatchCase{"BmpEightBit", 6, 8, 7},
                                         MatchCase{"TiffOneBit", 12, 1, 25}, MatchCase{"TiffEightBit", 12, 8, 13},
                                         MatchCase{"PcxOneBit", 9, 1, 10}, MatchCase{"PcxEightBit", 9, 8, 10},
                                         MatchCase{"TargaOneBit", 16, 1, 17}, MatchCase{"TargaEightBit", 16, 8, 17},
                                         MatchCase{"PsdOneBit", 22, 1, 23}, MatchCase{"PsdEightBit", 22, 8, 23},
                                         MatchCase{"Psd8At24Stays", 23, 24, 23}, MatchCase{"GifStays", 29, 1, 29},
                                         MatchCase{"WbmpStays", 24, 24, 24}, MatchCase{"WmfStays", 19, 8, 19},
                                         MatchCase{"JpegGives1", 1, 8, 1}, MatchCase{"GreyJpegGives1", 21, 8, 1},
                                         MatchCase{"UnlistedGives1", 2, 8, 1}, MatchCase{"PhotoCdGives1", 28, 24, 1}),
                         [](const testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

struct ExtensionCase {
  const char* name;
  const char* fileName;
  int type;
};

class ExtensionTable : public testing::TestWithParam<ExtensionCase> {};

TEST_P(ExtensionTable, GivesTheFamilysWidestMember)
{
  // A static call: the type follows from the name alone, and no file has to exist.
  EXPECT_EQ(CISImageEx::GetFileTypeFromExtension(GetParam().fileName), GetParam().type);
}

// Letter case is ignored and the text after the last dot counts, so "a.b.png" is a PNG. No dot,
// nothing after the dot or an unknown extension gives 0. Results such as 3, 6, 9, 12, 16 and 22
// are the family types that MatchTypeToDepth then narrows.
INSTANTIATE_TEST_SUITE_P(Names, ExtensionTable,
                         testing::Values(ExtensionCase{"UpperJpg", "a.JPG", 1}, ExtensionCase{"MixedJpeg", "a.Jpeg", 1},
                                         ExtensionCase{"LowerJpg", "a.jpg", 1}, ExtensionCase{"TwoDots", "a.b.png", 3},
                                         ExtensionCase{"NoDot", "plan", 0}, ExtensionCase{"Wbm", "a.wbm", 24},
                                         ExtensionCase{"Wbmp", "a.WBMP", 24}, ExtensionCase{"Emf", "a.emf", 20},
                                         ExtensionCase{"Wmf", "a.wmf", 19}, ExtensionCase{"Bmp", "a.bmp", 6},
                                         ExtensionCase{"Tga", "a.tga", 16}, ExtensionCase{"Tif", "a.tif", 12},
                                         ExtensionCase{"Tiff", "a.tiff", 12}, ExtensionCase{"Pcx", "a.pcx", 9},
                                         ExtensionCase{"Gif", "a.gif", 29}, ExtensionCase{"Psd", "a.psd", 22},
                                         ExtensionCase{"Unknown", "plan.doc", 0}, ExtensionCase{"DotOnly", "plan.", 0}),
                         [](const testing::TestParamInfo<ExtensionCase>& info) {
                           // GoogleTest accepts letters, digits and underscores in these names and
                           // needs them unique within a suite, hence case names without spaces.
                           return std::string(info.param.name);
                         });

TEST(ImagePalette, FindOrAddOnAFullPaletteGivesTheClosestWithoutAdding)
{
  CISImageEx image;
  ASSERT_EQ(image.Create(2, 2, 8), 0);
  std::array<RGBQUAD, 256> palette{};
  for (int i = 0; i < 256; ++i)
    palette[i] = RGBQUAD{0, 0, static_cast<BYTE>(i), 0};  // red steps
  image.SetPalette(palette, 256);
  // Entry 100 differs by 3 in green alone, a squared distance of 9. Its neighbours 99 and 101 add
  // 1 for red and come to 10.
  EXPECT_EQ(image.FindOrAddPaletteColor(RGB(100, 3, 0)), 100);
  EXPECT_EQ(image.GetColorCount(), 256);
}

TEST(ImagePalette, FindOrAddAppendsWhereThereIsRoomAndFindsExactMatches)
{
  CISImageEx image;
  ASSERT_EQ(image.Create(2, 2, 8), 0);
  std::array<RGBQUAD, 256> palette{};
  palette[1] = RGBQUAD{0, 0, 255, 0};
  // Two entries count: black at 0, from the zeroed array, and red at 1. The remaining 254 are free
  // for appending.
  image.SetPalette(palette, 2);
  EXPECT_EQ(image.FindOrAddPaletteColor(RGB(255, 0, 0)), 1) << "an exact match";
  // Near matches do not count while there is room: 250 is close to the red 255 but still gets its
  // own entry, at the old count of 2, and the count grows to 3.
  EXPECT_EQ(image.FindOrAddPaletteColor(RGB(250, 0, 0)), 2) << "appended";
  EXPECT_EQ(image.GetColorCount(), 3);
  EXPECT_EQ(image.GetPixelColor(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(image.GetPalette()[2], (RGBQUAD{0, 0, 250, 0}));

  CISImageEx wide;
  ASSERT_EQ(wide.Create(2, 2, 24), 0);
  // A 24-bit image has no palette to search and answers 0, which is also a valid index at lower
  // depths, so the result means something only together with the depth.
  EXPECT_EQ(wide.FindOrAddPaletteColor(RGB(1, 2, 3)), 0);
}

TEST(ImagePalette, SetPaletteColorRefusesAnIndexNotBelowTheCount)
{
  CISImageEx image;
  ASSERT_EQ(image.Create(2, 2, 1), 0);
  // Create has already set the count to 2 at 1 bit, so index 1 can be set without a SetPalette
  // call.
  EXPECT_EQ(image.SetPaletteColor(1, RGB(1, 2, 3)), 0);
  // RGBQUAD holds blue, green, red, while RGB takes red first, so 1, 2, 3 appears reversed.
  EXPECT_EQ(image.GetPalette()[1], (RGBQUAD{3, 2, 1, 0}));
  EXPECT_EQ(image.SetPaletteColor(2, RGB(1, 2, 3)), 5);
  EXPECT_EQ(image.SetPaletteColor(-1, RGB(1, 2, 3)), 5);
}

TEST(ImagePalette, AWideImagesPaletteHoldsItsColoursIn256Entries)
{
  CISImageEx image;
  ASSERT_EQ(image.Create(3, 1, 24), 0);
  const BYTE pixels[] = {255, 0, 0, 0, 255, 0, 10, 20, 30};
  // One row of 3 pixels at 24 bits is 9 bytes without padding, so the array fits the buffer
  // exactly.
  std::copy(std::begin(pixels), std::end(pixels), image.GetPixels());
  std::array<RGBQUAD, 256> entries{};
  ASSERT_EQ(image.GetPalette256(entries), 0);
  // The colours are searched for, not expected at fixed indexes, because the order of a palette
  // built from pixels is not part of the contract. Pixel 10, 20, 30 is stored red first and
  // appears here as blue 30, green 20, red 10.
  for (const RGBQUAD colour : {RGBQUAD{0, 0, 255, 0}, RGBQUAD{0, 255, 0, 0}, RGBQUAD{30, 20, 10, 0}})
    EXPECT_NE(std::find(entries.begin(), entries.end(), colour), entries.end());

  ImagePalette record;
  ASSERT_EQ(image.ToPalette(record), 0);
  // 0x300 is the version number Windows requires in a logical palette. Its entries hold red first,
  // unlike RGBQUAD.
  EXPECT_EQ(record.version, 0x300);
  ASSERT_EQ(record.entries.size(), 256u);
  EXPECT_NE(std::find(record.entries.begin(), record.entries.end(), PaletteEntry{10, 20, 30, 0}), record.entries.end());
  EXPECT_EQ(CISImageEx().GetPalette256(entries), 5);
}

struct TextCase {
  int code;
  const char* text;
};

class ImageErrorTexts : public testing::TestWithParam<TextCase> {};

TEST_P(ImageErrorTexts, EveryCodeHasItsText)
{
  EXPECT_EQ(GetImageErrorText(GetParam().code), GetParam().text);
}

// The texts are compared exactly, with their capitals and final stops. Codes without a text of
// their own, such as 8 inside the range and 9999 beyond it, give "Error #" with the number and an
// exclamation mark.
INSTANTIATE_TEST_SUITE_P(
    Codes, ImageErrorTexts,
    testing::Values(
        TextCase{0, "no err"}, TextCase{1, "out of memory"}, TextCase{2, "error on file open"},
        TextCase{3, "error on file read"}, TextCase{4, "error on file write"}, TextCase{5, "bad user param"},
        TextCase{6, "bad BMP file"}, TextCase{7, "some RLE variations are not supported"}, TextCase{8, "Error #8!"},
        TextCase{9, "bad JPG file"}, TextCase{10, "error with device context"},
        TextCase{11, "problem with a GetDIBits call"}, TextCase{12, "bad GIF file"}, TextCase{13, "resource not found"},
        TextCase{14, "callback returned FALSE - operation aborted"}, TextCase{15, "bad PNG file"},
        TextCase{16, "internal PNG library behavior"}, TextCase{17, "misc unexpected behavior error"},
        TextCase{18, "trouble creating a font object"}, TextCase{19, "misc internal TIFF error"},
        TextCase{20, "invalid TIFF file"}, TextCase{21, "this will not read TIFF-LZW images"},
        TextCase{22, "invalid PCX image"}, TextCase{23, "a call to the fn CreateCompatibleBitmap failed"},
        TextCase{24, "end of an image while using single-line de/compression"},
        TextCase{25, "error during a call to GetDIBits"},
        TextCase{26, "device does not support an operation required by this function"},
        TextCase{27, "invalid windows metafile"}, TextCase{28, "the image was not of the required bit-depth"},
        TextCase{29, "a call to BitBlt failed."}, TextCase{30, "output buffer is too small for this operation"},
        TextCase{31, "not enough room in the output palette to store the colors from this image"},
        TextCase{32, "bad TGA File"}, TextCase{33, "Error #33!"}, TextCase{34, "Error #34!"},
        TextCase{35, "a call to the fn CreateDIBitmap failed"}, TextCase{9999, "Error #9999!"}),
    [](const testing::TestParamInfo<TextCase>& info) { return "Code" + std::to_string(info.param.code); });

}  // namespace
}  // namespace image_buffer_test
