// The zeruriz texts without their page: the rows from the default text file or from the zeruriz,
// the user's customization applied by name, and the typed wordings written back.

#include "attributes/ui/optionpages/ZerurizTextGroups.h"

#include "core/testing/ZerurizFakes.h"
#include "markup/XmlCursor.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// Gives each test empty forms and data folders and a fake document for crash.zrz. The default
// texts are looked for in the first folder and the user's customization in the second.
class ZerurizTextGroupsTest : public ::testing::Test {
protected:
  ZerurizTextGroupsTest() : m_zeruriz("crash.zrz")
  {
    std::filesystem::create_directories(Forms());
    std::filesystem::create_directories(Data());
    // Property 2 supplies the group's title. Property 3 is the version, which appears without its
    // dot in the name of the default text file: crash, 6.4 and EN give crash_v64_EN.xml.
    m_zeruriz.SetDocProperty(2, "Crash Report");
    m_zeruriz.SetDocProperty(3, "6.4");
    m_places = {Forms().string(), Data().string(), "EN"};
  }
  std::filesystem::path Forms() const { return m_folder.Path() / "forms"; }
  std::filesystem::path Data() const { return m_folder.Path() / "data"; }
  // The texts are deliberately not in alphabetical order, so that the tests can see the rows being
  // sorted.
  void WriteDefaults()
  {
    std::ofstream(Forms() / "crash_v64_EN.xml")
        << "<zeruriz Name=\"crash.zrz\"><sceneList><form><LocText>License Number</LocText>"
           "<LocText>Driver's License</LocText><LocText>Vehicle</LocText></form></sceneList></zeruriz>";
  }
  void WriteCustomization(const std::string& text) { std::ofstream(Data() / "crash_custom_EN.xml") << text; }
  // Reduces a group to pairs of text and wording, which can be compared and printed as a whole.
  static std::vector<std::pair<std::string, std::string>> Rows(const ZerurizTextGroup& group)
  {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const ZerurizTextRow& row : group.rows)
      rows.emplace_back(row.locText, row.wording);
    return rows;
  }

  TempFolder m_folder;
  FakeDocument m_zeruriz;
  ZerurizTextPlaces m_places;
};

using TextRows = std::vector<std::pair<std::string, std::string>>;

TEST_F(ZerurizTextGroupsTest, TheDefaultTextFileGivesOneRowPerText)
{
  WriteDefaults();
  const ZerurizTextGroup group = BuildZerurizTextGroup(m_zeruriz, m_places, true);
  EXPECT_EQ(group.title, "Crash Report");
  EXPECT_EQ(group.masterFile, "crash.zrz");
  EXPECT_EQ(group.customizationPath, (Data() / "crash_custom_EN.xml").string());
  // Sorted by text, and each wording starts out equal to its text.
  EXPECT_EQ(Rows(group), (TextRows{{"Driver's License", "Driver's License"},
                                   {"License Number", "License Number"},
                                   {"Vehicle", "Vehicle"}}));
}

TEST_F(ZerurizTextGroupsTest, TheCustomizationReplacesTheNamedWordingsOnly)
{
  WriteDefaults();
  // The apostrophe in a name and the quote, bracket and slash in another must not upset the
  // matching. "Gone']/x" matches no row and adds none. "Vehicle" is found although it is not in
  // the stringList.
  WriteCustomization(
      "<zeruriz><stringList><CustText LocText=\"Driver's License\">Permit</CustText>"
      "<CustText LocText=\"Gone']/x\">Nothing</CustText></stringList>"
      "<deeper><CustText LocText=\"Vehicle\">Car</CustText></deeper></zeruriz>");
  const struct {
    const char* name;
    // With false, the customization file is ignored although it exists, and the default wordings
    // come back.
    bool withCustomizations;
    TextRows rows;
  } cases[] = {
      {"customized", true, {{"Driver's License", "Permit"}, {"License Number", "License Number"}, {"Vehicle", "Car"}}},
      {"defaults",
       false,
       {{"Driver's License", "Driver's License"}, {"License Number", "License Number"}, {"Vehicle", "Vehicle"}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Rows(BuildZerurizTextGroup(m_zeruriz, m_places, c.withCustomizations)), c.rows) << c.name;
}

// WriteDefaults is not called, so the rows come from the document's own properties: the title and
// property 7 are listed, property 8 is not.
TEST_F(ZerurizTextGroupsTest, WithoutADefaultTextFileTheZerurizTextsAreListed)
{
  m_zeruriz.SetDocProperty(7, "Start a new crash case");
  m_zeruriz.SetDocProperty(8, "Case %d");
  const ZerurizTextGroup group = BuildZerurizTextGroup(m_zeruriz, m_places, true);
  // The name format is kept out of customization.
  EXPECT_EQ(Rows(group),
            (TextRows{{"Crash Report", "Crash Report"}, {"Start a new crash case", "Start a new crash case"}}));
  // An empty title falls back to the file name.
  m_zeruriz.SetDocProperty(2, "");
  EXPECT_EQ(BuildZerurizTextGroup(m_zeruriz, m_places, true).title, "crash.zrz");
}

TEST_F(ZerurizTextGroupsTest, TypedWordingsAreWrittenWithANewGuidAndReadBack)
{
  WriteDefaults();
  std::vector<ZerurizTextGroup> groups = {BuildZerurizTextGroup(m_zeruriz, m_places, true)};
  // A second group that is never edited. It has to be passed over when saving, so the count is 1
  // and no file appears for it.
  FakeDocument other("other.zrz");
  groups.push_back(BuildZerurizTextGroup(other, m_places, true));
  // A text without a row is refused and does not mark the group as edited, so it would not cause a
  // save.
  EXPECT_FALSE(SetZerurizWording(groups[0], "Unknown", "x"));
  EXPECT_FALSE(groups[0].edited);
  EXPECT_TRUE(SetZerurizWording(groups[0], "License Number", "Licence No."));
  EXPECT_EQ(SaveEditedZerurizCustomizations(groups), 1);
  EXPECT_FALSE(std::filesystem::exists(Data() / "other_custom_EN.xml"));

  XmlCursor saved;
  ASSERT_TRUE(saved.Load(Data() / "crash_custom_EN.xml"));
  ASSERT_TRUE(saved.FindNext("zeruriz"));
  EXPECT_EQ(saved.Attribute("Name"), "crash.zrz");
  const std::string guid = saved.Attribute("guid");
  EXPECT_FALSE(guid.empty());
  ASSERT_TRUE(saved.FindChild("stringList"));
  // Builds the group again from disk, which proves that the saved file can be read back: only the
  // typed wording differs from the defaults.
  EXPECT_EQ(
      Rows(BuildZerurizTextGroup(m_zeruriz, m_places, true)),
      (TextRows{{"Driver's License", "Driver's License"}, {"License Number", "Licence No."}, {"Vehicle", "Vehicle"}}));

  // Each save is told apart from the last by its guid.
  SetZerurizWording(groups[0], "Vehicle", "Car");
  EXPECT_EQ(SaveEditedZerurizCustomizations(groups), 1);
  XmlCursor again;
  ASSERT_TRUE(again.Load(Data() / "crash_custom_EN.xml"));
  ASSERT_TRUE(again.FindNext("zeruriz"));
  EXPECT_NE(again.Attribute("guid"), guid);
}

}  // namespace
