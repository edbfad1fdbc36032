/*
 * Checks the backstage's labels and its vertical line: fonts, colours, window sizes and painted
 * pixels. The labels are real child windows of a frame that is never shown, while painting is
 * checked by calling Draw on a bitmap. Labels and expected sizes use the same fixed text metrics,
 * so the results don't depend on the installed fonts.
 */
#include "ui/backstage/BackstageLabel.h"

#include "ui/backstage/BackstageLook.h"
#include "ui/backstage/tests/BackstageTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

namespace backstage_test {
namespace {

// The size a label of the font needs for the text by the fixed metrics: the one-line extent, rounded
// up, plus one pixel across and sixteen down.
wxSize ExpectedLabelSize(const CFont& font, const std::string& text)
{
  // One measurer serves both the context and the sums below; the 1 by 1 bitmap exists only to give
  // the font a context to be realised in.
  auto measurer = FixedMetrics();
  CBitmap picture(1, 1, 32);
  CDC dc = CDC::ForBitmap(picture);
  dc.SetTextMeasurer(measurer);
  dc.SelectObject(font);
  const FontSpec spec = dc.GetRealisedFont();
  const FontMetrics metrics = measurer->Metrics(spec);
  // Rounding up comes before the margins: a width of 70.2 gives 71 + 1 = 72, and a line height of
  // 40.5 gives 41 + 16 = 57.
  return wxSize(static_cast<int>(std::ceil(measurer->Width(spec, text))) + 1,
                static_cast<int>(std::ceil(metrics.ascent + metrics.descent)) + 16);
}

class BackstageLabelTest : public ::testing::Test {
protected:
  BackstageLabelTest() : m_frame(new wxFrame(nullptr, wxID_ANY, "labels", wxDefaultPosition, wxSize(600, 400))) {}
  ~BackstageLabelTest() override
  {
    // wx only queues a destroyed frame for deletion; the idle pass deletes it and its labels
    // before the next test starts.
    m_frame->Destroy();
    wxTheApp->ProcessIdle();
  }

  template <class Label>
  Label* Make(const std::string& text, int x, int y)
  {
    // The frame owns the label as its child window, so the tests never delete one.
    auto* label = new Label;
    // Set before CreateLabel, so that the label's first size already comes from the fixed metrics.
    label->SetTextMeasurer(FixedMetrics());
    // An ASSERT returns without a value and so can't be used in a function that returns the label.
    EXPECT_TRUE(label->CreateLabel(m_frame, text, x, y, kNoControlNumber));
    return label;
  }

