/*
 * Checks a line shape on its own, without a device to draw on: construction, copying and
 * assignment, changes of ends and figure, fixed answers, bounds, hit tests and transformations.
 * The thread through most tests is that arrows are derived data, built from the line's ends, its
 * flags in set 1, and the style and width held by the terminator. Writing to the terminator's
 * fields builds nothing by itself, so the helper ends with Exec_Recalc, while the shape's own
 * setters and transformations are expected to rebuild the arrows themselves. Coordinates grow
 * upwards, so a rectangle's top is its larger y.
 */
#include "shapes-symbols/lines/kLnWrap.h"

#include "core/tables/PropertyTables.h"
#include "geometry/SMatrix.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "geometry/kDgmScale.h"
#include "shapes/styles/ksText.h"
#include "shapes/styles/ksTextLayout.h"

#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace lnwrap_test {
// These bits belong to flag set 1, not to the line flags that are reached through kFlagSet.
constexpr DWORD kBothEnds = kLnWrap::kStartTerminator | kLnWrap::kEndTerminator;

std::unique_ptr<kLnWrap> Line(SPoint start, SPoint end)
{
  return std::make_unique<kLnWrap>(std::make_unique<olLn>(start, end));
}

// A horizontal line of 1000 with long arrows of 60 at the ends given.
std::unique_ptr<kLnWrap> ArrowLine(DWORD ends)
{
  auto line = Line(SPoint(0, 0), SPoint(1000, 0));
  line->SetFlag(1, ends, true);
  line->Qry_Terminator().Style = 1;
  line->Qry_Terminator().WidthLu = 60;
  // Must come after the flags, style and width, because the arrow figures are built from all of
  // them.
  line->Exec_Recalc();
  return line;
}

// A right angle of two segments of 100 each, which is where the length of 200 and the two segments
// expected later come from.
std::unique_ptr<olPolyArc> PolyLine()
{
  SPointArray points;
  for (const SPoint& p : {SPoint(0, 0), SPoint(100, 0), SPoint(100, 100)})
    points.Add(p);
  return std::make_unique<olPolyArc>(points);
}

// Covers the default line, the two arc forms, and the two ways to hand over a figure: a unique
// pointer is adopted, a reference is cloned.
TEST(kLnWrapTest, TheConstructorsMakeTheFiguresTheyName)
{
  const kLnWrap plain;
  ASSERT_NE(dynamic_cast<const olLn*>(plain.Qry_Line()), nullptr);
  EXPECT_EQ(plain.Qry_FigurePoint(), SPoint(0, 0));
  EXPECT_EQ(plain.Qry_End(), SPoint(0, 0));
  EXPECT_EQ(plain.Qry_TextPosition(), 1);
  EXPECT_EQ(plain.Qry_DimensionFlag(), 0);
  EXPECT_EQ(plain.Qry_LineFlags(), 0u);
  EXPECT_TRUE(plain.Qry_Terminator().Qry_IsNone());

  // With the flag off the fourth argument does not bend the arc: the length is the plain distance
  // of 100 between the ends.
  const kLnWrap straightArc(SPoint(0, 0), SPoint(100, 0), false, SPoint(50, 50));
  ASSERT_NE(dynamic_cast<const olArc*>(straightArc.Qry_Line()), nullptr);
  EXPECT_DOUBLE_EQ(straightArc.Qry_Length(), 100.0) << "a flag of 0 gives a straight arc";

  const kLnWrap through(SPoint(0, 0), SPoint(1000, 0), SPoint(500, 500));
  ASSERT_NE(dynamic_cast<const olArc*>(through.Qry_Line()), nullptr);
  // The three points lie on a half circle of radius 500, so the length is 500 pi, about 1570.8;
  // the tolerance of 1 leaves room for rounding.
  EXPECT_NEAR(through.Qry_Length(), 500 * std::numbers::pi, 1.0);
  EXPECT_EQ(through.Qry_MidPoint(), SPoint(500, 500));

  auto figure = std::make_unique<olLn>(SPoint(1, 2), SPoint(3, 4));
  // Taken before the move, since the unique pointer is empty afterwards; the same address inside
  // the shape proves adoption.
  const olLn* adopted = figure.get();
  const kLnWrap owning(std::move(figure));
  EXPECT_EQ(owning.Qry_Line(), adopted);

  const olLn source(SPoint(5, 6), SPoint(7, 8));
  const kLnWrap cloned(source);
  EXPECT_NE(cloned.Qry_Line(), &source);
  EXPECT_EQ(cloned.Qry_End(), SPoint(7, 8));
}

