#include "afx/CMemFile.h"
#include "com/variants/Bstr.h"
#include "com/variants/Variant.h"
#include "core/base/VariantHelpers.h"
#include "core/display/DisplayMetricsSource.h"
#include "core/files/FileHelpers.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "shapes/kinds/kCfWrap.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/ImageFileFacts.h"
#include "tests/support/LocalFtpServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace drawing_export_test {
namespace {

constexpr COLORREF kRed = 0x0000FF;
const kDgmScale kInchScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100);
constexpr int kInch = 2540;
const std::string kDetails = "\\nFile Name: %1\\nSettings: %2\\nOptions: %3";

std::uint32_t U32(const std::string& bytes, std::size_t at)
{
  std::uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

std::uint16_t U16(const std::string& bytes, std::size_t at)
{
  std::uint16_t value = 0;
  std::memcpy(&value, bytes.data() + at, 2);
  return value;
}

class ExportTest : public testing::Test {
protected:
  ExportTest()
  {
    m_strings.Set(6360, "\nFile Name: %1\nSettings: %2\nOptions: %3");
    m_strings.Set(6751, "FTP service not selected");
    m_strings.Set(6756, "Export: BitsPerPixel must be one of: 1, 8, 24");
    m_strings.Set(6777, "Export: PixelsPerInch must be in the range 25 - 1200");
    m_strings.Set(6783, "Supported image export formats are: JPG, BMP, PNG, TIF, GIF, PCX, TGA, WMF and EMF.");
    DisplayMetrics metrics;
    m_previousScreen = SetDisplayMetricsProvider([metrics] { return std::optional<DisplayMetrics>(metrics); });
    m_layer = m_drawing.Exec_AddLayer("Layer");
    AddRed(SRect(0, 100, 200, 0));
  }
  ~ExportTest() override { SetDisplayMetricsProvider(m_previousScreen); }

  void AddRed(const SRect& rect)
  {
    const DWORD id = m_layer->Exec_AddShape(std::make_unique<kCfWrap>(rect), false);
    kShape* shape = nullptr;
    m_layer->Qry_Shapes().Qry_FindById(id, shape);
    shape->Qry_Style().SetFill(kRed, 1, std::int16_t{0});
    shape->Qry_Style().SetLineColor(kRed, std::int16_t{0});
  }

  bool Export(const std::string& name, short depth, short resolution, const std::string& options, std::string& error,
              int margin = kInch / 5, SRect* rect = nullptr, SIZE* size = nullptr)
  {
    return m_drawing.Exec_ExportImage((m_folder / name).string(), depth, resolution, options, 2 * kInch, kInch, margin,
                                      error, rect, size);
  }

  TempFolder m_folder;
  TempFolder m_work;
  TempProfile m_profile{"[Folders]\nAppData=" + m_work.Path().string() + "\n"};
  FakeStringTable m_strings;
  DisplayMetricsProvider m_previousScreen;
  kDrawing m_drawing{"Plan", kInchScale};
  kLayer* m_layer = nullptr;
};

struct RasterCase {
  const char* name;
  const char* extension;
  short depth;
  const char* format;
  int bitsPerPixel;
};

class RasterExport : public ExportTest, public testing::WithParamInterface<RasterCase> {};

TEST_P(RasterExport, WritesTheFormatAndDepthOfTheTableAtTheReportedSize)
{
  const RasterCase& c = GetParam();
  std::string error = "stale";
  SIZE size{};
  SRect rect;
  ASSERT_TRUE(Export(std::string("plan.") + c.extension, c.depth, 100, "", error, kInch / 5, &rect, &size)) << error;
  EXPECT_EQ(error, "");
  const ImageFileFacts facts = ReadImageFileFacts(m_folder / (std::string("plan.") + c.extension));
  EXPECT_EQ(facts.format, c.format);
  EXPECT_EQ(facts.bitsPerPixel, c.bitsPerPixel);
  EXPECT_EQ(facts.width, size.cx);
  EXPECT_EQ(facts.height, size.cy);
  EXPECT_GE(size.cx, 100);
  EXPECT_GT(rect.right, rect.left) << "the world rectangle shown";
}

INSTANTIATE_TEST_SUITE_P(
    Table, RasterExport,
    testing::Values(RasterCase{"Jpg1", "jpg", 1, "JPEG", 24}, RasterCase{"Jpeg8", "jpeg", 8, "JPEG", 24},
                    RasterCase{"Bmp24", "bmp", 24, "BMP", 24}, RasterCase{"Bmp8", "BMP", 8, "BMP", 8},
                    RasterCase{"Png24", "png", 24, "PNG", 24}, RasterCase{"Png8", "png", 8, "PNG", 8},
                    RasterCase{"Tif24", "tif", 24, "TIFF", 24}, RasterCase{"Tiff8", "tiff", 8, "TIFF", 8},
                    RasterCase{"Tif1", "tif", 1, "TIFF", 1}, RasterCase{"Pcx24", "pcx", 24, "PCX", 24},
                    RasterCase{"Pcx8", "pcx", 8, "PCX", 8}, RasterCase{"Tga24", "tga", 24, "TGA", 24},
                    RasterCase{"Tga8", "tga", 8, "TGA", 8}, RasterCase{"Psd24", "psd", 24, "PSD", 24},
                    RasterCase{"Psd8", "psd", 8, "PSD", 8}, RasterCase{"Wbmp", "wbmp", 24, "WBMP", 1},
                    RasterCase{"GifOfTwoColours", "gif", 8, "GIF", 1}),
    [](const testing::TestParamInfo<RasterCase>& info) { return std::string(info.param.name); });

// The text of the first directory's DocumentName tag (269) of a TIFF file; nullopt without one.
std::optional<std::string> TiffDocumentName(const std::string& tiff)
{
  if (tiff.size() < 8 || (tiff.compare(0, 2, "II") != 0 && tiff.compare(0, 2, "MM") != 0))
    return std::nullopt;
  const bool big = tiff[0] == 'M';
  const auto number = [&](std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
      const auto byte = static_cast<unsigned char>(tiff.at(at + static_cast<std::size_t>(big ? i : bytes - 1 - i)));
      value = value << 8 | byte;
    }
    return value;
  };
  const std::uint32_t directory = number(4, 4);
  const std::uint32_t entries = number(directory, 2);
  for (std::uint32_t i = 0; i < entries; ++i) {
    const std::size_t entry = directory + 2 + 12 * std::size_t{i};
    if (number(entry, 2) != 269)
      continue;
    const std::uint32_t count = number(entry + 4, 4);
    const std::size_t at = count <= 4 ? entry + 8 : number(entry + 8, 4);
    const std::string text = tiff.substr(at, count);
    return text.substr(0, text.find('\0'));
  }
  return std::nullopt;
}

