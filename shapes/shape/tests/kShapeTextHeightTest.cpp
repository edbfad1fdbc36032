/*
 * Checks how a typed height becomes the font height of a shape's text: inches go through the
 * drawing scale and give a positive height, while points, named or bare, give negative twips.
 */
#include "afx/WinRecords.h"
#include "core/display/viColor.h"
#include "geometry/kDgmScale.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksText.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <optional>

namespace shape_text_height_test {
namespace {

TEST(kShapeTextHeight, TheSettingTextGivesTheFontHeight)
{
  TempProfile profile;
  FakeStringTable strings;
  // 762 logical units per foot.
  const kDgmScale scale(kDgmScale::kPageInch, kDgmScale::kFoot, 20.0, 762);
  // 18 in is 1.5 feet, and 1.5 times 762 is 1143; 10 points times 20 is 200, negated. Bare 0 and
  // 73 are refused, but 100 pts is cut to 72 points, and 0 in is raised to 1.
  const struct {
    const char* text;
    std::optional<LONG> height;  // none: refused, the font unchanged
  } cases[] = {
      {"18 in", 1143},  {"10", -200},     {"72", -1440},         {"0", std::nullopt}, {"73", std::nullopt},
      {"10 pts", -200}, {"12 PTS", -240}, {"abc", std::nullopt}, {"100 pts", -1440},  {"0 in", 1},
  };
  for (const auto& c : cases) {
    kShape shape;
    LOGFONT font{};
    // No case yields -99, so finding it afterwards shows that a refused text left the font alone.
    font.lfHeight = -99;
    shape.Qry_Style().SetTextStyle(font, 1, 1, viColor(0), viColor(0), 0);
    EXPECT_EQ(shape.Exec_SetTextHeightText(c.text, scale), c.height.has_value()) << c.text;
    EXPECT_EQ(shape.Qry_Style().Qry_Text()->Qry_LogFont().lfHeight, c.height.value_or(-99)) << c.text;
  }
}

TEST(kShapeTextHeight, AComponentWithoutItsOwnFontStartsFromTheDefaultFont)
{
  TempProfile profile;
  FakeStringTable strings;
  kShape shape;
  shape.SetText(nullptr, {}, "label");
  ASSERT_TRUE(shape.Exec_SetTextHeightText("9", kDgmScale()));
  LOGFONT font;
  ASSERT_TRUE(shape.Qry_Style().Qry_Text()->Qry_Font(font));
  EXPECT_EQ(font.lfHeight, -180);
  EXPECT_EQ(font.lfCharSet, 1);
}

TEST(kShapeTextHeight, NothingIsSetWithoutATextComponent)
{
  kShape shape;
  // A refusal must not create the missing component as a side effect.
  EXPECT_FALSE(shape.Exec_SetTextHeightText("18 in", kDgmScale()));
  EXPECT_EQ(shape.Qry_Style().Qry_Text(), nullptr);
}
}  // namespace
}  // namespace shape_text_height_test
