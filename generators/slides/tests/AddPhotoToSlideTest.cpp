/*
 * Checks how AddPhotoToSlide replaces a placeholder with a photograph, either the file itself or a
 * copy prepared by an image processor. PhotoSlide joins a filled slide with a fake processor; a
 * test adds photographs, form items and tags first, then calls Place, which sets the placeholder's
 * text and runs the placement. The text decides whether a job is made, and the tags decide frame
 * colours, stamps, outline and stacking order. Results are read from the returned shape, the last
 * job, the collector's records and the log. The last test uses the real processor.
 */
#include "generators/slides/AddPhotoToSlide.h"

#include "generators/base/tests/FakeImageProcessor.h"
#include "generators/base/tests/PngPicture.h"
#include "generators/slides/TagLookup.h"
#include "generators/slides/tests/FilledSlide.h"
#include "pictrel/PictrelProcess.h"
#include "tests/support/ImageFileFacts.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace generators {
namespace {

// A job text of the processor's form with every token the setters fill.
const std::string kJobWithTokens =
    "<Pictrel><ImageList><Image><ImageFilepathIn>Image_ImageFilepathIn</ImageFilepathIn>"
    "<ImageFilepathOut>Image_ImageFilepathOut</ImageFilepathOut><TargetWidth>Image_TargetWidth</TargetWidth>"
    "<TargetHeight>Image_TargetHeight</TargetHeight><Frame><Location>Top</Location>"
    "<GraphicFilepathIn>Frame_GraphicFilepathIn</GraphicFilepathIn><BkgndColor>Frame_BkgndColor</BkgndColor>"
    "<SizePct>TopFrame_SizePct</SizePct><Text>Frame_Text</Text></Frame></Image></ImageList></Pictrel>";

// The photograph file is 40 × 30 pixels (30 × 22.5 points unscaled) and the fake's picture 8 × 8, so a
// placed picture's unscaled size tells which of the two it is.
constexpr std::pair<double, double> kPhotographSize{30.0, 22.5};
// The fake writes 8 × 8 pixels whatever target size the job asks for, at 0.75 points a pixel.
constexpr std::pair<double, double> kPreparedSize{6.0, 6.0};

// The fill fixture with a 40 × 30 photograph file "a.png", the template folder, the program and the
// current template "Overview.pptx", and a fake processor that writes an 8 × 8 picture.
class PhotoSlide {
public:
  // The program name is a path here, but just its last part names the frame graphic,
  // "Slatework.png" in the template folder. The current template's name up to the dot becomes the
  // SlideName tag of a linked slide.
  PhotoSlide()
  {
    WritePng(fill.folder / "a.png", 40, 30, {255, 0, 0});
    fill.collector.SetTemplatePath(fill.folder.Path().string());
    fill.collector.SetProgramName("/opt/quenda/Slatework");
    fill.log.CurrentTemplate("Overview.pptx");
  }

  // Places photograph `index` in the placeholder of that name with the text; the picture's shape
  // afterwards, null when none was placed.
  Shape* Place(std::int16_t index, const std::string& text, bool link = false, const std::string& name = "Photo")
  {
    // The text is set on each call, so an earlier text of the shape plays no part. AddPhotoToSlide
    // repoints the local pointer at the picture. When it returns false the placeholder has been
    // deleted, so null is handed back instead of a pointer that must not be used.
    Shape* shape = &fill.ShapeNamed(name);
    shape->Text(text);
    result = AddPhotoToSlide(fill.log, fill.collector, fill.slide, shape, index, link, fake.Processor());
    return result ? shape : nullptr;
  }

  // Looks at the latest job, so it must not be called before a job was made.
  std::string Job(const char* query) const { return FakeImageProcessor::ValueAt(fake.Jobs().back(), query); }

  static std::vector<double> BoxOf(Shape& shape) { return {shape.Left(), shape.Top(), shape.Width(), shape.Height()}; }

