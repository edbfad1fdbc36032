/*
 * Checks how a photograph replaces a placeholder shape: the job sent to the image processor, the
 * box and stacking of the placed picture, and what is logged when a step fails. Placeholder
 * prepares a document, Add saves the photo record and runs the placement with a fake processor,
 * and Picture finds the result. The collector is shared by all placements of one test, and so is
 * the log, which is why some tests count its records beforehand. The last test calls PhotoFrameOf
 * directly, without a document.
 */
#include "generators/word/AddPhotoToWord.h"

#include "generators/word/tests/PhotoRecords.h"
#include "generators/word/tests/WordDocuments.h"
#include "office/document/Range.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace generators::testing {
namespace {

class AddPhotoToWordTest : public WordTest {
protected:
  AddPhotoToWordTest()
  {
    // The three colours differ, so a test can tell from the job which setting was used.
    WritePng(photo_, 4, 3, {255, 0, 0});
    items_.SetUnclassColor("0,128,0");
    items_.SetConfidentialColor("0,0,255");
    items_.SetSecretColor("255,128,0");
  }

  // The document is only pointed to and belongs to the fixture. The placeholder is kept beside it
  // because the placement takes both.
  struct Placed {
    Document* document;
    Shape placeholder;
  };
  // A new document whose "Photo" placeholder has the box and the text.
  Placed Placeholder(std::array<double, 4> box, const std::string& text)
  {
    Document& document = Open("placeholders");
    Shape placeholder = document.GetShapes().Item("Photo");
    // The box is given as left, top, width and height in points.
    SetBox(placeholder, box[0], box[1], box[2], box[3]);
    placeholder.GetTextFrame().TextRange().SetText(text);
    return {&document, placeholder};
  }
  void Add(Placed& placed, PhotoRecord photo, FakeImageProcessor& fake)
  {
    // The path is overwritten whatever the caller set, so a test that needs another file has to
    // save the record and call the placement itself.
    photo.path = photo_.string();
    const std::int16_t index = SavePhoto(items_, photo);
    AddPhotoToWord(log_, items_, *placed.document, placed.placeholder, index, placed.document->GetRange(),
                   fake.Processor());
  }
  // The picture the placement added (after the fixture's logo); none when it added none.
  std::optional<Shape> Picture(Document& document)
  {
    const std::vector<Shape> pictures = PicturesOf(document);
    // The fixture's document already holds a logo, so two pictures mean exactly one was added. Any
    // other count, also a surplus one, gives none and fails the caller's assertion.
    return pictures.size() == 2 ? std::optional<Shape>(pictures[1]) : std::nullopt;
  }