// The source has an arrow at one end only, so a copy that built its arrows before it had its
// flags, or with both ends assumed, would not show exactly one figure.
TEST(kLnWrapTest, ACopyBuildsItsTerminatorsWithItsOwnFlags)
{
  auto source = ArrowLine(kLnWrap::kEndTerminator);
  source->SetTextPosition(4);
  source->SetDimensionFlag(1);
  source->SetFlag(kLnWrap::kFlagSet, kLnWrap::kDimensionLine, true);
  source->SetProperty(18, "Skid");
  const kLnWrap copy(*source);
  EXPECT_NE(copy.Qry_Line(), source->Qry_Line());
  EXPECT_EQ(copy.Qry_End(), SPoint(1000, 0));
  EXPECT_EQ(copy.Qry_TextPosition(), 4);
  EXPECT_EQ(copy.Qry_DimensionFlag(), 1);
  // Only the dimension bit appears here, although the arrow flag was copied as well, because that
  // one lives in set 1.
  EXPECT_EQ(copy.Qry_LineFlags(), kLnWrap::kDimensionLine);
  EXPECT_EQ(copy.Qry_Property(18), "Skid");
  EXPECT_EQ(copy.Qry_Terminator().WidthLu, 60);
  EXPECT_EQ(copy.Qry_Terminator().Qry_Figures().size(), 1u);

  // Cloning goes through the base class, so the result is taken back to a line before its arrows
  // are counted.
  const std::unique_ptr<kShape> clone = source->Clone();
  ASSERT_NE(clone->Qry_AsLnWrap(), nullptr);
  EXPECT_EQ(clone->Qry_AsLnWrap()->Qry_Terminator().Qry_Figures().size(), 1u);
}

// The target starts without arrows and must end with two. Assigning from a line whose figure
// cannot be cloned must leave the target's figure in place instead of a null one.
TEST(kLnWrapTest, AssignmentKeepsItsOwnFigureWhenTheOtherGivesNone)
{
  auto target = Line(SPoint(0, 0), SPoint(10, 0));
  const auto source = ArrowLine(kBothEnds);
  *target = *source;
  EXPECT_EQ(target->Qry_End(), SPoint(1000, 0));
  EXPECT_NE(target->Qry_Line(), source->Qry_Line());
  EXPECT_EQ(target->Qry_Terminator().Qry_Figures().size(), 2u) << "assignment ends in a recalculation";

  // A wrapper without an inner figure clones to nothing.
  const kLnWrap hollow(std::make_unique<olWrap>(std::unique_ptr<outlineFigure>()));
  auto keeper = Line(SPoint(0, 0), SPoint(30, 0));
  // The address is kept so that the check can tell an untouched figure from an equal replacement.
  const outlineFigure* own = keeper->Qry_Line();
  *keeper = hollow;
  EXPECT_EQ(keeper->Qry_Line(), own);
  EXPECT_EQ(keeper->Qry_End(), SPoint(30, 0));
}

