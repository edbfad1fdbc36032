/*
 * Fills single shapes through UpdateShape and checks text, colours, tables, evidence pictures,
 * diagrams and videos. A test sets the current item, whose type decides how the shape is filled,
 * then calls the update and looks at the slide, its tags or the log. The slide and shape pointers
 * go in by reference, so afterwards the shape pointer may denote the picture or video that took
 * the old shape's place. The return value can be false although something was placed.
 */
#include "generators/slides/UpdateShape.h"

#include "generators/base/tests/ErrorOf.h"
#include "generators/base/tests/FakeImageProcessor.h"
#include "generators/base/tests/PngPicture.h"
#include "generators/slides/TagLookup.h"
#include "generators/slides/tests/FilledSlide.h"
#include "office/presentation/TextRange.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace generators {
namespace {

class UpdateShapeTest : public ::testing::Test {
protected:
  // The diagram tests need the template name: the part before the dot becomes the slide name, here
  // Overview.
  UpdateShapeTest()
  {
    WritePng(fill.folder / "a.png", 40, 30, {255, 0, 0});
    fill.log.CurrentTemplate("Overview.pptx");
  }

  // Looks the shape up by name on each call, as an earlier update may have removed or replaced it.
  // The members themselves are passed, so a test can read from them what UpdateShape left behind.
  bool Update(const std::string& name)
  {
    slide = &fill.slide;
    shape = &fill.ShapeNamed(name);
    return UpdateShape(fill.log, fill.collector, fill.presentation, slide, shape, fake.Processor());
  }

  FilledSlide fill;
  FakeImageProcessor fake;
  Slide* slide = nullptr;
  Shape* shape = nullptr;
};

TEST_F(UpdateShapeTest, ATypeOutsideTheTableLeavesTheShapeUntouched)
{
  // fitext differs from fiText in case alone, so types are compared with regard to case.
  for (const std::string type : {"fitext", "fiUnknown", ""}) {
    SCOPED_TRACE(type);
    fill.SetCurrentItem("new text", type);
    EXPECT_FALSE(Update("Summary"));
    EXPECT_EQ(fill.ShapeNamed("Summary").Text(), "Template text");
  }
}

TEST_F(UpdateShapeTest, TextTypesFillTheText)
{
  for (const std::string type : {"fiCombo", "fiText", "fiRichText"}) {
    SCOPED_TRACE(type);
    fill.SetCurrentItem("a<br />b", type);
    EXPECT_TRUE(Update("Summary"));
    EXPECT_EQ(fill.ShapeNamed("Summary").Text(), "a\rb");
  }
  fill.SetCurrentItem("", "fiText");
  EXPECT_TRUE(Update("Summary")) << "a removal for want of a value counts as filled";
  EXPECT_FALSE(fill.HasShape("Summary"));
}

struct ColourCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> tags;
  std::string value;
  std::uint32_t fill;  // the saved fill's colour; 0: none of its own
};

TEST(UpdateShape, ColourTagsApplyByTheirSuffixInTagOrder)
{
  // Red sits in the lowest byte and blue in the third, so 255,0,0 becomes 0x0000FF and 0,128,0
  // becomes 0x008000.
  const std::uint32_t red = 0x0000FF;
  const std::uint32_t green = 0x008000;
  // The item's value serves as the qualifier. For yes, both FillColor and FillColorY fit and the
  // one added first wins; for no, the Y does not begin the value, so the search goes on to the
  // plain tag and gives red.
  const ColourCase cases[] = {
      {"no tags", {}, "yes", 0},
      {"the plain tag first", {{"FillColor", "255,0,0"}, {"FillColorY", "0,128,0"}}, "yes", red},
      {"the plain tag first, capitals", {{"FillColor", "255,0,0"}, {"FillColorY", "0,128,0"}}, "Yes", red},
      {"the suffix first", {{"FillColorY", "0,128,0"}, {"FillColor", "255,0,0"}}, "yes", green},
      {"the suffix first, capitals", {{"FillColorY", "0,128,0"}, {"FillColor", "255,0,0"}}, "YES", green},
      {"the suffix first, another value", {{"FillColorY", "0,128,0"}, {"FillColor", "255,0,0"}}, "no", red},
      {"a part above 255 counts as 255", {{"FillColor", "300,0,0"}}, "no", red},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    FilledSlide fill;
    Shape* shape = &fill.ShapeNamed("Summary");
    for (const auto& [name, value] : c.tags)
      shape->Tags().Add(name, value);
    fill.SetCurrentItem(c.value, "fiCombo");
    Slide* slide = &fill.slide;
    EXPECT_TRUE(UpdateShape(fill.log, fill.collector, fill.presentation, slide, shape));
    EXPECT_EQ(fill.SavedShape("Summary").Fill().ForeColor(), c.fill);
  }
}

