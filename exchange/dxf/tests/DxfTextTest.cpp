/*
 * Imports single TEXT entities and checks the box each becomes: size, turn, centre, string, font
 * and colour, and the setting that admits texts. OnlyMember does the import and keeps the symbol
 * alive while its one member is examined. The tables cover what decides a box's place and turn:
 * group 50, a second point that gives a direction, and groups 72 and 73, under most of which the
 * second point is the place to align to instead.
 */
#include "core/settings/ProfileAccess.h"
#include "exchange/dxf/DxfTextShape.h"
#include "exchange/dxf/tests/DxfImportFixture.h"
#include "geometry/figures/closed/cfRect.h"
#include "shapes/kinds/kCfTxt.h"
#include "shapes/styles/ksText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace dxf_test;

namespace {

const double kPi = std::acos(-1.0);

struct TextCase {
  const char* name;
  std::string groups;
  std::string text;
  // The box's own width, which a turn leaves alone: the three-character cases expect 30, the empty
  // one 0.
  std::int32_t width;
  // In radians, counter-clockwise, and compared modulo a full turn.
  double rotation;
  // The box's centre: the unturned box spans x 100 to 100 + width and y 200 to 215.
  double centreX;
  double centreY;
};

// A TEXT on (1, 2) feet whose height of 0.12 feet is 12 logical units.
std::string Text(const char* value, const std::string& extra = {})
{
  return Groups({"0", "TEXT", "10", "1", "20", "2", "40", "0.12", "1", value}) + extra;
}

TEST_F(DxfImportTest, TextsBecomeBoxesOnTheirInsertionPoint)
{
  // The level box's centre lies (15, 7.5) from the insertion point (100, 200). A quarter turn
  // makes that (-7.5, 15), so the centre is (92.5, 215); a half turn makes it (-15, -7.5), so (85,
  // 192.5). The UTF-8 text has four bytes but three characters, hence 30 wide. The literals with
  // hex escapes are split because b and c are hex digits too and would be taken into the escape.
  const std::vector<TextCase> cases = {
      {"three characters", Text("abc"), "abc", 30, 0.0, 115, 207.5},
      {"group 50 of 90 turns about the insertion point", Text("abc", Groups({"50", "90"})), "abc", 30, kPi / 2, 92.5,
       215},
      {"a second point straight above turns too", Text("abc", Groups({"11", "1", "21", "5"})), "abc", 30, kPi / 2, 92.5,
       215},
      {"group 50 of 0 leaves the turn to the second point", Text("abc", Groups({"50", "0", "11", "0", "21", "2"})),
       "abc", 30, kPi, 85, 192.5},
      {"a second point on the first turns nothing", Text("abc", Groups({"11", "1", "21", "2"})), "abc", 30, 0.0, 115,
       207.5},
      {"a second point to the right turns nothing", Text("abc", Groups({"11", "9", "21", "2"})), "abc", 30, 0.0, 115,
       207.5},
      {"UTF-8 counts characters",
       Text("\xC3\xA4"
            "bc"),
       "\xC3\xA4"
       "bc",
       30, 0.0, 115, 207.5},
      {"Windows-1252 is read as such",
       Text("\xE4"
            "bc"),
       "\xC3\xA4"
       "bc",
       30, 0.0, 115, 207.5},
      {"an empty text has no width", Groups({"0", "TEXT", "10", "1", "20", "2", "40", "0.12"}), "", 0, 0.0, 100, 207.5},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The shape belongs to the symbol the fixture holds, so it is good only until the next call of
    // OnlyMember.
    const kShape* shape = OnlyMember(EntitiesFile(c.groups));
    const auto* box = dynamic_cast<const kCfTxt*>(shape);
    ASSERT_NE(box, nullptr);
    const cfRect* rect = ClosedOf<cfRect>(box);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->Qry_Width(), c.width);
    EXPECT_EQ(rect->Qry_Height(), 15) << "12 and a quarter";
    // The remainder brings the difference to within half a turn of zero, so pi and -pi count as
    // the same rotation.
    EXPECT_NEAR(std::remainder(rect->Qry_Rotation() - c.rotation, 2 * kPi), 0.0, 1e-6);
    EXPECT_NEAR(rect->Qry_FigureCenter().x, c.centreX, 1.0);
    EXPECT_NEAR(rect->Qry_FigureCenter().y, c.centreY, 1.0);
    EXPECT_NE(box->Qry_Flag(5, 1), 0u);
    const ksText* text = box->Qry_Style().Qry_Text();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Qry_String(), c.text);
    EXPECT_EQ(text->Qry_LogFont().lfHeight, -140) << "the text style's font";
  }
}

struct JustificationCase {
  // Values of group 72 and group 73, in that order.
  const char* name;
  const char* horizontal;
  const char* vertical;
  // The level box's centre around the alignment point (500, 500); the box is 30 wide and 15 high.
  double centreX;
  double centreY;
};

