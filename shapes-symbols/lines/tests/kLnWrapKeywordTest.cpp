/*
 * Sends keywords and one menu command to kLnWrap and checks two things: how the line changes, and
 * which undo command reaches the recording machine. Shape keywords record kCmdMorphShape with a
 * snapshot of the whole object, while a changed measurement records kCmdMorphPosition with the
 * contents form. Requests that change nothing record nothing. The machine and context are shared
 * by the cases of a table, so each loop clears the recorded commands before the next case.
 */
#include "core/base/StringHelpers.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "shapes-symbols/lines/tests/LineEditFixture.h"
#include "shapes/styles/ksText.h"

#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace lnwrap_keyword_test {

std::unique_ptr<kLnWrap> StraightLine(std::int32_t length = 1000)
{
  return std::make_unique<kLnWrap>(std::make_unique<olLn>(SPoint(0, 0), SPoint(length, 0)));
}

std::unique_ptr<kLnWrap> PolyLine(std::initializer_list<SPoint> points)
{
  SPointArray array;
  for (const SPoint& point : points)
    array.Add(point);
  return std::make_unique<kLnWrap>(std::make_unique<olPolyArc>(array));
}

// The ends that carry an arrow: "-", "start", "end" or "both".
std::string Ends(const kLnWrap& line)
{
  // Start is asked first, so the end flag alone decides between the two names in either branch.
  if (line.Qry_TerminatorAtStart())
    return line.Qry_TerminatorAtEnd() ? "both" : "start";
  return line.Qry_TerminatorAtEnd() ? "end" : "-";
}

class kLnWrapKeywordTest : public LineEditFixture {};

