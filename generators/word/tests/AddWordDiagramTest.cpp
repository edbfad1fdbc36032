/*
 * Checks how a diagram replaces a placeholder shape and how its links become invisible rectangles
 * over the picture. A test saves a diagram record with its links, gives the placeholder a box and
 * a text, and runs the placement with a fake image processor. It then compares boxes, stacking,
 * bookmarks, log records and the collector's list of link slides. Tests with several cases open a
 * new document for each, while the collector usually stays the same, so its records and the log
 * grow from case to case.
 */
#include "generators/word/AddWordDiagram.h"

#include "generators/word/tests/WordDocuments.h"
#include "office/document/Bookmarks.h"
#include "office/document/Range.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace generators::testing {
namespace {

// The fixture's own document and placeholder serve tests with a single placement; the others open
// theirs and use only the collector and the Diagram helper.
class AddWordDiagramTest : public WordTest {
protected:
  AddWordDiagramTest() : document_(Open("placeholders")), placeholder_(document_.GetShapes().Item("Diagram1"))
  {
    WritePng(picture_, 10, 4, {0, 0, 255});
  }

  // A diagram record of the size, the class and the links; returns its position.
  std::int16_t Diagram(const std::string& width, const std::string& height, const std::vector<std::string>& links = {},
                       const std::string& classification = "")
  {
    items_.SetDiagramID("D1");
    items_.SetDiagramWidth(width);
    items_.SetDiagramHeight(height);
    items_.SetDiagramPath(picture_.string());
    // Fixed whatever size is passed. A diagram of 200 × 100 is expected at 300 × 150 below, so the
    // placed box follows the width and height and not this value.
    items_.SetDiagramWhr("2.5");
    items_.SetDiagramClass(classification);
    items_.SetDiagramHostform("Host");
    items_.SetDiagramLinkCount(std::to_string(links.size()));
    // Links are numbered from 1 in the collector and from 0 in the vector. The count set before
    // the loop must match them.
    for (std::size_t link = 0; link < links.size(); ++link)
      items_.SetDiagramLink(static_cast<std::int16_t>(link + 1), links[link]);
    items_.SaveDiagramItem();
    return static_cast<std::int16_t>(items_.DiagramItems().size() - 1);
  }
  void PlaceholderAt(double left, double top, double width, double height, const std::string& text)
  {
    SetBox(placeholder_, left, top, width, height);
    placeholder_.GetTextFrame().TextRange().SetText(text);
  }
  bool Add(std::int16_t position)
  {
    return AddWordDiagram(log_, items_, document_, placeholder_, position, fake_.Processor());
  }
  std::string JobValue(const char* query) const
  {
    return fake_.Jobs().empty() ? "<no job>" : FakeImageProcessor::ValueAt(fake_.Jobs().front(), query);
  }
  // The rectangles added over the link areas: the shapes without a picture.
  std::vector<Shape> Rectangles()
  {
    std::vector<Shape> rectangles;
    // The placeholder has no picture either and would be counted, so this gives the link
    // rectangles only after a placement that removed it.
    for (const Shape& shape : ShapesOf(document_))
      if (!shape.Node().select_node(".//a:blip") && shape.Name() != "Photo")
        rectangles.push_back(shape);
    return rectangles;
  }
  // Records of the image job carry another prefix and are left out; tests that want the whole log
  // use Log.
  std::vector<std::string> PlacementRecords() const { return LogOf("FormItemInfoCls::AddWordDiagram - "); }