TEST_F(ExportTest, TiffsNameNoTemporaryFileAsTheirDocument)
{
  for (const short depth : {24, 8, 1}) {
    std::string error;
    ASSERT_TRUE(Export("plan.tif", depth, 100, "", error)) << error;
    const std::optional<std::string> name = TiffDocumentName(ReadWholeFile(m_folder / "plan.tif"));
    if (name && !name->empty()) {
      EXPECT_TRUE(*name == "plan.tif" || *name == (m_folder / "plan.tif").string()) << depth << ": " << *name;
    }
  }
}

struct CompressCase {
  const char* name;
  const char* extension;
  short depth;
  long compression;
};

class CompressExport : public ExportTest, public testing::WithParamInterface<CompressCase> {};

TEST_P(CompressExport, CompressesOnlyTheFormatsOfTheTable)
{
  const CompressCase& c = GetParam();
  std::string error;
  ASSERT_TRUE(Export(std::string("c.") + c.extension, c.depth, 100, "Quality=80; Compress=1", error)) << error;
  EXPECT_EQ(ReadImageFileFacts(m_folder / (std::string("c.") + c.extension)).compression, c.compression);
}

INSTANTIATE_TEST_SUITE_P(Table, CompressExport,
                         testing::Values(CompressCase{"Bmp8RunLength", "bmp", 8, 1},
                                         CompressCase{"Bmp24Uncompressed", "bmp", 24, 0},
                                         CompressCase{"Tif24PackBits", "tif", 24, 32773},
                                         CompressCase{"Tif8PackBits", "tif", 8, 32773},
                                         CompressCase{"Tif1Group4", "tif", 1, 4}),
                         [](const testing::TestParamInfo<CompressCase>& info) { return std::string(info.param.name); });

