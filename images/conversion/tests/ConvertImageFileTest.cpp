/*
 * Runs ConvertImageFile on pictures generated in a temporary folder and inspects the files it
 * writes. The fixture points the work folder setting at a subfolder and fills the string table
 * with the failure texts, so results can be told from sources by their folder and failures by
 * their number and text. Settings builds the conversion settings, with 0 standing for no limit or
 * no format.
 */
#include "images/conversion/ConvertImageFile.h"

#include "core/display/kImageConversionSettings.h"
#include "core/settings/ProfileAccess.h"
#include "imaging/CISImageEx.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace convert_image_file_test {
namespace {

namespace fs = std::filesystem;

// A work folder of its own and the failure texts; pictures are written beside it.
class ConvertImageFileTest : public testing::Test {
protected:
  // The folder setting has to be written before a conversion asks for a temporary name. The work
  // folder itself is not created here, so the conversion starts without it.
  void SetUp() override
  {
    IniWriteString("Folders", "AppData", Work().string());
    m_strings.Set(5170, "Unable to create user AppData folder");
    m_strings.Set(5185, "File format is not supported");
    m_strings.Set(5187, "Image file open error");
    m_strings.Set(6533, "Image save failed.");
  }

  fs::path Work() const { return m_files.Path() / "work"; }

  // A picture written as the type: a grey gradient with some noise, so that JPEG quality shows.
  std::string Picture(const std::string& name, int width, int height, int type)
  {
    // One value goes into all three bytes of a pixel, which makes it grey; at x = 1, y = 1 it is 7
    // + 13 + 1 = 21. Rows are addressed by the stride because they may be padded beyond 3 * width
    // bytes.
    CISImageEx image;
    EXPECT_EQ(image.Create(width, height, 24), 0);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        std::fill_n(image.GetPixels() + static_cast<std::size_t>(y) * image.GetRowStride() + 3 * x, 3,
                    static_cast<BYTE>((x * 7 + y * 13 + (x * y) % 17) & 0xFF));
    const std::string path = (m_files.Path() / name).string();
    EXPECT_EQ(image.SaveFile(path, type), 0);
    return path;
  }

  static kImageConversionSettings Settings(int pixelLimit, int format, int quality = 75)
  {
    kImageConversionSettings settings;
    settings.pixelLimit = pixelLimit;
    settings.quality = quality;
    // With format 0 SetFormat is not called, so the settings keep the format they were constructed
    // with.
    if (format != 0)
      settings.SetFormat(format);
    return settings;
  }

