/*
 * Tests what happens to an area selected on an image: it can go to the clipboard, become a new
 * attachment or replace the picture itself. The fixture swaps in clipboard services that record
 * the content, a main window that records attached files, and a fake command machine. The test
 * picture has ten world units to a pixel, so expected sizes can be worked out by hand. Both global
 * replacements are undone when the fixture ends.
 */
#include "core/app/CAppCommon.h"
#include "core/seams/desktop/ClipboardServices.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "core/seams/module/ModuleHooks.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "images/shape/kImage.h"
#include "images/shape/tests/ImageShapeFixture.h"
#include "shapes/tests/ShapeFakes.h"
#include "tests/support/MessageBoxRecorder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace image_shape_test {
namespace {

// A frame that attaches: it records each file and whether the file was there when it came.
class AttachingFrame : public IEditorFrame {
public:
  bool IsFrameWindow() const override { return true; }
  bool IsEditorFrame() const override { return true; }
  ICasebookDocument* GetActiveDocument() override { return nullptr; }
  void SendMessage(UINT, WPARAM, LPARAM) override {}
  void SendMessageToDescendants(UINT, WPARAM, LPARAM) override {}
  PrintDevice* Qry_Printer() override { return nullptr; }
  // Existence and width are noted during the call, because the file is gone by the time the test
  // can look. A width of -1 means that the file could not be loaded.
  std::string Exec_AttachFile(const std::string& file) override
  {
    files.push_back(file);
    existed.push_back(std::filesystem::exists(file));
    CISImageEx picture;
    widths.push_back(picture.LoadFile(file, 0) == 0 ? picture.GetWidth() : -1);
    return "link";
  }
  std::vector<std::string> files;
  std::vector<bool> existed;
  std::vector<int> widths;
};

class kImageAreaTest : public ImageShapeFixture {
protected:
  kImageAreaTest()
  {
    m_strings.Set(5189, "Image has been placed on the clipboard");
    m_strings.Set(5190, "Crop Image");
    ClipboardServices clipboard;
    clipboard.setContent = [this](const ClipboardContent& content) {
      placed.push_back(content);
      return true;
    };
    // The services in force before are kept, since the replacement captures this fixture and must
    // not be used after it.
    m_previous = SetClipboardServices(clipboard);
    app.SetMainWindow(&frame);
    // A 40 x 20 picture over a 400 x 200 frame: ten world units a pixel.
    image = std::make_unique<kImage>(Picture("corners.png", ImageType::kPng, 40, 20), SRect(0, 200, 400, 0));
    image->SetProperty(kImage::kFileProperty, "corners.png");
  }
  ~kImageAreaTest() override
  {
    // The frame is declared after the application and so is destroyed before it; clearing the main
    // window first keeps the application from holding a pointer to a dead frame.
    app.SetMainWindow(nullptr);
    SetClipboardServices(m_previous);
  }

  bool Apply(const SRect& area, int destination)
  {
    return image->ApplyAreaCommand(nullptr, context, machine, area, destination);
  }

  CAppCommon app{ModuleHooks()};
  AttachingFrame frame;
  kDrawWndContext context;
  FakeCmdMachine machine;
  std::vector<ClipboardContent> placed;
  std::unique_ptr<kImage> image;

private:
  ClipboardServices m_previous;
};

TEST_F(kImageAreaTest, TheClipboardGetsThePixelsUnderTheArea)
{
  struct Case {
    const char* name;
    SRect area;
    bool done;
    int width;  // of the placed picture
    int height;
  };
  // Edges are divided by ten, truncated and taken as inclusive. In the second case 105 to 309
  // gives columns 10 to 30, so 21, and 195 to 101 gives rows 0 to 9, so 10. In the last case 100
  // and 105 fall on the same column, and the area is refused.
  const Case cases[] = {
      {"whole pixels", SRect(100, 200, 300, 100), true, 21, 11},
      {"fractions truncate", SRect(105, 195, 309, 101), true, 21, 10},
      {"held inside the picture", SRect(-500, 900, 900, -500), true, 40, 20},
      {"an area missing the frame", SRect(500, 200, 600, 100), false, 0, 0},
      {"less than a pixel across", SRect(100, 200, 105, 100), false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so the count below belongs to this area alone.
    placed.clear();
    MessageBoxRecorder boxes;
    EXPECT_EQ(Apply(c.area, kImage::kCropToClipboard), c.done);
    ASSERT_EQ(placed.size(), c.done ? 1u : 0u);
    // The confirmation appears only on success; a refused area stays silent.
    EXPECT_EQ(boxes.Texts(),
              c.done ? std::vector<std::string>{"Image has been placed on the clipboard"} : std::vector<std::string>{});
    if (!c.done)
      continue;
    CISImageEx picture;
    ASSERT_EQ(picture.FromDIB(placed[0].dib), 0);
    EXPECT_EQ(picture.GetWidth(), c.width);
    EXPECT_EQ(picture.GetHeight(), c.height);
  }
}

TEST_F(kImageAreaTest, ANewAttachmentGetsTheFileWhichIsDeletedAfterwards)
{
  ASSERT_TRUE(Apply(SRect(0, 200, 200, 0), kImage::kCropToAttachment));
  ASSERT_EQ(frame.files.size(), 1u);
  EXPECT_TRUE(frame.existed[0]);
  // World 0 to 200 maps to columns 0 to 20, which makes 21.
  EXPECT_EQ(frame.widths[0], 21) << "right and bottom edges inclusive";
  EXPECT_EQ(std::filesystem::path(frame.files[0]).extension(), ".png");
  EXPECT_FALSE(std::filesystem::exists(frame.files[0]));
  // Attaching leaves the image as it is, so there is nothing to undo and no command may be
  // recorded.
  EXPECT_TRUE(machine.commands.empty());
}

TEST_F(kImageAreaTest, CroppingInPlaceIsOneUndoableStep)
{
  // The bytes are copied before cropping, as the image's own are replaced.
  const std::vector<BYTE> before = image->Qry_Bytes();
  ASSERT_TRUE(Apply(SRect(100, 200, 300, 100), kImage::kCropInPlace));
  EXPECT_EQ(machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5190"});
  EXPECT_EQ(machine.commands[0].description, "Crop Image");
  EXPECT_FALSE(machine.commands[0].snapshot.IsNull());
  SIZE size{};
  std::string error;
  ASSERT_TRUE(image->GetImageSize(nullptr, size, error));
  EXPECT_EQ(size.cx, 21);
  EXPECT_EQ(size.cy, 11);
  // The frame shrinks to the selected area, so the remaining part stays where it was in the
  // drawing.
  EXPECT_EQ(image->Qry_Figure()->Qry_BoundingRect(), SRect(100, 200, 300, 100));
  // The snapshot holds the picture as it was: undo brings it back.
  EXPECT_NE(image->Qry_Bytes(), before);
  kImage restored;
  // Loading the command's snapshot into a fresh image proves that it was taken before the crop.
  LoadObjectFromGlobalMem(restored, machine.commands[0].snapshot);
  EXPECT_EQ(restored.Qry_Bytes(), before);
}

}  // namespace
}  // namespace image_shape_test