TEST_F(ExportTest, TheReportedFailureIsTheLastFailingCheckWithTheDetails)
{
  std::string error;
  EXPECT_FALSE(Export("plan.png", 8, 1200, "Quality=20", error));
  EXPECT_EQ(error,
            "(6779)\nFile Name: " + (m_folder / "plan.png").string() + "\nSettings: 8, 1200\nOptions: Quality=20");
  EXPECT_FALSE(Export("plan.png", 16, 2000, "", error));
  EXPECT_TRUE(error.starts_with("Export: PixelsPerInch must be in the range 25 - 1200\nFile Name: ")) << error;
  EXPECT_FALSE(Export("plan.png", 16, 100, "", error));
  EXPECT_TRUE(error.starts_with("Export: BitsPerPixel must be one of: 1, 8, 24\n")) << error;
  EXPECT_FALSE(Export("plan", 8, 100, "", error));
  EXPECT_TRUE(error.starts_with("(6772)\nFile Name: ")) << error;
  EXPECT_FALSE(std::filesystem::exists(m_folder / "plan.png"));
}

TEST_F(ExportTest, ResolutionAndQualityLimitsAreInclusive)
{
  std::string error;
  EXPECT_FALSE(Export("a.jpg", 24, 24, "", error));
  EXPECT_FALSE(Export("a.jpg", 24, 1201, "", error));
  EXPECT_TRUE(Export("a.jpg", 24, 25, "", error)) << error;
  EXPECT_FALSE(Export("a.jpg", 24, 100, "Quality=24", error));
  EXPECT_FALSE(Export("a.jpg", 24, 100, "Quality=101", error));
  EXPECT_TRUE(Export("a.jpg", 24, 100, "Quality=25", error)) << error;
  EXPECT_TRUE(Export("a.jpg", 24, 100, "Quality=100", error)) << error;
  EXPECT_TRUE(Export("a.jpg", 24, 100, "quality=5", error)) << "keys are case-sensitive: " << error;
}

TEST_F(ExportTest, FormatsWithoutARowAreRefused)
{
  std::string error;
  EXPECT_FALSE(Export("plan.png", 1, 100, "", error));
  EXPECT_TRUE(error.starts_with("Supported image export formats are:")) << error;
  std::filesystem::create_directories(m_folder / "d.x");
  EXPECT_FALSE(Export("d.x/plan", 24, 100, "", error));
  EXPECT_TRUE(error.starts_with("Supported image export formats are:")) << error;
}

TEST_F(ExportTest, JpegQualityComesFromTheOptions)
{
  std::string error;
  ASSERT_TRUE(Export("low.jpg", 24, 200, "Quality=25", error)) << error;
  ASSERT_TRUE(Export("high.jpg", 24, 200, "Quality=100", error)) << error;
  EXPECT_LT(std::filesystem::file_size(m_folder / "low.jpg"), std::filesystem::file_size(m_folder / "high.jpg"));
}

