#include "core/tables/PropertyTables.h"

#include "core/testing/ZerurizFakes.h"
#include "markup/XmlCursor.h"
#include "tests/support/FakeStringTable.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

class PropertyTablesTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    for (const auto& [number, text] : std::map<UINT, std::string>{{8026, "Name"},
                                                                  {8156, "GUID"},
                                                                  {8065, "Scene Type"},
                                                                  {8113, "Page Break Before"},
                                                                  {8242, "Value is Required"},
                                                                  {8262, "Ignore in Vantrix XML"},
                                                                  {8234, "Show Form in Case Manager"}})
      m_strings.Set(number, text);
  }

  FakeStringTable m_strings;
};

TEST_F(PropertyTablesTest, TablesHaveTheirRowsInOrder)
{
  ASSERT_EQ(DocPropertyTable().size(), 30u);
  ASSERT_EQ(ShapePropertyTable().size(), 163u);
  ASSERT_EQ(ShapeFlagTable().size(), 63u);
  ASSERT_EQ(LegacyFlagTable().size(), 23u);

  EXPECT_EQ(DocPropertyTable().front().name, "FsMasterFile");
  EXPECT_EQ(DocPropertyTable()[27].number, 33);
  EXPECT_EQ(DocPropertyTable().back().name, "DocLongitude");
  EXPECT_EQ(ShapePropertyTable().front().number, 60);
  EXPECT_EQ(ShapePropertyTable()[1].name, "Source");
  EXPECT_EQ(ShapePropertyTable().back().name, "stretchLimits");
  EXPECT_EQ(ShapeFlagTable()[45].name, "ShellCheck");
  EXPECT_EQ(ShapeFlagTable()[45].caption, 8248u);
  EXPECT_EQ(LegacyFlagTable().back().attribute, "LWOverride");

  // Captions stay within the property caption range; numbers of a table are unique but for the
  // two flag rows that share a name.
  std::set<std::uint16_t> numbers;
  int editTables = 0;
  for (const ShapePropertyRow& row : ShapePropertyTable()) {
    EXPECT_TRUE(numbers.insert(row.number).second) << row.number;
    EXPECT_GE(row.caption, 8000u);
    EXPECT_LE(row.caption, 8185u);
    editTables += row.editTable.empty() ? 0 : 1;
  }
  EXPECT_EQ(editTables, 24);
}

// Every caption the tables name is a string of the English resource sources.
TEST(PropertyTables, CaptionsAreInTheStringTable)
{
  const char* sourceDir = std::getenv("QUENDA_SOURCE_DIR");
  ASSERT_NE(sourceDir, nullptr);
  std::ifstream in(std::filesystem::path(sourceDir) / "resources" / "strings.txt");
  ASSERT_TRUE(in);
  std::set<std::uint32_t> strings;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && std::isdigit(static_cast<unsigned char>(line.front())))
      strings.insert(static_cast<std::uint32_t>(std::stoul(line)));
  for (const ShapePropertyRow& row : ShapePropertyTable())
    EXPECT_EQ(strings.count(row.caption), 1u) << row.number << " caption " << row.caption;
  for (const ShapeFlagRow& row : ShapeFlagTable())
    EXPECT_EQ(strings.count(row.caption), 1u) << row.name << " caption " << row.caption;
}

TEST_F(PropertyTablesTest, PropertyLookups)
{
  std::uint16_t number = 0;
  EXPECT_EQ(GetPropertyKeyId("", number), 1);
  EXPECT_EQ(number, 82);
  EXPECT_EQ(PropertyKeyIdOrZero("FORMGROUPNAME"), 77);
  EXPECT_EQ(PropertyKeyIdOrZero("NoSuchProperty"), 0);

  std::string name = "untouched";
  EXPECT_EQ(GetPropertyKeyName(9999, name), 0);
  EXPECT_EQ(name, "untouched");
  EXPECT_EQ(GetPropertyKeyName(1003, name), 1);
  EXPECT_EQ(name, "");
  EXPECT_EQ(PropertyKeyName(17), "Name");

  const struct {
    std::uint16_t number;
    const char* caption;
  } captions[] = {
      {17, "Name"}, {60, "GUID"}, {82, "Scene Type"}, {1903, "Page Break Before"}, {9999, "Property ID 9999"}};
  for (const auto& c : captions)
    EXPECT_EQ(PropertyDisplayName(c.number), c.caption) << c.number;

  EXPECT_EQ(FindPropertyIdByCaption("page break BEFORE"), 11003);
  EXPECT_EQ(FindPropertyIdByCaption("guid"), 60);
  EXPECT_EQ(FindPropertyIdByCaption("Nothing like it"), 0);

  const ShapePropertyRow* combo = FindShapePropertyRow(64);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->editTable, "ComboBehavior");
}

