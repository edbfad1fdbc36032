/*
 * Sends keywords with a dimension and a value to articulated symbols and checks the measured size,
 * the line and arrowhead, and the commands recorded. Size keywords work on the whole symbol, while
 * line and arrowhead keywords get handling of their own only when there is a projection. Hence the
 * two symbols, the plain arm and the arm with a pointer. The command machine outlives each symbol,
 * so loops clear it before every case.
 */
#include "core/base/MathUtil.h"
#include "core/tables/PropertyTables.h"
#include "shapes-symbols/artic/tests/ArticEditFixture.h"
#include "shapes-symbols/lines/kLnWrap.h"

#include <algorithm>
#include <vector>

namespace artic_keyword_test {
using namespace artic_fixtures;

class ArticKeywordTest : public ArticEditFixture {
protected:
  // Only for a symbol with a projection line: neither pointer on the way is tested, so the plain
  // arm must not be passed.
  static lnTerm& Arrow(kArtic& artic) { return artic.Qry_ProjectionPart()->Qry_AsLnWrap()->Qry_Terminator(); }
};

TEST_F(ArticKeywordTest, SetDimension)
{
  // The arm's frame is 300 x 20; half a sub-unit of the drawing's scale is the least size.
  const kDgmScale& scale = m_drawing.Qry_Scale();
  // The max keeps a scale without sub-units from dividing by zero. With a resolution of 100, 16
  // sub-units give 100 / 32 = 3, below 5, so the least size is 4; 8 sub-units give 6, which
  // stands.
  const std::int32_t halfSubUnit = scale.Qry_Resolution() / (2 * std::max(1, scale.Qry_SubUnitsPerUnit()));
  const std::int32_t least = halfSubUnit < 5 ? 4 : halfSubUnit;
  struct Case {
    const char* name;
    const char* keyword;
    const char* dimension;
    std::int32_t value;
    const char* measured;  // the key that changes
    double expected;       // its value inside the outline (radians for the rotation)
    bool command;
  };
  // The last row is brought into one turn: -370 + 720 = 350 degrees, about 6.109 radians, a full
  // turn less 10 degrees.
  const std::vector<Case> cases = {
      {"a new width", "SETDIMENSION", "_width_", 600, "_width_", 600, true},
      {"a new height", "SETDIMENSION", "_height_", 50, "_height_", 50, true},
      {"a width not above the line width gives the least size", "SETDIMENSION", "_width_", 0, "_width_",
       static_cast<double>(least), true},
      {"rotation 0 on an unrotated symbol", "SETDIMENSION", "_rotation_", 0, "_rotation_", 0.0, false},
      {"rotation -370 turns to -10 degrees", "SETDIMENSION", "_rotation_", -370, "_rotation_",
       kFullTurnExact - 10.0 * kPi / 180.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_machine.commands.clear();
    auto arm = Arm();
    // The second character tells _rotation_ from _width_ and _height_. Sizes are sent and measured
    // with the line width included, so it is added to the value and taken off the result; an angle
    // has none.
    const double lw = c.measured[1] == 'r' ? 0.0 : arm->Qry_LineWidth();
    Keyword(*arm, c.keyword, c.dimension, c.value + static_cast<std::int32_t>(lw), "Set Size");
    EXPECT_NEAR(Measured(*arm, c.measured) - lw, c.expected, c.measured[1] == 'r' ? 0.005 : 1.0);
    const std::vector<std::string> recorded = Recorded();
    const bool made = std::count(recorded.begin(), recorded.end(), "kCmdMorphPosition 0") == 1;
    EXPECT_EQ(made, c.command);
    if (made) {
      EXPECT_EQ(m_machine.commands[0].description, "Set Size");
      EXPECT_TRUE(m_machine.commands[0].snapshot);
    }
  }
}

TEST_F(ArticKeywordTest, AWidthOnATurnedSymbolScalesAlongItsOwnAxisAndKeepsThePointerAimed)
{
  auto pointing = Pointing();
  pointing->Exec_RotateAround(kPi / 6, pointing->Qry_Center());
  SPoint tip;
  ASSERT_TRUE(pointing->Qry_ProjectionTip(tip));
  const double lw = pointing->Qry_LineWidth();
  // Scaling along the world's x axis instead would tilt the symbol: at a factor of 1.5 its 30
  // degrees would drop to about 21. The height and rotation checked below rule that out.
  Keyword(*pointing, "SETDIMENSION", "_width_", 450 + static_cast<std::int32_t>(lw), "Width");
  EXPECT_NEAR(Measured(*pointing, "_width_") - lw, 450, 2);
  EXPECT_NEAR(Measured(*pointing, "_height_") - lw, 20, 2);
  EXPECT_NEAR(Measured(*pointing, "_rotation_"), kPi / 6, 0.01);
  SPoint after;
  ASSERT_TRUE(pointing->Qry_ProjectionTip(after));
  EXPECT_NEAR(after.x, tip.x, 3) << "the projection points at its target again";
  EXPECT_NEAR(after.y, tip.y, 3);
}

TEST_F(ArticKeywordTest, LineAndArrowheadKeywordsWithAProjection)
{
  struct Case {
    const char* name;
    const char* keyword;
    BYTE styleBefore;
    std::int32_t value;
    BYTE styleAfter;
    std::int32_t widthAfter;  // -1: not looked at
    std::vector<std::string> recorded;
  };
  // Twice the line width is 20, from the profile of 10 set below: 3 is raised to it and 40 passes.
  // The width starts at 30, so either result shows a change.
  const std::vector<Case> cases = {
      {"AR_STN on style 1 gives 3", "AR_STN", 1, 0, 3, -1, {"kCmdMorphShape 5515"}},
      {"AR_STN on 3 gives 0", "ar_stn", 3, 0, 0, -1, {"kCmdMorphShape 5515"}},
      {"AR_WIDTH below twice the line width is raised to it", "AR_WIDTH", 1, 3, 1, 20, {"kCmdMorphShape 5516"}},
      {"AR_WIDTH above it is taken", "Ar_Width", 1, 40, 1, 40, {"kCmdMorphShape 5516"}},
      {"AR_WIDTH on no arrowhead draws one", "AR_WIDTH", 0, 40, 1, 40, {"kCmdMorphShape 5516"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_machine.commands.clear();
    auto pointing = Pointing();
    pointing->Qry_Style().SetProfile(10);
    Arrow(*pointing).Style = c.styleBefore;
    Arrow(*pointing).WidthLu = 30;
    Keyword(*pointing, c.keyword, "", c.value);
    EXPECT_EQ(Arrow(*pointing).Style, c.styleAfter);
    if (c.widthAfter >= 0) {
      EXPECT_EQ(Arrow(*pointing).WidthLu, c.widthAfter);
    }
    EXPECT_EQ(Recorded(), c.recorded);
  }
}

TEST_F(ArticKeywordTest, LineWidthRecordsItsOwnCommandBeforeTheCommonOne)
{
  auto pointing = Pointing();
  pointing->Qry_Style().SetProfile(10);
  Keyword(*pointing, "LineWidth", "", 14);
  EXPECT_EQ(pointing->Qry_LineWidth(), 14);
  // Its own command, then the common handling's: both in the one action.
  const std::vector<std::string> recorded = Recorded();
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded.front(), "kCmdMorphShape 5533");
}

TEST_F(ArticKeywordTest, WithoutAProjectionTheLineKeywordsGoToTheCommonHandling)
{
  for (const char* keyword : {"AR_STN", "AR_WIDTH"}) {
    SCOPED_TRACE(keyword);
    m_machine.commands.clear();
    auto arm = Arm();
    Keyword(*arm, keyword, "", 12);
    // The common handling may record commands of its own; only the two that belong to a projection
    // are ruled out.
    for (const std::string& made : Recorded()) {
      EXPECT_NE(made, "kCmdMorphShape 5515");
      EXPECT_NE(made, "kCmdMorphShape 5516");
    }
  }
  m_machine.commands.clear();
  auto arm = Arm();
  Keyword(*arm, "LINEWIDTH", "", 12);
  EXPECT_EQ(Recorded().size(), 1u) << "the common handling's command alone";
}

TEST_F(ArticKeywordTest, TheSheetOffersStretchLimitsAndTheTwoFlags)
{
  auto arm = Arm();
  std::vector<WORD> properties;
  std::vector<ShapeFlagRow> flags;
  arm->Qry_AttribIds("Diagram", properties, flags);
  ASSERT_FALSE(properties.empty());
  EXPECT_EQ(properties.back(), 117);
  // The flags are counted from the end, so rows before them may change. The size is asserted
  // first, as size() - 2 would wrap round on a shorter list.
  ASSERT_GE(flags.size(), 2u);
  EXPECT_EQ(flags[flags.size() - 2].bit, 0x400u);
  EXPECT_EQ(flags.back().bit, 0x100000u);
  EXPECT_EQ(flags.back().flagSet, 1);
}
}  // namespace artic_keyword_test
