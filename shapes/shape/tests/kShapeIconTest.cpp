/*
 * Checks how a shape is turned into an icon made of a copy of itself and a text label below it.
 * Exec_MakeIcon builds the two members and passes them to an installed icon maker, which the tests
 * replace with one that merely keeps them for inspection. That maker is shared state outside the
 * fixture, so it is put back after each test.
 */
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/closed/kRectEllipses.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/ShapeFamilyServices.h"
#include "shapes/styles/ksDrwMod.h"
#include "shapes/styles/ksText.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kshape_icon_test {
// The icon symbol the icon maker builds: it keeps its members.
class FakeIcon : public kShape {
public:
  explicit FakeIcon(std::vector<std::unique_ptr<kShape>> members) : members(std::move(members)) {}
  // The icon owns its members, so the raw pointers the test takes from them are valid only while
  // the icon lives.
  std::vector<std::unique_ptr<kShape>> members;
};

class kShapeIconTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    RegisterClosedFigureKinds();
    // Installing hands back the maker that was in place, and TearDown needs it to leave other
    // tests undisturbed.
    m_old = InstallIconMaker([](std::vector<std::unique_ptr<kShape>> members) -> std::unique_ptr<kShape> {
      return std::make_unique<FakeIcon>(std::move(members));
    });
  }
  void TearDown() override { InstallIconMaker(m_old); }

  IconMaker m_old;
};

TEST_F(kShapeIconTest, TheIconHoldsTheCopyAtTheOriginAndTheLabelUnderIt)
{
  kCfWrap shape(SPoint(500, 700), 200, 100);
  shape.SetProperty(18, "Table");
  shape.SetProperty(21, "furniture");
  ksText textStyle;
  LOGFONT font{};
  font.lfHeight = -300;
  textStyle.SetFont(font);
  textStyle.SetTextColor(viColor(0xFF));

  const std::unique_ptr<kShape> made = shape.Exec_MakeIcon(120, 40, textStyle);
  const auto* icon = dynamic_cast<const FakeIcon*>(made.get());
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->Qry_Property(21), "furniture") << "the icon takes the object's properties";
  ASSERT_EQ(icon->members.size(), 2u);

  const SRect copy = icon->members[0]->Qry_Bounds();
  // The copy hangs below the origin with its middle on x = 0, wherever the object itself stands.
  EXPECT_EQ(copy.top, 0) << "the copy's top at 0";
  EXPECT_EQ(copy.left, -copy.right) << "centred on x 0";
  EXPECT_EQ(shape.Qry_Center(), SPoint(500, 700)) << "the object itself stays";

  const auto* label = dynamic_cast<const kCfWrap*>(icon->members[1].get());
  ASSERT_NE(label, nullptr);
  // The copy's bottom less half the box, less its top (0), less one.
  EXPECT_EQ(label->Qry_Figure()->Qry_FigureCenter(), SPoint(0, copy.bottom - 20 - 1));
  EXPECT_EQ(label->Qry_Figure()->Qry_Width(), 120);
  EXPECT_EQ(label->Qry_Figure()->Qry_Height(), 40);
  const kStyle& look = label->Qry_Style();
  EXPECT_TRUE(look.Qry_FlagBits(kStyle::kFlagNoLine));
  EXPECT_TRUE(look.Qry_FlagBits(kStyle::kFlagNoFill));
  ASSERT_NE(look.Qry_Text(), nullptr);
  // The label's text comes from property 18 of the object.
  EXPECT_EQ(label->GetName(), "Table");
  LOGFONT labelFont{};
  ASSERT_TRUE(look.Qry_Text()->Qry_Font(labelFont));
  EXPECT_EQ(labelFont.lfHeight, -300);
  viColor colour;
  ASSERT_TRUE(look.Qry_Text()->Qry_TextColor(colour));
  EXPECT_EQ(colour.Qry_RGB(), 0xFFu);
  ASSERT_TRUE(look.Qry_Text()->Qry_BkColor(colour));
  // The given style sets no background colour, so the label gets the default and not a leftover of
  // the text colour read above.
  EXPECT_EQ(colour.Qry_RGB(), 0u) << "the default background";
  ASSERT_NE(look.Qry_DrwMod(), nullptr);
  EXPECT_EQ(look.Qry_DrwMod()->Qry_BkMode(), 1) << "a transparent text background";
}

TEST_F(kShapeIconTest, NoCopyOrNoMakerGivesNoIcon)
{
  kShape base;
  EXPECT_EQ(base.Exec_MakeIcon(10, 10, ksText()), nullptr) << "the base makes no copy";
  // An empty maker stands for none installed; the shape can be copied here, so the missing maker
  // alone causes the null.
  InstallIconMaker({});
  kCfWrap shape(SPoint(0, 0), 10, 10);
  EXPECT_EQ(shape.Exec_MakeIcon(10, 10, ksText()), nullptr);
}
}  // namespace kshape_icon_test
