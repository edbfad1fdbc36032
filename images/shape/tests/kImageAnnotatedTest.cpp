/*
 * Exercises the rendering of an image shape together with the annotations drawn around it. The
 * fixture holds a drawing with one layer; tests place a red picture and blue boxes there, ask the
 * image for its annotated picture and read single pixels back. World coordinates have y pointing
 * up, while picture rows count downward. The last two tests go through the edited export, which
 * renders first and then hands the result to a callback.
 */
#include "core/base/MathUtil.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/closed/closedFigure.h"
#include "images/shape/kImage.h"
#include "images/shape/tests/ImageShapeFixture.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/styles/kStyle.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace image_shape_test {
namespace {

class kImageAnnotatedTest : public ImageShapeFixture {
protected:
  kImageAnnotatedTest()
  {
    // The refusal test compares the finished message, so the template with its placeholder has to
    // be known before an image is rendered.
    m_strings.Set(5182, "Image exceeds maximum size (%1)");
    layer = drawing.Exec_AddLayer("Image");
  }

  // A solid red picture of that size as the drawing's image in the frame.
  kImage* AddImage(int width, int height, const SRect& frame)
  {
    // The picture takes a detour through a PNG on disk because the shape is built from a file
    // path. The layer takes ownership of the shape, so the pointer handed back is looked up by id
    // and stays valid only while the layer keeps the shape.
    CISImageEx picture;
    EXPECT_EQ(picture.Create(width, height, 24), 0);
    EXPECT_EQ(picture.Fill(kRed), 0);
    const std::string path = (m_files.Path() / "red.png").string();
    EXPECT_EQ(picture.SaveFile(path, ImageType::kPng), 0);
    const DWORD id = layer->Exec_AddShape(std::make_unique<kImage>(path, frame), false);
    kShape* found = nullptr;
    EXPECT_TRUE(layer->Qry_Shapes().Qry_FindById(id, found));
    return dynamic_cast<kImage*>(found);
  }
  // A blue-filled box without outline: an annotation.
  void AddBox(const SRect& rect)
  {
    auto box = std::make_unique<kCfWrap>(rect);
    box->Qry_Style().SetFill(viColor(0xFF0000), 1);
    box->Qry_Style().SetLineColor(viColor(viColor::kTransparent));
    layer->Exec_AddShape(std::move(box), false);
  }
  static COLORREF Pixel(const CISImageEx& image, int x, int y)
  {
    // Rows are addressed through the stride, which may be wider than three bytes a pixel. The
    // three bytes are taken in the order red, green, blue.
    const BYTE* pixel = image.GetPixels() + static_cast<std::size_t>(y) * image.GetRowStride() + 3 * x;
    return RGB(pixel[0], pixel[1], pixel[2]);
  }

  kDrawing drawing{"Photo", kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100)};
  kLayer* layer = nullptr;
};

TEST_F(kImageAnnotatedTest, AnImageAloneIsItsAdjustedPictureWithoutCanvas)
{
  kImage* image = AddImage(40, 20, SRect(0, 200, 400, 0));
  image->SetVisibility(50);
  kISImageExtended out;
  std::string error;
  ASSERT_TRUE(image->GetAnnotatedImage(nullptr, &drawing, out, nullptr, error)) << error;
  EXPECT_EQ(out.GetWidth(), 40);
  EXPECT_EQ(out.GetHeight(), 20);
  // At 50 percent visibility the green of pure red rises from 0 to about half of 255, well above
  // the 100 asked for below, while red stays at 255.
  const COLORREF pink = Pixel(out, 10, 10);
  EXPECT_EQ(GetRValue(pink), 255);
  EXPECT_GT(GetGValue(pink), 100) << "half visible blends toward white";

  // The limit keeps the proportions: 40 x 20 has to shrink by four to fit a width of 10, which
  // gives 10 x 5 and not 10 x 10.
  const SIZE limit{10, 10};
  ASSERT_TRUE(image->GetAnnotatedImage(nullptr, &drawing, out, &limit, error));
  EXPECT_EQ(out.GetWidth(), 10);
  EXPECT_EQ(out.GetHeight(), 5);
}

TEST_F(kImageAnnotatedTest, AnAnnotationLeftOfThePhotographWidensTheCanvas)
{
  kImage* image = AddImage(40, 20, SRect(0, 200, 400, 0));
  AddBox(SRect(-200, 200, -100, 0));
  const SRect bounds = drawing.Qry_Bounds();
  kISImageExtended out;
  std::string error;
  ASSERT_TRUE(image->GetAnnotatedImage(nullptr, &drawing, out, nullptr, error)) << error;
  const SRect frame = image->Qry_Figure()->Qry_BoundingRect();
  // The canvas keeps the picture's resolution and adds four pixels for the border. With bounds
  // running from -200 to 400, that is 40 * 600 / 400 + 4 = 64 pixels, and the offset is 200 * 64 /
  // 600, about 21. The box then covers roughly columns 0 to 10, so a quarter of the offset hits
  // the box and three quarters hits the gap.
  const int canvasWidth = MulDiv(40, bounds.Width(), frame.Width()) + 4;
  const int offset = MulDiv(frame.left - bounds.left, canvasWidth, bounds.Width());
  EXPECT_EQ(out.GetWidth(), canvasWidth);
  EXPECT_GT(offset, 10);
  EXPECT_EQ(Pixel(out, offset + 20, 10), kRed) << "the photograph moved right";
  EXPECT_EQ(Pixel(out, 0, 10), kWhite) << "the border";
  EXPECT_EQ(Pixel(out, 1, 10), kWhite);
  // A COLORREF keeps blue in its high byte, so this value is the blue of the box.
  EXPECT_EQ(Pixel(out, offset / 4, 10), 0xFF0000u) << "the box is painted";
  EXPECT_EQ(Pixel(out, offset * 3 / 4, 10), kWhite) << "between the box and the photograph";
  EXPECT_EQ(image->Qry_Flag(1, 0x2000), 0u) << "the hidden flag is restored";
}

