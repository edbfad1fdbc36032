#include "generators/base/tests/FakeImageProcessor.h"

#include "generators/base/tests/RunLog.h"
#include "markup/XmlEscaped.h"
#include "tests/support/ImageFileFacts.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>

namespace generators {
namespace {

std::string JobFor(const std::filesystem::path& out)
{
  return "<Pictrel><ImageList><Image><ImageFilepathIn>in.png</ImageFilepathIn><ImageFilepathOut>" +
         markup::XmlEscaped(out.string()) + "</ImageFilepathOut></Image></ImageList></Pictrel>";
}

TEST(FakeImageProcessor, AnsweringZeroWritesASmallPngAtTheJobsOutputPath)
{
  TempFolder folder;
  // A 5 × 3 picture in red differs from the default 8 × 6 in blue, so the size checks below prove
  // that the test's own picture was used.
  FakeImageProcessor fake(0, {5, 3, {255, 0, 0}});
  Pictrel job(fake.Processor());
  // The ampersand has to be escaped in the job text and resolved again before the path is
  // recorded; otherwise Outputs and the file name on disk would not match.
  job.SetXMLText(JobFor(folder / "a&b.png"));
  ErrorClass log = LogIn(folder.Path());
  EXPECT_EQ(job.AddClassificationFrame(log), 0);
  ASSERT_EQ(fake.Jobs().size(), 1u);
  EXPECT_EQ(fake.Jobs()[0], JobFor(folder / "a&b.png"));
  EXPECT_EQ(fake.Outputs()[0], (folder / "a&b.png").string());
  const ImageFileFacts facts = ReadImageFileFacts(folder / "a&b.png");
  EXPECT_EQ(facts.format, "PNG");
  EXPECT_EQ(facts.width, 5);
  EXPECT_EQ(facts.height, 3);
}

TEST(FakeImageProcessor, AChosenCodeIsAnsweredAndNothingIsWritten)
{
  TempFolder folder;
  FakeImageProcessor fake(4);
  Pictrel job(fake.Processor());
  job.SetXMLText(JobFor(folder / "out.png"));
  ErrorClass log = LogIn(folder.Path());
  EXPECT_EQ(job.AddClassificationFrame(log), 4);
  EXPECT_EQ(fake.Jobs().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(folder / "out.png"));
}

TEST(FakeImageProcessor, AJobTextThatIsNoXmlIsRecordedWithoutAnOutput)
{
  FakeImageProcessor fake;
  std::string text = "crop";
  // The answer is 0, yet nothing is written, because a text that does not parse yields an empty
  // output path.
  EXPECT_EQ(fake.Processor()(text), 0);
  ASSERT_EQ(fake.Jobs().size(), 1u);
  EXPECT_EQ(fake.Jobs()[0], "crop");
  EXPECT_EQ(fake.Outputs()[0], "");
  EXPECT_EQ(FakeImageProcessor::ValueAt("<a><b>1</b><b>2</b></a>", "//b"), "1");
}

}  // namespace
}  // namespace generators