// Fault mended: CAD programs write group 10 as the left baseline point they computed and group 11 as
// the alignment point; turning every text along 10 to 11 turned a middle-centre text by some degrees
// and stood a top-left one on end. The combinations python3-ezdxf writes, with group 10 where a CAD
// program computes it for a text of this box's size.
TEST_F(DxfImportTest, JustifiedTextsStandLevelOnTheirAlignmentPoint)
{
  // Left, centre and right put the box's centre at 515, 500 and 485, half of 30 either side of the
  // point. Vertical 0 and 1 both stand the box on the point, 500 + 7.5, and 3 hangs it below, 500
  // - 7.5; horizontal 4 centres the height even with vertical 0.
  const std::vector<JustificationCase> cases = {
      {"centre", "1", "0", 500, 507.5},        {"right", "2", "0", 485, 507.5},
      {"middle", "4", "0", 500, 500.5},        {"bottom left", "0", "1", 515, 507.5},
      {"bottom centre", "1", "1", 500, 507.5}, {"bottom right", "2", "1", 485, 507.5},
      {"middle left", "0", "2", 515, 500.5},   {"middle centre", "1", "2", 500, 500.5},
      {"middle right", "2", "2", 485, 500.5},  {"top left", "0", "3", 515, 492.5},
      {"top centre", "1", "3", 500, 492.5},    {"top right", "2", "3", 485, 492.5},
  };
  for (const JustificationCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Group 10 is deliberately off the alignment point: the direction from (485, 496) to (500,
    // 500) is some 15 degrees, which would show as a rotation.
    const std::string groups = Groups({"0", "TEXT", "10", "4.85", "20", "4.96", "40", "0.12", "1", "abc", "72",
                                       c.horizontal, "11", "5", "21", "5", "73", c.vertical});
    const cfRect* rect = ClosedOf<cfRect>(OnlyMember(EntitiesFile(groups)));
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->Qry_Rotation(), 0.0) << "level";
    EXPECT_NEAR(rect->Qry_FigureCenter().x, c.centreX, 1.0);
    EXPECT_NEAR(rect->Qry_FigureCenter().y, c.centreY, 1.0);
  }
}

TEST_F(DxfImportTest, AlignedAndFittedTextsRunAlongTheirTwoPoints)
{
  // For these two values of group 72 the second point gives the direction again: it is straight
  // above the first, so the quarter turn and centre are those of the plain text with such a point.
  for (const char* horizontal : {"3", "5"}) {
    SCOPED_TRACE(horizontal);
    const cfRect* rect = ClosedOf<cfRect>(
        OnlyMember(EntitiesFile(Text("abc", Groups({"72", horizontal, "11", "1", "21", "5", "73", "0"})))));
    ASSERT_NE(rect, nullptr);
    EXPECT_NEAR(rect->Qry_Rotation(), kPi / 2, 1e-6);
    EXPECT_NEAR(rect->Qry_FigureCenter().x, 92.5, 1.0);
    EXPECT_NEAR(rect->Qry_FigureCenter().y, 215, 1.0);
  }
}

TEST_F(DxfImportTest, TextsImportOnlyWhileTheSettingIsOne)
{
  // The line is imported under each setting, so the symbol exists even when the text is left out.
  const std::string file = EntitiesFile(Line("0", "0", "1", "0") + Text("abc"));
  // The 2 shows that the setting must equal one, not merely differ from zero; ending on 1 shows
  // that texts come back after being switched off.
  for (const int setting : {0, 2, 1}) {
    SCOPED_TRACE(setting);
    ASSERT_TRUE(IniWriteInt("Import", "DxfText", setting));
    const std::unique_ptr<kRSymb> symbol = Import(file);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(Members(*symbol).size(), setting == 1 ? 2u : 1u);
  }
}

TEST_F(DxfImportTest, ATextsColourIsItsTextColour)
{
  const std::string tables =
      Groups({"0", "SECTION", "2", "TABLES", "0", "LAYER", "2", "Green", "62", "3", "0", "ENDSEC"});
  // COLORREF keeps red in the low byte, so 0x0000FF is red. The first text has a colour number of
  // its own; the second has none and takes that of its layer.
  const std::vector<std::pair<std::string, COLORREF>> cases = {
      {Groups({"62", "1"}), 0x0000FF},
      {Groups({"8", "Green"}), 0x00FF00},
  };
  for (const auto& [groups, colour] : cases) {
    SCOPED_TRACE(groups);
    const kShape* shape = OnlyMember(tables + EntitiesFile(Text("abc", groups)));
    ASSERT_NE(shape, nullptr);
    const ksText* text = shape->Qry_Style().Qry_Text();
    ASSERT_NE(text, nullptr);
    viColor textColour;
    ASSERT_TRUE(text->Qry_TextColor(textColour)) << "the include bit is set";
    EXPECT_EQ(textColour.Qry_RGB(), colour);
    // A newly made box is the yardstick, so the check holds whatever such a box answers for its
    // line colour.
    EXPECT_EQ(LineColour(*shape), LineColour(kCfTxt(SRect(0, 10, 10, 0)))) << "no line colour";
  }
}

}  // namespace
