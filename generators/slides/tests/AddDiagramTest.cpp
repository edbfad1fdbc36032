/*
 * Checks how AddDiagram replaces a slide's placeholder with a diagram picture, its frames and its
 * hot spots, mostly against a fake presentation model. A test first saves a diagram record in the
 * collector, then passes its position to AddDiagram together with a processor callback that notes
 * the job text and either writes an output file or reports failure. The placeholder's text selects
 * the preparation and its tags supply frame colours, so both must be set before the call. Results
 * are read back from the fake slide's shapes, the noted jobs, the collector's link records and the
 * log. One test runs the real image processor on real PNG files instead.
 */
#include "generators/slides/AddDiagram.h"

#include "generators/base/ErrorClass.h"
#include "generators/base/tests/PngPicture.h"
#include "generators/base/tests/RunLog.h"
#include "generators/collector/FormItemInfoCls.h"
#include "pictrel/PictrelProcess.h"
#include "tests/support/FakePresentationModel.h"
#include "tests/support/ImageFileFacts.h"
#include "tests/support/TempFolder.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace generators {
namespace {

namespace fs = std::filesystem;
// Two bytes long, so expected records are cut by its size() and not by a count of characters.
const std::string kDiagramDelimiter = "\xC2\xB6";
using DiagramSlide = FakePresentationModel::FakeSlide;

// A job text's element value, "" when missing; `index` counts the element's occurrences.
std::string JobValue(const std::string& job, const char* element, int index = 0)
{
  // The result is copied into a std::string before the parsed document goes away. A job that is
  // not XML gives a text no expectation holds, so it cannot pass for a missing element.
  // Occurrences count in document order: SizePct 0 is the top frame's and SizePct 1 the bottom
  // frame's.
  pugi::xml_document parsed;
  if (!parsed.load_string(job.c_str()))
    return "<no XML>";
  const auto nodes = parsed.select_nodes((std::string("//") + element).c_str());
  return index < static_cast<int>(nodes.size()) ? nodes[static_cast<std::size_t>(index)].node().child_value() : "";
}

// The box as left, top, width and height, compared exactly; that works because the expected
// positions are whole points.
std::array<double, 4> BoxOf(const FakeShape& shape)
{
  return {shape.left, shape.top, shape.width, shape.height};
}

class AddDiagramTest : public ::testing::Test {
protected:
  AddDiagramTest()
  {
    // The deck file is written before it is opened. The tests count shapes from the single
    // placeholder added below, so slide 1 must exist and start without shapes.
    std::ofstream(folder_.Path() / "deck.pptx") << "Diagram\n";
    presentation_ = &app_->Presentations().Open((folder_.Path() / "deck.pptx").string(), false, true, false);
    items_.SetDelimiter(kDiagramDelimiter);
    items_.SetTemplatePath((folder_.Path() / "templates").string());
    items_.SetProgramName("Slatework");
    std::ofstream(picture_) << "picture";
    // The box is 4:3 at the origin. A 1000 × 400 picture fitted into it is 400 × 160, centred at
    // top (300 - 160) / 2 = 70, which is where the boxes of the plain picture come from.
    placeholder_ = &Slide().shapes.Add(0, 0, 400, 300);
    Placeholder().name = "Diagram1";
  }