  // Declared first and therefore destroyed last, so the folder outlasts the profile and the string
  // table.
  TempFolder m_files;
  TempProfile m_profile;
  FakeStringTable m_strings;
};

TEST_F(ConvertImageFileTest, ShrinksToThePixelLimitInTheSettingsFormat)
{
  // The longer side, 3000, is brought to 800 and the other follows in proportion: 2000 * 800 /
  // 3000 = 533.3, which gives 533 rows.
  const std::string source = Picture("photo.jpg", 3000, 2000, ImageType::kJpeg);
  std::string converted;
  const kResult result = ConvertImageFile(source, converted, Settings(800, ImageType::kPng));
  ASSERT_TRUE(result.m_ok) << result.m_msgText;
  EXPECT_EQ(fs::path(converted).parent_path(), Work());
  EXPECT_EQ(fs::path(converted).extension(), ".png");
  EXPECT_EQ(CISImageEx::GuessFileTypeOfFile(converted), ImageType::kPng);
  CISImageEx image;
  ASSERT_EQ(image.LoadFile(converted), 0);
  EXPECT_EQ(image.GetWidth(), 800);
  EXPECT_EQ(image.GetHeight(), 533);
}

TEST_F(ConvertImageFileTest, WithoutLimitOrFormatTheSizeAndTypeStay)
{
  // A limit of 0 switches the shrinking off altogether, and without a format both the type and the
  // extension come from the source.
  const std::string source = Picture("photo.jpg", 300, 200, ImageType::kJpeg);
  std::string converted;
  ASSERT_TRUE(ConvertImageFile(source, converted, Settings(0, 0)).m_ok);
  EXPECT_EQ(fs::path(converted).extension(), ".jpg");
  CISImageEx image;
  ASSERT_EQ(image.LoadFile(converted), 0);
  EXPECT_EQ(image.GetWidth(), 300);
  EXPECT_EQ(image.GetHeight(), 200);
}

TEST_F(ConvertImageFileTest, TheSettingsQualityIsUsed)
{
  // The source is a PNG, so the only JPEG loss is that of the conversion under test. The noise in
  // the picture makes the file at quality 95 more than twice as large as the one at quality 10.
  const std::string source = Picture("photo.png", 200, 200, ImageType::kPng);
  std::string rough;
  std::string fine;
  ASSERT_TRUE(ConvertImageFile(source, rough, Settings(0, ImageType::kJpeg, 10)).m_ok);
  ASSERT_TRUE(ConvertImageFile(source, fine, Settings(0, ImageType::kJpeg, 95)).m_ok);
  EXPECT_LT(fs::file_size(rough) * 2, fs::file_size(fine));
}

// Each case takes a different way out of ConvertImageFile: a load error, an unsupported format,
// and a save that fails after a good load.
TEST_F(ConvertImageFileTest, FailuresNameTheirCause)
{
  WriteWholeFile(m_files / "broken.jpg", "no picture at all");
  WriteWholeFile(m_files / "drawing.emf", "no picture at all");
  const std::string broken = (m_files / "broken.jpg").string();
  const std::string emf = (m_files / "drawing.emf").string();
  const std::string good = Picture("good.png", 20, 20, ImageType::kPng);
  const struct {
    const char* name;
    std::string source;
    int format;
    UINT message;
    std::string ending;
  } cases[] = {
      {"undecodable", broken, 0, 5187, " - " + GetImageErrorText(9) + " (" + broken + ")"},
      {"unsupported", emf, 0, 5185, " - " + GetImageErrorText(kUnsupportedFormat) + " (" + emf + ")"},
      {"not writable as the format", good, ImageType::kPhotoCd, 6533, " - " + GetImageErrorText(5)},
  };
  for (const auto& c : cases) {
    // Starts out filled, so that the final check proves the path is cleared on failure and not
    // merely left alone.
    std::string converted = "old";
    kImageConversionSettings settings = Settings(0, 0);
    // Format and extension are assigned directly instead of through SetFormat, so a format that
    // cannot be written still reaches SaveFile.
    settings.format = c.format;
    settings.extension = c.format != 0 ? "pcd" : "";
    const kResult result = ConvertImageFile(c.source, converted, settings);
    EXPECT_FALSE(result.m_ok) << c.name;
    EXPECT_EQ(result.m_msgNumber, c.message) << c.name;
    // Checked first because the substr below would start at a wrapped-around position if the text
    // were shorter than the ending.
    ASSERT_GE(result.m_msgText.size(), c.ending.size()) << c.name;
    // Only the tail is compared, as the text begins with the message from the string table.
    EXPECT_EQ(result.m_msgText.substr(result.m_msgText.size() - c.ending.size()), c.ending) << c.name;
    EXPECT_EQ(converted, "") << c.name;
  }
}

TEST_F(ConvertImageFileTest, AWorkFolderThatCannotBeMadeIsAFailure)
{
  // A plain file stands where the parent folder would have to be, so creating the work folder
  // beneath it must fail. This replaces the setting made by SetUp.
  WriteWholeFile(m_files / "blocker", "a file where the folder should be");
  IniWriteString("Folders", "AppData", (m_files.Path() / "blocker" / "work").string());
  const std::string source = Picture("photo.png", 20, 20, ImageType::kPng);
  std::string converted = "old";
  const kResult result = ConvertImageFile(source, converted, Settings(0, 0));
  EXPECT_FALSE(result.m_ok);
  EXPECT_EQ(result.m_msgNumber, 5170u);
  EXPECT_NE(result.m_msgText.find("Unable to create user AppData folder"), std::string::npos) << result.m_msgText;
  EXPECT_EQ(converted, "");
}

}  // namespace
}  // namespace convert_image_file_test