TEST_F(PropertyTablesTest, DocumentPropertyLookups)
{
  std::string name;
  EXPECT_EQ(GetDocPropertyName(22, name), 1);
  EXPECT_EQ(name, "DocType");
  EXPECT_EQ(GetDocPropertyName(28, name), 0);
  std::uint16_t number = 0;
  EXPECT_EQ(GetDocPropertyId("fsguid", number), 1);
  EXPECT_EQ(number, 33);
  EXPECT_EQ(GetDocPropertyId("Guid", number), 0);
}

TEST_F(PropertyTablesTest, FlagLookups)
{
  const struct {
    const char* name;
    int found;
    int flagSet;
    std::uint32_t bit;
  } byName[] = {{"IgnoreItem", 1, 1, 0x40000000}, {"ignoreitem", 1, 1, 0x40000000},
                {"*nomatch*", 1, 6, 0x4},         {"nomatch", 0, 0, 0},
                {"ShellCheck", 1, 6, 0x2000},     {"SpellCheck", 0, 0, 0},
                {"FormShowInMngr", 1, 2, 0x2}};
  for (const auto& c : byName) {
    int flagSet = 0;
    std::uint32_t bit = 0;
    EXPECT_EQ(GetShapeFlagByName(c.name, flagSet, bit), c.found) << c.name;
    EXPECT_EQ(flagSet, c.flagSet) << c.name;
    EXPECT_EQ(bit, c.bit) << c.name;
  }

  EXPECT_EQ(GetPropertyGroupLabel(2, 0x80), "Ignore in Vantrix XML");
  EXPECT_EQ(GetPropertyGroupLabel(6, 0x4), "Value is Required");
  EXPECT_EQ(GetPropertyGroupLabel(6, 0x8), "");
  EXPECT_EQ(GetPropertyGroupLabel(99, 0x4), "");

  int flagSet = 0;
  std::uint32_t bit = 0;
  EXPECT_EQ(FindPropertyGroupLabel("show form in case MANAGER", flagSet, bit), 1);
  EXPECT_EQ(flagSet, 2);
  EXPECT_EQ(bit, 0x2u);
  EXPECT_EQ(FindPropertyGroupLabel("No such caption", flagSet, bit), 0);
}

TEST_F(PropertyTablesTest, LegacyAttributesSetFlags)
{
  const struct {
    const char* attribute;
    const char* value;
    int result;
    int flagSet;
    std::uint32_t bit;
  } cases[] = {{"Rotate", "false", 1, 1, 0x10}, {"rotate", "FALSE", 1, 1, 0x10},  {"Rotate", "true", 0, 0, 0},
               {"Paint", "top", 1, 1, 0x800},   {"MergePaint", "0", 1, 1, 0x400}, {"Unknown", "1", 0, 0, 0}};
  for (const auto& c : cases) {
    FakeDrawing shape("s");
    EXPECT_EQ(ApplyLegacyShapeFlag(c.attribute, c.value, shape), c.result) << c.attribute << "=" << c.value;
    if (c.result)
      EXPECT_TRUE(shape.Qry_Flag(c.flagSet, c.bit)) << c.attribute;
    else
      EXPECT_TRUE(shape.flags.empty()) << c.attribute;
  }
}

TEST_F(PropertyTablesTest, ListsOneElementPerNamedRowInTableOrder)
{
  XmlCursor xml;
  xml.Parse("<old/>");
  WritePropertyIdList(xml);
  xml.Reset();
  ASSERT_TRUE(xml.FindNext());
  EXPECT_EQ(xml.Name(), "Guid");
  EXPECT_EQ(xml.Data(), "60");
  int count = 1;
  std::vector<std::string> names{"Guid"};
  while (xml.FindNext()) {
    ++count;
    names.push_back(xml.Name());
  }
  int named = 0;
  for (const ShapePropertyRow& row : ShapePropertyTable())
    named += row.name.empty() ? 0 : 1;
  EXPECT_EQ(count, named);
  EXPECT_EQ(names.back(), "stretchLimits");

  WriteShapeFlagList(xml);
  xml.Reset();
  ASSERT_TRUE(xml.FindNext());
  EXPECT_EQ(xml.Name(), "AlignToStreet");
  EXPECT_EQ(xml.Data(), "1,4");
  ASSERT_TRUE(xml.FindNext("IgnoreItem"));
  EXPECT_EQ(xml.Data(), "1,1073741824");
  ASSERT_TRUE(xml.FindNext("IgnoreItem"));
  EXPECT_EQ(xml.Data(), "2,128");
  EXPECT_FALSE(xml.FindNext());
}

}  // namespace
