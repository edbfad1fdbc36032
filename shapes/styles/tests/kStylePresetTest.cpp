/*
 * Applies each numbered preset to a style already full of other settings and compares the
 * resulting chain and query answers with a table. PresetAnswersOf flattens a style into one
 * comparable record, so a single equality check covers bits, line, fill and draw mode. Further
 * tests hold kinds 2 to 4 to the feedback style used for figures, and check that kind 10 takes its
 * fill colour from the loaded globals.
 */
#include "core/testing/GlobalsFixture.h"
#include "geometry/figures/dc/DrawStyle.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksDrwMod.h"
#include "shapes/styles/ksText.h"
#include "shapes/tests/ChainNames.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {
using Names = std::vector<std::string>;

// An empty optional means the style gave no answer, which differs from an answer of 0. The fill
// type and colour are plain values, so there 0 also stands for no fill.
struct Answers {
  BYTE include = 0;
  BYTE flags = 0;
  std::optional<COLORREF> lineColour;
  std::optional<WORD> pattern;
  std::optional<WORD> profile;
  WORD fillType = 0;
  COLORREF fillColour = 0;
  std::optional<int> rop;
  std::optional<int> bkMode;
  friend bool operator==(const Answers&, const Answers&) = default;
};

Answers PresetAnswersOf(const kStyle& style)
{
  Answers answers;
  answers.include = style.Qry_IncludeBits();
  answers.flags = style.Qry_FlagBits();
  viColor colour;
  // Shared by several queries, so it may only be read directly after one that returned true.
  WORD value = 0;
  if (style.Qry_LineColor(colour))
    answers.lineColour = colour.Qry_RGB();
  if (style.Qry_LinePattern(value))
    answers.pattern = value;
  if (style.Qry_Profile(value))
    answers.profile = value;
  // The result is ignored on purpose of the record's layout: without a fill, the field keeps its
  // initial 0.
  style.Qry_FillType(answers.fillType);
  if (style.Qry_FillColor(colour))
    answers.fillColour = colour.Qry_RGB();
  // The getters return defaults (13 and 2) even when nothing was set, so the include bits decide.
  // That is how an explicit 13, as in kind 6, differs from no raster operation.
  if (const ksDrwMod* mode = style.Qry_DrwMod()) {
    if (mode->Qry_IncludeBits(ksDrwMod::kIncludeRop))
      answers.rop = mode->Qry_Rop2();
    if (mode->Qry_IncludeBits(ksDrwMod::kIncludeBkMode))
      answers.bkMode = mode->Qry_BkMode();
  }
  return answers;
}

constexpr COLORREF kNone = viColor::kTransparent;

struct PresetCase {
  int kind;
  Names chain;
  Answers answers;
};

// These lists must stay above the preset table, because objects in one source file are initialised
// in order and the table copies them.
const Names kLineFill{"ksLn", "ksFill"};
const Names kLineFillMode{"ksLn", "ksFill", "ksDrwMod"};

// Without globals the active form item background is its default, 0xE1FFFF.
const PresetCase kPresets[] = {
    {0, kLineFill, {0x03, 0x01, {}, 0, 0, 0, kNone, {}, {}}},
    {1, kLineFillMode, {0x03, 0x01, 0x00FF00, 2, 0, 0, kNone, {}, 1}},
    {2, kLineFillMode, {0x03, 0x01, 0xFFFFFF, 0, 0, 0, kNone, 7, 1}},
    {3, kLineFillMode, {0x03, 0x01, 0xFFFFFF, 0, 0, 0, kNone, 7, 1}},
    {4, kLineFillMode, {0x03, 0x01, 0xFFFFFF, 0, 0, 0, kNone, 7, 1}},
    {5, kLineFillMode, {0x03, 0x01, 0xFF00FF, 0, 0, 0, kNone, 7, 1}},
    {6, kLineFillMode, {0x03, 0x00, 0x000000, 0, 0, 1, 0x00FF00, 13, {}}},
    {7, kLineFill, {0x03, 0x00, 0xFF0000, 0, 0, 1, 0xFFFFFF, {}, {}}},
    {8, {"ksLn", "ksDrwMod", "ksFill"}, {0x02, 0x01, 0x00FFFF, 0, {}, 0, kNone, 7, {}}},
    {9, kLineFill, {0x03, 0x00, 0xFF0000, 0, 0, 1, 0xFF0000, {}, {}}},
    {10, {"ksFill"}, {0x02, 0x00, {}, {}, {}, 1, 0xE1FFFF, {}, {}}},
    {11, {}, {0x00, 0x00, {}, {}, {}, 0, 0, {}, {}}},
};

TEST(kStylePreset, EveryKind)
{
  for (const PresetCase& c : kPresets) {
    kStyle style;
    // The profile, flags, text and gradient fill set here must all be gone afterwards. Kind 11
    // shows it best: it expects an empty chain and zero bits, so a preset also clears what it
    // doesn't replace.
    style.SetProfile(40);
    style.SetFlagBits(kStyle::kFlagFollowFill | kStyle::kFlagNoLine);
    style.InsertNext(std::make_unique<ksText>());
    style.SetFill(RGB(1, 2, 3), 5, 0);
    style.Exec_ApplyPreset(c.kind);
    EXPECT_EQ(ChainNames(style), c.chain) << "kind " << c.kind;
    EXPECT_EQ(PresetAnswersOf(style), c.answers) << "kind " << c.kind;
  }
}

TEST(kStylePreset, RubberBandMatchesTheFiguresFeedbackStyle)
{
  // The two styles are defined separately, so this comparison is what keeps them from drifting
  // apart.
  const DrawStyle feedback = FeedbackStyle();
  for (int kind : {2, 3, 4}) {
    kStyle style;
    style.Exec_ApplyPreset(kind);
    const Answers answers = PresetAnswersOf(style);
    EXPECT_EQ(answers.lineColour, feedback.lineColour) << kind;
    EXPECT_EQ(answers.pattern, feedback.linePattern) << kind;
    EXPECT_EQ(style.Qry_LineProfile(), feedback.profile) << kind;
    EXPECT_EQ(feedback.lineWidth, 0) << "the thinnest line, as profile 0 draws";
    EXPECT_EQ(style.Qry_FlagBits(kStyle::kFlagNoFill), feedback.noFill) << kind;
    EXPECT_EQ(answers.rop, feedback.rasterOperation) << kind;
    // Comparing an empty optional with 1 gives false, so a style that sets no background mode
    // counts as not transparent.
    EXPECT_EQ(answers.bkMode == 1, feedback.transparentBackground) << kind;
  }
}

class kStylePresetGlobals : public GlobalsFixture {};

TEST_F(kStylePresetGlobals, FormItemBackgroundIsConfigured)
{
  // The setting has to be written before LoadGlobals reads it. The decimal 4660 is 0x1234, clearly
  // different from the default 0xE1FFFF.
  m_install.WriteProfile("[Colors]\r\nFormItemBgActive=4660\r\n");
  ASSERT_EQ(m_globals->LoadGlobals(), 1);
  kStyle style;
  style.Exec_ApplyPreset(10);
  viColor colour;
  ASSERT_TRUE(style.Qry_FillColor(colour));
  EXPECT_EQ(colour, viColor(4660));
}
}  // namespace