  fs::path photo_ = folder_.Path() / "a.png";
};

TEST_F(AddPhotoToWordTest, TheTargetIsAtLeast800WideAndACropTakesTheBoxsShape)
{
  struct Case {
    const char* name;
    bool crop;
    const char *width, *height;
    const char *targetWidth, *targetHeight;
    std::array<double, 4> picture;
  };
  // The first photograph is enlarged by 800 / 640 = 1.25, which makes 480 into 600. At 4 : 3 it is
  // 133 wide in a box 100 high, and centring gives 100 + (200 − 133) / 2 = 133.5, hence 134. The
  // second keeps its width of 1000 and is cut to the box's 2 : 1, so 500 high, and fills the box.
  const Case cases[] = {
      {"640 x 480 scaled, the box fitted", false, "640", "480", "800", "600", {134, 50, 133, 100}},
      {"1000 x 1000 cropped to 200 x 100", true, "1000", "1000", "1000", "500", {100, 50, 200, 100}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    FakeImageProcessor fake(0, {8, 6, {0, 200, 0}});
    Placed placed = Placeholder({100, 50, 200, 100}, JobText(test.crop));
    Add(placed, OfSize(test.width, test.height), fake);
    ASSERT_EQ(fake.Jobs().size(), 1u);
    EXPECT_EQ(FakeImageProcessor::ValueAt(fake.Jobs()[0], "//TargetWidth"), test.targetWidth);
    EXPECT_EQ(FakeImageProcessor::ValueAt(fake.Jobs()[0], "//TargetHeight"), test.targetHeight);
    const std::optional<Shape> picture = Picture(*placed.document);
    ASSERT_TRUE(picture);
    // Bytes other than the photograph's own show that the prepared copy was embedded.
    EXPECT_NE(EmbeddedBytes(*placed.document, *picture), FileBytes(photo_));
    EXPECT_EQ(BoxOf(*picture), test.picture);
  }
}

TEST_F(AddPhotoToWordTest, FlatPhotographsGetATallerTopFrameWrittenWithAPoint)
{
  struct Case {
    const char *height, *topSize;
  };
  // Photographs 1000 wide keep their size, so the ratio is height / 1000.
  const Case cases[] = {{"200", "8"}, {"450", "8"}, {"100", "15"}, {"500", "4.5"}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.height);
    FakeImageProcessor fake;
    Placed placed = Placeholder({0, 0, 300, 300}, JobText(false));
    Add(placed, OfSize("1000", test.height), fake);
    ASSERT_EQ(fake.Jobs().size(), 1u);
    EXPECT_EQ(FakeImageProcessor::ValueAt(fake.Jobs()[0], "//SizePct"), test.topSize);
  }
}

TEST_F(AddPhotoToWordTest, TheClassChoosesTheFrameColour)
{
  struct Case {
    const char *classification, *colour;
  };
  // TOP SECRET takes the colour set for secret, and the class is matched without regard to case.
  // An empty class uses none of the three settings but a red written with spaces, so the exact
  // text matters here.
  const Case cases[] = {{"TOP SECRET", "255,128,0"}, {"unclassified", "0,128,0"}, {"", "255, 0, 0"}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.classification);
    FakeImageProcessor fake;
    Placed placed = Placeholder({0, 0, 300, 300}, JobText(false));
    PhotoRecord photo;
    photo.classification = test.classification;
    Add(placed, photo, fake);
    ASSERT_EQ(fake.Jobs().size(), 1u);
    EXPECT_EQ(FakeImageProcessor::ValueAt(fake.Jobs()[0], "//BkgndColor"), test.colour);
    EXPECT_EQ(FakeImageProcessor::ValueAt(fake.Jobs()[0], "//Text"), test.classification);
  }
}

TEST_F(AddPhotoToWordTest, TheMarkersAreFilledInOrderAndOnlyTheFramesColourMarkerTakesTheColour)
{
  // Only the path of the graphic is checked, so its content need not be an image. The temporary
  // stream closes at the end of the statement, before the placement looks for the file.
  std::ofstream(Templates() / "quillwork.png") << "graphic";
  FakeImageProcessor fake;
  // The class names a marker filled later: the frame text comes first, so the colour replaces it too.
  Placed placed = Placeholder({0, 0, 300, 300},
                              "Frame_Text|Image_ImageFilepathIn|Image_ImageFilepathOut|Image_TargetHeight|"
                              "Image_TargetWidth|Frame_GraphicFilepathIn|Frame_BkgndColor|TopFrame_SizePct|"
                              "255,0,0|FrameLeft_BkgndColor");
  PhotoRecord photo;
  photo.classification = "SECRET Frame_BkgndColor";
  Add(placed, photo, fake);
  ASSERT_EQ(fake.Jobs().size(), 1u);
  // The prepared copy of a.png is named 1a.png and lies in the run's folder.
  const fs::path prepared = items_.RunFolder().Path() / "1a.png";
  // Reading the expectation from the left: the frame text brings in Frame_BkgndColor, which the
  // later colour step turns into 255,128,0. The literal 255,0,0 stays as it was, and so does
  // FrameLeft_BkgndColor, which does not contain the full marker name.
  EXPECT_EQ(fake.Jobs()[0], "SECRET 255,128,0|" + photo_.string() + "|" + prepared.string() + "|600|800|" +
                                (Templates() / "quillwork.png").string() +
                                "|255,128,0|4.5|255,0,0|FrameLeft_BkgndColor");
}

