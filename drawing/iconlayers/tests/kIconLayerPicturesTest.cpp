/*
 * Loads picture files from a temporary folder into an icon layer and checks which of them become
 * icons, in what order, with what label and size. Both tests put a plain shape into the layer
 * first, so that they can see the load clear it. The fixture replaces the drawing dialogs with a
 * recorder, so a progress window asked for during a load would show up as a caption.
 */
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/iconlayers/kIconLayer.h"
#include "drawing/tests/IconFakes.h"
#include "drawing/tests/LayerFakes.h"
#include "imaging/CISImageEx.h"
#include "shapes/styles/ksText.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace icon_layer_pictures_test {
namespace {
namespace fs = std::filesystem;
constexpr WORD kPropFile = 8;
constexpr WORD kPropLabel = 18;
const SIZE kIconSize{64, 20};

// A picture file of the size, a red block, in the format of its extension.
void WritePicture(const fs::path& file, int width, int height)
{
  CISImageEx image;
  ASSERT_EQ(image.Create(width, height, 24), 0);
  for (int i = 0; i < width * height; ++i) {
    image.GetPixels()[3 * i] = 200;
    image.GetPixels()[3 * i + 1] = 0;
    image.GetPixels()[3 * i + 2] = 0;
  }
  ASSERT_EQ(image.SaveFile(file.string(), 0), 0) << file;
}

class PictureIconsTest : public ::testing::Test {
protected:
  PictureIconsTest()
  {
    // The recorder notes the caption and hands back no dialog.
    DrawingDialogs dialogs;
    dialogs.progress = [this](IDrawingWindow*, UINT caption) -> std::unique_ptr<IProgressDialog> {
      progressCaptions.push_back(caption);
      return nullptr;
    };
    m_dialogs = SetDrawingDialogs(dialogs);
  }
  // The recorder holds this fixture's address, so the former dialogs go back before
  // progressCaptions is destroyed.
  ~PictureIconsTest() override { SetDrawingDialogs(m_dialogs); }

  TempProfile profile;
  TempFolder folder;
  ScopedIconMaker icons;
  kIconLayerEx layer{"IconLayer1"};
  ksText style;
  std::vector<UINT> progressCaptions;

private:
  DrawingDialogs m_dialogs;
};

TEST_F(PictureIconsTest, EveryPictureOfTheFolderBecomesAnIconInTheFoldersOrder)
{
  WritePicture(folder.Path() / "wide.bmp", 200, 100);
  WritePicture(folder.Path() / "tall.png", 50, 100);
  WritePicture(folder.Path() / "square.JPG", 30, 30);
  // Three entries that must give no icon: another extension, a picture's extension on contents
  // that don't decode, and a directory named like a picture.
  WriteWholeFile(folder.Path() / "notes.txt", "not a picture");
  WriteWholeFile(folder.Path() / "broken.gif", "not a picture either");
  fs::create_directories(folder.Path() / "sub.png");
  layer.Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 1, 1, 0)), false);

  layer.Exec_LoadPictureFolder(folder.Path().string(), kIconSize, style);

  std::vector<std::string> expected;
  // The order of a directory iteration is unspecified, so the expected list comes from walking the
  // same folder instead of being written out.
  for (const auto& entry : fs::directory_iterator(folder.Path()))
    for (const char* name : {"wide.bmp", "tall.png", "square.JPG"})
      if (entry.path().filename() == name)
        expected.push_back(entry.path().string());
  std::vector<std::string> files;
  for (const auto& icon : layer.Qry_Shapes().Qry_Members()) {
    ASSERT_NE(dynamic_cast<const kIcon*>(icon.get()), nullptr) << "the shape that was there is gone";
    files.push_back(icon->Qry_Property(kPropFile));
  }
  EXPECT_EQ(files, expected);
  std::vector<DWORD> selected;
  layer.Qry_Shapes().Qry_SelectedIds(selected);
  EXPECT_TRUE(selected.empty());

  for (const auto& icon : layer.Qry_Shapes().Qry_Members()) {
    const std::string name = fs::path(icon->Qry_Property(kPropFile)).filename().string();
    SCOPED_TRACE(name);
    EXPECT_EQ(icon->Qry_Property(kPropLabel), fs::path(name).stem().string());
    // The width is fixed at 64 and the height follows the picture's ratio: 50 by 100 is 0.5, and
    // 64 / 0.5 = 128. The height of 20 in kIconSize doesn't limit it.
    const std::pair<LONG, LONG> size = IconPictureSize(*icon);
    if (name == "wide.bmp")
      EXPECT_EQ(size, (std::pair<LONG, LONG>{64, 32})) << "64 over a ratio of 2";
    else if (name == "tall.png")
      EXPECT_EQ(size, (std::pair<LONG, LONG>{64, 128}));
    else
      EXPECT_EQ(size, (std::pair<LONG, LONG>{64, 64}));
  }
  EXPECT_TRUE(progressCaptions.empty()) << "a load done within 1.5 seconds shows no progress";
}

TEST_F(PictureIconsTest, AFolderThatCannotBeListedLeavesAnEmptyPalette)
{
  // This shape must go too: a failed listing still clears the layer.
  layer.Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 1, 1, 0)), false);
  layer.Exec_LoadPictureFolder((folder.Path() / "missing").string(), kIconSize, style);
  EXPECT_EQ(layer.Qry_Shapes().Qry_Count(), 0u);
}
}  // namespace
}  // namespace icon_layer_pictures_test
