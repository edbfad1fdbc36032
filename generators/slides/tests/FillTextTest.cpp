/*
 * Runs FillText on shapes of an opened template deck and checks the shape's text and size, whether
 * the shape is gone, the "Delete" tag on a slide, and the log. Each test, and each row of the
 * table, opens its own FilledSlide, because FillText may delete the shape or tag a slide and so
 * spoil the deck for the next case.
 */
#include "generators/slides/FillText.h"

#include "generators/base/tests/PngPicture.h"
#include "generators/slides/TagLookup.h"
#include "generators/slides/tests/FilledSlide.h"

#include <gtest/gtest.h>
#include <string>

namespace generators {
namespace {

struct TextCase {
  const char* name;
  std::string value;
  std::string masterDelete;  // empty: no tag
  bool deleted;
  std::string slideDelete;  // the last slide's "Delete" tag afterwards
  std::string text;         // the shape's text when kept, paragraphs joined by CR
};

TEST(FillText, WritesTheValueOrDeletesTheShape)
{
  // An empty value, blanks or a lone "<br />" delete the shape; tabs don't. The mark is matched
  // case for case, so "<BR />" stays as text, while "MasterDelete" is read in any case and the
  // slide's tag is then written as "True".
  const TextCase cases[] = {
      {"empty", "", "", true, "", ""},
      {"blanks with MasterDelete", "   ", "True", true, "True", ""},
      {"line break mark with MasterDelete in capitals", "<br />", "TRUE", true, "True", ""},
      {"blanks with MasterDelete false", "   ", "false", true, "", ""},
      {"tabs are text", "\t\t", "True", false, "", "\t\t"},
      {"line break", "a<br />b", "True", false, "", "a\rb"},
      {"line break mark in capitals", "a<BR />b", "", false, "", "a<BR />b"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    FilledSlide fill;
    Shape& shape = fill.ShapeNamed("Summary");
    if (!c.masterDelete.empty())
      shape.Tags().Add("MasterDelete", c.masterDelete);
    EXPECT_TRUE(FillText(fill.log, fill.presentation, shape, c.value));
    EXPECT_EQ(!fill.HasShape("Summary"), c.deleted);
    EXPECT_EQ(GetSlideTag(fill.slide, "Delete", ""), c.slideDelete);
    if (!c.deleted) {
      EXPECT_EQ(fill.ShapeNamed("Summary").Text(), c.text);
    }
    EXPECT_TRUE(fill.LogTexts().empty());
  }
}

TEST(FillText, MasterDeleteMarksThePresentationsLastSlide)
{
  FilledSlide fill;
  Slide& first = fill.presentation.Slides().Item(1);
  Shape& title = first.Shapes().Item("Title 1");
  title.Tags().Add("MasterDelete", "true");
  EXPECT_TRUE(FillText(fill.log, fill.presentation, title, ""));
  EXPECT_EQ(GetSlideTag(first, "Delete", ""), "");
  // The title sits on slide 1, yet the tag lands on slide 2, the deck's last.
  EXPECT_EQ(GetSlideTag(fill.slide, "Delete", ""), "True");
}

TEST(FillText, AShapeThatFitsItsTextTakesTheTextsHeightAndMargins)
{
  FilledSlide fill;
  Shape& fits = fill.ShapeNamed("Notes");
  Shape& fixed = fill.ShapeNamed("Summary");
  const std::string lines = "one<br />two<br />three<br />four";
  EXPECT_TRUE(FillText(fill.log, fill.presentation, fits, lines));
  EXPECT_TRUE(FillText(fill.log, fill.presentation, fixed, lines));
  // Makes sure four lines were laid out, so that the height check below can't pass on a single
  // line.
  EXPECT_GT(fits.TextBoundHeight(), 30.0) << "four lines of 18 points";
  // The box is stored in whole EMU: 1/12700 point.
  EXPECT_NEAR(fits.Height(), fits.TextBoundHeight() + fits.MarginTop() + fits.MarginBottom(), 1.0 / 12700);
  EXPECT_DOUBLE_EQ(fixed.Height(), 40.0);
}

TEST(FillText, AShapeWithoutTextFrameLogsEachFailingStepAndStillAnswersTrue)
{
  FilledSlide fill;
  WritePng(fill.folder / "p.png", 4, 4, {0, 128, 0});
  Shape& picture = fill.slide.Shapes().AddPicture((fill.folder / "p.png").string(), false, true, 10, 10, 40, 40);
  // True comes back even though five steps fail, so the answer alone doesn't tell a caller that
  // the text was written.
  EXPECT_TRUE(FillText(fill.log, fill.presentation, picture, "value"));
  // The text, the auto-size test, and the three statements of the block the failed test enters.
  const std::vector<std::string> records = fill.LogTexts();
  ASSERT_EQ(records.size(), 5u);
  for (const std::string& record : records)
    EXPECT_EQ(record.rfind("FormItemInfoCls::FillText - ", 0), 0u) << record;
}

}  // namespace
}  // namespace generators