  DiagramSlide& Slide() { return static_cast<DiagramSlide&>(presentation_->Slides().Item(1)); }
  // AddDiagram takes placeholder_ by reference and repoints it at a shape it placed, so after a
  // successful Add this is the picture or the last hot spot. Texts and tags for the placeholder
  // must therefore be set before the call.
  FakeShape& Placeholder() { return static_cast<FakeShape&>(*placeholder_); }
  // A diagram record of the size, the classification and the links; returns its position.
  std::int16_t Diagram(const char* width, const char* height, const std::string& classification = "",
                       const std::vector<std::string>& links = {})
  {
    items_.SetDiagramID("D1");
    items_.SetDiagramWidth(width);
    items_.SetDiagramHeight(height);
    items_.SetDiagramPath(picture_.string());
    // Stays 2.5 whatever size is passed: it agrees with 1000 / 400 but not with the 200 × 100
    // record, whose expected crop follows from the width and height.
    items_.SetDiagramWhr("2.5");
    items_.SetDiagramClass(classification);
    items_.SetDiagramHostform("Host");
    items_.SetDiagramLinkCount(std::to_string(links.size()));
    // Links are numbered from 1 in the collector, from 0 in the vector.
    for (std::size_t link = 0; link < links.size(); ++link)
      items_.SetDiagramLink(static_cast<std::int16_t>(link + 1), links[link]);
    items_.SaveDiagramItem();
    // The record just saved is the last one, so the position holds however many records were there
    // before.
    return static_cast<std::int16_t>(items_.DiagramItems().size() - 1);
  }
  // Runs the diagram with a processor that records the job and writes its output, answering `answer`.
  bool Add(std::int16_t position, int answer = 0)
  {
    // The callback runs inside AddDiagram. It writes the output file at the path the job names,
    // and only for answer 0, so a failing answer also leaves no file behind. The file holds plain
    // text, which is enough because the fake slide is asked for the picture's path and box, not
    // its pixels.
    return AddDiagram(log_, items_, Slide(), placeholder_, position, [this, answer](std::string& job) {
      jobs_.push_back(job);
      output_ = JobValue(job, "ImageFilepathOut");
      outputExisted_ = false;
      if (answer == 0)
        std::ofstream(output_) << "framed";
      return answer;
    });
  }
  // The shape the slide shows the picture with.
  const FakeShape* Picture()
  {
    // Hot spots and plain shapes have no picture file, so the first shape with one is the diagram.
    // The pointer stays owned by the slide; null means no picture was placed.
    for (const auto& shape : Slide().shapes.items)
      if (!shape->pictureFile.empty())
        return shape.get();
    return nullptr;
  }

  // Declared first because picture_ and log_ are initialised from it, and so destroyed last, after
  // the members that use files in it.
  TempFolder folder_{"quenda-diagram"};
  fs::path picture_ = folder_.Path() / "plan.png";
  ErrorClass log_ = LogIn(folder_.Path());
  FakePresentationModel model_;
  std::unique_ptr<Application> app_ = CreatePresentationApp();
  Presentation* presentation_ = nullptr;
  FormItemInfoCls items_;
  Shape* placeholder_ = nullptr;
  std::vector<std::string> jobs_;
  std::string output_;
  bool outputExisted_ = false;
};

// A width of 0 ends the call before anything is touched: the placeholder stays on the slide and no
// job is made.
TEST_F(AddDiagramTest, ARecordWithoutSizeKeepsThePlaceholder)
{
  EXPECT_FALSE(Add(Diagram("0", "400")));
  EXPECT_EQ(Slide().shapes.Count(), 1);
  EXPECT_FALSE(Placeholder().deleted);
  EXPECT_TRUE(jobs_.empty());
}

// With no placeholder text the picture file itself is embedded, not linked, and no job runs. The
// picture takes over the placeholder's name and Group tag, and gains a Skip tag.
TEST_F(AddDiagramTest, AnEmptyTextPlacesThePlainPictureFittedAndCentred)
{
  Placeholder().tags.Add("Group", "G7");
  EXPECT_TRUE(Add(Diagram("1000", "400")));
  EXPECT_TRUE(jobs_.empty());
  ASSERT_EQ(Slide().shapes.Count(), 1);
  const FakeShape& picture = *Slide().shapes.items.front();
  EXPECT_EQ(placeholder_, &picture);
  EXPECT_EQ(picture.pictureFile, picture_.string());
  EXPECT_FALSE(picture.linked);
  EXPECT_TRUE(picture.savedWithDocument);
  EXPECT_EQ(BoxOf(picture), (std::array<double, 4>{0, 70, 400, 160}));
  EXPECT_EQ(picture.name, "Diagram1");
  EXPECT_EQ(picture.tags.Get("Skip"), "Skip");
  EXPECT_EQ(picture.tags.Get("Group"), "G7");
}

TEST_F(AddDiagramTest, CropScalesASmallCropUpAndPlacesTheFramedPictureInTheBox)
{
  Placeholder().text = "Crop";
  // This shape lies in front of the placeholder, so finding the picture first in the list below
  // shows that it was sent to the back.
  Slide().shapes.Add(0, 0, 10, 10).name = "Title";
  EXPECT_TRUE(Add(Diagram("1000", "400", "", {"G1,400,100,600,300"})));
  // The 4:3 box cuts 533 × 400 out of 1000 × 400. That is narrower than 800, so the target grows
  // to 800 wide and 400 × 800 / 533 = 600 high.
  ASSERT_EQ(jobs_.size(), 1u);
  EXPECT_EQ(JobValue(jobs_[0], "TargetWidth"), "800");
  EXPECT_EQ(JobValue(jobs_[0], "TargetHeight"), "600");
  EXPECT_EQ(JobValue(jobs_[0], "ScaleStrategy"), "Crop");
  EXPECT_EQ(JobValue(jobs_[0], "SizePct", 0), "0") << "no classification";
  EXPECT_EQ(JobValue(jobs_[0], "SizePct", 1), "0");
  // The frame graphic is looked up in the template folder under the program's name.
  EXPECT_EQ(JobValue(jobs_[0], "GraphicFilepathIn"), (folder_.Path() / "templates").string() + "/Slatework.png");
  // The processed picture was the run's own file, placed and then removed.
  EXPECT_EQ(fs::path(output_).parent_path(), items_.RunFolder().Path());
  EXPECT_EQ(fs::path(output_).filename(), "NEW_PIC_plan.png");
  EXPECT_FALSE(fs::exists(output_));
  EXPECT_TRUE(fs::exists(picture_));
  const FakeShape* picture = Picture();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->pictureFile, output_);
  EXPECT_EQ(BoxOf(*picture), (std::array<double, 4>{0, 0, 400, 300}));
  EXPECT_EQ(Slide().shapes.items.front().get(), picture) << "at the back";
  EXPECT_EQ(picture->tags.Get("Group"), "");
  // x: 400 and 600 scaled by 800 / 533, less the crop of 351, in points at 0.5 and past the frames.
  const FakeShape& hotSpot = *Slide().shapes.items.back();
  // The link's corners are 200 apart both ways: 200 × 800 / 533 is 300 pixels, and half of that
  // gives 150 points of width and height.
  EXPECT_EQ(BoxOf(hotSpot), (std::array<double, 4>{126, 82, 150, 150}));
}

