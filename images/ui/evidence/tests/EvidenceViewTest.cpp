// The evidence view's decisions: attachment kinds, the commands each kind enables, the metadata
// form's height, a clipboard picture pasted as an attachment and the photograph saved both ways.
#include "afx/GlobalBlock.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/seams/desktop/ClipboardServices.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "images/shape/ImageShapeInstall.h"
#include "images/shape/kImage.h"
#include "images/shape/tests/ImageShapeFixture.h"
#include "images/ui/evidence/EvidencePicture.h"
#include "images/ui/evidence/EvidenceRules.h"
#include "shapes/seams/ImageShapeServices.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace evidence_view_test {

using namespace evidence_view;

// The extension decides in either letter case, and a missing name or extension gives kOtherFile.
// Only the scene type kImagePageScene overrules the file: "x.pdf" is then an image page, while
// "README" with scene type 3 remains an ordinary file.
TEST(EvidenceRules, KindsComeFromTheFileUnlessTheWorkbookIsAnImagePage)
{
  struct Case {
    const char* name;
    const char* file;
    int sceneType;
    AttachmentKind kind;
  } cases[] = {
      {"video, upper case", "clip.MP4", 0, kVideo},
      {"audio", "memo.wav", 0, kAudio},
      {"pdf", "report.pdf", 0, kPdf},
      {"text", "notes.txt", 0, kOtherFile},
      {"no name", "", 0, kOtherFile},
      {"image page over a pdf", "x.pdf", kImagePageScene, kImagePage},
      {"no extension", "README", 3, kOtherFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KindOf(c.file, c.sceneType), c.kind);
  }
}

TEST(EvidenceRules, CommandsFollowTheKindAndTheClipboard)
{
  struct Case {
    const char* name;
    UINT command;
    AttachmentKind kind;
    bool picture;
    // An empty optional says that the command does not belong to the view, which differs from
    // false, where the view knows the command and disables it.
    std::optional<bool> enabled;
  } cases[] = {
      {"save original, photograph", Commands::kSaveOriginal, kImagePage, false, true},
      {"save original, video", Commands::kSaveOriginal, kVideo, false, false},
      {"save modified, video", Commands::kSaveModified, kVideo, false, false},
      {"save modified, photograph", Commands::kSaveModified, kImagePage, false, true},
      {"open, photograph", Commands::kOpenAttachment, kImagePage, false, false},
      {"open, pdf", Commands::kOpenAttachment, kPdf, false, true},
      {"save attachment, photograph", Commands::kSaveAttachment, kImagePage, false, false},
      {"save attachment, audio", Commands::kSaveAttachment, kAudio, false, true},
      {"paste without a picture", Commands::kPasteAttachment, kImagePage, false, false},
      {"paste with a picture", Commands::kPasteAttachment, kOtherFile, true, true},
      {"options", Commands::kOptions, kNone, false, true},
      {"someone else's", Commands::kShowGrid, kImagePage, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CommandEnabled(c.command, c.kind, c.picture), c.enabled);
  }
}

// The expected height is the width divided by the aspect, or by 5 when the aspect is 0, plus 6,
// held between a tenth and half of the client height, plus 5. For a width of 500 in a client of
// 600 that is 100 + 6 = 106, within 60 to 300, so 111. For 1000 in 300 it is 206, cut to 150, so
// 155. The tiny aspect asks for a height far beyond an int and must still end at 505.
TEST(EvidenceRules, TheFormIsAFifthOfItsWidthOrItsOwnShapeWithinATenthAndAHalf)
{
  struct Case {
    const char* name;
    int width;
    int clientHeight;
    double aspect;
    int height;
  } cases[] = {
      {"a fifth of the width", 500, 600, 0.0, 100 + 6 + 5},
      {"the form's own shape", 500, 1200, 500.0 / 400.0, 400 + 6 + 5},
      {"at most half the client", 1000, 300, 0.0, 150 + 5},
      {"at least a tenth of the client", 50, 1000, 0.0, 100 + 5},
      {"a very flat form", 500, 1000, 1e-300, 500 + 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormWindowHeight(c.width, c.clientHeight, c.aspect), c.height);
  }
}