TEST_F(UpdateShapeTest, TextAndBorderColourTagsColourTheTextAndTheOutline)
{
  Shape& summary = fill.ShapeNamed("Summary");
  summary.Tags().Add("TextColor", "0,0,255");
  summary.Tags().Add("BorderColor", "0,128,0");
  fill.SetCurrentItem("coloured", "fiCombo");
  EXPECT_TRUE(Update("Summary"));
  office::Shape saved = fill.SavedShape("Summary");
  EXPECT_EQ(saved.GetTextFrame().GetTextRange().GetFont().Color().RGB(), 0xFF0000u);
  EXPECT_EQ(saved.Line().ForeColor(), 0x008000u);
}

TEST_F(UpdateShapeTest, AColourTagOfTwoPartsReachesTheCaller)
{
  fill.ShapeNamed("Summary").Tags().Add("FillColor", "255,0");
  fill.SetCurrentItem("x", "fiCombo");
  // The tag has a first and a second part but no third, and the error from reading the third
  // leaves UpdateShape instead of being swallowed there.
  EXPECT_EQ(ErrorOf([&] { Update("Summary"); }), kSubscriptOutOfRange);
}

TEST_F(UpdateShapeTest, ATableTakesItsCellsAndAPivotTableItsColumn)
{
  // The data's row 1 goes to the table's row 2, so data rows start below the table's first row.
  fill.AddCell("2", "Grid", "1", "1", "one");
  fill.SetCurrentItem("", "fiText");
  EXPECT_TRUE(Update("Grid"));
  EXPECT_EQ(fill.ShapeNamed("Grid").Table().CellText(2, 1), "one");

  FilledSlide pivot;
  Shape& grid = pivot.ShapeNamed("Grid");
  grid.Table().AddRow();
  // With this tag the values run down column 2 from row 2 in the order they were added, and the
  // row and column numbers given with them, here 9 and 9, are ignored. The table name matches in
  // any case, while the cell for slide 1 is passed over.
  grid.Tags().Add("Pivot", "2");
  for (const std::string value : {"p1", "p2", "p3"})
    pivot.AddCell("2", "grid", "9", "9", value);
  pivot.AddCell("1", "Grid", "1", "1", "another slide");
  pivot.SetCurrentItem("", "fiText");
  Slide* slide = &pivot.slide;
  Shape* shape = &grid;
  EXPECT_FALSE(UpdateShape(pivot.log, pivot.collector, pivot.presentation, slide, shape));
  Table& table = grid.Table();
  EXPECT_EQ(table.RowCount(), 4);
  EXPECT_EQ((std::vector<std::string>{table.CellText(2, 2), table.CellText(3, 2), table.CellText(4, 2)}),
            (std::vector<std::string>{"p1", "p2", "p3"}));

  // Now five values want rows 2 to 6 of a table with four rows, so p4 already fails at row 5. Rows
  // are not added on demand, and p3 in row 4 stays.
  pivot.AddCell("2", "Grid", "1", "1", "p4");
  pivot.AddCell("2", "Grid", "1", "1", "p5");
  shape = &grid;
  EXPECT_NE(ErrorOf([&] { UpdateShape(pivot.log, pivot.collector, pivot.presentation, slide, shape); }), 0)
      << "a row beyond the table";
  EXPECT_EQ(table.CellText(4, 2), "p3");
}

struct EvidenceCase {
  const char* name;
  std::string id;
  bool result;
  int shapeChange;       // the slide's shape count afterwards, less before
  bool pictureFirst;     // the shape reference denotes a picture at the back
  std::string slideTag;  // the slide's "Delete" tag
  std::size_t records;   // the log's records
};