  fs::path picture_ = folder_.Path() / "d1.png";
  // Must stay declared before the placeholder, because members are initialised in this order and
  // the placeholder is taken from the document.
  Document& document_;
  Shape placeholder_;
};

TEST_F(AddWordDiagramTest, ADiagramWithoutSizeLeavesTheDocumentAsItWas)
{
  // A width that is no number is refused just as 0 is.
  for (const auto& [width, height] : {std::pair{"0", "400"}, std::pair{"400", "0"}, std::pair{"x", "400"}}) {
    SCOPED_TRACE(std::string(width) + " x " + height);
    // The document is saved before and after and compared byte by byte, which catches any change
    // and not just an added shape. The link is there so that a rectangle placed too early would
    // show.
    document_.SaveAs(folder_.Path() / "before.docx");
    const std::string saved = FileBytes(folder_.Path() / "before.docx");
    EXPECT_FALSE(Add(Diagram(width, height, {"t,1,1,5,5"})));
    document_.SaveAs(folder_.Path() / "after.docx");
    EXPECT_EQ(FileBytes(folder_.Path() / "after.docx"), saved);
    EXPECT_TRUE(fake_.Jobs().empty());
    // The collector starts with one entry in this list, and a refused diagram adds none, even
    // after three rounds.
    EXPECT_EQ(items_.DiagramLinkSlides().size(), 1u);
  }
}

TEST_F(AddWordDiagramTest, APlaceholderOfOneCharacterPlacesThePlainPictureFittedWithLinksStraightOnIt)
{
  // "D" in a box of 216, 0, 180 × 90; the diagram is 1000 × 400, at the box's top.
  ASSERT_TRUE(Add(Diagram("1000", "400", {"t,100,50,300,150"})));
  EXPECT_TRUE(fake_.Jobs().empty());
  const std::vector<Shape> pictures = PicturesOf(document_);
  ASSERT_EQ(pictures.size(), 2u);  // the fixture's logo and the diagram
  EXPECT_EQ(EmbeddedBytes(document_, pictures[1]), FileBytes(picture_));
  // The scale is 180 / 1000 = 0.18, so the height is 400 × 0.18 = 72. The spare 18 points stay
  // below the picture: the top remains 0 and is not centred, unlike a photograph's.
  EXPECT_EQ(BoxOf(pictures[1]), (std::array<double, 4>{216, 0, 180, 72}));
  const std::vector<Shape> rectangles = Rectangles();
  ASSERT_EQ(rectangles.size(), 1u);
  // At 0.18 points a pixel the link's corner 100, 50 lies at 216 + 18 = 234 and 9, and its 200 ×
  // 100 pixels become 36 × 18.
  EXPECT_EQ(BoxOf(rectangles[0]), (std::array<double, 4>{234, 9, 36, 18}));
}

TEST_F(AddWordDiagramTest, TheWorkedExamplesPlaceTheFramedCopyAndItsLinkRectangles)
{
  struct Case {
    const char* name;
    bool crop;
    std::array<double, 4> placeholder;
    const char *width, *height, *link;
    std::array<double, 4> picture, rectangle;
    const char *targetWidth, *targetHeight, *topSize;
  };
  // Crop: the square box cuts 1200 × 600 to its middle 600 × 600, enlarged to 800 × 800, so a
  // source pixel is 300 / 600 = 0.5 points and the link's 100 pixels are 50. Frame: 1020 × 416 is
  // 1000 × 1.02 by 400 × 1.04, the picture is 400 × 416 / 1020 = 163 high, and the link's 200 ×
  // 100 become 78 × 39. In both, the rectangle lies a little further right and down than the
  // scaled link alone, to allow for the frame.
  const Case cases[] = {
      {"crop",
       true,
       {72, 100, 300, 300},
       "1200",
       "600",
       "t,400,100,500,200",
       {72, 100, 300, 300},
       {124, 157, 50, 50},
       "800",
       "800",
       "3"},
      {"frame",
       false,
       {72, 100, 400, 300},
       "1000",
       "400",
       "t,100,50,300,150",
       {72, 100, 400, 163},
       {115, 125, 78, 39},
       "1020",
       "416",
       "5"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Document& document = Open("placeholders");
    Shape placeholder = document.GetShapes().Item("Diagram1");
    SetBox(placeholder, test.placeholder[0], test.placeholder[1], test.placeholder[2], test.placeholder[3]);
    placeholder.GetTextFrame().TextRange().SetText(JobText(test.crop));
    // The written copy is 8 × 6 pixels, yet the expected boxes are 1 : 1 and 1020 : 416. The box
    // thus follows the target size of the job and not the file.
    FakeImageProcessor fake(0, {8, 6, {0, 200, 0}});
    ASSERT_TRUE(AddWordDiagram(log_, items_, document, placeholder, Diagram(test.width, test.height, {test.link}),
                               fake.Processor()));
    ASSERT_EQ(fake.Jobs().size(), 1u);
    EXPECT_EQ(FakeImageProcessor::ValueAt(fake.Jobs()[0], "//TargetWidth"), test.targetWidth);
    EXPECT_EQ(FakeImageProcessor::ValueAt(fake.Jobs()[0], "//TargetHeight"), test.targetHeight);
    EXPECT_EQ(FakeImageProcessor::ValueAt(fake.Jobs()[0], "//SizePct"), test.topSize);
    const std::vector<Shape> pictures = PicturesOf(document);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_NE(EmbeddedBytes(document, pictures[1]), FileBytes(picture_));
    EXPECT_EQ(BoxOf(pictures[1]), test.picture);
    // Behind every other shape, and the placeholder gone.
    for (const Shape& shape : ShapesOf(document)) {
      EXPECT_NE(shape.Name(), "Diagram1");
      if (shape.ID() != pictures[1].ID()) {
        EXPECT_LT(Stacking(pictures[1]), Stacking(shape));
      }
    }
    // Shapes are counted from 1, so the count is the index of the last shape, the rectangle added
    // after the picture.
    const Shape rectangle = document.GetShapes().Item(document.GetShapes().Count());
    EXPECT_EQ(BoxOf(rectangle), test.rectangle);
    // The caller's placeholder is replaced during the placement: its old shape is gone, and it now
    // refers to the last rectangle.
    EXPECT_EQ(placeholder.ID(), rectangle.ID());
  }
}

TEST_F(AddWordDiagramTest, TheTopFrameGrowsForFlatDiagramsAndSmallCropsAreScaledTo800)
{
  struct Case {
    const char* name;
    bool crop;
    const char *width, *height;
    const char *targetWidth, *targetHeight, *topSize;
  };
  // The frame limit applies to the enlarged size. 490 × 1.04 = 509.6 rounds to 510, exactly half
  // of 1020, and gets 5; 491 gives 510.64, so 511, and gets 3. The crops sit on either side of the
  // 800 limit: a square of 800 stays as it is, and one of 801 is not reduced to 800.
  const Case cases[] = {
      {"frame, height half the width", false, "1000", "490", "1020", "510", "5"},
      {"frame, just above half", false, "1000", "491", "1020", "511", "3"},
      {"crop of 800 is scaled by 1", true, "1600", "800", "800", "800", "3"},
      {"crop of 801 is not scaled", true, "1602", "801", "801", "801", "3"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    FakeImageProcessor fake;
    Document& document = Open("placeholders");
    Shape placeholder = document.GetShapes().Item("Diagram1");
    // A square box, so that the crop cases cut the diagram to a square of its height.
    SetBox(placeholder, 72, 100, 300, 300);
    placeholder.GetTextFrame().TextRange().SetText(JobText(test.crop));
    ASSERT_TRUE(
        AddWordDiagram(log_, items_, document, placeholder, Diagram(test.width, test.height), fake.Processor()));
    ASSERT_EQ(fake.Jobs().size(), 1u);
    EXPECT_EQ(FakeImageProcessor::ValueAt(fake.Jobs()[0], "//TargetWidth"), test.targetWidth);
    EXPECT_EQ(FakeImageProcessor::ValueAt(fake.Jobs()[0], "//TargetHeight"), test.targetHeight);
    EXPECT_EQ(FakeImageProcessor::ValueAt(fake.Jobs()[0], "//SizePct"), test.topSize);
  }
}

TEST_F(AddWordDiagramTest, TheJobIsFilledInOrderWithTheGreenFrameAndAPreparedFileOfTheRunsOwn)
{
  std::ofstream(Templates() / "QUILLWORK.png") << "graphic";
  // A file of the user's that has the prepared copy's name, beside the diagram.
  const fs::path usersFile = folder_.Path() / "NEW_PIC_d1.png";
  std::ofstream(usersFile) << "the user's";
  PlaceholderAt(72, 100, 400, 300, JobText(false));
  ASSERT_TRUE(Add(Diagram("1000", "400", {}, "SECRET")));
  EXPECT_EQ(JobValue("//ImageFilepathIn"), picture_.string());
  const fs::path output = JobValue("//ImageFilepathOut");
  EXPECT_EQ(output.filename(), "NEW_PIC_d1.png");
  EXPECT_EQ(output.parent_path(), items_.RunFolder().Path());
  // The prepared copy is deleted once it is embedded, while the user's file of the same name is
  // untouched.
  EXPECT_FALSE(fs::exists(output));
  EXPECT_EQ(FileBytes(usersFile), "the user's");
  EXPECT_EQ(JobValue("//GraphicFilepathIn"), (Templates() / "QUILLWORK.png").string());
  // The frame is green even for SECRET: a diagram's colour does not depend on the class, as a
  // photograph's does.
  EXPECT_EQ(JobValue("//BkgndColor"), "0,255,0");
  EXPECT_EQ(JobValue("//Text"), "SECRET");
  EXPECT_TRUE(Log().empty());
}

TEST_F(AddWordDiagramTest, TheBannerIsTheReleasabilityFirstThenTheClass)
{
  struct Case {
    const char* name;
    const char* classification;
    std::optional<std::string> releasability;
    const char* text;
  };
  // The releasability counts as soon as its form item exists. In the last case the item is there
  // but empty, and the banner is empty too instead of falling back to the class; the optional
  // keeps that apart from no item at all.
  const Case cases[] = {
      {"class and releasability", "SECRET", "REL TO ALLIES", "REL TO ALLIES"},
      {"class only", "SECRET", std::nullopt, "SECRET"},
      {"neither", "", std::nullopt, ""},
      {"releasability empty", "SECRET", "", ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // A new collector for each case, or a releasability saved by an earlier one would still be
    // found.
    items_ = NewCollector();
    if (test.releasability) {
      items_.SetFormItemName("IncidentSecurityClassReleaseability");
      items_.SetFormItemValue(*test.releasability);
      items_.SaveFormItem();
    }
    FakeImageProcessor fake;
    Document& document = Open("placeholders");
    Shape placeholder = document.GetShapes().Item("Diagram1");
    placeholder.GetTextFrame().TextRange().SetText(JobText(false));
    ASSERT_TRUE(AddWordDiagram(log_, items_, document, placeholder, Diagram("100", "100", {}, test.classification),
                               fake.Processor()));
    ASSERT_EQ(fake.Jobs().size(), 1u);
    EXPECT_EQ(FakeImageProcessor::ValueAt(fake.Jobs()[0], "//Text"), test.text);
    EXPECT_EQ(FakeImageProcessor::ValueAt(fake.Jobs()[0], "//BkgndColor"), "0,255,0");
  }
}

TEST_F(AddWordDiagramTest, AFailedJobPlacesOnlyThePlainPicture)
{
  struct Case {
    const char* name;
    bool leavesFile;
    std::size_t placementRecords;  // the prepared file's deletion when there is none
  };
  const Case cases[] = {{"a file left behind", true, 0}, {"no file", false, 1}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // The log runs on through both cases, so the records are counted as a difference.
    const std::size_t before = PlacementRecords().size();
    Document& document = Open("placeholders");
    Shape placeholder = document.GetShapes().Item("Diagram1");
    SetBox(placeholder, 72, 100, 400, 300);
    placeholder.GetTextFrame().TextRange().SetText(JobText(false));
    std::string output;
    // The processor gets the finished job text, so the output path is taken from there. It answers
    // 6, a failure, whether or not it has written a file.
    const auto processor = [&](std::string& job) {
      output = FakeImageProcessor::OutputPathOf(job);
      if (test.leavesFile)
        WritePng(output, 4, 4, {0, 200, 0});
      return 6;
    };
    ASSERT_TRUE(AddWordDiagram(log_, items_, document, placeholder, Diagram("1000", "400"), processor));
    const std::vector<Shape> pictures = PicturesOf(document);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(EmbeddedBytes(document, pictures[1]), FileBytes(picture_));
    // Fitted to the diagram's own proportions in the box the frame mode left, at its top.
    EXPECT_EQ(BoxOf(pictures[1]), (std::array<double, 4>{72, 100, 400, 160}));
    EXPECT_FALSE(fs::exists(output));
    // A file left by the failed job is deleted silently; when there is none, the deletion fails
    // and leaves one record.
    EXPECT_EQ(PlacementRecords().size() - before, test.placementRecords);
  }
}

TEST_F(AddWordDiagramTest, AFailedCropJobOnASmallDiagramPlacesTheLinksAtThePlainPicturesScale)
{
  // 200 × 100 would be cropped to 100 × 100 and scaled up eightfold; the job fails, so the plain picture
  // is placed at 72, 100, 300 × 150: 1.5 points a pixel.
  PlaceholderAt(72, 100, 300, 300, JobText(true));
  FakeImageProcessor failing(6);
  ASSERT_TRUE(AddWordDiagram(log_, items_, document_, placeholder_, Diagram("200", "100", {"t,20,10,60,30"}),
                             failing.Processor()));
  const std::vector<Shape> pictures = PicturesOf(document_);
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(BoxOf(pictures[1]), (std::array<double, 4>{72, 100, 300, 150}));
  const std::vector<Shape> rectangles = Rectangles();
  ASSERT_EQ(rectangles.size(), 1u);
  // The link's corner 20, 10 becomes 72 + 30 = 102 and 100 + 15 = 115, and its 40 × 20 pixels
  // become 60 × 30. Neither the crop's offset nor the eightfold scale may remain after the
  // failure.
  EXPECT_EQ(BoxOf(rectangles[0]), (std::array<double, 4>{102, 115, 60, 30}));
}

TEST_F(AddWordDiagramTest, OnlyLinksOfFivePartsWithAPlaceOnThePictureGetARectangle)
{
  struct Case {
    const char* name;
    const char* link;
  };
  // At 0.18 points a pixel, −2000 is −360 points, which puts x at 216 − 360 = −144 and y at −360.
  // The last two have equal start and end coordinates on one axis, so a width or height of 0.
  const Case cases[] = {
      {"four parts", "t,10,10,50"},      {"six parts", "t,10,10,50,50,1"}, {"x below 0", "t,-2000,10,50,50"},
      {"y below 0", "t,10,-2000,50,50"}, {"no width", "t,10,10,10,50"},    {"no height", "t,10,10,50,10"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Document& document = Open("placeholders");
    Shape placeholder = document.GetShapes().Item("Diagram1");
    // Emptied so that the only entry found below is the one of this case.
    items_.DiagramLinkSlides().clear();
    ASSERT_TRUE(
        AddWordDiagram(log_, items_, document, placeholder, Diagram("1000", "400", {test.link}), fake_.Processor()));
    EXPECT_EQ(ShapesOf(document).size(), 3u);  // Photo, the logo, the diagram
    EXPECT_EQ(office::docx::Bookmarks(document).Count(), 0);
    ASSERT_EQ(items_.DiagramLinkSlides().size(), 1u);
    // A diagram whose links all drop out still gets its entry, with no rectangle names. The
    // leading number counts the entries of this list and not the diagrams: it is 1 in every round,
    // although the diagram records add up.
    EXPECT_EQ(items_.DiagramLinkSlides()[0], "1" + kPilcrow + document.Name() + kPilcrow);
  }
  // Unusable links are skipped without a record, unlike a coordinate that is no number.
  EXPECT_TRUE(Log().empty());
}

TEST_F(AddWordDiagramTest, EachRectangleIsInvisibleNamedByItsIdAndCarriesItsTargetsBookmark)
{
  ASSERT_TRUE(Add(Diagram("1000", "400", {"ab-cd,100,50,300,150", "ef,400,50,600,150"})));
  const std::vector<Shape> rectangles = Rectangles();
  ASSERT_EQ(rectangles.size(), 2u);
  for (const Shape& rectangle : rectangles) {
    EXPECT_EQ(rectangle.Name(), std::to_string(rectangle.ID()));
    // A transparency of 1 is complete: the rectangle cannot be seen but keeps its place over the
    // link area.
    EXPECT_EQ(rectangle.Fill().Transparency(), 1);
    EXPECT_EQ(rectangle.Line().Transparency(), 1);
  }
  office::docx::Bookmarks bookmarks(document_);
  // The hyphen of the link's target ab-cd is dropped, as bookmark names may not contain one.
  ASSERT_TRUE(bookmarks.Exists("abcd"));
  const office::docx::Range marked = bookmarks.Item("abcd").GetRange();
  const office::docx::Range text = rectangles[0].GetTextFrame().TextRange();
  // The bookmark must lie in the rectangle's own text, which is a story apart from the body. Equal
  // stories show that it marks this rectangle and not a place in the main text.
  EXPECT_EQ(marked.Story(), text.Story());
  EXPECT_TRUE(bookmarks.Exists("ef"));
  EXPECT_EQ(bookmarks.Item("ef").GetRange().Story(), rectangles[1].GetTextFrame().TextRange().Story());
  ASSERT_EQ(items_.DiagramLinkSlides().size(), 2u);
  // The names follow the document's name in the order of the links. The entry is number 2 because
  // the list already held one.
  EXPECT_EQ(items_.DiagramLinkSlides()[1], "2" + kPilcrow + document_.Name() + kPilcrow + rectangles[0].Name() +
                                               kPilcrow + rectangles[1].Name() + kPilcrow);
  // After several links the caller's placeholder refers to the last rectangle.
  EXPECT_EQ(placeholder_.ID(), rectangles[1].ID());
}

TEST_F(AddWordDiagramTest, ARefusedBookmarkNameIsLoggedAndTheRectangleStays)
{
  // Without its hyphen the name is 3f2a77c1, which begins with a digit, and a bookmark name has to
  // begin with a letter.
  ASSERT_TRUE(Add(Diagram("1000", "400", {"3f2a-77c1,100,50,300,150"})));
  EXPECT_EQ(Rectangles().size(), 1u);
  EXPECT_FALSE(office::docx::Bookmarks(document_).Exists("3f2a77c1"));
  EXPECT_EQ(PlacementRecords().size(), 1u);
  // The refusal is logged once and nothing else is, so the rest of the placement went through.
  EXPECT_EQ(Log().size(), 1u);
}

TEST_F(AddWordDiagramTest, ALinkWithACoordinateThatIsNoNumberIsSkippedAndLogged)
{
  // Only the second link is dropped: the x in it stops neither the first link nor the placement.
  ASSERT_TRUE(Add(Diagram("1000", "400", {"a,100,50,300,150", "b,1,x,300,150"})));
  const std::vector<Shape> rectangles = Rectangles();
  ASSERT_EQ(rectangles.size(), 1u);
  EXPECT_TRUE(office::docx::Bookmarks(document_).Exists("a"));
  EXPECT_FALSE(office::docx::Bookmarks(document_).Exists("b"));
  EXPECT_EQ(PlacementRecords().size(), 1u);
  ASSERT_EQ(items_.DiagramLinkSlides().size(), 2u);
  // The entry names the one rectangle that was made and leaves no gap for the skipped link.
  EXPECT_EQ(items_.DiagramLinkSlides()[1],
            "2" + kPilcrow + document_.Name() + kPilcrow + rectangles[0].Name() + kPilcrow);
}

TEST_F(AddWordDiagramTest, ADiagramWithoutLinksAddsNoRectangleAndNoRecord)
{
  ASSERT_TRUE(Add(Diagram("1000", "400")));
  EXPECT_EQ(PicturesOf(document_).size(), 2u);
  EXPECT_TRUE(Rectangles().empty());
  // Only the entry from the start remains. A diagram without links adds none, whereas one whose
  // links are all unusable does.
  EXPECT_EQ(items_.DiagramLinkSlides().size(), 1u);
}

}  // namespace
}  // namespace generators::testing
