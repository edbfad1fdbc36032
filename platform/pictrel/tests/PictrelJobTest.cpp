/*
 * Checks ReadJob on three kinds of text: the filled-in template, a short job with two images, and
 * texts that yield no image. The template test sets a few fields of TemplateValues and compares
 * what is read with those, with the struct's defaults and with the values fixed in TemplateJob.
 */
#include "pictrel/PictrelJob.h"

#include "pictrel/tests/PictrelJobs.h"

#include <gtest/gtest.h>

namespace pictrel {
namespace {

TEST(PictrelJob, TheGeneratorsTemplateReadsAsOneImageWithFourFrames)
{
  fixtures::TemplateValues values;
  values.input = "/in/photo.jpg";
  // The fixture inserts values as they stand, so the XML escapes must be written here.
  values.output = "/out/photo &amp; frame.jpg";
  values.text = "A &lt;B&gt; &amp; &apos;C&apos; &quot;D&quot;";
  values.graphic = "/in/logo.png";
  const std::vector<ImageJob> images = ReadJob(fixtures::TemplateJob(values));
  // ASSERT rather than EXPECT: the test must end here on an empty result, before images[0] is
  // used.
  ASSERT_EQ(images.size(), 1u);
  const ImageJob& image = images[0];
  EXPECT_EQ(image.input, "/in/photo.jpg");
  // Values come escaped and are read decoded.
  EXPECT_EQ(image.output, "/out/photo & frame.jpg");
  EXPECT_FALSE(image.outputIsFolder);
  EXPECT_EQ(image.writeMode, "Overwrite");
  EXPECT_EQ(image.targetWidth, "800");
  EXPECT_EQ(image.targetHeight, "600");
  EXPECT_EQ(image.scaleStrategy, "Crop");
  EXPECT_EQ(image.scaleDirection, "Always");
  EXPECT_TRUE(image.scaleIncludesFrame);
  EXPECT_EQ(image.dpi, "72");
  EXPECT_EQ(image.background, "0,0,0");

  const FrameJob& top = image.Frame(Side::kTop);
  EXPECT_TRUE(top.present);
  EXPECT_EQ(top.text, "A <B> & 'C' \"D\"");
  EXPECT_EQ(top.graphicPath, "/in/logo.png");
  EXPECT_EQ(top.graphicPosition, "Right");
  EXPECT_EQ(top.sizePct, "4");
  EXPECT_EQ(top.marginPct, "10");
  EXPECT_EQ(top.truncType, "EllipseChar");
  // The image has a BkgndColor of its own, 0,0,0, checked above; this shows that the frame's
  // element is kept apart from it.
  EXPECT_EQ(top.background, "255,0,0");
  const FrameJob& bottom = image.Frame(Side::kBottom);
  EXPECT_EQ(bottom.sizePct, "1");
  EXPECT_EQ(bottom.graphicPosition, "None");
  // The template gives the bottom frame no Text element, so a missing element must read as empty
  // text.
  EXPECT_EQ(bottom.text, "");
  // The side frames take their size from bottomPct, hence the same "1" as the bottom frame.
  for (const Side side : {Side::kLeft, Side::kRight}) {
    EXPECT_TRUE(image.Frame(side).present);
    EXPECT_EQ(image.Frame(side).sizePct, "1");
    EXPECT_EQ(image.Frame(side).background, "255,0,0");
  }
}

TEST(PictrelJob, SeveralImagesAreReadInOrderAndMissingFramesAreAbsent)
{
  // The second image has a frame at "Middle", which is none of the four sides; it must not stop
  // the Left frame after it from being read.
  const std::vector<ImageJob> images = ReadJob(
      "<Pictrel><ImageList><Image><ImageFilepathIn>a</ImageFilepathIn></Image>"
      "<Image><ImageFilepathIn>b</ImageFilepathIn><Frame><Location>Middle</Location></Frame>"
      "<Frame><Location>Left</Location><SizePct>2</SizePct></Frame></Image></ImageList></Pictrel>");
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].input, "a");
  EXPECT_EQ(images[1].input, "b");
  EXPECT_FALSE(images[1].Frame(Side::kTop).present);
  EXPECT_TRUE(images[1].Frame(Side::kLeft).present);
  EXPECT_EQ(images[1].Frame(Side::kLeft).sizePct, "2");
}

TEST(PictrelJob, TextsWithoutAnImageReadAsNoJob)
{
  // In order: empty text, text that is no XML, a list without images, a wrong root element, and an
  // Image element left unclosed.
  for (const char* text :
       {"", "not XML", "<Pictrel><ImageList/></Pictrel>", "<Other><ImageList><Image/></ImageList></Other>",
        "<Pictrel><ImageList><Image></ImageList></Pictrel>"})
  {
    SCOPED_TRACE(text);
    EXPECT_TRUE(ReadJob(text).empty());
  }
}

}  // namespace
}  // namespace pictrel