TEST_F(ExportTest, MarginZeroCropsToTheContentAndAMarginNeverCrops)
{
  std::string error;
  SIZE cropped{}, framed{};
  SRect croppedRect, framedRect;
  ASSERT_TRUE(Export("crop.bmp", 24, 100, "", error, 0, &croppedRect, &cropped)) << error;
  ASSERT_TRUE(Export("frame.bmp", 24, 100, "", error, kInch / 5, &framedRect, &framed)) << error;
  const ImageFileFacts facts = ReadImageFileFacts(m_folder / "crop.bmp");
  EXPECT_EQ(facts.width, cropped.cx);
  EXPECT_LT(cropped.cx, framed.cx);
  EXPECT_LE(croppedRect.right - croppedRect.left, framedRect.right - framedRect.left);
  EXPECT_GE(croppedRect.left, framedRect.left) << "the rectangle shrinks with the crop";
}

TEST_F(ExportTest, AFailedSaveLeavesNoFileBehind)
{
  // A folder in the target's place: the picture is written beside it but cannot replace it.
  std::filesystem::create_directories(m_folder / "plan.png");
  std::string error;
  EXPECT_FALSE(Export("plan.png", 24, 100, "", error));
  EXPECT_TRUE(error.starts_with("(1) - error on file write")) << error;
  EXPECT_TRUE(FilesIn(m_folder.Path()).empty());
}

TEST_F(ExportTest, MetafileExtensionsInAnyCaseSkipTheRasterChecks)
{
  std::string error;
  ASSERT_TRUE(Export("plan.WMF", 16, 5, "Quality=1", error)) << error;
  ASSERT_TRUE(Export("plan.Emf", 16, 5, "Quality=1", error)) << error;
  const std::string wmf = ReadWholeFile(m_folder / "plan.WMF");
  ASSERT_GT(wmf.size(), 40u);
  EXPECT_EQ(U32(wmf, 0), 0x9AC6CDD7u);
  EXPECT_EQ(U16(wmf, 6), 0);
  EXPECT_EQ(U16(wmf, 8), 0);
  EXPECT_GT(U16(wmf, 10), 0);
  std::uint16_t checksum = 0;
  for (int i = 0; i < 10; ++i)
    checksum ^= U16(wmf, 2 * i);
  EXPECT_EQ(U16(wmf, 20), checksum);
  EXPECT_EQ(U16(wmf, 22), 1) << "the metafile's own header follows";
  const std::string emf = ReadWholeFile(m_folder / "plan.Emf");
  ASSERT_GT(emf.size(), 108u);
  EXPECT_EQ(U32(emf, 40), 0x464D4520u);
}

TEST_F(ExportTest, AnIndependentReaderDrawsTheOldStyleMetafile)
{
  std::string error;
  ASSERT_TRUE(Export("plan.wmf", 8, 100, "", error)) << error;
  const std::string command =
      "wmf2svg -o '" + (m_folder / "plan.svg").string() + "' '" + (m_folder / "plan.wmf").string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string svg = ReadWholeFile(m_folder / "plan.svg");
  EXPECT_NE(svg.find("fill:red"), std::string::npos) << svg.substr(0, 600);
}

TEST_F(ExportTest, ReadersSizeTheOldStyleMetafileAsAsked)
{
  // A drawing twice as wide as high, exported into 2 x 1 inches, fills the frame.
  std::string error;
  ASSERT_TRUE(Export("plan.wmf", 8, 100, "", error)) << error;
  const std::string wmf = ReadWholeFile(m_folder / "plan.wmf");
  ASSERT_GT(wmf.size(), 22u);
  // Readers size a placeable metafile as its bounding box divided by its units per inch.
  const double unitsPerInch = U16(wmf, 14);
  ASSERT_GT(unitsPerInch, 0.0);
  const double width =
      (static_cast<std::int16_t>(U16(wmf, 10)) - static_cast<std::int16_t>(U16(wmf, 6))) / unitsPerInch;
  const double height =
      (static_cast<std::int16_t>(U16(wmf, 12)) - static_cast<std::int16_t>(U16(wmf, 8))) / unitsPerInch;
  EXPECT_NEAR(width, 2.0, 0.05);
  EXPECT_NEAR(height, 1.0, 0.05);
}