TEST(UpdateShape, EvidenceLinksPlaceAPhotographACustomImageOrRemoveTheShape)
{
  // A placed picture replaces the shape, so the count stays the same; the other three cases lose
  // one shape. Of these removals, just the missing file leaves a log record, and just the id that
  // matches nothing marks the slide for deletion, although the shape carries MasterDelete in each
  // case.
  const EvidenceCase cases[] = {
      {"a photograph", "p1", true, 0, true, "", 0},
      {"a custom image of width 0", "flat", false, -1, false, "", 0},
      {"a custom image whose file is missing", "missing", false, -1, false, "", 1},
      {"a custom image", "image", true, 0, true, "", 0},
      {"neither", "nothing", false, -1, false, "True", 0},
  };
  for (const EvidenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    FilledSlide fill;
    WritePng(fill.folder / "a.png", 40, 30, {255, 0, 0});
    fill.log.CurrentTemplate("Overview.pptx");
    fill.AddPhoto("400", "300", (fill.folder / "a.png").string(), "g-1", "");
    fill.AddCustomImage("flat", "0", "30", (fill.folder / "a.png").string());
    fill.AddCustomImage("missing", "40", "30", (fill.folder / "gone.png").string());
    fill.AddCustomImage("image", "40", "30", (fill.folder / "a.png").string());
    fill.SetCurrentItem("", "fiEvidLink", {c.id});
    Shape* shape = &fill.ShapeNamed("Photo");
    shape->Tags().Add("MasterDelete", "TRUE");
    Slide* slide = &fill.slide;
    const int shapes = fill.slide.Shapes().Count();
    EXPECT_EQ(UpdateShape(fill.log, fill.collector, fill.presentation, slide, shape), c.result);
    EXPECT_EQ(fill.slide.Shapes().Count() - shapes, c.shapeChange);
    EXPECT_FALSE(fill.HasShape("Photo"));
    if (c.pictureFirst) {
      EXPECT_EQ(shape, &fill.slide.Shapes().Item(1));
      EXPECT_EQ(shape->Type(), kShapeTypePicture);
      EXPECT_EQ((std::vector<double>{shape->Left(), shape->Top(), shape->Width(), shape->Height()}),
                (std::vector<double>{100, 138, 300, 225}));
    }
    EXPECT_EQ(GetSlideTag(fill.slide, "Delete", ""), c.slideTag);
    const std::vector<std::string> records = fill.LogTexts();
    EXPECT_EQ(records.size(), c.records);
    for (const std::string& record : records)
      EXPECT_EQ(record.rfind(c.result ? "FormItemInfoCls::AddPhotoToSlide - " : "FormItemInfoCls::UpdateShape - ", 0),
                0u)
          << record;
  }
}

TEST_F(UpdateShapeTest, APhotographIsPlacedWithLinks)
{
  fill.AddPhoto("400", "300", (fill.folder / "a.png").string(), "g-7", "");
  fill.SetCurrentItem("", "fiEvidLink", {"p1"});
  EXPECT_TRUE(Update("Photo"));
  EXPECT_EQ(shape->ClickAction().SubAddress(), "g-7");
  EXPECT_EQ(fill.slide.Name(), "LinkSlide" + std::to_string(fill.slide.SlideID()));
}

// Diagram views on the fill slide as the fifth and last slide of the presentation.
class DiagramViewTest : public UpdateShapeTest {
protected:
  DiagramViewTest()
  {
    // Inserting at index 0 puts slides in front: two in the first call and one in the second move
    // the fill slide from position 2 to 5.
    const auto before = office::testing::WriteFixture("two-slides", fill.folder / "before.pptx");
    Slides& slides = fill.presentation.Slides();
    slides.InsertFromFile(before.string(), 0, 1, 2);
    slides.InsertFromFile(before.string(), 0, 1, 1);
    for (const std::string id : {"d1", "d2", "d3"}) {
      WritePng(fill.folder / (id + ".png"), 40, 30, {0, 0, 255});
      fill.AddDiagram(id, (fill.folder / (id + ".png")).string());
    }
  }

  // The number of pictures on the slide at the position and whether it still holds the view's shape.
  int Pictures(int position)
  {
    Shapes& shapes = fill.presentation.Slides().Item(position).Shapes();
    int pictures = 0;
    for (int index = 1; index <= shapes.Count(); ++index)
      pictures += shapes.Item(index).Type() == kShapeTypePicture ? 1 : 0;
    return pictures;
  }
  // The placed diagram takes the view's name: the view is the shape of the name that is no picture.
  bool HoldsView(int position)
  {
    Shapes& shapes = fill.presentation.Slides().Item(position).Shapes();
    for (int index = 1; index <= shapes.Count(); ++index)
      if (shapes.Item(index).Name() == "Photo" && shapes.Item(index).Type() != kShapeTypePicture)
        return true;
    return false;
  }
  std::string Tag(int position, const char* name)
  {
    return GetSlideTag(fill.presentation.Slides().Item(position), name, "");
  }

