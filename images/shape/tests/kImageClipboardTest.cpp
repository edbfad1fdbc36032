/*
 * Records what an image shape puts on the clipboard and checks where a pasted image lands. The
 * fixture swaps the installed clipboard services for a callback that appends to a vector, and its
 * destructor puts the former ones back. A copy is then read back from that vector as a bitmap and
 * as a private block of shapes, while the failing copy is checked through the recorded message
 * boxes.
 */
#include "core/seams/desktop/ClipboardServices.h"
#include "images/shape/kImage.h"
#include "images/shape/tests/ImageShapeFixture.h"
#include "shapes/blocks/ShapeClipBlock.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace image_shape_test {
namespace {

// The clipboard as a list of what was put on it, for one test.
class kImageClipboardTest : public ImageShapeFixture {
protected:
  kImageClipboardTest()
  {
    ClipboardServices clipboard;
    // The callback holds this, so it must not stay installed longer than the fixture lives; the
    // destructor sees to that. Returning true reports the placement as done.
    clipboard.setContent = [this](const ClipboardContent& content) {
      placed.push_back(content);
      return true;
    };
    m_previous = SetClipboardServices(clipboard);
  }
  ~kImageClipboardTest() override { SetClipboardServices(m_previous); }

  std::vector<ClipboardContent> placed;

private:
  ClipboardServices m_previous;
};

TEST_F(kImageClipboardTest, TheAdjustedPictureAndACloneArePlacedAndThePixelsLetGo)
{
  kImage image(Picture("corners.png"), SRect(0, 20, 40, 0));
  image.SetVisibility(0);
  image.CopyToClipboard(nullptr, kDgmScale());
  ASSERT_EQ(placed.size(), 1u);
  CISImageEx dib;
  ASSERT_EQ(dib.FromDIB(placed[0].dib), 0);
  // The bitmap has the picture's own 4 pixels of width, not the 40 units of the frame.
  EXPECT_EQ(dib.GetWidth(), 4);
  EXPECT_EQ(dib.GetPixels()[0], 0xFF) << "visibility 0 blends every pixel to white";
  kDgmScale scale;
  std::vector<std::unique_ptr<kShape>> shapes;
  ASSERT_TRUE(ReadShapeClipBlock(placed[0].privateBlock, scale, shapes));
  ASSERT_EQ(shapes.size(), 1u);
  auto* clone = dynamic_cast<kImage*>(shapes[0].get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->Qry_Bytes(), image.Qry_Bytes());
  // The copy had to decode the picture to blend it. Those pixels are dropped again, while the
  // bytes compared above stay.
  EXPECT_FALSE(image.Qry_Decoded().HasPixels());
  EXPECT_EQ(image.Qry_Visibility(), 0) << "the stored values stay";
}

TEST_F(kImageClipboardTest, APictureThatCannotBeReadShowsItsErrorAndPlacesNothing)
{
  kImage image(Picture("corners.png"), SRect(0, 20, 40, 0));
  CMemFile stream;
  // Moving the bytes out leaves the image with the guid alone, and the copy below gets no document
  // to read them back from.
  ASSERT_TRUE(image.MoveBytesToFile(stream, "{guid}", ""));
  const MessageBoxRecorder boxes;
  image.CopyToClipboard(nullptr, kDgmScale());
  EXPECT_TRUE(placed.empty());
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Unable to open linked attachment stream for {guid}"}));
}

TEST_F(kImageClipboardTest, APastedImageIsCentredOnTheTargetOrTheOrigin)
{
  kImage image(Picture("corners.png"), SRect(0, 20, 40, 0));
  const SPoint target(100, 200);
  image.PrepareForPaste(&target);
  EXPECT_EQ(image.Qry_Figure()->Qry_BoundingRect().Qry_Center(), target);
  // Constructing from a path and a frame does not decode, so these pixels come from
  // PrepareForPaste.
  EXPECT_TRUE(image.Qry_Decoded().HasPixels());
  image.PrepareForPaste(nullptr);
  EXPECT_EQ(image.Qry_Figure()->Qry_BoundingRect().Qry_Center(), SPoint(0, 0));
}

}  // namespace
}  // namespace image_shape_test