  FilledSlide fill;
  // Answers 0, success, until a test sets another answer.
  FakeImageProcessor fake{0, {8, 8, {0, 0, 255}}};
  bool result = false;
};

// PhotoSlide is a base here and a plain object in the table test, which needs a new one for each
// row. The tests without the fixture use another suite name because GoogleTest does not allow TEST
// and TEST_F in one suite.
class AddPhotoToSlideTest : public ::testing::Test, public PhotoSlide {};

// One row of the table: the photograph's recorded size, the processor's answer and what must come
// of them. The box and unscaled size are not looked at when nothing is placed.
struct PlacementCase {
  const char* name;
  std::string text;
  std::string width, height;
  int answer;
  bool placed;
  std::vector<double> box;
  std::pair<double, double> unscaled;  // which picture was placed
  std::vector<std::string> job;        // strategy, target width, target height; empty: no job
};

TEST(AddPhotoToSlide, ThePlaceholderTextDecidesThePreparationAndTheBox)
{
  // 400 × 300 fitted into the 300 × 300 box at (100, 100) is 300 × 225. The 75 points left over
  // put the top at 137.5, which rounds to 138.
  const std::vector<double> shrunk{100, 138, 300, 225};
  const std::vector<double> whole{100, 100, 300, 300};
  // "Crop" cuts to the shape of the box, so the target is the square 800 × 800 and the whole box
  // is filled. A job with tokens keeps the photograph's proportions: 400 × 300 grows to 800 × 600,
  // while 1600 × 1200 is left as it is. A failed job still places the photograph itself; a width
  // of 0 places nothing and makes no job.
  const PlacementCase cases[] = {
      {"no text", "", "400", "300", 0, true, shrunk, kPhotographSize, {}},
      {"Crop", "Crop", "400", "300", 0, true, whole, kPreparedSize, {"Crop", "800", "800"}},
      {"a job with tokens, never scaled down",
       kJobWithTokens,
       "1600",
       "1200",
       0,
       true,
       shrunk,
       kPreparedSize,
       {"", "1600", "1200"}},
      {"a job with tokens, grown to 800",
       kJobWithTokens,
       "400",
       "300",
       0,
       true,
       shrunk,
       kPreparedSize,
       {"", "800", "600"}},
      {"no width", kJobWithTokens, "0", "300", 0, false, {}, {}, {}},
      {"the processor fails", kJobWithTokens, "400", "300", 4, true, shrunk, kPhotographSize, {"", "800", "600"}},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new slide, collector and processor for each row, so that job counts and shape counts start
    // afresh.
    PhotoSlide placement;
    FilledSlide& fill = placement.fill;
    placement.fake.Answer(c.answer);
    fill.AddPhoto(c.width, c.height, (fill.folder / "a.png").string(), "g-1", "");
    const int shapes = fill.slide.Shapes().Count();
    Shape* picture = placement.Place(1, c.text);
    EXPECT_EQ(placement.result, c.placed);
    EXPECT_FALSE(fill.HasShape("Photo"));
    // The placeholder goes in either case; a placed picture makes up for it in the count.
    EXPECT_EQ(fill.slide.Shapes().Count(), c.placed ? shapes : shapes - 1);
    ASSERT_EQ(placement.fake.Jobs().size(), c.job.empty() ? 0u : 1u);
    if (!c.job.empty()) {
      EXPECT_EQ(placement.Job("//ScaleStrategy"), c.job[0]);
      EXPECT_EQ(placement.Job("//TargetWidth"), c.job[1]);
      EXPECT_EQ(placement.Job("//TargetHeight"), c.job[2]);
      EXPECT_EQ(placement.Job("//ImageFilepathIn"), (fill.folder / "a.png").string());
    }
    if (!c.placed)
      continue;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(PhotoSlide::BoxOf(*picture), c.box);
    // The box alone cannot tell the photograph from its prepared copy, since both are fitted into
    // it; the unscaled size of the inserted file can.
    EXPECT_EQ(fill.SavedShape(picture->Name()).UnscaledSize(), c.unscaled);
  }
}

// The keyword is matched with its case. "crop" is therefore sent to the processor unchanged as a
// job of its own, and the box is shrunk to the photograph's proportions, not filled as for "Crop".
// Answer 4 lets the photograph itself be placed.
TEST_F(AddPhotoToSlideTest, ALowerCaseCropIsAJobTextOfItsOwnAfterTheBoxIsShrunk)
{
  fake.Answer(4);
  fill.AddPhoto("400", "300", (fill.folder / "a.png").string(), "g-1", "");
  Shape* picture = Place(1, "crop");
  ASSERT_EQ(fake.Jobs(), std::vector<std::string>{"crop"});
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(BoxOf(*picture), (std::vector<double>{100, 138, 300, 225}));
}

// The classification picks the tag for the frame colour, and with a colour the frames get sizes 4
// and 1. A stamp tag names a form item: "L" has one and becomes "Left side", while "R" has none
// and stands as written. The classification goes between the two.
TEST_F(AddPhotoToSlideTest, TheFrameTakesTheColourOfTheClassification)
{
  fill.AddPhoto("400", "300", (fill.folder / "a.png").string(), "g-1", "SECRET");
  fill.AddFormItem("L", "Left side");
  Shape& photo = fill.ShapeNamed("Photo");
  photo.Tags().Add("FrameColorSECRET", "255,0,0");
  photo.Tags().Add("StampTxtLeft", "L");
  photo.Tags().Add("StampTxtRight", "R");
  Place(1, "Crop");
  EXPECT_EQ(Job("//Frame[Location='Top']/BkgndColor"), "255,0,0");
  EXPECT_EQ(Job("//Frame[Location='Top']/SizePct"), "4");
  EXPECT_EQ(Job("//Frame[Location='Bottom']/SizePct"), "1");
  EXPECT_EQ(Job("//Frame[Location='Top']/Text"), "Left side  SECRET  R");
  EXPECT_EQ(Job("//Frame[Location='Top']/GraphicFilepathIn"), (fill.folder / "Slatework.png").string());
}

// No FrameColor tag fits, so both frame sizes are 0 although the classification is still written
// as the text. A left stamp without a right one is dropped.
TEST_F(AddPhotoToSlideTest, WithoutAColourTheFramesHaveNoSize)
{
  fill.AddPhoto("400", "300", (fill.folder / "a.png").string(), "g-1", "SECRET");
  fill.ShapeNamed("Photo").Tags().Add("StampTxtLeft", "L");
  Place(1, "Crop");
  EXPECT_EQ(Job("//Frame[Location='Top']/BkgndColor"), "");
  EXPECT_EQ(Job("//Frame[Location='Top']/SizePct"), "0");
  EXPECT_EQ(Job("//Frame[Location='Bottom']/SizePct"), "0");
  EXPECT_EQ(Job("//Frame[Location='Top']/Text"), "SECRET") << "the stamp texts need both sides";
}

// The form item's value "CONF" picks the CardinalFrameColor tag, and the first placement files
// photograph, value and colour with the collector. The first job has an empty frame text; a later
// placement of the same photograph shows the filed value.
TEST_F(AddPhotoToSlideTest, TheCardinalDirectionsFrameIsRememberedForLaterPlacements)
{
  fill.AddPhoto("400", "300", (fill.folder / "a.png").string(), "g-1", "SECRET");
  fill.AddFormItem("CardinalDirectionsSecurityClassification", "CONF");
  fill.ShapeNamed("Photo").Tags().Add("CardinalFrameColorCONF", "0,0,255");
  Place(1, "Crop");
  EXPECT_EQ(Job("//Frame[Location='Top']/BkgndColor"), "0,0,255");
  EXPECT_EQ(Job("//Frame[Location='Top']/Text"), "");
  // The literal is split after each \xB6 because a hex escape takes in all hex digits that follow:
  // the "C" of "CONF" and the "0" of the colour would otherwise become part of it.
  EXPECT_EQ(fill.collector.CardinalFrameItems().back(),
            "g-1\xC2\xB6"
            "CONF\xC2\xB6"
            "0,0,255");

  // The tag was added to "Photo" and not to this shape, so the colour must come from the record
  // filed by the first placement; the two calls cannot change places.
  Place(1, "Crop", false, "Summary");
  ASSERT_EQ(fake.Jobs().size(), 2u);
  EXPECT_EQ(Job("//Frame[Location='Top']/BkgndColor"), "0,0,255");
  EXPECT_EQ(Job("//Frame[Location='Top']/Text"), "CONF");
}

// The picture is named by its id and not after the placeholder, and without a ZOrder tag it goes
// to the back.
TEST_F(AddPhotoToSlideTest, ThePictureTakesTheOutlineOrderNameAndGroupOfThePlaceholder)
{
  fill.AddPhoto("400", "300", (fill.folder / "a.png").string(), "g-1", "");
  Shape& photo = fill.ShapeNamed("Photo");
  photo.Tags().Add("LineColor", "255,0,0");
  photo.Tags().Add("Group", "G7");
  Shape* picture = Place(1, "");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Name(), std::to_string(picture->Id()));
  EXPECT_EQ(&fill.slide.Shapes().Item(1), picture) << "sent to the back";
  EXPECT_EQ(GetShapeTag(*picture, "Group", ""), "G7");
  office::Shape saved = fill.SavedShape(picture->Name());
  EXPECT_TRUE(saved.Line().Visible());
  // The colour value has red in its lowest byte, so the tag "255,0,0" reads 0x0000FF.
  EXPECT_EQ(saved.Line().ForeColor(), 0x0000FFu);
  EXPECT_DOUBLE_EQ(saved.Line().Weight(), 0.75);
}