TEST(kLnWrapTest, EndsAndFiguresChangeWithARecalculation)
{
  auto line = ArrowLine(kLnWrap::kStartTerminator);
  line->SetStart(SPoint(500, 0));
  EXPECT_EQ(line->Qry_FigurePoint(), SPoint(500, 0));
  EXPECT_DOUBLE_EQ(line->Qry_Length(), 500.0);
  SRect bounds;
  line->Qry_Terminator().Qry_Bounds(bounds);
  EXPECT_EQ(bounds.left, 500) << "the arrow moved with the start";

  // The line now runs from (500, 0) to (500, 40), so its length of 40 cuts the width down from 60.
  // The lowered value is written back to the terminator itself.
  line->SetEnd(SPoint(500, 40));
  EXPECT_EQ(line->Qry_Terminator().WidthLu, 40) << "never longer than the line";

  // A null figure is ignored, and the line keeps the one it has.
  line->SetFigure(nullptr);
  EXPECT_EQ(line->Qry_End(), SPoint(500, 40));
  line->SetFigure(PolyLine());
  EXPECT_NE(dynamic_cast<const olPolyArc*>(line->Qry_Line()), nullptr);
  EXPECT_DOUBLE_EQ(line->Qry_Length(), 200.0);
  std::vector<std::unique_ptr<olArc>> segments;
  line->Qry_Segments(segments, false);
  EXPECT_EQ(segments.size(), 2u);
}

// The unique pointer makes this type move-only, so the cases are pushed one at a time; an
// initializer list would have to copy them.
struct AnswerCase {
  const char* name;
  std::unique_ptr<kLnWrap> line;
  UINT menu;
  UINT hint;
};

// The menu id depends on both figure and arrows: a poly-line has its own menu, but gets the
// general one once it shows an arrow. The hint ignores arrows and follows the figure, unless a
// line flag selects a hint of its own.
TEST(kLnWrapTest, TheConstantAnswers)
{
  std::vector<AnswerCase> cases;
  cases.push_back({"a straight line", Line(SPoint(0, 0), SPoint(10, 0)), 2539, 5080});
  cases.push_back({"a poly-line", std::make_unique<kLnWrap>(PolyLine()), 2611, 5085});
  auto arrowed = std::make_unique<kLnWrap>(PolyLine());
  arrowed->SetFlag(1, kLnWrap::kEndTerminator, true);
  arrowed->Qry_Terminator().Style = 2;
  cases.push_back({"a poly-line with an arrow", std::move(arrowed), 2539, 5085});
  auto kindless = std::make_unique<kLnWrap>(PolyLine());
  // Flagged but with no style chosen, the terminator still counts as none, so the poly-line menu
  // stays.
  kindless->SetFlag(1, kLnWrap::kEndTerminator, true);
  cases.push_back({"a poly-line flagged without a kind", std::move(kindless), 2611, 5085});
  auto dimension = Line(SPoint(0, 0), SPoint(10, 0));
  dimension->SetFlag(kLnWrap::kFlagSet, kLnWrap::kDimensionLine, true);
  cases.push_back({"a dimension line", std::move(dimension), 2539, 5074});
  auto highlighter = Line(SPoint(0, 0), SPoint(10, 0));
  highlighter->SetFlag(kLnWrap::kFlagSet, kLnWrap::kHighlighter, true);
  cases.push_back({"a highlighter stroke", std::move(highlighter), 2539, 5077});

  for (AnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.line->Qry_ContextMenuId(), c.menu);
    std::string text;
    EXPECT_EQ(c.line->Qry_HintText(text), c.hint);
    EXPECT_EQ(c.line->Qry_PropertyDialogId(), 1163u);
    // This and the next two answers are passed on from the inner figure, so they are compared with
    // it and not with constants.
    EXPECT_EQ(c.line->Qry_TypeNameId(), c.line->Qry_Line()->Qry_NameId());
    EXPECT_EQ(c.line->Qry_MoveCursor(), c.line->Qry_Line()->Qry_Cursor());
    EXPECT_EQ(c.line->Qry_FigureKind(), c.line->Qry_Line()->Qry_FigureKind());
    EXPECT_EQ(c.line->Qry_AsLnWrap(), c.line.get());
    DWORD* word = nullptr;
    EXPECT_EQ(c.line->Qry_FlagSet(word), 4);
    // The fallback keeps a null pointer from being read, and differs from the flags used in these
    // cases, so the check fails instead of crashing.
    EXPECT_EQ(word != nullptr ? *word : 0xDEAD, c.line->Qry_LineFlags());
  }
}