  // A fresh fill slide appended as the last slide, its view shape, with a slide name tag when given.
  Slide& AppendFillSlide(const std::string& slideName)
  {
    const auto again = office::testing::WriteFixture("fill", fill.folder / "again.pptx");
    Slides& slides = fill.presentation.Slides();
    // Takes slide 2 of the fixture file alone. The count as insertion index puts it behind the
    // last slide, so the count read afterwards is its position.
    slides.InsertFromFile(again.string(), slides.Count(), 2, 2);
    Slide& last = slides.Item(slides.Count());
    if (!slideName.empty())
      last.Tags().Add("SlideName", slideName);
    return last;
  }
  bool UpdateOn(Slide& target)
  {
    slide = &target;
    shape = &target.Shapes().Item("Photo");
    return UpdateShape(fill.log, fill.collector, fill.presentation, slide, shape, fake.Processor());
  }
};

TEST_F(DiagramViewTest, ALinkCountOfThreeFillsTheSlideAndTwoCopies)
{
  ASSERT_EQ(fill.presentation.Slides().Count(), 5);
  ASSERT_EQ(&fill.presentation.Slides().Item(5), &fill.slide);
  // The first diagram goes onto the slide itself and each further one onto a copy behind it: three
  // links make two copies, and 5 slides become 7.
  fill.SetCurrentItem("", "fiDrView", {"d1", "d2", "d3"});
  EXPECT_TRUE(Update("Photo"));
  Slides& slides = fill.presentation.Slides();
  ASSERT_EQ(slides.Count(), 7);
  EXPECT_EQ(slide, &slides.Item(5));
  EXPECT_EQ(fill.collector.GetNumOfDuplicates(), 2);
  for (int position = 5; position <= 7; ++position) {
    SCOPED_TRACE(position);
    EXPECT_EQ(Pictures(position), 1);
    EXPECT_FALSE(HoldsView(position));
    EXPECT_EQ(Tag(position, "SlideNum"), "5");
    EXPECT_EQ(Tag(position, "Duplicate"), position == 5 ? "" : "Duplicate");
    EXPECT_EQ(Tag(position, "SlideName"), "Overview 1 Scene " + std::to_string(position - 4));
  }
}

TEST_F(DiagramViewTest, TheDiagramThatReplacedTheViewIsHandedBackForTheCallerToRename)
{
  fill.SetCurrentItem("", "fiDrView", {"d1", "d2"});
  ASSERT_TRUE(Update("Photo"));
  ASSERT_EQ(slide, &fill.presentation.Slides().Item(5));
  // The slide update renames what it is handed back to its number; the deleted view cannot be renamed.
  EXPECT_EQ(shape->Type(), kShapeTypePicture);
  shape->Name(std::to_string(shape->Id()));
  EXPECT_EQ(&slide->Shapes().Item(std::to_string(shape->Id())), shape);
  EXPECT_FALSE(HoldsView(5));
}

TEST_F(DiagramViewTest, ACopyPastTheDuplicateCountersRangeFailsAndLeavesTheCount)
{
  // The counter is already at 32767. The second link needs a copy, whose count would be 32768 and
  // no longer fit in 16 bits.
  fill.collector.SetNumOfDuplicates(INT16_MAX);
  fill.SetCurrentItem("", "fiDrView", {"d1", "d2"});
  EXPECT_EQ(ErrorOf([&] { Update("Photo"); }), kOverflow);
  EXPECT_EQ(fill.collector.GetNumOfDuplicates(), INT16_MAX);
}

TEST_F(DiagramViewTest, ScenesAreCountedPerSlideName)
{
  // The number after the name counts the views filled under that name, and the scene number counts
  // the slides within one view. The slide tagged Other starts its own count at 1, and the untagged
  // third slide falls back to the template name and becomes Overview 2.
  fill.SetCurrentItem("", "fiDrView", {"d1"});
  EXPECT_TRUE(Update("Photo"));
  EXPECT_TRUE(UpdateOn(AppendFillSlide("Other")));
  EXPECT_EQ(Tag(fill.presentation.Slides().Count(), "SlideName"), "Other 1 Scene 1");
  fill.SetCurrentItem("", "fiDrView", {"d1", "d2"});
  Slide& third = AppendFillSlide("");
  // Read before the update, which appends a copy and so raises the count by one.
  const int position = fill.presentation.Slides().Count();
  EXPECT_TRUE(UpdateOn(third));
  EXPECT_EQ(Tag(position, "SlideName"), "Overview 2 Scene 1");
  EXPECT_EQ(Tag(position + 1, "SlideName"), "Overview 2 Scene 2");
}