TEST_F(AddPhotoToSlideTest, ZOrderZeroBringsThePictureToTheFront)
{
  fill.AddPhoto("400", "300", (fill.folder / "a.png").string(), "g-1", "");
  fill.ShapeNamed("Photo").Tags().Add("ZOrder", "0");
  Shape* picture = Place(1, "");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(&fill.slide.Shapes().Item(fill.slide.Shapes().Count()), picture);
  // Either an invisible outline or one of another colour passes; just a visible red one would show
  // that a LineColor had been applied.
  EXPECT_FALSE(fill.SavedShape(picture->Name()).Line().Visible() &&
               fill.SavedShape(picture->Name()).Line().ForeColor() == 0x0000FFu)
      << "no LineColor: the outline is left as inserted";
}

// The click leads to the photograph's id, "g-1". The slide is renamed after its own id, and the
// record holds the link count 1, that new name and the picture's name, so it has to be written
// after both are known.
TEST_F(AddPhotoToSlideTest, ALinkedPictureLeadsToThePhotographsSlideAndIsRecorded)
{
  fill.AddPhoto("400", "300", (fill.folder / "a.png").string(), "g-1", "");
  Shape* picture = Place(1, "", true);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->ClickAction().Action(), kActionHyperlink);
  EXPECT_EQ(picture->ClickAction().SubAddress(), "g-1");
  EXPECT_EQ(GetSlideTag(fill.slide, "SlideName", ""), "Overview");
  const std::string slideName = "LinkSlide" + std::to_string(fill.slide.SlideID());
  EXPECT_EQ(fill.slide.Name(), slideName);
  EXPECT_EQ(fill.collector.DiagramLinkSlides().back(),
            "1\xC2\xB6" + slideName + "\xC2\xB6" + picture->Name() + "\xC2\xB6");
  // Without a job there is no prepared copy to miss: a good placement logs nothing.
  EXPECT_EQ(fill.LogTexts(), std::vector<std::string>{});
}

