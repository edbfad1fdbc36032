/*
 * Sends keywords, a command and mouse clicks to a callout and checks two results: the callout's
 * changed state and the commands the fixture's machine recorded. The machine and the context
 * belong to the fixture and live for a whole test, so a test with several cases clears them or
 * counts from a known point, while each case builds its own callout. Starting values are written
 * straight into the style and the arrow, which leaves the record to the keyword under test.
 */
#include "core/commands/DrawingCommands.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes-symbols/callout/kCallout.h"
#include "shapes-symbols/lines/tests/LineEditFixture.h"
#include "shapes/styles/ksText.h"

#include <functional>
#include <string>
#include <vector>

namespace callout_keyword_test {

// A callout whose leader runs 1000 units from the commented spot at (0, 0).
kCallout LongCallout()
{
  return kCallout(olLn(SPoint(0, 0), SPoint(1000, 0)));
}

class kCalloutKeywordTest : public LineEditFixture {
protected:
  void DoubleClick(kShape& shape, const SPoint& point)
  {
    // The event goes straight to the shape, without any tool choosing it by its position; what the
    // shape asks for ends up in m_machine.
    event_mouse event(&m_context, event_mouse::kLeftDoubleClick, 0, point, point);
    shape.Ntfy_event(event, m_machine);
  }
};

TEST_F(kCalloutKeywordTest, TheBoxStyleStepsFramedUnderlinedBorderlessAndBack)
{
  kCallout callout = LongCallout();
  std::vector<int> styles;
  for (int i = 0; i < 3; ++i) {
    Keyword(callout, "STYLENEXT");
    styles.push_back(callout.Qry_BoxStyle());
  }
  // Three steps close the cycle at 0, and value 2 is never among the results: 1, then 3, then 0.
  EXPECT_EQ(styles, (std::vector<int>{1, 3, 0}));
  EXPECT_EQ(Recorded(),
            (std::vector<std::string>{"kCmdMorphShape 7113", "kCmdMorphShape 7113", "kCmdMorphShape 7113"}));

  callout.SetBoxStyle(5);
  Keyword(callout, "STYLENEXT");
  EXPECT_EQ(callout.Qry_BoxStyle(), 0) << "an unknown stored style starts over with the framed box";
}

TEST_F(kCalloutKeywordTest, TheArrowStyleSkipsTheBarArrowAndTakesThePickToleranceAsItsSize)
{
  // Checked first because the arrow size expected below is this tolerance; with another fixture
  // value the test stops here instead of failing on the size.
  ASSERT_EQ(m_drawing.Qry_HitTolerance(), 100);
  kCallout callout = LongCallout();
  std::vector<int> kinds;
  for (int i = 0; i < 3; ++i) {
    Keyword(callout, "ar_stn");
    kinds.push_back(callout.Qry_Arrow().Style);
  }
  EXPECT_EQ(kinds, (std::vector<int>{1, 3, 0}));
  // Read after the third step, so the size taken from the tolerance is still there when the style
  // is back at 0.
  EXPECT_EQ(callout.Qry_Arrow().WidthLu, 100);
  EXPECT_EQ(Recorded(),
            (std::vector<std::string>{"kCmdMorphShape 5515", "kCmdMorphShape 5515", "kCmdMorphShape 5515"}));
}

TEST_F(kCalloutKeywordTest, ArrowWidthCases)
{
  struct Case {
    const char* name;
    BYTE kind;
    std::int32_t size;
    WORD lineWidth;
    std::int32_t value;
    BYTE expectedKind;
    std::int32_t expectedSize;
  };
  // With a line width of 30 the lower limit is 2 * 30 = 60: a value of 10 is raised to 60, while
  // 60 and 250 stay. The first case has line width 0 and value 0, so the size comes from the
  // tolerance of 100 and style 0 becomes 1.
  const std::vector<Case> cases = {
      {"0 without an arrowhead: a long arrow of the pick tolerance", 0, 0, 0, 0, 1, 100},
      {"below twice the line width: twice the line width", 3, 40, 30, 10, 3, 60},
      {"twice the width exactly is kept", 1, 40, 30, 60, 1, 60},
      {"a wider value is taken", 1, 40, 30, 250, 1, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The record is shared by the cases, and each expects exactly one command in it.
    m_machine.commands.clear();
    kCallout callout = LongCallout();
    callout.Qry_Style().SetProfile(c.lineWidth);
    callout.Qry_Arrow().Style = c.kind;
    callout.Qry_Arrow().WidthLu = c.size;
    Keyword(callout, "Ar_Width", "", c.value);
    EXPECT_EQ(callout.Qry_Arrow().Style, c.expectedKind);
    EXPECT_EQ(callout.Qry_Arrow().WidthLu, c.expectedSize);
    // The multiplier is 0 in every case, even where the size was worked out from the line width.
    EXPECT_EQ(callout.Qry_Arrow().LineWidthMultiplier, 0.0);
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"kCmdMorphShape 5516"}));
  }
}

