// The definitions the program folder ships (resources/propbar.xml): a text box finds its text edit
// through its own class, every other shape its controls through "generic", several shapes through
// "multiple", each control with the defaults of its kind.

#include "attributes/propbar/PropBarDefinitions.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace shipped_propbar_test {

// The definitions where the sources keep them; every test program knows the source folder.
std::string ShippedText()
{
  const char* source = std::getenv("QUENDA_SOURCE_DIR");
  return ReadWholeFile(std::filesystem::path(source != nullptr ? source : "") / "resources/propbar.xml");
}

std::vector<std::string> Ids(const std::vector<cDef>& items)
{
  std::vector<std::string> ids;
  for (const cDef& item : items)
    ids.push_back(item.id);
  return ids;
}

struct ShippedCase {
  const char* name;
  PropBarSelection selection;
  std::vector<std::string> ids;
};

const ShippedCase kShippedCases[] = {
    {"OneShapeOfAnyClass",
     {"krsymb", "", 0},
     {"line_width", "line_pattern", "line_color_chooser", "fill_color_chooser", "fill_pattern", "fill_patternColor",
      "newline", "dim_length", "dim_width", "dim_radius", "dim_rotation", "dim_text"}},
    {"SeveralShapes", {"multiple", "", 0}, {"line_width", "line_pattern", "line_color_chooser", "fill_color_chooser"}},
    {"ATextBox", {"kcftxt", "", 0}, {"text_content", "newline", "dim_width", "dim_rotation"}},
};

class ShippedPropBar : public ::testing::TestWithParam<ShippedCase> {
protected:
  PropBarDefinitions m_definitions{ShippedText()};
};

TEST_P(ShippedPropBar, GivesTheSelectionItsControls)
{
  ASSERT_TRUE(m_definitions.IsLoaded());
  EXPECT_EQ(Ids(m_definitions.Build(GetParam().selection)), GetParam().ids);
}

INSTANTIATE_TEST_SUITE_P(Selections, ShippedPropBar, ::testing::ValuesIn(kShippedCases),
                         [](const ::testing::TestParamInfo<ShippedCase>& info) { return info.param.name; });

TEST(ShippedPropBarItems, TakeTheTextsOfTheirKindAndStandInTwoRows)
{
  PropBarDefinitions definitions(ShippedText());
  const std::vector<cDef> items = definitions.Build({"kcrater", "", 0});
  ASSERT_EQ(items.size(), 12u);
  EXPECT_EQ(items[0].textp, "Line Width: ");
  EXPECT_EQ(items[0].width, 24);
  EXPECT_EQ(items[3].texti, "Fill Color");
  EXPECT_EQ(items[3].prefix, 4);
  EXPECT_EQ(items[5].row, 0);
  EXPECT_EQ(items[7].row, 1) << "the dimensions on the second row";
  EXPECT_EQ(items[11].width, 120) << "the class's own width before the kind's";
}

}  // namespace shipped_propbar_test