TEST_F(ExportTest, EnhancedMetafileOfAWideDrawingKeepsItsWidthAndCentresInTheAskedFrame)
{
  AddRed(SRect(0, 100, 2000, 0));
  std::vector<BYTE> emf;
  int width = 10000, height = 10000;
  ASSERT_EQ(m_drawing.Exec_RenderEmf(emf, width, height, 50, false), 1);
  EXPECT_EQ(width, 10000);
  EXPECT_LT(height, 10000);
  ASSERT_GT(emf.size(), 108u);
  std::uint32_t frameRight = 0, frameBottom = 0, descriptionChars = 0, descriptionAt = 0;
  std::memcpy(&frameRight, &emf[32], 4);
  std::memcpy(&frameBottom, &emf[36], 4);
  std::memcpy(&descriptionChars, &emf[60], 4);
  std::memcpy(&descriptionAt, &emf[64], 4);
  // The frame goes through the screen's pixels per 0.01 mm, a whole number, so it is near the size.
  EXPECT_NEAR(frameRight, 10000, 500);
  EXPECT_NEAR(frameBottom, 10000, 500) << "the frame keeps the size asked for";
  const std::u16string description(reinterpret_cast<const char16_t*>(&emf[descriptionAt]), descriptionChars);
  EXPECT_EQ(description, std::u16string(u"Moravel\0Plan\0\0", 14));

  std::vector<BYTE> fitted;
  int fitWidth = 10000, fitHeight = 10000;
  ASSERT_EQ(m_drawing.Exec_RenderEmf(fitted, fitWidth, fitHeight, 50, true), 1);
  std::memcpy(&frameBottom, &fitted[36], 4);
  EXPECT_LT(frameBottom, 9000u) << "a frame fitted to the picture";
}

TEST_F(ExportTest, FarContentGoesThroughAMovedCloneAndTheDrawingStaysAsItWas)
{
  AddRed(SRect(50000, 50100, 50300, 50000));
  const SRect before = m_drawing.Qry_Bounds();
  kDrawing::WmfPicture picture;
  ASSERT_EQ(m_drawing.Exec_RenderWmf(picture, 4 * kInch, 4 * kInch, 0), 1);
  EXPECT_EQ(m_drawing.Qry_Bounds().left, before.left);
  EXPECT_EQ(m_drawing.Qry_Bounds().right, before.right);
  EXPECT_EQ(picture.mapMode, 8);
  EXPECT_LE(picture.xExt, 4 * kInch);
  EXPECT_FALSE(picture.bits.empty());
}

TEST_F(ExportTest, WrappersGiveTheFileBytesAndLeaveNoTemporaryFile)
{
  std::string error;
  ASSERT_TRUE(Export("ref.png", 24, 100, "", error)) << error;
  const std::string file = ReadWholeFile(m_folder / "ref.png");

  VARIANT bytes;
  VariantInit(&bytes);
  ASSERT_TRUE(m_drawing.Exec_ExportImageToByteArray(bytes, "png", 24, 100, "", 2 * kInch, kInch, kInch / 5, error))
      << error;
  EXPECT_EQ(bytes.vt, VT_ARRAY | VT_UI1);
  CMemFile target;
  ASSERT_TRUE(VariantToFile(bytes, target, error));
  target.SeekToBegin();
  const std::vector<BYTE> arrayBytes = ReadFileBytes(target);
  EXPECT_EQ(std::string(arrayBytes.begin(), arrayBytes.end()), file);
  VariantClear(&bytes);

  std::string base64;
  ASSERT_TRUE(m_drawing.Exec_ExportImageToBase64(base64, "png", 24, 100, "", 2 * kInch, kInch, kInch / 5, error));
  CMemFile source(file.data(), file.size());
  std::string expected;
  ASSERT_TRUE(ReadFileBase64(source, expected));
  EXPECT_EQ(base64, expected);

  std::string letters;
  ASSERT_TRUE(m_drawing.Exec_ExportImageToLetterText(letters, "png", 24, 100, "", 2 * kInch, kInch, kInch / 5, error));
  EXPECT_EQ(letters.size(), 2 * file.size());
  EXPECT_EQ(letters.substr(0, 2), "JI") << "0x89 gives J (9) then I (8)";

  VARIANT variant;
  VariantInit(&variant);
  ASSERT_TRUE(
      m_drawing.Exec_ExportImageToLetterVariant(variant, "png", 24, 100, "", 2 * kInch, kInch, kInch / 5, error));
  EXPECT_EQ(variant.vt, VT_BSTR);
  EXPECT_EQ(Utf8FromBstr(variant.bstrVal), letters);
  VariantClear(&variant);
  VARIANT untouched;
  VariantInit(&untouched);
  EXPECT_FALSE(
      m_drawing.Exec_ExportImageToLetterVariant(untouched, "png", 16, 100, "", 2 * kInch, kInch, kInch / 5, error));
  EXPECT_EQ(untouched.vt, VT_EMPTY);
  EXPECT_TRUE(FilesIn(m_work.Path()).empty()) << "every temporary file is deleted";
}