// With no dot to cut at, the step that sets the SlideName tag fails. It is logged as step 5 and
// the later steps still run: the picture is placed and the slide gets its link name.
TEST_F(AddPhotoToSlideTest, ATemplateNameWithoutADotLogsTheSlideNameStepAndTheRestRuns)
{
  fill.log.CurrentTemplate("Overview");
  fill.AddPhoto("400", "300", (fill.folder / "a.png").string(), "g-1", "");
  fake.Answer(0);
  Shape* picture = Place(1, "Crop", true);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(GetSlideTag(fill.slide, "SlideName", ""), "");
  EXPECT_EQ(fill.slide.Name(), "LinkSlide" + std::to_string(fill.slide.SlideID()));
  const std::vector<std::string> records = fill.LogTexts();
  ASSERT_EQ(records.size(), 1u);
  // rfind with position 0 tests whether the record begins with the text; the blank after the 5
  // keeps a step such as 50 from matching.
  EXPECT_EQ(records[0].rfind("FormItemInfoCls::AddPhotoToSlide - 5 ", 0), 0u) << records[0];
}

// The placeholder is deleted before the insertion is tried, so a file that does not exist leaves
// the slide one shape short. The steps after the insertion must not run, or they would name, tag
// or link some other shape of the slide.
TEST_F(AddPhotoToSlideTest, AFailedInsertionIsLoggedAndChangesNoOtherShape)
{
  fill.AddPhoto("400", "300", (fill.folder / "missing.png").string(), "g-1", "");
  fill.ShapeNamed("Photo").Tags().Add("Group", "G7");
  const std::string summary = fill.ShapeNamed("Summary").Text();
  const std::string slideName = fill.slide.Name();
  const int shapes = fill.slide.Shapes().Count();
  EXPECT_EQ(Place(1, "", true), nullptr);
  EXPECT_FALSE(result);
  EXPECT_EQ(fill.slide.Shapes().Count(), shapes - 1);
  EXPECT_EQ(fill.ShapeNamed("Summary").Text(), summary);
  EXPECT_EQ(fill.slide.Name(), slideName) << "the link steps did not run";
  // The insertion alone: without a job no prepared copy was missed.
  const std::vector<std::string> records = fill.LogTexts();
  ASSERT_EQ(records.size(), 1u);
  for (const std::string& record : records)
    EXPECT_EQ(record.rfind("FormItemInfoCls::AddPhotoToSlide - ", 0), 0u) << record;
  EXPECT_NE(records[0].find("missing.png"), std::string::npos) << records[0];
}