// The fixture puts a clipboard made of m_clipboard's bytes in place of the services in use,
// installs the image shape, and restores both sets of services at the end.
class EvidencePictures : public image_shape_test::ImageShapeFixture {
protected:
  EvidencePictures()
  {
    // Both sets of services must be saved before the calls below replace them.
    m_previousClipboard = GetClipboardServices();
    m_previousImages = GetImageShapeServices();
    InstallImageShape();
    ClipboardServices clipboard;
    // The bytes are read at each request, so a test may fill m_clipboard after the fixture is
    // built. Another format, or no bytes, gives an empty block, which stands for a clipboard
    // without a picture.
    clipboard.getBlock = [this](UINT format) {
      return format == kClipboardDibFormat && !m_clipboard.empty() ? Block(m_clipboard) : GlobalBlock();
    };
    SetClipboardServices(clipboard);
  }
  ~EvidencePictures() override
  {
    SetClipboardServices(m_previousClipboard);
    SetImageShapeServices(m_previousImages);
  }

  static GlobalBlock Block(const std::vector<BYTE>& bytes) { return GlobalBlock(bytes); }
  // A packed 24-bit bitmap of 4 x 3 pixels: its header, then rows of 12 bytes (a multiple of 4).
  static std::vector<BYTE> Dib4x3()
  {
    // That makes 40 + 36 = 76 bytes, all set to 0x40; the pixels keep this value and the header is
    // written over it.
    std::vector<BYTE> bytes(40 + 3 * 12, 0x40);
    // The value is stored lowest byte first, as a bitmap header needs it: 40 becomes 28 00 00 00
    // in hexadecimal.
    auto put32 = [&bytes](std::size_t at, std::uint32_t value) {
      for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<BYTE>(value >> (8 * i));
    };
    // The header follows the standard bitmap layout: its own size, the width, the height, one
    // plane, 24 bits a pixel, no compression and the size of the pixel data.
    put32(0, 40);
    put32(4, 4);
    put32(8, 3);
    bytes[12] = 1;
    bytes[13] = 0;
    bytes[14] = 24;
    bytes[15] = 0;
    put32(16, 0);
    put32(20, 3 * 12);
    // The rest of the header still holds the 0x40 filling. Left so, its colour count would claim a
    // huge colour table ahead of the pixels.
    std::fill(bytes.begin() + 24, bytes.begin() + 40, BYTE{0});
    return bytes;
  }

  std::vector<BYTE> m_clipboard;
  ClipboardServices m_previousClipboard;
  ImageShapeServices m_previousImages;
};

TEST_F(EvidencePictures, AClipboardPictureGoesAsATemporaryJpegThatIsDeletedAfterwards)
{
  m_clipboard = Dib4x3();
  std::vector<std::string> attached;
  bool existedWhenAttached = false;
  int width = 0;
  // The file has to be examined inside the callback, because it is gone once the call returns.
  // Reading a width of 4 back from it shows that a real JPEG was written and not just a file name
  // handed over.
  ASSERT_TRUE(Exec_PasteAttachment([&](const std::string& path) {
    attached.push_back(path);
    existedWhenAttached = std::filesystem::exists(path);
    CISImageEx sent;
    // LoadFile returns 0 on success; after a failure width stays 0 and the check below fails.
    if (sent.LoadFile(path, ImageType::kJpeg) == 0)
      width = sent.GetWidth();
  }));
  ASSERT_EQ(attached.size(), 1U);
  EXPECT_EQ(std::filesystem::path(attached[0]).extension(), ".jpg");
  EXPECT_TRUE(existedWhenAttached);
  EXPECT_EQ(width, 4);
  EXPECT_FALSE(std::filesystem::exists(attached[0]));
}