TEST_F(DiagramViewTest, DiagramNumDecidesTheSlideNameTag)
{
  fill.SetCurrentItem("", "fiDrView", {"d1"});
  // A DiagramNum of 1 gives the slide the bare template name without view and scene numbers, and a
  // 2 gives it no name tag.
  fill.ShapeNamed("Photo").Tags().Add("DiagramNum", "1");
  EXPECT_TRUE(Update("Photo"));
  EXPECT_EQ(Tag(5, "SlideName"), "Overview");
  Slide& next = AppendFillSlide("");
  next.Shapes().Item("Photo").Tags().Add("DiagramNum", "2");
  EXPECT_TRUE(UpdateOn(next));
  EXPECT_EQ(Tag(6, "SlideName"), "");
}

TEST_F(DiagramViewTest, AMissingDiagramDeletesTheCopysPlaceholder)
{
  // The copy for zz is still made and the update still counts as filled, but with no diagram to
  // place the copy ends up without a picture and without the view's shape.
  fill.SetCurrentItem("", "fiDrView", {"d1", "zz"});
  EXPECT_TRUE(Update("Photo"));
  EXPECT_EQ(Pictures(5), 1);
  EXPECT_EQ(Pictures(6), 0);
  EXPECT_FALSE(HoldsView(6));
}

TEST_F(DiagramViewTest, NoLinksRemoveTheShapeAndATemplateWithoutDotFails)
{
  fill.ShapeNamed("Photo").Tags().Add("MasterDelete", "true");
  fill.SetCurrentItem("", "fiDrView", {});
  EXPECT_FALSE(Update("Photo"));
  EXPECT_FALSE(HoldsView(5));
  EXPECT_EQ(Tag(5, "Delete"), "True");

  // The slide name is cut off at the dot of the template name, and without a dot the update fails.
  // A fresh slide is needed because the first half removed the view from slide 5.
  fill.log.CurrentTemplate("Overview");
  fill.SetCurrentItem("", "fiDrView", {"d1"});
  EXPECT_EQ(ErrorOf([&] { UpdateOn(AppendFillSlide("")); }), kInvalidProcedureCall);
}

// A tiny AVI file whose main header gives the frame size.
void WriteAvi(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height)
{
  // The length is given because the literal contains zero bytes, at the first of which a plain
  // conversion would stop.
  std::string bytes("RIFF\0\0\0\0AVI LIST\0\0\0\0hdrlavih\x38\0\0\0", 32);
  // Padding to 64 bytes puts the width at offset 64 and the height at 68, where the AVI main
  // header has them.
  bytes.resize(64, '\0');
  // The lowest byte comes first: 640 is 0x280 and is written as 80 02 00 00.
  for (const std::uint32_t value : {width, height})
    for (int shift = 0; shift < 32; shift += 8)
      bytes.push_back(static_cast<char>(value >> shift));
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST_F(UpdateShapeTest, AVideoLargerThanItsBoxTakesTheBoxWidthAndAFixedShareOfItsHeight)
{
  // 640 × 480 pixels are 480 × 360 points.
  WriteAvi(fill.folder / "clip.avi", 640, 480);
  fill.SetCurrentItem((fill.folder / "clip.avi").string(), "fiVideo");
  EXPECT_FALSE(Update("Photo"));
  EXPECT_FALSE(fill.HasShape("Photo"));
  EXPECT_EQ(shape, &fill.slide.Shapes().Item(fill.slide.Shapes().Count())) << "in front";
  EXPECT_NEAR(shape->Width(), 300.0, 0.01);
  // This is not a proportional fit, which would give 300 × 360 / 480 = 225.
  EXPECT_NEAR(shape->Height(), 216.0, 0.01);
  EXPECT_EQ((std::vector<double>{shape->Left(), shape->Top()}), (std::vector<double>{100, 100}));
  EXPECT_TRUE(fill.SavedShape(shape->Name()).GetAnimationSettings().PlayOnEntry());
}

}  // namespace
}  // namespace generators