TEST(kLnWrapTest, TheAttributePanelReadsTheArrowWidthAndTheLineFlags)
{
  auto line = ArrowLine(kLnWrap::kEndTerminator);
  // For a line this answer is the terminator width, here the 60 set by the helper.
  EXPECT_EQ(line->Qry_LinkedShapeId(), 60u);

  std::vector<WORD> properties;
  std::vector<ShapeFlagRow> flags;
  line->Qry_AttribIds("Symbol", properties, flags);
  std::vector<std::pair<int, DWORD>> rows;
  for (const ShapeFlagRow& row : flags)
    rows.emplace_back(row.flagSet, row.bit);
  const std::vector<std::pair<int, DWORD>> tail{{4, 0x1}, {4, 0x4}, {4, 0x2}, {1, 0x2}};
  // Needed before the next line, which steps four rows back from the end.
  ASSERT_GE(rows.size(), tail.size());
  EXPECT_EQ(std::vector(rows.end() - 4, rows.end()), tail);

  // Emptied so that the last row can only come from the second call.
  flags.clear();
  line->Qry_AttribIds("Streets", properties, flags);
  ASSERT_FALSE(flags.empty());
  EXPECT_EQ(flags.back().flagSet, 1);
  EXPECT_EQ(flags.back().bit, 0x2u);
}

// The line alone grows by 6 on each side. With arrows of 60, half their width is 30, which wins
// across the line, while the 6 still decides beyond the ends.
TEST(kLnWrapTest, BoundsGrowByHalfTheWidthAndTakeInTheTerminators)
{
  auto line = Line(SPoint(0, 0), SPoint(1000, 0));
  line->Qry_Style().SetProfile(11);
  EXPECT_EQ(line->Qry_Bounds(), SRect(-6, 6, 1006, -6)) << "11 / 2 + 1";

  auto arrows = ArrowLine(kBothEnds);
  arrows->Qry_Style().SetProfile(11);
  EXPECT_EQ(arrows->Qry_Bounds(), SRect(-6, 30, 1006, -30));
}

TEST(kLnWrapTest, HitTestsReachTheTerminatorsAndTheText)
{
  auto line = ArrowLine(kLnWrap::kStartTerminator);
  // The point is 20 off the line, far more than the tolerance of 1 used next, so only the arrow
  // can give this answer.
  EXPECT_EQ(line->Qry_Distance(SPoint(60, 20)), 0.0) << "inside the arrow";
  EXPECT_TRUE(line->Qry_IsNear(SPoint(60, 20), 1.0));
  EXPECT_EQ(line->Qry_Distance(SPoint(500, 0)), 0.0) << "never below 0";
  // The point is 101 away and one unit is taken off. On the line itself that would give a negative
  // distance, hence the 0 above.
  EXPECT_DOUBLE_EQ(line->Qry_Distance(SPoint(500, 101)), 100.0);
  EXPECT_FALSE(line->Qry_IsNear(SPoint(500, 101), 50.0));

  LOGFONT font;
  line->Qry_Style().Exec_EnsureText(font, 1, 1)->SetText("Skid");
  auto layout = std::make_unique<ksTextLayout>();
  // A box 200 to 300 above the line, so a point at its middle can only be hit through the cached
  // corners.
  layout->corners = {SPoint(400, 300), SPoint(600, 300), SPoint(600, 200), SPoint(400, 200)};
  line->Qry_Style().Qry_Text()->SetLayout(std::move(layout));
  EXPECT_TRUE(line->Qry_IsNear(SPoint(500, 250), 1.0)) << "the cached text box is hit first";
}