TEST_F(EvidencePictures, NoPictureOrADamagedOneAttachesNothing)
{
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
  } cases[] = {
      {"nothing on the clipboard", {}},
      {"a header only",
       [] {
         std::vector<BYTE> bytes = Dib4x3();
         // The header still declares 4 x 3 pixels, but none of their 36 bytes follow it.
         bytes.resize(40);
         return bytes;
       }()},
      {"a header claiming a huge picture",
       [] {
         std::vector<BYTE> bytes = Dib4x3();
         // Byte 7 is the highest byte of the width, which becomes 0x7F000004, or 2130706436
         // pixels. At three bytes a pixel a row no longer fits in 32 bits, so a size computed
         // carelessly could wrap round to a small one.
         bytes[7] = 0x7F;
         return bytes;
       }()},
      {"a few bytes", {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_clipboard = c.bytes;
    int attached = 0;
    EXPECT_FALSE(Exec_PasteAttachment([&attached](const std::string&) { ++attached; }));
    EXPECT_EQ(attached, 0);
  }
}

TEST_F(EvidencePictures, ThePhotographIsSavedEitherWayUnderItsPagesName)
{
  kDrawing page;
  page.Exec_SetName("IMG_0007");
  // "Notes" goes in first, so the picture has to be found through the layer "Image" and not
  // through the page's first layer.
  page.Exec_AddLayer("Notes");
  kLayer* layer = page.Exec_AddLayer("Image");
  auto picture = std::make_unique<kImage>();
  std::string error;
  ASSERT_TRUE(picture->LoadFromPath(Picture("photo.png"), error)) << error;
  // A photograph without a name, as one added under a generated name keeps none.
  picture->SetProperty(8, "");
  // The layer takes over the picture in the next step, so its address is kept here for the checks.
  kImage* shown = picture.get();
  layer->Exec_AddShape(std::move(picture), false);
  ASSERT_EQ(Qry_PagePicture(page), shown);

  std::vector<std::string> originals;
  std::vector<std::string> annotated;
  PictureSaveWindows windows;
  // Both windows note the name they are offered and return false, as a cancelled dialog does, so
  // the test sees the names without choosing a file.
  windows.original = [&originals](const std::string&, ExportFileChoice& choice) {
    originals.push_back(choice.name);
    return false;
  };
  windows.annotated = [&annotated](CISImageEx&, const std::string&, ExportFileChoice& choice) {
    annotated.push_back(choice.name);
    return false;
  };
  Exec_SaveImage(page, nullptr, true, windows);
  // Saving the original has given the nameless picture its page's name.
  EXPECT_EQ(shown->Qry_Property(8), "IMG_0007");
  Exec_SaveImage(page, nullptr, false, windows);
  ASSERT_EQ(originals.size(), 1U);
  ASSERT_EQ(annotated.size(), 1U);
  // Searching backwards from position 0 can match only at the start, so this checks the beginning
  // of the name and allows an extension after it.
  EXPECT_EQ(originals[0].rfind("IMG_0007", 0), 0U) << originals[0];
  EXPECT_EQ(annotated[0].rfind("IMG_0007", 0), 0U) << annotated[0];
}

TEST_F(EvidencePictures, APageWithoutAnImageLayerHasNoPhotographToSave)
{
  kDrawing page;
  page.Exec_AddLayer("Notes");
  EXPECT_EQ(Qry_PagePicture(page), nullptr);
  int shown = 0;
  PictureSaveWindows windows;
  // The comma expression counts the call and then returns false; the count must stay 0, since
  // without a picture no window may open.
  windows.original = [&shown](const std::string&, ExportFileChoice&) { return ++shown, false; };
  EXPECT_FALSE(Exec_SaveImage(page, nullptr, true, windows));
  EXPECT_EQ(shown, 0);
}

}  // namespace evidence_view_test