  wxFrame* m_frame;
};

TEST_F(BackstageLabelTest, EachKindHasItsFaceHeightAndColour)
{
  using Kind = BackstageLabelBase::Kind;
  struct Case {
    const char* name;
    Kind kind;
    std::string face;
    int height;
    COLORREF colour;
  } const cases[] = {
      {"title", Kind::kTitle, "Segoe UI Light", 51, 0x4E4E4E},
      {"sub-title", Kind::kSubTitle, "Segoe UI", 30, 0x9A572B},
  };
  // The style table is checked first, then labels of both kinds, which shows that the fonts they
  // create follow it.
  for (const Case& c : cases) {
    const BackstageLabelBase::Style style = BackstageLabelBase::StyleOf(c.kind);
    EXPECT_EQ(style.face, c.face) << c.name;
    EXPECT_EQ(style.height, c.height) << c.name;
    EXPECT_EQ(style.colour, c.colour) << c.name;
  }
  auto* title = Make<BackstageTitleLabel>("Export", 0, 0);
  EXPECT_EQ(title->GetLabelFont().FaceName(), "Segoe UI Light");
  EXPECT_EQ(title->GetLabelFont().GetLogFont().lfHeight, 51) << "a positive cell height";
  auto* subTitle = Make<BackstageSubTitleLabel>("Create PDF", 0, 0);
  EXPECT_EQ(subTitle->GetLabelFont().FaceName(), "Segoe UI");
  EXPECT_EQ(subTitle->GetLabelFont().GetLogFont().lfHeight, 30);
}

TEST_F(BackstageLabelTest, TheWindowIsTheTextsExtentPlusOneAndSixteen)
{
  struct Case {
    const char* name;
    std::string text;
  } const cases[] = {
      {"a word", "Export"},
      {"two words", "Save As"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    // The position is neither zero nor the default, so a label that ignored its x and y would
    // fail.
    auto* label = Make<BackstageTitleLabel>(c.text, 33, 16);
    EXPECT_EQ(label->GetSize(), ExpectedLabelSize(label->GetLabelFont(), c.text)) << c.name;
    EXPECT_EQ(label->GetPosition(), wxPoint(33, 16)) << c.name;
  }
  // No text has width 0, and the extra pixel makes it 1; the height still comes from the font.
  EXPECT_EQ(Make<BackstageSubTitleLabel>("", 0, 0)->GetSize().x, 1) << "an empty text: one pixel wide";
}

TEST_F(BackstageLabelTest, ALongerTextGrowsTheLabelWithoutMovingIt)
{
  auto* label = Make<BackstageSubTitleLabel>("PDF", 250, 90);
  const wxSize before = label->GetSize();
  // The new text is longer, so a label that kept its first size would fail both size checks.
  label->SetText("Create Presentation");
  EXPECT_EQ(label->GetSize(), ExpectedLabelSize(label->GetLabelFont(), "Create Presentation"));
  EXPECT_GT(label->GetSize().x, before.x);
  EXPECT_EQ(label->GetPosition(), wxPoint(250, 90));
  EXPECT_EQ(label->GetLabel(), "Create Presentation");
}

TEST_F(BackstageLabelTest, ALabelPaintsOnWhite)
{
  auto* label = Make<BackstageSubTitleLabel>("PDF", 0, 0);
  const wxSize size = label->GetSize();
  CBitmap picture(size.x, size.y, 32);
  CDC dc = CDC::ForBitmap(picture);
  // The black fill makes sure that the white corners below were painted by Draw.
  dc.FillSolidRect(RECT{0, 0, size.x, size.y}, 0x000000);
  label->Draw(dc);
  EXPECT_EQ(picture.GetPixel(0, 0), kBackstageWhite);
  EXPECT_EQ(picture.GetPixel(size.x - 1, size.y - 1), kBackstageWhite);
  // Draw leaves its text colour set on the context, which lets the sub-title's colour be checked
  // without looking for glyph pixels.
  EXPECT_EQ(dc.GetTextColor(), 0x9A572Bu);
}

// The middle is the width halved and rounded down: 1 gives column 0, and both 5 and 4 give column
// 2.
TEST_F(BackstageLabelTest, TheLineIsOneGreyColumnInTheMiddle)
{
  auto* line = new BackstageVerticalLine;
  ASSERT_TRUE(line->CreateLine(m_frame));
  EXPECT_EQ(line->GetSize().x, 1);
  struct Case {
    const char* name;
    int width;
    int column;
  } const cases[] = {
      {"one pixel wide", 1, 0},
      {"five wide", 5, 2},
      {"four wide", 4, 2},
  };
  for (const Case& c : cases) {
    CBitmap picture(c.width, 40, 32);
    CDC dc = CDC::ForBitmap(picture);
    BackstageVerticalLine::Draw(dc, SIZE{c.width, 40});
    // Each column is checked on the first, centre and last of the 40 rows, so the line has to run
    // the full height and the rest has to be white.
    for (int x = 0; x < c.width; ++x)
      for (int y : {0, 20, 39})
        EXPECT_EQ(picture.GetPixel(x, y), x == c.column ? kBackstageLineGrey : kBackstageWhite)
            << c.name << " at " << x << "," << y;
  }
}

}  // namespace
}  // namespace backstage_test