// A text that is neither empty, "Crop" nor "Resize" is itself the job, with its tokens replaced.
// The record has no classification here, yet the frames get 5 percent each and the frame text
// comes from the form item, which must be saved before the call.
TEST_F(AddDiagramTest, ATokenTextFramesWithTheReleaseabilityAndThePercentageOfAFlatPicture)
{
  items_.SetFormItemSlideID("1");
  items_.SetFormItemName("IncidentSecurityClassReleaseability");
  items_.SetFormItemValue("REL TO ALL");
  items_.SetFormItemType("fiText");
  items_.SetFormItemLinkReferenceCount("0");
  items_.SaveFormItem();
  Placeholder().text =
      "<J><ImageFilepathOut>Image_ImageFilepathOut</ImageFilepathOut><W>Image_TargetWidth</W><H>Image_TargetHeight</"
      "H><T>TopFrame_SizePct</T>"
      "<B>TopFrame_SizePct</B><C>Frame_BkgndColor</C><X>Frame_Text</X></J>";
  Placeholder().tags.Add("FrameColor", "0,0,255");
  EXPECT_TRUE(Add(Diagram("1000", "400")));
  ASSERT_EQ(jobs_.size(), 1u);
  for (const auto& [element, value] : std::vector<std::pair<const char*, const char*>>{
           {"W", "1020"}, {"H", "416"}, {"T", "5"}, {"B", "5"}, {"C", "0,0,255"}, {"X", "REL TO ALL"}})
    EXPECT_EQ(JobValue(jobs_[0], element), value) << element;
  const FakeShape* picture = Picture();
  ASSERT_NE(picture, nullptr);
  // The box fitted to 1020 / 416.
  EXPECT_EQ(BoxOf(*picture), (std::array<double, 4>{0, 68, 400, 163}));
}

// One row of the banner test: the record's classification and the colour, text and frame sizes its
// job must carry.
struct BannerCase {
  const char* name;
  const char* classification;
  const char *colour, *text, *top, *bottom;
};

class DiagramBanner : public AddDiagramTest, public ::testing::WithParamInterface<BannerCase> {};

// The first matching tag wins, so the order in which the two tags are added matters. "FrameColorS"
// fits "SECRET" because the qualifier begins with "S"; an empty classification fits just the bare
// "FrameColor". In that second case a colour is found, yet both frames keep size 0.
TEST_P(DiagramBanner, AClassificationFramesInItsTagsColourWithItsSizes)
{
  Placeholder().text = "Resize";
  Placeholder().tags.Add("FrameColorS", "255,0,0");
  Placeholder().tags.Add("FrameColor", "9,9,9");
  Add(Diagram("1000", "400", GetParam().classification));
  ASSERT_EQ(jobs_.size(), 1u);
  const std::string& job = jobs_[0];
  EXPECT_EQ(JobValue(job, "BkgndColor", 1), GetParam().colour);
  EXPECT_EQ(JobValue(job, "Text"), GetParam().text);
  EXPECT_EQ(JobValue(job, "SizePct", 0), GetParam().top);
  EXPECT_EQ(JobValue(job, "SizePct", 1), GetParam().bottom);
  EXPECT_EQ(JobValue(job, "ScaleStrategy"), "Resize");
}

