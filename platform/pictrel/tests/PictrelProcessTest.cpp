#include "pictrel/PictrelProcess.h"

#include "pictrel/PictrelCodes.h"
#include "pictrel/PictrelLayout.h"
#include "pictrel/tests/PictrelJobs.h"
#include "pictrel/tests/PictrelPictures.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

#include <algorithm>
#include <boost/algorithm/string/replace.hpp>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace pictrel {
namespace {

namespace fs = std::filesystem;
using fixtures::Near;
using fixtures::PixelAt;

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kGreen{0, 200, 0};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

class PictrelProcess : public ::testing::Test {
protected:
  void SetUp() override
  {
    fixtures::WritePicture(input_, 1000, 400, kGreen);
    // Blue at the left, yellow at the right, green between: a crop to 784 x 570 keeps only columns
    // 225 to 774, the green.
    fixtures::WritePicture(banded_, 1000, 400, kGreen, {{0, 225, kBlue}, {775, 1000, kYellow}});
    fixtures::WritePicture(graphic_, 40, 40, kBlue);
    values_.input = banded_.string();
    values_.output = output_.string();
    values_.graphic = graphic_.string();
  }

  int Run(const std::string& job)
  {
    std::string text = job;
    return PictrelInt_ProcessImages(text);
  }

  Magick::Image Output(const fs::path& file) const { return Magick::Image(file.string()); }