TEST_F(AddPhotoToWordTest, APlacedPictureIsBehindTheOtherShapesAndThePlaceholderIsGone)
{
  FakeImageProcessor fake;
  Placed placed = Placeholder({0, 0, 300, 300}, JobText(false));
  Add(placed, {}, fake);
  const std::optional<Shape> picture = Picture(*placed.document);
  ASSERT_TRUE(picture);
  for (const Shape& shape : ShapesOf(*placed.document)) {
    EXPECT_NE(shape.Name(), "Photo");
    // The picture itself is left out, since its stacking cannot be below its own.
    if (shape.ID() != picture->ID()) {
      EXPECT_LT(Stacking(*picture), Stacking(shape));
    }
  }
  // An empty log also means that the prepared copy existed and could be deleted.
  EXPECT_TRUE(Log().empty());
}

TEST_F(AddPhotoToWordTest, WithoutAPreparedCopyThePhotographsOwnFileIsPlacedFittedToItsRatio)
{
  struct Case {
    const char* name;
    const char* text;
    int answer;
    std::size_t jobs;
  };
  // 800 × 400 into 36, 18, 144 × 108 fits to 144 × 72 at 36, 36.
  const Case cases[] = {{"no placeholder text", "", 0, 0}, {"the processor answers 6", nullptr, 6, 1}};
  // A null text stands for the full job text, which starts a job that the fake then fails.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Both cases write to the same log, so only the growth from here on belongs to this one.
    const std::size_t records = Log().size();
    FakeImageProcessor fake(test.answer);
    Placed placed = Placeholder({36, 18, 144, 108}, test.text ? test.text : JobText(false));
    Add(placed, OfSize("800", "400"), fake);
    EXPECT_EQ(fake.Jobs().size(), test.jobs);
    const std::optional<Shape> picture = Picture(*placed.document);
    ASSERT_TRUE(picture);
    EXPECT_EQ(EmbeddedBytes(*placed.document, *picture), FileBytes(photo_));
    // The height is 144 × 400 / 800 = 72, and the spare 36 points are halved: 18 + 18 = 36. The
    // file is 4 × 3 pixels and would fill the whole box, so the proportion comes from the record.
    EXPECT_EQ(BoxOf(*picture), (std::array<double, 4>{36, 36, 144, 72}));
    // The prepared file's deletion fails after a job that never wrote it; without a job nothing is
    // missed.
    const std::vector<std::string> log = Log();
    if (!test.text) {
      ASSERT_FALSE(log.empty());
      // The message carries no file name, as DeletePrepared words it; a missing template would be
      // named.
      EXPECT_EQ(log.back(), "FormItemInfoCls::AddPhotoToWord - 53 (Quillwork) File not found 0");
      EXPECT_GT(log.size() - records, 1u);  // the job's own records come first
    } else {
      EXPECT_EQ(log.size(), records);
    }
  }
}

TEST_F(AddPhotoToWordTest, AFrameWithoutATextBoxIsAnEmptyPlaceholder)
{
  // An empty frame as another word processor saves it: the shape alone, no text box in it.
  FakeImageProcessor fake;
  Placed placed = Placeholder({36, 18, 144, 108}, "");
  // The text box goes only after Placeholder has run, because setting the text needs it.
  pugi::xml_node shape = placed.placeholder.Node().child("a:graphic").child("a:graphicData").child("wps:wsp");
  // Asserted because remove_child returns false when nothing was there, and the test would then
  // prove nothing.
  ASSERT_TRUE(shape.remove_child("wps:txbx"));
  Add(placed, OfSize("800", "400"), fake);
  EXPECT_TRUE(fake.Jobs().empty());
  const std::optional<Shape> picture = Picture(*placed.document);
  ASSERT_TRUE(picture);
  EXPECT_EQ(BoxOf(*picture), (std::array<double, 4>{36, 36, 144, 72}));
  for (const Shape& other : ShapesOf(*placed.document))
    EXPECT_NE(other.Name(), "Photo");
  for (const std::string& record : Log())
    EXPECT_EQ(record.find("text frame"), std::string::npos) << record;
}

TEST_F(AddPhotoToWordTest, APhotographWithoutWidthPlacesNothing)
{
  FakeImageProcessor fake;
  Placed placed = Placeholder({0, 0, 300, 300}, "PH1:job");
  Add(placed, OfSize("0", "480"), fake);
  EXPECT_TRUE(fake.Jobs().empty());
  // Without a width the placeholder stays with its text, whereas a failed insertion removes it.
  EXPECT_FALSE(Picture(*placed.document));
  EXPECT_EQ(placed.document->GetShapes().Item("Photo").GetTextFrame().TextRange().Text(), "PH1:job");
}

