/*
 * Checks how an image proposes a file name and writes its original bytes to a chosen file. The
 * dialog is replaced by a callback that answers with a fixed path and records the filter and name
 * it was offered. The failing cases check the message shown and, for a linked image whose bytes
 * are out of reach, that no file is left behind.
 */
#include "afx/CMemFile.h"
#include "afx/MessageBox.h"
#include "images/shape/kImage.h"
#include "images/shape/tests/ImageShapeFixture.h"
#include "tests/support/MessageBoxRecorder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace image_shape_test {
namespace {

struct NameCase {
  const char* name;
  const char* file;
  int typeCode;
  const char* expectedName;
  const char* expectedExtension;
};

class kImageExportNameTest : public testing::TestWithParam<NameCase> {};

// An image of that type code whose property 8 is the file text.
class TypedImage : public kImage {
public:
  TypedImage(const std::string& file, int typeCode)
  {
    SetProperty(kFileProperty, file);
    std::string error;
    // The empty file cannot be decoded, but loading it still gives the image its type code, which
    // the last name case relies on.
    CMemFile empty;
    LoadFromFile(empty, typeCode, SRect(0, 10, 10, 0), error);
    // Set after the load, so that the value under test does not depend on what loading does to the
    // property.
    SetProperty(kFileProperty, file);
  }
};

TEST_P(kImageExportNameTest, ProposesNameAndExtension)
{
  const TypedImage image(GetParam().file, GetParam().typeCode);
  std::string name;
  std::string extension;
  EXPECT_TRUE(image.GetExportName(name, extension));
  EXPECT_EQ(name, GetParam().expectedName);
  EXPECT_EQ(extension, GetParam().expectedExtension);
}

// A full path is split into "photo" and "JPG", keeping the case. A bare "photo.png" is not taken
// for a path, so its name keeps the extension. With no text at all, the name is "image.JPG" and
// the extension follows from type code 1.
INSTANTIATE_TEST_SUITE_P(Cases, kImageExportNameTest,
                         testing::Values(NameCase{"WindowsPath", "C:\\pics\\photo.JPG", 1, "photo", "JPG"},
                                         NameCase{"NotAPath", "photo.png", 1, "photo.png", "png"},
                                         NameCase{"NothingTakesTheType", "", 1, "image.JPG", "JPG"}),
                         [](const auto& info) { return std::string(info.param.name); });

class kImageExportTest : public ImageShapeFixture {
protected:
  kImageExportTest()
  {
    // The expected texts use these entries: "File" appears in "PNG File|*.png||", and %1 is
    // replaced by the path.
    m_strings.Set(8501, "File");
    m_strings.Set(6791, "Unable to open %1");
  }

  // A save dialog that answers with the path and records the filter it was shown.
  ImageSaveWindow Choose(const std::string& path)
  {
    return [this, path](const std::string& filter, ExportFileChoice& choice) {
      m_filter = filter;
      m_proposed = choice.name;
      // With the folder empty, the name alone carries the complete path.
      choice.folder.clear();
      choice.name = path;
      return true;
    };
  }

  std::string m_filter;
  std::string m_proposed;
};

TEST_F(kImageExportTest, TheOriginalBytesAreWrittenUnchanged)
{
  const std::string source = Picture("photo.png");
  kImage image(source, SRect(0, 20, 40, 0));
  const std::string target = (m_files.Path() / "out.png").string();
  ASSERT_TRUE(image.ExportOriginal(nullptr, Choose(target)));
  EXPECT_EQ(FileBytes(target), FileBytes(source));
  EXPECT_EQ(m_filter, "PNG File|*.png||");
  EXPECT_EQ(m_proposed, "photo");
}

TEST_F(kImageExportTest, ATargetThatCannotBeCreatedIsReported)
{
  kImage image(Picture("photo.png"), SRect(0, 20, 40, 0));
  const MessageBoxRecorder boxes;
  // The folder "missing" is not created, so the target cannot be opened.
  const std::string target = (m_files.Path() / "missing" / "out.png").string();
  EXPECT_FALSE(image.ExportOriginal(nullptr, Choose(target)));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Unable to open " + target}));
}

TEST_F(kImageExportTest, AReleasedLinkedImageWithoutItsDocumentWritesNoFile)
{
  kImage image(Picture("photo.png"), SRect(0, 20, 40, 0));
  CMemFile stream;
  ASSERT_TRUE(image.MoveBytesToFile(stream, "{guid}", ""));
  image.ReleaseImageData();
  const MessageBoxRecorder boxes;
  const std::string target = (m_files.Path() / "empty.png").string();
  EXPECT_FALSE(image.ExportOriginal(nullptr, Choose(target)));
  // The bytes have to be fetched before the target is created, or a failed fetch would leave an
  // empty file.
  EXPECT_FALSE(std::filesystem::exists(target)) << "no empty file";
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Unable to open linked attachment stream for {guid}"}));
}

TEST_F(kImageExportTest, ACancelledDialogWritesNothing)
{
  kImage image(Picture("photo.png"), SRect(0, 20, 40, 0));
  // A cancelled dialog gives false just as a failure does, so the result alone does not tell them
  // apart.
  EXPECT_FALSE(image.ExportOriginal(nullptr, [](const std::string&, ExportFileChoice&) { return false; }));
}

}  // namespace
}  // namespace image_shape_test