  TempFolder folder_{"quenda-pictrel"};
  fs::path input_ = folder_ / "input.png";
  fs::path banded_ = folder_ / "banded.png";
  fs::path graphic_ = folder_ / "graphic.png";
  fs::path output_ = folder_ / "output.jpg";
  fixtures::TemplateValues values_;
};

TEST_F(PictrelProcess, ACropJobFillsThePictureAreaWithTheCentreInsideTheFrames)
{
  ASSERT_EQ(Run(fixtures::TemplateJob(values_)), kWritten);
  ASSERT_TRUE(fs::exists(output_));
  const Magick::Image out = Output(output_);
  EXPECT_EQ(out.magick(), "JPEG");
  EXPECT_EQ(out.columns(), 800u);
  EXPECT_EQ(out.rows(), 600u);
  // The top frame, 24 rows, red away from its text and graphic.
  for (const int y : {1, 12, 22})
    EXPECT_TRUE(Near(PixelAt(out, 40, y), kRed)) << "row " << y;
  // Its graphic at the right, scaled to the frame's height inside the 2-pixel margin: columns 778 to
  // 797, rows 2 to 21.
  EXPECT_TRUE(Near(PixelAt(out, 788, 12), kBlue));
  EXPECT_TRUE(Near(PixelAt(out, 770, 12), kRed));
  // The bottom frame, 6 rows; the sides, 8 columns.
  EXPECT_TRUE(Near(PixelAt(out, 400, 596), kRed));
  EXPECT_TRUE(Near(PixelAt(out, 400, 599), kRed));
  EXPECT_TRUE(Near(PixelAt(out, 3, 300), kRed));
  EXPECT_TRUE(Near(PixelAt(out, 796, 300), kRed));
  // The picture area edge to edge: the input's centre, none of its bands at the sides.
  for (const int x : {12, 400, 787})
    for (const int y : {28, 300, 590})
      EXPECT_TRUE(Near(PixelAt(out, x, y), kGreen)) << x << "," << y;
}

TEST_F(PictrelProcess, AFrameJobOfTheDiagramSlidesFitsThePictureInsideTheFrames)
{
  // The slides' own job text: every frame takes the top frame's marker, and the strategy's marker is
  // left as it stands, so the picture is fitted.
  values_.strategy = "Image_ScaleStrategy";
  values_.width = "1020";
  values_.height = "416";
  values_.topPct = "5";
  values_.bottomPct = "5";
  values_.output = (folder_ / "slide.png").string();
  values_.input = input_.string();
  values_.graphic = "";
  ASSERT_EQ(Run(fixtures::TemplateJob(values_)), kWritten);
  const Magick::Image out = Output(folder_ / "slide.png");
  EXPECT_EQ(out.magick(), "PNG");
  EXPECT_EQ(out.columns(), 1020u);
  EXPECT_EQ(out.rows(), 416u);
  // Frames: top and bottom 21 rows, sides 51 columns; the area 918 x 374 takes the picture at 918 x 367,
  // centred: three rows of the black background above it and four below.
  EXPECT_EQ(PixelAt(out, 510, 10), kRed);
  EXPECT_EQ(PixelAt(out, 25, 200), kRed);
  EXPECT_EQ(PixelAt(out, 1000, 200), kRed);
  EXPECT_EQ(PixelAt(out, 510, 405), kRed);
  EXPECT_EQ(PixelAt(out, 510, 22), kBlack);
  EXPECT_EQ(PixelAt(out, 510, 393), kBlack);
  EXPECT_TRUE(Near(PixelAt(out, 52, 200), kGreen, 8));
  EXPECT_TRUE(Near(PixelAt(out, 967, 200), kGreen, 8));
  EXPECT_TRUE(Near(PixelAt(out, 510, 26), kGreen, 8));
}

// The bounds of the pixels of the colour within a rectangle of the picture.
struct Bounds {
  int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
};
Bounds PixelsOf(const Magick::Image& picture, Rgb colour, const Rect& within)
{
  Bounds bounds;
  for (int y = within.y; y < within.y + within.height; ++y)
    for (int x = within.x; x < within.x + within.width; ++x)
      if (PixelAt(picture, x, y) == colour) {
        bounds.left = std::min(bounds.left, x);
        bounds.right = std::max(bounds.right, x);
        bounds.top = std::min(bounds.top, y);
        bounds.bottom = std::max(bounds.bottom, y);
      }
  return bounds;
}

TEST_F(PictrelProcess, TheFrameTextIsOneWhiteLineCentredInsideItsMargin)
{
  values_.output = (folder_ / "text.png").string();
  values_.graphic = "";
  values_.topPct = "10";  // 60 rows, a margin of 6
  ASSERT_EQ(Run(fixtures::TemplateJob(values_)), kWritten);
  const Magick::Image out = Output(folder_ / "text.png");
  const Bounds text = PixelsOf(out, kWhite, {0, 0, 800, 60});
  ASSERT_GE(text.right, 0) << "no white text in the top frame";
  EXPECT_GE(text.top, 6);
  EXPECT_LE(text.bottom, 53);
  EXPECT_GT(text.bottom - text.top, 20) << "the letters fill most of the height";
  EXPECT_NEAR((text.left + text.right) / 2.0, 400, 4);
  EXPECT_NEAR((text.top + text.bottom) / 2.0, 30, 6);
}

TEST_F(PictrelProcess, AFrameTextTooWideIsCutShortAndAFrameTooSmallForTheEllipsisFails)
{
  values_.output = (folder_ / "long.png").string();
  values_.graphic = "";
  values_.text = std::string(400, 'W');
  ASSERT_EQ(Run(fixtures::TemplateJob(values_)), kWritten);
  const Bounds text = PixelsOf(Output(folder_ / "long.png"), kWhite, {0, 0, 800, 24});
  ASSERT_GE(text.right, 0);
  EXPECT_GE(text.left, 2);
  EXPECT_LE(text.right, 797) << "cut inside the margin";

  // 8 pixels wide leave 6 inside the margin: not even "…" fits.
  values_.width = "8";
  values_.height = "600";
  values_.bottomPct = "0";
  values_.text = "SECRET";
  values_.output = (folder_ / "narrow.png").string();
  EXPECT_EQ(Run(fixtures::TemplateJob(values_)), kTextTooLong);
  EXPECT_FALSE(fs::exists(folder_ / "narrow.png"));
}

TEST_F(PictrelProcess, ATextTooLongFailsWhenItMayNotBeCut)
{
  values_.text = std::string(400, 'W');
  std::string job = fixtures::TemplateJob(values_);
  boost::algorithm::replace_first(job, "<TruncType>EllipseChar</TruncType>", "<TruncType>None</TruncType>");
  EXPECT_EQ(Run(job), kTextTooLong);
  EXPECT_FALSE(fs::exists(output_));
}

TEST_F(PictrelProcess, EachFaultHasItsCodeAndLeavesNoOutput)
{
  const fs::path notAPicture = folder_ / "notes.png";
  std::ofstream(notAPicture) << "not a picture";
  struct Case {
    const char* name;
    std::function<void(fixtures::TemplateValues&)> change;
    int code;
  };
  const Case cases[] = {
      {"input missing", [&](auto& v) { v.input = (folder_ / "missing.png").string(); }, kInvalidImage},
      {"input no picture", [&](auto& v) { v.input = notAPicture.string(); }, kInvalidImage},
      {"graphic no picture", [&](auto& v) { v.graphic = notAPicture.string(); }, kInvalidGraphic},
      {"graphic missing", [&](auto& v) { v.graphic = (folder_ / "missing.png").string(); }, kInvalidGraphic},
      {"colour by name", [](auto& v) { v.frameColour = "red"; }, kInvalidColour},
      {"colour past 255", [](auto& v) { v.frameColour = "256,0,0"; }, kInvalidColour},
      {"colour marker unreplaced", [](auto& v) { v.frameColour = "Frame_BkgndColor"; }, kInvalidColour},
      {"colour empty", [](auto& v) { v.frameColour = ""; }, kInvalidColour},
      {"output folder missing", [&](auto& v) { v.output = (folder_ / "none" / "out.jpg").string(); },
       kOutputNotWritten},
      {"output of an unknown format", [&](auto& v) { v.output = (folder_ / "out.xyz").string(); }, kOutputNotWritten},
      {"output is the input", [&](auto& v) { v.output = v.input; }, kOutputIsInput},
      {"output is the input by another path",
       [&](auto& v) { v.output = (folder_ / "." / banded_.filename()).string(); }, kOutputIsInput},
      {"target width unreplaced", [](auto& v) { v.width = "Image_TargetWidth"; }, kBadJob},
      {"frames leave no picture", [](auto& v) { v.topPct = "99"; }, kBadJob},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    fixtures::TemplateValues values = values_;
    test.change(values);
    const fs::path output = values.output;
    const bool outputWasThere = fs::exists(output);
    EXPECT_EQ(Run(fixtures::TemplateJob(values)), test.code);
    EXPECT_EQ(fs::exists(output), outputWasThere);
  }
  EXPECT_FALSE(fs::exists(output_));
  // The input survived the jobs that named it as their output.
  EXPECT_EQ(Magick::Image(banded_.string()).columns(), 1000u);
  EXPECT_EQ(Run("not XML"), kBadJob);
  EXPECT_EQ(Run("<Pictrel><ImageList/></Pictrel>"), kBadJob);
}

TEST_F(PictrelProcess, FramesOfSizeZeroNeedNoColourAndLeaveThePictureWhole)
{
  // The generators' job for a photograph without a frame colour: an empty colour, sizes 0.
  values_.frameColour = "";
  values_.topPct = "0";
  values_.bottomPct = "0";
  values_.text = "";
  values_.input = input_.string();
  ASSERT_EQ(Run(fixtures::TemplateJob(values_)), kWritten);
  const Magick::Image out = Output(output_);
  EXPECT_EQ(out.columns(), 800u);
  EXPECT_EQ(out.rows(), 600u);
  for (const int x : {1, 400, 798})
    for (const int y : {1, 300, 598})
      EXPECT_TRUE(Near(PixelAt(out, x, y), kGreen)) << x << "," << y;
  // A frame that is drawn still needs its colour.
  values_.topPct = "4";
  EXPECT_EQ(Run(fixtures::TemplateJob(values_)), kInvalidColour);
}

TEST_F(PictrelProcess, AnOutputFolderThatCannotBeWrittenFails)
{
  const fs::path locked = folder_ / "locked";
  fs::create_directory(locked);
  // The input and graphic are read from the folder handed over with the locked one.
  RunUnprivileged({folder_.Path()}, [&] {
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    fixtures::TemplateValues values = values_;
    values.output = (locked / "out.jpg").string();
    EXPECT_EQ(Run(fixtures::TemplateJob(values)), kOutputNotWritten);
    EXPECT_FALSE(fs::exists(locked / "out.jpg"));
  });
}

TEST_F(PictrelProcess, ColoursTakeBlanksAndSizesTakeDecimals)
{
  values_.frameColour = "255, 0, 0";
  values_.topPct = "4.5";
  values_.output = (folder_ / "decimal.png").string();
  ASSERT_EQ(Run(fixtures::TemplateJob(values_)), kWritten);
  const Magick::Image out = Output(folder_ / "decimal.png");
  // 4.5 % of 600 rows is 27.
  EXPECT_EQ(PixelAt(out, 40, 26), kRed);
  EXPECT_TRUE(Near(PixelAt(out, 40, 28), kGreen, 8));
}

TEST_F(PictrelProcess, AnOverwriteReplacesTheOutputInTheFormatOfItsExtension)
{
  const fs::path output = folder_ / "again.png";
  std::ofstream(output) << "an older file";
  values_.output = output.string();
  ASSERT_EQ(Run(fixtures::TemplateJob(values_)), kWritten);
  const Magick::Image out = Output(output);
  EXPECT_EQ(out.magick(), "PNG");
  EXPECT_EQ(out.columns(), 800u);
  // No part file is left beside it.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_.Path()))
    EXPECT_NE(entry.path().extension(), ".part") << entry.path();

  // Another write mode keeps what is there.
  std::string job = fixtures::TemplateJob(values_);
  boost::algorithm::replace_first(job, "<WriteMode>Overwrite</WriteMode>", "<WriteMode>Keep</WriteMode>");
  EXPECT_EQ(Run(job), kOutputNotWritten);
}

TEST_F(PictrelProcess, EveryImageOfTheJobIsProcessedAndTheFirstFaultAnswers)
{
  fixtures::TemplateValues second = values_;
  second.output = (folder_ / "second.png").string();
  fixtures::TemplateValues bad = values_;
  bad.input = (folder_ / "missing.png").string();
  bad.output = (folder_ / "bad.png").string();
  // Three images in one list: the one of the middle fails.
  const auto imageOf = [](const std::string& job) {
    const std::size_t from = job.find("<Image>");
    return job.substr(from, job.find("</Image>") + 8 - from);
  };
  std::string job = fixtures::TemplateJob(values_);
  const std::size_t end = job.find("</ImageList>");
  job.insert(end, imageOf(fixtures::TemplateJob(bad)) + imageOf(fixtures::TemplateJob(second)));
  EXPECT_EQ(Run(job), kInvalidImage);
  EXPECT_TRUE(fs::exists(output_));
  EXPECT_FALSE(fs::exists(folder_ / "bad.png"));
  EXPECT_TRUE(fs::exists(folder_ / "second.png"));
}

TEST_F(PictrelProcess, TheResolutionIsWrittenIntoTheOutput)
{
  std::string job = fixtures::TemplateJob(values_);
  boost::algorithm::replace_first(job, "<DPI>72</DPI>", "<DPI>150</DPI>");
  ASSERT_EQ(Run(job), kWritten);
  const Magick::Image out = Output(output_);
  EXPECT_NEAR(out.xResolution(), 150, 0.5);
  EXPECT_NEAR(out.yResolution(), 150, 0.5);
}

}  // namespace
}  // namespace pictrel
