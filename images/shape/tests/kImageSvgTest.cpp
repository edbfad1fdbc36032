/*
 * Checks the SVG an image shape writes, with the shapes' style and text helpers swapped for
 * markers during the test and put back by the fixture's destructor.
 */
#include "images/shape/kImage.h"
#include "images/shape/tests/ImageShapeFixture.h"
#include "markup/XmlCursor.h"
#include "shapes/seams/ShapeSvgServices.h"
#include "shapes/styles/ksText.h"
#include "shapes/styles/ksTextLayout.h"
#include "tests/support/XmlLayout.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace image_svg_test {
namespace {

// Marks where the shapes' SVG helpers are asked for the style and the text.
class ImageSvgTest : public image_shape_test::ImageShapeFixture {
protected:
  ImageSvgTest()
      : m_previous(SetShapeSvgServices({[](XmlCursor& svg, const kShape&) { svg.SetAttribute("stroke", "style"); },
                                        [](XmlCursor& svg, const kShape&) { svg.AddElement("text", "label"); }}))
  {}
  ~ImageSvgTest() override { SetShapeSvgServices(m_previous); }

  static std::string Written(kImage& image, bool flag)
  {
    XmlCursor svg;
    image.SvgWrite(nullptr, svg, flag);
    return WithoutLayout(svg.Text());
  }

private:
  ShapeSvgServices m_previous;
};

TEST_F(ImageSvgTest, AnImageWritesItsStyledFrameWithoutPictureOrText)
{
  kImage image(Picture("corners.png"), SRect(0, 20, 40, 0));
  // The shape gets a text with a finished layout, so the absence of the marker's text element
  // shows that the image left it out, not that there was nothing to write.
  LOGFONT font{};
  ksText* text = image.Qry_Style().Exec_EnsureText(font, 1, 1);
  text->SetText("label");
  auto layout = std::make_unique<ksTextLayout>();
  layout->lines = {"label"};
  text->SetLayout(std::move(layout));
  EXPECT_EQ(Written(image, true), R"(<rect x="0" y="0" width="40" height="20" stroke="style" />)");
  EXPECT_EQ(Written(image, false), "");
}

}  // namespace
}  // namespace image_svg_test
