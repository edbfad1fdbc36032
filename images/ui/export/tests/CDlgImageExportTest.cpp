/*
 * Checks the export dialog without opening a real window. The fixture registers the message texts,
 * makes a small picture and builds the dialog on it. The name rules are then called directly,
 * while the show-again loop runs against a lambda that plays the user. Files go to the fixture's
 * temporary folder, so a test can load a result back or look for it on disk.
 */
#include "images/ui/export/CDlgImageExport.h"

#include "imaging/CISImageEx.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"
#include "tests/support/Unprivileged.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace image_export_dialog_test {
namespace {

class CDlgImageExportTest : public testing::Test {
protected:
  CDlgImageExportTest()
  {
    strings.Set(6793, "Supported image formats are: JPG, BMP, PNG, TIF, GIF, PCX, and TGA.");
    strings.Set(7040, "An error occurred writing to file %1");
    strings.Set(7042, "Unable to open file %1 due to permission settings.");
    EXPECT_EQ(picture.Create(4, 2, 24), 0);
    EXPECT_EQ(picture.Fill(0x0000FF), 0);
  }
  std::string In(const std::string& name) const { return (folder.Path() / name).string(); }

  TempProfile profile;
  FakeStringTable strings;
  TempFolder folder{"quenda-image-export"};
  CISImageEx picture;
  // Declared after `picture`, because it keeps a reference to it; the constructor body fills the
  // picture later and the dialog sees that. The order of the patterns fixes the 1-based indexes
  // used below: 1 is jpg, 2 is png, 3 is bmp.
  CDlgImageExport dialog{{"*.jpg", "*.png", "*.bmp"}, picture};
};

TEST_F(CDlgImageExportTest, ChoosingATypeChangesTheNamesExtension)
{
  EXPECT_EQ(dialog.OnTypeChange("photo.jpg", 2), "photo.png");
  EXPECT_EQ(dialog.OnTypeChange("photo", 3), "photo.bmp");
  EXPECT_EQ(dialog.OnTypeChange("", 2), "") << "an empty name stays";
  EXPECT_EQ(dialog.OnTypeChange("photo.jpg", 9), "photo.jpg") << "outside the list";
}

TEST_F(CDlgImageExportTest, ConfirmedNamesGetTheTypesExtensionAndAreWritten)
{
  struct Case {
    const char* name;
    const char* typed;
    int filter;
    const char* written;
  };
  // A differing extension is added to, not replaced as OnTypeChange does: "photo.bmp" under entry
  // 2 ends as "photo.bmp.png". Index 0 lies outside the 1-based list, so nothing is added and the
  // typed extension picks the format.
  const Case cases[] = {
      {"a trailing dot", "photo.", 1, "photo.jpg"},
      {"another extension gets the type's", "photo.bmp", 2, "photo.bmp.png"},
      {"the type's extension in any case", "photo.PNG", 2, "photo.PNG"},
      {"no filter keeps the typed type", "photo.bmp", 0, "photo.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = In(c.typed);
    std::string message;
    ASSERT_TRUE(dialog.OnFileNameOK(path, c.filter, message)) << message;
    EXPECT_EQ(path, In(c.written));
    CISImageEx written;
    ASSERT_EQ(written.LoadFile(path), 0);
    EXPECT_EQ(written.GetWidth(), 4);
  }
}

TEST_F(CDlgImageExportTest, NamesThatCannotBeWrittenSayWhy)
{
  // Index 0 matters here: entry 2 would complete the name to "photo.xyz.png", a known type.
  std::string path = In("photo.xyz");
  std::string message;
  EXPECT_FALSE(dialog.OnFileNameOK(path, 0, message));
  EXPECT_EQ(message, "Supported image formats are: JPG, BMP, PNG, TIF, GIF, PCX, and TGA.");

  // The folder "missing" is never created, so the write fails for a reason other than permissions
  // and gives the general message.
  path = In("missing/photo.png");
  EXPECT_FALSE(dialog.OnFileNameOK(path, 2, message));
  EXPECT_EQ(message, "An error occurred writing to file " + path);
}

TEST_F(CDlgImageExportTest, AReadOnlyTargetGivesThePermissionMessage)
{
  const std::string target = In("photo.png");
  std::ofstream(target) << "old";
  // An account with full privileges could write the file in spite of its mode, so the check runs
  // without them.
  RunUnprivileged({folder.Path()}, [&] {
    std::filesystem::permissions(target, std::filesystem::perms::owner_read);
    std::string path = target;
    std::string message;
    EXPECT_FALSE(dialog.OnFileNameOK(path, 2, message));
    EXPECT_EQ(message, "Unable to open file " + path + " due to permission settings.");
  });
}

TEST_F(CDlgImageExportTest, ARefusedNameOpensTheDialogAgainOnTheCompletedName)
{
  MessageBoxRecorder boxes;
  std::vector<std::string> shown;
  int calls = 0;
  ExportFileChoice start;
  start.folder = folder.Path().string();
  start.name = "photo.xyz";
  const bool written = dialog.Run("", start, [&](const std::string&, ExportFileChoice& choice) {
    shown.push_back(choice.name);
    // The first showing confirms "photo.xyz" and is refused; the second confirms a name that can
    // be written. A third would return false, so a loop that did not stop after the write would
    // fail the test. Each name is recorded before it is changed, which makes `shown` what the
    // dialog offered.
    if (++calls == 2)
      choice.name = "photo.png";
    return calls <= 2;
  });
  EXPECT_TRUE(written);
  EXPECT_EQ(shown, (std::vector<std::string>{"photo.xyz", "photo.xyz"}));
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(In("photo.png")));
  EXPECT_FALSE(dialog.Run("", start, [](const std::string&, ExportFileChoice&) { return false; })) << "cancelled";
}

}  // namespace
}  // namespace image_export_dialog_test