// The prepared copy is named by the photograph's number and file name, here "3" and "a.png". Three
// photographs are added so that number 3 exists and its copy has the same name as the file beside
// the photograph; the copy goes to another folder and leaves that file alone.
TEST_F(AddPhotoToSlideTest, AFileNamedLikeThePreparedCopyBesideThePhotographSurvives)
{
  WriteWholeFile(fill.folder / "3a.png", "not to be touched");
  for (int photo = 1; photo <= 3; ++photo)
    fill.AddPhoto("400", "300", (fill.folder / "a.png").string(), "g-" + std::to_string(photo), "");
  Shape* picture = Place(3, "Crop");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(ReadWholeFile(fill.folder / "3a.png"), "not to be touched");
  const std::filesystem::path output = fake.Outputs().back();
  EXPECT_NE(output.parent_path(), fill.folder.Path());
  EXPECT_EQ(output.filename(), "3a.png");
  EXPECT_FALSE(std::filesystem::exists(output)) << "the prepared copy is deleted after placement";
  EXPECT_TRUE(fill.LogTexts().empty());
}

TEST(AddPhotoToSlide, TheImageProcessorPreparesAPhotographWithoutFrames)
{
  // Without a colour the frames get an empty colour and size 0, which the processor leaves undrawn,
  // whether or not there is a classification for their text.
  for (const std::string classification : {"", "SECRET"}) {
    SCOPED_TRACE(classification);
    PhotoSlide placement;
    FilledSlide& fill = placement.fill;
    // The job names this frame graphic, so the real processor is given a file at that path.
    WritePng(fill.folder / "Slatework.png", 20, 20, {0, 0, 255});
    fill.AddPhoto("400", "300", (fill.folder / "a.png").string(), "g-1", classification);
    Shape* shape = &fill.ShapeNamed("Photo");
    shape->Text("Crop");
    std::string job;
    ImageFileFacts prepared;
    ASSERT_TRUE(AddPhotoToSlide(fill.log, fill.collector, fill.slide, shape, 1, false, [&](std::string& text) {
      job = text;
      const int result = PictrelInt_ProcessImages(text);
      // Read before the callback returns, because the prepared copy is deleted after placement.
      prepared = ReadImageFileFacts(FakeImageProcessor::OutputPathOf(text));
      return result;
    }));
    EXPECT_EQ(FakeImageProcessor::ValueAt(job, "//Frame[Location='Top']/BkgndColor"), "");
    EXPECT_EQ(FakeImageProcessor::ValueAt(job, "//Frame[Location='Top']/Text"), classification);
    EXPECT_EQ(prepared.format, "PNG");
    // The "Crop" target for the square box is 800 × 800, and with undrawn frames nothing is added
    // to it.
    EXPECT_EQ(prepared.width, 800);
    EXPECT_EQ(prepared.height, 800);
    // 800 pixels at 96 per inch are 600 points: the prepared picture was placed.
    EXPECT_EQ(fill.SavedShape(shape->Name()).UnscaledSize(), (std::pair<double, double>{600, 600}));
    EXPECT_EQ(fill.LogTexts(), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace generators