TEST_F(kImageAnnotatedTest, AMaximumScalesCanvasOffsetAndPicture)
{
  kImage* image = AddImage(40, 20, SRect(0, 200, 400, 0));
  AddBox(SRect(-400, 200, -300, 0));
  kISImageExtended whole;
  std::string error;
  ASSERT_TRUE(image->GetAnnotatedImage(nullptr, &drawing, whole, nullptr, error));
  // Only the width is halved; the height limit is the full one, so the width alone decides the
  // scale. Sampling five pixels from the right edge must still meet the photograph, which holds
  // only if offset and picture shrink along with the canvas.
  const SIZE limit{whole.GetWidth() / 2, whole.GetHeight()};
  kISImageExtended half;
  ASSERT_TRUE(image->GetAnnotatedImage(nullptr, &drawing, half, &limit, error));
  EXPECT_EQ(half.GetWidth(), whole.GetWidth() / 2);
  EXPECT_EQ(Pixel(half, half.GetWidth() - 5, 5), kRed);
}

TEST_F(kImageAnnotatedTest, ACanvasFarBeyondThePictureIsRefused)
{
  kImage* image = AddImage(10, 10, SRect(0, 10, 10, 0));
  // Here one pixel covers one world unit, so a box this far away would ask for a canvas of about
  // 100,000 pixels each way.
  AddBox(SRect(-100000, 100000, -99990, 99990));
  kISImageExtended out;
  std::string error;
  EXPECT_FALSE(image->GetAnnotatedImage(nullptr, &drawing, out, nullptr, error));
  EXPECT_EQ(error, "Image exceeds maximum size (2)");
  // The flag must be clear after a refusal too, or a failed rendering would leave the shape
  // hidden.
  EXPECT_EQ(image->Qry_Flag(1, 0x2000), 0u);
}

TEST_F(kImageAnnotatedTest, AnImageWithoutPictureAnswersFalseWithoutError)
{
  kImage empty;
  kISImageExtended out;
  // The text is filled beforehand to show that the call clears it, so a caller can tell "no
  // picture" from a real error.
  std::string error = "left over";
  EXPECT_FALSE(empty.GetAnnotatedImage(nullptr, &drawing, out, nullptr, error));
  EXPECT_EQ(error, "");
}

TEST_F(kImageAnnotatedTest, AnEditedExportRetriesSmallerUntilThePictureRenders)
{
  // A canvas three times the picture each way is past the size guard at full size only.
  kImage* image = AddImage(1000, 1000, SRect(0, 1000, 1000, 0));
  image->SetProperty(kImage::kFileProperty, "C:\\pics\\photo.PNG");
  // The box stretches the bounds to 3000 x 3000 units around a 1000 unit frame. The first attempt
  // is refused, and the next one, limited to 1000 * 4 / 5 = 800, succeeds.
  AddBox(SRect(-2000, 3000, -1990, 2990));
  int shown = 0;
  int width = 0;
  ExportFileChoice seen;
  const bool written =
      image->ExportEdited(nullptr, &drawing, [&](CISImageEx& picture, const std::string&, ExportFileChoice& choice) {
        // Counts the calls: a refused attempt must not reach the callback, so one call is expected
        // although rendering was tried more than once.
        ++shown;
        width = picture.GetWidth();
        seen = choice;
        return true;
      });
  EXPECT_TRUE(written);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(width, 800) << "four fifths of the picture's width";
  // The suggested name comes from the file property, without its folder and extension.
  EXPECT_EQ(seen.name, "photo");
}

TEST_F(kImageAnnotatedTest, AnEditedExportThatNeverRendersSaysSaveFailed)
{
  kImage empty;
  MessageBoxRecorder boxes;
  bool shown = false;
  EXPECT_FALSE(empty.ExportEdited(nullptr, &drawing, [&](CISImageEx&, const std::string&, ExportFileChoice&) {
    shown = true;
    return true;
  }));
  EXPECT_FALSE(shown);
  ASSERT_EQ(boxes.shown.size(), 1u);
  // Nothing follows the dash, in keeping with the empty error text an image without picture gives.
  EXPECT_EQ(boxes.shown[0].first, "Save failed - ");
}

}  // namespace
}  // namespace image_shape_test