TEST_F(kLnWrapKeywordTest, EdgeCases)
{
  // Some cases expect a new arrow to take the hit tolerance as its size. With a tolerance of 0
  // that could not be told from an arrow left without a size.
  ASSERT_GT(m_drawing.Qry_HitTolerance(), 0);
  // For each case, make builds the line, act sends the input, recorded lists the expected commands
  // in order, and check looks at the final line. The fixture is passed in because the lambdas
  // capture nothing.
  struct Case {
    const char* name;
    std::function<std::unique_ptr<kLnWrap>()> make;
    std::function<void(kLnWrapKeywordTest&, kLnWrap&)> act;
    std::vector<std::string> recorded;
    std::function<void(kLnWrapKeywordTest&, kLnWrap&)> check;
  };
  const std::string showArrow = "kCmdMorphShape 5517";
  const Case cases[] = {
      {"arrows shown four times step start, end, both and back to none",
       [] { return StraightLine(); },
       [](kLnWrapKeywordTest& t, kLnWrap& line) {
         std::vector<std::string> steps;
         for (int i = 0; i < 4; ++i) {
           t.Keyword(line, "AR_SHN");
           steps.push_back(Ends(line));
         }
         // The two ends step like a two-bit counter with the start as the low bit, and the fourth
         // step returns to no arrows.
         EXPECT_EQ(steps, (std::vector<std::string>{"start", "end", "both", "-"}));
       },
       {showArrow, showArrow, showArrow, showArrow},
       [](kLnWrapKeywordTest& t, kLnWrap& line) {
         // After the fourth step no end shows an arrow, yet the style and size given on the way
         // are kept.
         EXPECT_EQ(line.Qry_Terminator().Style, lnTerm::kArrow);
         EXPECT_NE(line.Qry_Terminator().WidthLu, 0);
         EXPECT_EQ(line.Qry_Terminator().WidthLu, t.m_drawing.Qry_HitTolerance());
       }},
      {"arrow style 3 steps to 1",
       [] {
         auto line = StraightLine();
         line->Qry_Terminator().Style = lnTerm::kNotchedArrow;
         line->Qry_Terminator().WidthLu = 40;
         return line;
       },
       [](kLnWrapKeywordTest& t, kLnWrap& line) { t.Keyword(line, "AR_STN"); },
       {"kCmdMorphShape 5515"},
       [](kLnWrapKeywordTest&, kLnWrap& line) {
         // Stepping past the last style returns to 1, not to 0, which would mean no terminator.
         // The size of 40 is already set and is not replaced by the tolerance.
         EXPECT_EQ(line.Qry_Terminator().Style, lnTerm::kArrow);
         EXPECT_EQ(line.Qry_Terminator().WidthLu, 40);
       }},
      {"arrow style 0 steps to 1 and takes the pick tolerance",
       [] { return StraightLine(); },
       [](kLnWrapKeywordTest& t, kLnWrap& line) { t.Keyword(line, "ar_stn"); },
       {"kCmdMorphShape 5515"},
       [](kLnWrapKeywordTest& t, kLnWrap& line) {
         EXPECT_EQ(line.Qry_Terminator().Style, lnTerm::kArrow);
         EXPECT_EQ(line.Qry_Terminator().WidthLu, t.m_drawing.Qry_HitTolerance());
       }},
      {"arrow width 3 on a line 5 wide is twice the line",
       [] {
         auto line = StraightLine();
         line->Qry_Style().SetProfile(5);
         return line;
       },
       [](kLnWrapKeywordTest& t, kLnWrap& line) { t.Keyword(line, "AR_WIDTH", "", 3); },
       {"kCmdMorphShape 5516"},
       [](kLnWrapKeywordTest&, kLnWrap& line) {
         // The requested 3 is below twice the line width, 2 * 5 = 10, so it is raised to 10. The
         // missing style becomes an arrow at the same time.
         EXPECT_EQ(line.Qry_Terminator().WidthLu, 10);
         EXPECT_EQ(line.Qry_Terminator().Style, lnTerm::kArrow);
       }},
      {"the text position six times comes back", [] { return StraightLine(); },
       [](kLnWrapKeywordTest& t, kLnWrap& line) {
         std::vector<int> positions;
         for (int i = 0; i < 6; ++i) {
           t.Keyword(line, "NextTextPosition");
           positions.push_back(line.Qry_TextPosition());
         }
         // A new line starts at position 1. The positions run from 0 to 5, so the step after 5
         // goes to 0 and the sixth is back at 1.
         EXPECT_EQ(positions, (std::vector<int>{2, 3, 4, 5, 0, 1}));
       },
       std::vector<std::string>(6, "kCmdMorphShape 5402"),
       [](kLnWrapKeywordTest&, kLnWrap& line) { EXPECT_EQ(line.Qry_TextPosition(), kLnWrap::kTextAtMiddle); }},
      {"a rotation on a figure without one records nothing",
       [] {
         return PolyLine({{0, 0}, {500, 0}, {500, 500}});
       },
       [](kLnWrapKeywordTest& t, kLnWrap& line) { t.Keyword(line, "SETDIMENSION", "_rotation_", 45, "Rotate"); },
       {},
       [](kLnWrapKeywordTest&, kLnWrap& line) { EXPECT_EQ(line.Qry_End(), SPoint(500, 500)); }},
      {"an arc split at its middle handle becomes two segments through start, middle and end",
       [] { return std::make_unique<kLnWrap>(SPoint(0, 0), SPoint(1000, 0), SPoint(500, 200)); },
       [](kLnWrapKeywordTest& t, kLnWrap& line) { t.Command(line, 40080, line.Qry_MidPoint()); },
       {"kCmdMorphPosition 5535"},
       [](kLnWrapKeywordTest&, kLnWrap& line) {
         const auto* split = dynamic_cast<const olPolyArc*>(line.Qry_Line());
         ASSERT_NE(split, nullptr);
         ASSERT_EQ(split->Qry_Parts().size(), 2u);
         EXPECT_EQ(split->Qry_Start(), SPoint(0, 0));
         // The joint lies on the arc's middle point (500, 200), the third point given to the
         // constructor, so the split keeps the line running through it.
         EXPECT_EQ(split->Qry_Parts()[0]->Qry_End(), SPoint(500, 200));
         EXPECT_EQ(split->Qry_End(), SPoint(1000, 0));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_machine.commands.clear();
    std::unique_ptr<kLnWrap> line = c.make();
    c.act(*this, *line);
    EXPECT_EQ(Recorded(), c.recorded);
    c.check(*this, *line);
  }
}

TEST_F(kLnWrapKeywordTest, EachKeywordRecordsTheLineAsItWas)
{
  struct Case {
    const char* keyword;
    std::string text;
    std::int32_t value;
    UINT title;
  };
  // The value column matters just where a keyword needs a number. Each input has to alter a fresh
  // line, because the last check compares the stored bytes before and after.
  const Case cases[] = {
      {"SETTEXT", "Skid", 0, 5532}, {"NEXTTEXTPOSITION", "", 0, 5402}, {"TOGGLEDIMENSIONS", "", 0, 5613},
      {"LINEWIDTH", "", 20, 5533},  {"AR_SHN", "", 0, 5517},           {"AR_STN", "", 0, 5515},
      {"AR_WIDTH", "", 90, 5516},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    m_machine.commands.clear();
    m_context.ClearEventState();
    std::unique_ptr<kLnWrap> line = StraightLine();
    // The snapshot in the command is the whole object, so the comparison uses
    // SaveObjectToGlobalMem and not the contents form of the line.
    const GlobalBlock before = SaveObjectToGlobalMem(*line);
    Keyword(*line, c.keyword, c.text, c.value);
    // This has to be an ASSERT, since the next check reads commands[0].
    ASSERT_EQ(Recorded(), std::vector<std::string>{"kCmdMorphShape " + std::to_string(c.title)});
    // The snapshot is the whole line before the change, and the line did change.
    EXPECT_EQ(BlockBytes(m_machine.commands[0].snapshot), BlockBytes(before));
    EXPECT_NE(BlockBytes(SaveObjectToGlobalMem(*line)), BlockBytes(before));
  }
}

TEST_F(kLnWrapKeywordTest, SettingAnArrowSizeStopsItFollowingTheLine)
{
  for (const char* keyword : {"AR_SHN", "AR_STN", "AR_WIDTH"}) {
    SCOPED_TRACE(keyword);
    std::unique_ptr<kLnWrap> line = StraightLine();
    lnTerm& arrow = line->Qry_Terminator();
    // Both values make the arrow size depend on something other than WidthLu. A size set by
    // keyword must clear them, or the old rule could override it.
    arrow.LineWidthMultiplier = 3.0;
    arrow.WidthUserRequestLu = 17;
    Keyword(*line, keyword, "", 60);
    EXPECT_EQ(arrow.LineWidthMultiplier, 0.0);
    EXPECT_EQ(arrow.WidthUserRequestLu, 0);
  }
}

// The ratio has to be taken while the old width is still in place. A third of the arrow is 60 / 3
// = 20, and the new width 40 exceeds it, so the multiplier becomes 60 / 10 = 6 and the size 6 * 40
// = 240. Taken after the change, the ratio would be 60 / 40 = 1.5 and the arrow would stay at 60.
TEST_F(kLnWrapKeywordTest, LineWidthLetsTheArrowFollowBeforeTheWidthChanges)
{
  std::unique_ptr<kLnWrap> line = StraightLine();
  line->Qry_Style().SetProfile(10);
  line->SetFlag(1, kLnWrap::kEndTerminator, true);
  lnTerm& arrow = line->Qry_Terminator();
  arrow.Style = lnTerm::kArrow;
  arrow.WidthLu = 60;
  Keyword(*line, "LINEWIDTH", "", 40);
  // Wider than a third of the arrow: it follows at its ratio to the old width (60 / 10).
  EXPECT_EQ(arrow.LineWidthMultiplier, 6.0);
  EXPECT_EQ(arrow.WidthLu, 240);
  EXPECT_EQ(line->Qry_LineWidth(), 40);
}

TEST_F(kLnWrapKeywordTest, DimensionsShowTheLengthAndEmptyTheTextWhenSwitchedOff)
{
  std::unique_ptr<kLnWrap> line = StraightLine(1200);
  Keyword(*line, "TOGGLEDIMENSIONS");
  EXPECT_EQ(line->Qry_DimensionFlag(), 1);
  const ksText* text = line->Qry_Style().Qry_Text();
  ASSERT_NE(text, nullptr);
  // The expected text comes from the drawing's own scale, so the test does not depend on the unit
  // or number format in use.
  EXPECT_EQ(text->Qry_String(), m_drawing.Qry_Scale().FormatLength(1200));
  Keyword(*line, "TOGGLEDIMENSIONS");
  EXPECT_EQ(line->Qry_DimensionFlag(), 0);
  // Switching off empties the string but keeps the text object, which is why the pointer fetched
  // earlier can still be read.
  EXPECT_EQ(text->Qry_String(), "");
}

TEST_F(kLnWrapKeywordTest, SetTextMakesAWhiteBackedTextWhenMissing)
{
  std::unique_ptr<kLnWrap> line = StraightLine();
  // The line has no text style yet, so the keyword must create one before it can store the string.
  Keyword(*line, "settext", "Curb");
  const ksText* text = line->Qry_Style().Qry_Text();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Qry_String(), "Curb");
  viColor background;
  ASSERT_TRUE(text->Qry_BkColor(background));
  EXPECT_EQ(background, viColor(0xFFFFFF, 0));
}

TEST_F(kLnWrapKeywordTest, RotationTurnsAboutTheCentreByTheDifference)
{
  // A straight arc reads its rotation from the measurements.
  auto line = std::make_unique<kLnWrap>(SPoint(0, 0), SPoint(1000, 0), false, SPoint(0, 0));
  // The current rotation is read as text, in radians, and serves as the starting angle for the
  // difference below.
  const std::string rotation = GetKeyValue(line->Qry_Line()->Qry_Measurements(kDgmScale(), 0), "_rotation_", "");
  ASSERT_FALSE(rotation.empty());
  Keyword(*line, "SETDIMENSION", "_rotation_", 390, "Rotate");
  ASSERT_EQ(Recorded(), std::vector<std::string>{"kCmdRotate 7102"});
  const CmdRequest& turn = m_machine.commands[0];
  // The keyword value is in degrees and is reduced to one turn: 390 - 360 = 30 degrees, or pi / 6.
  // The command carries the turn still needed, not the target angle, so the current rotation is
  // subtracted.
  EXPECT_NEAR(turn.angle, std::numbers::pi / 6 - AtofClassic(rotation), 1e-9);
  EXPECT_EQ(turn.centre, line->Qry_Center());
}

TEST_F(kLnWrapKeywordTest, MeasurementsChangeLinesAndArcsOnly)
{
  struct Case {
    const char* name;
    std::function<std::unique_ptr<kLnWrap>()> make;
    const char* key;
    std::int32_t value;
    std::vector<std::string> recorded;
    double length;
  };
  // A line already 1000 long must not leave an empty undo step. The poly-line and the unknown key
  // cover requests the figure cannot answer, and the length has to stay as it was.
  const Case cases[] = {
      {"a line takes its length", [] { return StraightLine(1000); }, "_length_", 600, {"kCmdMorphPosition 0"}, 600},
      {"a line already that long records nothing", [] { return StraightLine(1000); }, "_length_", 1000, {}, 1000},
      {"a straight arc takes its length",
       [] { return std::make_unique<kLnWrap>(SPoint(0, 0), SPoint(1000, 0), false, SPoint(0, 0)); },
       "_length_",
       400,
       {"kCmdMorphPosition 0"},
       400},
      {"a poly-line has no measurements to set",
       [] {
         return PolyLine({{0, 0}, {1000, 0}});
       },
       "_length_",
       400,
       {},
       1000},
      {"an unknown key does nothing", [] { return StraightLine(1000); }, "_width_", 400, {}, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_machine.commands.clear();
    std::unique_ptr<kLnWrap> line = c.make();
    // A change of measurement stores the contents form, unlike the shape keywords, so the
    // reference is taken with SaveToGlobalMem.
    const GlobalBlock before = line->SaveToGlobalMem();
    Keyword(*line, "SETDIMENSION", c.key, c.value, "Set Length");
    EXPECT_EQ(Recorded(), c.recorded);
    EXPECT_NEAR(line->Qry_Length(), c.length, 1.0);
    // Cases that record nothing have no command to inspect. In the others the description is the
    // text sent with the keyword.
    if (!m_machine.commands.empty()) {
      EXPECT_EQ(m_machine.commands[0].description, "Set Length");
      EXPECT_EQ(BlockBytes(m_machine.commands[0].snapshot), BlockBytes(before));
    }
  }
}

TEST_F(kLnWrapKeywordTest, OtherKeywordsGoToTheBase)
{
  std::unique_ptr<kLnWrap> line = StraightLine();
  // The line does not handle the colour itself, so a recorded command shows that the keyword was
  // passed on and not dropped.
  Keyword(*line, "LINECOLOR", "", 0xFF);
  EXPECT_EQ(Recorded(), std::vector<std::string>{"kCmdMorphShape 5386"});
}

}  // namespace lnwrap_keyword_test