INSTANTIATE_TEST_SUITE_P(Banners, DiagramBanner,
                         ::testing::Values(BannerCase{"Secret", "SECRET", "255,0,0", "SECRET", "4", "1"},
                                           BannerCase{"None", "", "9,9,9", "", "0", "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Answer 4 makes the job fail with no output. AddDiagram still returns true and places the
// untouched picture, fitted as if there were no text: 400 × 160 at top 70.
TEST_F(AddDiagramTest, AFailedJobPlacesThePlainPictureAlone)
{
  Placeholder().text = "Crop";
  EXPECT_TRUE(Add(Diagram("1000", "400"), 4));
  ASSERT_EQ(Slide().shapes.Count(), 1);
  EXPECT_EQ(Slide().shapes.items.front()->pictureFile, picture_.string());
  EXPECT_EQ(BoxOf(*Slide().shapes.items.front()), (std::array<double, 4>{0, 70, 400, 160}));
}

// The file name occurs twice in the picture's path, as a folder and as the file in it. The output
// name is built from the last part alone and goes to the run folder, so the folder and its one
// file remain as they were.
TEST_F(AddDiagramTest, AFolderNamedAsThePictureIsNeitherWrittenNorDeleted)
{
  const fs::path folder = folder_.Path() / "plan.png";
  fs::remove(picture_);
  fs::create_directory(folder);
  picture_ = folder / "plan.png";
  std::ofstream(picture_) << "picture";
  Placeholder().text = "Crop";
  EXPECT_TRUE(Add(Diagram("1000", "400")));
  EXPECT_EQ(fs::path(output_), items_.RunFolder().Path() / "NEW_PIC_plan.png");
  EXPECT_TRUE(fs::exists(picture_));
  EXPECT_EQ(fs::directory_iterator(folder_.Path() / "plan.png")->path(), picture_);
}

// Five links give two hot spots: G2 lacks a coordinate, G3 starts left of the picture and G4 has a
// letter for a number. Those three are passed over without stopping the links after them, and
// leave a single log record between them.
TEST_F(AddDiagramTest, LinksBecomeInvisibleHotSpotsAndTheSlideIsRegistered)
{
  EXPECT_TRUE(Add(Diagram("1000", "400", "",
                          {"G1,100,50,300,150", "G2,1,2,3", "G3,-200,50,300,150", "G4,x,50,300,150", "G5,0,0,10,10"})));
  std::vector<const FakeShape*> hotSpots;
  for (const auto& shape : Slide().shapes.items)
    if (shape->autoShapeType == kShapeRectangle)
      hotSpots.push_back(shape.get());
  ASSERT_EQ(hotSpots.size(), 2u);
  const FakeShape& first = *hotSpots[0];
  // The picture is scaled by 400 / 1000 = 0.4 and starts at top 70. The corners (100, 50) and
  // (300, 150) become left 40, top 20 + 70 = 90, width 120 - 40 = 80 and height 60 - 20 = 40.
  EXPECT_EQ(BoxOf(first), (std::array<double, 4>{40, 90, 80, 40}));
  EXPECT_EQ(first.name, std::to_string(first.id));
  EXPECT_EQ(first.tags.Get("Skip"), "Skip");
  EXPECT_EQ(first.fillTransparency, 1);
  EXPECT_EQ(first.lineTransparency, 1);
  EXPECT_EQ(first.click.action, kActionHyperlink);
  EXPECT_EQ(first.click.subAddress, "G1");
  EXPECT_EQ(hotSpots[1]->click.subAddress, "G5");
  EXPECT_EQ(placeholder_, hotSpots[1]);
  EXPECT_EQ(LogTexts(folder_.Path()), std::vector<std::string>{"FormItemInfoCls::AddDiagram - 13 () Type mismatch 0"});

  const std::string slideName = "LinkSlide" + std::to_string(Slide().SlideID());
  EXPECT_EQ(Slide().Name(), slideName);
  // The leading 5 is the record's link count, not the number of hot spots: just two shape names
  // follow it.
  EXPECT_EQ(items_.DiagramLinkSlides().back(), "5" + kDiagramDelimiter + slideName + kDiagramDelimiter + first.name +
                                                   kDiagramDelimiter + hotSpots[1]->name + kDiagramDelimiter);
}

TEST_F(AddDiagramTest, TwoDiagramsOnASlideRenameItTwiceAndRegisterItTwice)
{
  const std::int16_t position = Diagram("1000", "400", "", {"G1,100,50,300,150"});
  EXPECT_TRUE(Add(position));
  // The first call consumed the placeholder, so the second needs a new one; the diagram record can
  // be used again.
  placeholder_ = &Slide().shapes.Add(0, 0, 400, 300);
  EXPECT_TRUE(Add(position));
  const std::string slideName = "LinkSlide" + std::to_string(Slide().SlideID());
  EXPECT_EQ(Slide().Name(), slideName);
  // The list already holds one entry before the first diagram, so the two registrations are at 1
  // and 2. The comparison stops after the slide name because the hot spot names behind it differ.
  ASSERT_EQ(items_.DiagramLinkSlides().size(), 3u);
  EXPECT_EQ(items_.DiagramLinkSlides()[1].substr(0, 1 + kDiagramDelimiter.size() + slideName.size()),
            "1" + kDiagramDelimiter + slideName);
  EXPECT_EQ(items_.DiagramLinkSlides()[2].substr(0, 1 + kDiagramDelimiter.size() + slideName.size()),
            "1" + kDiagramDelimiter + slideName);
  EXPECT_TRUE(LogTexts(folder_.Path()).empty());
}

// The real processor has to find the picture by the path in the job, so "&" and "<" must arrive
// escaped in the XML; JobValue reads them back unescaped.
TEST_F(AddDiagramTest, APathWithMarkupCharactersIsFramedByTheProcessor)
{
  fs::create_directory(folder_.Path() / "templates");
  WritePng(folder_.Path() / "templates" / "Slatework.png", 20, 20, {0, 0, 255});
  picture_ = folder_.Path() / "Smith & Jones <1>.png";
  WritePng(picture_, 200, 100, {0, 160, 0});
  Placeholder().text = "Resize";
  Placeholder().tags.Add("FrameColor", "255,0,0");
  ImageFileFacts framed;
  EXPECT_TRUE(AddDiagram(log_, items_, Slide(), placeholder_, Diagram("200", "100", "SECRET"), [&](std::string& job) {
    jobs_.push_back(job);
    const int result = PictrelInt_ProcessImages(job);
    // Read inside the callback, because the processed file is removed once it has been placed.
    framed = ReadImageFileFacts(JobValue(job, "ImageFilepathOut"));
    return result;
  }));
  ASSERT_EQ(jobs_.size(), 1u);
  EXPECT_EQ(JobValue(jobs_[0], "ImageFilepathIn"), picture_.string());
  EXPECT_TRUE(LogTexts(folder_.Path()).empty());
  // 133 x 100 cut from the picture, scaled by 800 / 133.
  EXPECT_EQ(framed.format, "PNG");
  EXPECT_EQ(framed.width, 800);
  // 100 × 800 / 133 is 601.5, rounded to 602.
  EXPECT_EQ(framed.height, 602);
  const FakeShape* picture = Picture();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(fs::path(picture->pictureFile).parent_path(), items_.RunFolder().Path());
}

// A failing AddShape costs just that hot spot: the picture stays, the call returns true and
// placeholder_ remains on the picture. The slide is still registered with the link count 1, but no
// shape name follows.
TEST_F(AddDiagramTest, AHotSpotThatCannotBeAddedIsLoggedAndLeavesNoTrace)
{
  Slide().shapes.failAddShape = true;
  EXPECT_TRUE(Add(Diagram("1000", "400", "", {"G1,100,50,300,150"})));
  EXPECT_EQ(Slide().shapes.Count(), 1);
  EXPECT_EQ(placeholder_, Slide().shapes.items.front().get()) << "the picture";
  EXPECT_EQ(LogTexts(folder_.Path()),
            std::vector<std::string>{"FormItemInfoCls::AddDiagram - -2147467259 (Shapes) Shapes.AddShape : Failed. 0"});
  const std::string slideName = "LinkSlide" + std::to_string(Slide().SlideID());
  EXPECT_EQ(items_.DiagramLinkSlides().back(), "1" + kDiagramDelimiter + slideName + kDiagramDelimiter);
}

}  // namespace
}  // namespace generators