TEST(kLnWrapTest, AnOffsetMovesTheTextBoxAndTheArrowsWithoutALayout)
{
  auto line = ArrowLine(kBothEnds);
  LOGFONT font;
  line->Qry_Style().Exec_EnsureText(font, 1, 1)->SetText("Skid");
  auto layout = std::make_unique<ksTextLayout>();
  layout->corners = {SPoint(400, 300), SPoint(600, 300), SPoint(600, 200), SPoint(400, 200)};
  line->Qry_Style().Qry_Text()->SetLayout(std::move(layout));

  line->Exec_Offset(SPoint(10, -20));
  EXPECT_EQ(line->Qry_FigurePoint(), SPoint(10, -20));
  const ksTextLayout* moved = line->Qry_Style().Qry_Text()->Qry_Layout();
  ASSERT_NE(moved, nullptr);
  // The cached corner (400, 300) is shifted by (10, -20). No device is passed in, so the box has
  // to be moved along, not laid out anew.
  EXPECT_EQ(moved->corners[0], SPoint(410, 280));
  SRect arrows;
  line->Qry_Terminator().Qry_Bounds(arrows);
  EXPECT_EQ(arrows, SRect(10, 10, 1010, -50));
}

// Each case starts from arrows covering x 0 to 1000 and y 30 to -30. Scaling doubles the width
// too, giving 60 to each side; the quarter turn swaps the axes; the flip about y = 50 takes the
// line from 0 to 100, so its arrows span 70 to 130.
TEST(kLnWrapTest, EveryTransformationRebuildsTheTerminators)
{
  struct Case {
    const char* name;
    std::function<void(kLnWrap&)> change;
    SRect arrows;
  };
  const std::vector<Case> cases = {
      {"scale", [](kLnWrap& l) { l.Exec_Scale(2.0); }, SRect(0, 60, 2000, -60)},
      {"transform",
       [](kLnWrap& l) {
         SMatrix m;
         m.SetTranslation(0, 100);
         l.Exec_Transform(m);
       },
       SRect(0, 130, 1000, 70)},
      {"rotate", [](kLnWrap& l) { l.Exec_RotateAround(std::numbers::pi / 2, SPoint(0, 0)); }, SRect(-30, 1000, 30, 0)},
      {"flip left-right", [](kLnWrap& l) { l.Exec_FlipHorzAbout(0); }, SRect(-1000, 30, 0, -30)},
      {"flip up-down", [](kLnWrap& l) { l.Exec_FlipVertAbout(50); }, SRect(0, 130, 1000, 70)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto line = ArrowLine(kBothEnds);
    c.change(*line);
    EXPECT_EQ(line->Qry_Terminator().Qry_Figures().size(), 2u);
    SRect arrows;
    line->Qry_Terminator().Qry_Bounds(arrows);
    EXPECT_EQ(arrows, c.arrows);
  }
}

TEST(kLnWrapTest, AHighlighterStrokeWritesNoMeasurements)
{
  const kDgmScale scale;
  auto line = Line(SPoint(0, 0), SPoint(1000, 0));
  std::ostringstream figure;
  line->Qry_Line()->Exec_WriteMeasurements(figure, scale);
  // Without this, a figure that wrote nothing would let the highlighter check pass for the wrong
  // reason.
  ASSERT_FALSE(figure.str().empty());
  std::ostringstream plain;
  line->Exec_WriteMeasurements(plain, scale);
  EXPECT_EQ(plain.str(), figure.str());

  line->SetFlag(kLnWrap::kFlagSet, kLnWrap::kHighlighter, true);
  std::ostringstream highlighter;
  line->Exec_WriteMeasurements(highlighter, scale);
  EXPECT_EQ(highlighter.str(), "");
}
}  // namespace lnwrap_test