TEST_F(ExportTest, SettingsExportReadsTheExportSection)
{
  TempProfile settings("[Export]\nColorBits=24\nWidth=10 cm\nHeight=5 cm\nMargin=0.5 cm\nCompress=1\n");
  std::string error;
  ASSERT_TRUE(m_drawing.Exec_ExportImageWithSettings((m_folder / "s.tif").string(), error)) << error;
  const ImageFileFacts facts = ReadImageFileFacts(m_folder / "s.tif");
  EXPECT_EQ(facts.bitsPerPixel, 24);
  EXPECT_EQ(facts.compression, 32773);
}

class FtpExportTest : public ExportTest {
protected:
  TempFolder m_served{"quenda-ftp"};
  LocalFtpServer m_server{m_served.Path(), "surveyor", "Tr0ub4dor"};

  std::string Url(const std::string& password, const std::string& path) const
  {
    return "ftp://surveyor:" + password + "@127.0.0.1:" + std::to_string(m_server.Port()) + "/" + path;
  }
  bool Upload(const std::string& url, std::string& error)
  {
    return m_drawing.Exec_ExportImageToFtp(url, 24, 100, "", 2 * kInch, kInch, kInch / 5, error);
  }
};

TEST_F(FtpExportTest, UploadsUnderTheFileNameIntoTheFolderAndAPngWithoutExtension)
{
  std::filesystem::create_directories(m_served / "a" / "b");
  std::string error;
  ASSERT_TRUE(Upload(Url("Tr0ub4dor", "a/b/plan.jpg"), error)) << error;
  EXPECT_EQ(ReadImageFileFacts(m_served / "a" / "b" / "plan.jpg").format, "JPEG");
  ASSERT_TRUE(Upload(Url("Tr0ub4dor", "plan"), error)) << error;
  EXPECT_EQ(ReadImageFileFacts(m_served / "plan").format, "PNG");
}

TEST_F(FtpExportTest, OtherServicesAndRefusedLoginsFailWithoutShowingThePassword)
{
  std::string error;
  EXPECT_FALSE(Upload("http://surveyor:Tr0ub4dor@127.0.0.1/plan.png", error));
  EXPECT_EQ(error, "FTP service not selected");
  EXPECT_FALSE(Upload(Url("Wr0ngPassw0rd", "plan.png"), error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(error.find("Wr0ngPassw0rd"), std::string::npos);
  EXPECT_FALSE(Upload("ftp://surveyor:Tr0ub4dor@[bad/plan.png", error));
  EXPECT_EQ(error.find("Tr0ub4dor"), std::string::npos) << error;
  EXPECT_TRUE(FilesIn(m_work.Path()).empty());
}

}  // namespace
}  // namespace drawing_export_test