TEST_F(AddPhotoToWordTest, AFailedInsertionIsLoggedAndThePlaceholderStillGoes)
{
  FakeImageProcessor fake;
  Placed placed = Placeholder({0, 0, 300, 300}, "");
  PhotoRecord photo;
  photo.path = (folder_.Path() / "missing.png").string();
  // Saved here and not through Add, which would put the existing photograph's path in place of the
  // missing one.
  const std::int16_t index = SavePhoto(items_, photo);
  AddPhotoToWord(log_, items_, *placed.document, placed.placeholder, index, placed.document->GetRange(),
                 fake.Processor());
  EXPECT_FALSE(Picture(*placed.document));
  for (const Shape& shape : ShapesOf(*placed.document))
    EXPECT_NE(shape.Name(), "Photo");
  // The insertion's failure alone: without a job there was no prepared copy to delete.
  const std::vector<std::string> log = Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0].starts_with("FormItemInfoCls::AddPhotoToWord - ")) << log[0];
}

TEST_F(AddPhotoToWordTest, ThePreparedCopyIsTheRunsOwnAndAFileOfItsNameBesideThePhotographStays)
{
  const fs::path usersFile = folder_.Path() / "1a.png";
  std::ofstream(usersFile) << "the user's";
  FakeImageProcessor fake;
  // An empty text runs no job, so this first round shows that the placement leaves the file alone
  // even when it has prepared nothing.
  Placed placed = Placeholder({0, 0, 300, 300}, "");
  Add(placed, {}, fake);
  EXPECT_EQ(FileBytes(usersFile), "the user's");

  Placed framed = Placeholder({0, 0, 300, 300}, JobText(false));
  Add(framed, {}, fake);
  // One output for two placements: only the second had a job text.
  ASSERT_EQ(fake.Outputs().size(), 1u);
  EXPECT_EQ(fs::path(fake.Outputs()[0]).parent_path(), items_.RunFolder().Path());
  EXPECT_FALSE(fs::exists(fake.Outputs()[0]));
  EXPECT_EQ(FileBytes(usersFile), "the user's");
}

TEST_F(AddPhotoToWordTest, WithoutAColourSettingTheCardinalClassGivesTheFrameThePhotographGotLast)
{
  struct Case {
    const char* name;
    bool cardinalItem;
    std::vector<std::string> frames;
    const char *colour, *text;
  };
  // A frame entry holds the guid, the text and the colour, separated by pilcrows. In the last case
  // G1 occurs twice and the later entry wins, giving SOUTH and 7,8,9; the G2 entry between them is
  // passed over. With the cardinal item but no entry, the class is not used as a substitute and
  // both values stay empty.
  const Case cases[] = {
      {"no cardinal item: no colour, the class", false, {}, "", "SECRET"},
      {"cardinal item, no frame yet: nothing", true, {}, "", ""},
      {"the last frame of the guid",
       true,
       {"G1" + kPilcrow + "NORTH" + kPilcrow + "1,2,3", "G2" + kPilcrow + "EAST" + kPilcrow + "4,5,6",
        "G1" + kPilcrow + "SOUTH" + kPilcrow + "7,8,9"},
       "7,8,9",
       "SOUTH"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // A new collector, because the fixture's own has the colour settings that this test must do
    // without.
    FormItemInfoCls items = NewCollector();
    if (test.cardinalItem) {
      items.SetFormItemName("CardinalDirectionsSecurityClassification");
      // The value is not what ends up in the frame: the last case expects SOUTH, which comes from
      // the frame entry.
      items.SetFormItemValue("NORTH");
      items.SaveFormItem();
    }
    for (const std::string& frame : test.frames)
      items.CardinalFrameItems().push_back(frame);
    const PhotoFrame frame = PhotoFrameOf(items, "SECRET", "G1");
    EXPECT_EQ(frame.colour, test.colour);
    EXPECT_EQ(frame.text, test.text);
  }
}

}  // namespace
}  // namespace generators::testing