TEST_F(kCalloutKeywordTest, TheLineWidthFitsTheArrowheadAtTheStartThenTakesTheProfile)
{
  kCallout callout = LongCallout();
  callout.Qry_Style().SetProfile(2);
  callout.Qry_Arrow().Style = 1;
  callout.Qry_Arrow().WidthLu = 12;
  // The new width 6 exceeds 12 / 3 = 4, so the arrow is refitted. The ratio 12 / 2 = 6 needs the
  // old width 2, hence the arrow comes before the profile: 6 * 6 = 36. With the profile stored
  // first the ratio would be 12 / 6 = 2 and the size would stay 12.
  Keyword(callout, "linewidth", "", 6);
  // A line wider than a third of the arrow starts it following: 12 / 2 per unit of width.
  EXPECT_EQ(callout.Qry_Arrow().WidthLu, 36);
  EXPECT_DOUBLE_EQ(callout.Qry_Arrow().LineWidthMultiplier, 6.0);
  EXPECT_EQ(callout.Qry_Style().Qry_RawProfile(), 6);
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"kCmdMorphShape 5533"}));
}

TEST_F(kCalloutKeywordTest, ANewTextLosesALeadingPlaceholderAndTheSameTextChangesNothing)
{
  struct Case {
    const char* name;
    std::string typed;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"the placeholder in front is dropped", "(new note)abc", "abc"},
      {"a placeholder elsewhere stays", "x(new note)", "x(new note)"},
      {"the placeholder alone leaves an empty text", "(new note)", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kCallout callout = LongCallout();
    Keyword(callout, "SETTEXT", "old");
    // Makes sure the case starts from a different text, so that an expected empty text proves a
    // change.
    ASSERT_EQ(callout.GetName(), "old");
    Keyword(callout, "SETTEXT", c.typed);
    EXPECT_EQ(callout.GetName(), c.expected);
  }

  kCallout same = LongCallout();
  Keyword(same, "SETTEXT", "abc");
  // Counted instead of cleared: the cases above and the first SETTEXT have already left commands
  // in the record.
  const std::size_t recorded = m_machine.commands.size();
  Keyword(same, "SETTEXT", "abc");
  EXPECT_EQ(m_machine.commands.size(), recorded) << "the current text again records nothing";
  EXPECT_EQ(same.GetName(), "abc");
}

TEST_F(kCalloutKeywordTest, OtherKeywordsGoToTheShapeAndRelayTheBox)
{
  kCallout callout = LongCallout();
  Keyword(callout, "SETTEXT", "a note");
  // A copy, not a reference, because the next keyword lays the box out again and the old width is
  // needed for comparison.
  const cfRect before = callout.Qry_Box();
  Keyword(callout, "SETTEXT", "a much longer note than before");
  EXPECT_GT(callout.Qry_Box().Qry_Width(), before.Qry_Width()) << "the box is laid out again on the window";
  EXPECT_FALSE(callout.Qry_IsStale());
}

TEST_F(kCalloutKeywordTest, PropertiesOpenTheLineAndInteriorPages)
{
  kCallout callout = LongCallout();
  Command(callout, Commands::kProperties);
  // Stops the test on an empty record, since front() below needs at least one command; the page
  // order counts as well.
  ASSERT_EQ(Recorded(), (std::vector<std::string>{"kCmdEditStyle 5820"}));
  EXPECT_EQ(m_machine.commands.front().pages, (std::vector<UINT>{1021, 1020}));
}

TEST_F(kCalloutKeywordTest, ClicksEditTheTextOrOfferTheMenu)
{
  kCallout callout = LongCallout();
  DoubleClick(callout, SPoint(10, 10));
  ASSERT_EQ(Recorded(), (std::vector<std::string>{"kCmdEditText 0"}));
  EXPECT_EQ(m_machine.commands.front().shape, &callout);

  struct Case {
    const char* name;
    unsigned keys;
    int menu;
  };
  const std::vector<Case> cases = {
      {"plain release: menu 2517", 0, 2517},
      {"Shift alone: the menu", event_mouse::kShift, 2517},
      {"Shift and Control: nothing", event_mouse::kShift | event_mouse::kControl, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the menu of the case before; otherwise the last case, which expects 0, would still
    // read 2517.
    m_context.ClearContextMenu();
    RightClick(callout, SPoint(30, 40), c.keys);
    EXPECT_EQ(m_context.Qry_ContextMenu(), c.menu);
    if (c.menu != 0) {
      EXPECT_EQ(m_context.Qry_ContextMenuPoint(), SPoint(30, 40));
    }
  }
}
}  // namespace callout_keyword_test
