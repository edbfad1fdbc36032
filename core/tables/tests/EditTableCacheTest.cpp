/*
 * Runs the edit table cache over a temporary folder and fake documents and checks which source
 * each kind of reference reads, what is cached and what a failure reports. The fixture lays out
 * one system table file, two zerurizs with different tables and rules, and a casebook bound to the
 * first of them. Tests change the language, the files or the casebook and then ask again, which
 * shows when tables are read anew. Tables and rules already handed out must stay usable through
 * such changes.
 */
#include "core/tables/EditTableCache.h"

#include "core/settings/FolderMacros.h"
#include "core/tables/ZerurizCache.h"
#include "core/testing/ZerurizFakes.h"
#include "markup/XmlCursor.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The codes in entry order, so that one comparison checks both the content and the order of a
// table.
std::vector<std::string> Codes(const kEditTable& table)
{
  std::vector<std::string> codes;
  for (int i = 0; i < table.GetCount(); ++i)
    codes.push_back(table.GetCode(i));
  return codes;
}

class EditTableCacheTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The message assertions below look for these texts, with %1 replaced by the table or file
    // name.
    m_strings.Set(6786, "Error %1 - ");
    m_strings.Set(7025, "An error occurred opening the edit table file (%1)");
    m_strings.Set(7026, "Edit table %1 not found in edit table file");
    m_strings.Set(7028, "An error occurred creating an edit table using the business rules external module.");
    m_strings.Set(7029, "An error occurred loading a dynamic business rules edit table from XML.");
    // The source is global and its lambda captures this fixture, so the previous one is kept here
    // and put back in TearDown; otherwise later tests would call into a destroyed object.
    m_previousFolders = SetMacroFolderSource({[this] { return m_root.Path().string(); }, {}});
    std::filesystem::create_directories(m_root.Path() / "system");
    m_forms = m_root.Path() / "forms";
    std::filesystem::create_directories(m_forms);
    // The "; kept" line is not a comment in the system file: it becomes an entry with an empty
    // code, the third one expected of "^Colors".
    WriteWholeFile(m_root.Path() / "system" / "bretables.txt",
                   "[Colors]\r\nR\tRed\r\nG\tGreen\r\n; kept\r\n[ComboBehavior]\r\n0\tNormal\r\n");

    m_zeruriz = std::make_shared<FakeDocument>("Forms.brfs", 1);
    // In the rich text \par ends a line and \tab parts code, text and modifier. Here the line
    // starting with ";" is dropped, unlike in the system file. The texts of [Lookup] are
    // themselves references: K1 leads to the system table Colors, K2 to Road.
    m_zeruriz->workbook.Add("Zeruriz Tables").richText =
        R"({\rtf1{\fonttbl{\f0 Arial;}}[Road]\par P\tab Paved\tab urban\par G\tab Gravel\tab rural\par )"
        R"(; comment\par [Lookup]\par K1\tab ^Colors\par K2\tab Road\par})";
    // Two rulesets whose names differ only in case, so a lookup that ignored case would return the
    // wrong one for "a".
    m_zeruriz->workbook.Add("Edit Rules").richText =
        R"(<Rules><Ruleset Name="A">first</Ruleset><Ruleset Name="a">second</Ruleset></Rules>)";
    m_other = std::make_shared<FakeDocument>("Other.brfs", 1);
    m_other->workbook.Add("Edit Rules").richText = R"(<Rules><Ruleset Name="Z">zed</Ruleset></Rules>)";
    // This zeruriz has no "Zeruriz Tables" drawing, so its Road table comes from the text file
    // beside it and differs from the one in Forms.brfs.
    WriteWholeFile(m_forms / "Other.txt", "[Road]\nX\tExpress\n");
    // Empty files are enough: they only have to be listed in the forms folder, as the loader below
    // answers with the fakes by path.
    WriteWholeFile(m_forms / "Forms.brfs", "");
    WriteWholeFile(m_forms / "Other.brfs", "");

    ZerurizServices services;
    services.formsFolder = [this] { return m_forms.string(); };
    services.languageCode = [this] { return m_language; };
    services.loadZerurizFromFile = [this](const std::string& path, int) -> std::shared_ptr<ICasebookDocument> {
      if (path == (m_forms / "Forms.brfs").string())
        return m_zeruriz;
      if (path == (m_forms / "Other.brfs").string())
        return m_other;
      return nullptr;
    };
    services.setClipboardText = [this](const std::string& text) {
      m_clipboard = text;
      return true;
    };
    m_zerurizs = std::make_unique<ZerurizCache>(services);
    m_cache = std::make_unique<EditTableCache>(*m_zerurizs);

    m_casebook.properties = {{1, "Forms.brfs"}, {22, "7"}};
    FakeDrawing& accident = m_casebook.workbook.Add("Accident");
    // K9 is deliberately not a code of [Lookup], so the item "Unknown" has a value that leads
    // nowhere.
    accident.itemValues = {{"Kind", "K1"}, {"Unknown", "K9"}};
    accident.helper = std::make_shared<FakeFormHelper>();
    accident.helper->rowTables["Vehicles[*]"].AddEntry("000001000002", "Car", "V");
    FakeDrawing& page = m_casebook.workbook.Add("Page");
    page.itemValues = {{"Other", "K2"}};
    m_casebook.scripts = std::make_shared<FakeScripts>();
    // "Bad" is cut off in the middle of a tag, which makes LoadFromXml fail with 7029.
    m_casebook.scripts->tables = {{"Colours", "<T><ITEM CODE=\"1\">One</ITEM></T>"}, {"Bad", "<T><ITEM"}};
    // The item sits on "Page", not on "Accident", so a reference that names no drawing reads its
    // value from "Page".
    m_item = std::make_unique<FakeFormItem>(&m_casebook, &page);
  }
  void TearDown() override { SetMacroFolderSource(m_previousFolders); }

  FakeStringTable m_strings;
  TempFolder m_root;
  std::filesystem::path m_forms;
  std::string m_language = "EN";
  std::string m_clipboard;
  MacroFolderSource m_previousFolders;
  std::shared_ptr<FakeDocument> m_zeruriz;
  std::shared_ptr<FakeDocument> m_other;
  std::unique_ptr<ZerurizCache> m_zerurizs;
  // Declared after m_zerurizs, on which it is built, and therefore destroyed before it.
  std::unique_ptr<EditTableCache> m_cache;
  FakeDocument m_casebook;
  std::unique_ptr<FakeFormItem> m_item;
};

TEST_F(EditTableCacheTest, ReferencesPickTheirSource)
{
  // The first character picks the source: ^ the system file, * the rows of a drawing's form
  // helper, + the casebook's scripts, # a lookup, none the zeruriz's own tables. A folder part is
  // cut at the first separator only, so "a\b/Road" looks for "b/Road". A part after ## selects
  // entries by modifier, letter case included.
  const struct {
    const char* reference;
    UINT failure;  // 0: success; kNoMessage: failure without a message
    std::vector<std::string> codes;
    const char* messagePart;
  } cases[] = {
      {"^Colors", 0, {"R", "G", ""}, ""},
      {"^Missing", 7026, {}, "Edit table Missing not found in edit table file"},
      {"Road", 0, {"P", "G"}, ""},
      {"forms/Road", 0, {"P", "G"}, ""},
      {"forms\\Road", 0, {"P", "G"}, ""},
      {"a\\b/Road", 7026, {}, "Edit table b/Road not found"},
      {"Colors", 7026, {}, "Edit table Colors not found"},
      {"Road##rural", 0, {"G"}, ""},
      {"Road##Rural", 7026, {}, "Edit table Road##Rural not found"},
      {"*Accident!Vehicles[*]", 0, {"000001000002"}, ""},
      {"*Accident", 7028, {}, "business rules external module"},
      {"*Nowhere!Vehicles[*]", 9999, {}, ""},
      {"+Colours", 0, {"1"}, ""},
      {"+Bad", 7029, {}, "from XML"},
      {"+Missing", 7028, {}, "business rules external module"},
      {"#Lookup#Accident!Kind", 0, {"R", "G", ""}, ""},
      {"#Lookup#Other", 0, {"P", "G"}, ""},
      {"#Lookup#Accident!Unknown", 9999, {}, ""},
      {"#Lookup#Accident!Absent", 9999, {}, ""},
      {"#Lookup", 9999, {}, ""},
  };
  // A lookup takes two steps: "#Lookup#Accident!Kind" reads K1 from the item, finds "^Colors" as
  // the text of K1 in [Lookup] and returns that table. An item without a value, a value without an
  // entry or a reference without an item fails with no message.
  for (const auto& c : cases) {
    EditTableCache::TablePtr table;
    kResult result = m_cache->Qry_EditTable(*m_item, c.reference, table);
    if (c.failure == 0) {
      EXPECT_TRUE(result.m_ok) << c.reference << ": " << result.m_msgText;
      // Stops the test here on null, as the next line dereferences the table.
      ASSERT_NE(table, nullptr) << c.reference;
      EXPECT_EQ(Codes(*table), c.codes) << c.reference;
      continue;
    }
    EXPECT_FALSE(result.m_ok) << c.reference;
    // 9999 only marks the rows that fail without a message; 0 could not, since it already stands
    // for success in this table.
    EXPECT_EQ(result.m_msgNumber, c.failure == 9999 ? 0u : c.failure) << c.reference;
    EXPECT_NE(result.m_msgText.find(c.messagePart), std::string::npos) << c.reference << ": " << result.m_msgText;
  }
}

TEST_F(EditTableCacheTest, FolderPartNamesTheSameTableAndSubTablesAreCached)
{
  // Equal pointers show that the folder part is removed before the cache is asked, and that a
  // sub-table is stored under its full name, "Road##urban", and not extracted twice.
  EditTableCache::TablePtr plain, withFolder, sub, subAgain;
  ASSERT_TRUE(m_cache->Qry_EditTable(*m_item, "Road", plain).m_ok);
  ASSERT_TRUE(m_cache->Qry_EditTable(*m_item, "x/Road", withFolder).m_ok);
  EXPECT_EQ(plain, withFolder);
  ASSERT_TRUE(m_cache->Qry_EditTable(*m_item, "Road##urban", sub).m_ok);
  EXPECT_EQ(sub->GetName(), "Road##urban");
  EXPECT_EQ(m_cache->ZerurizTables().count("Road##urban"), 1u);
  ASSERT_TRUE(m_cache->Qry_EditTable(*m_item, "Road##urban", subAgain).m_ok);
  EXPECT_EQ(sub, subAgain);
}

TEST_F(EditTableCacheTest, DynamicTablesReplaceTheirCacheEntry)
{
  // A "+" table is built again at each of these requests and takes over the cache entry, while the
  // earlier table stays whole for its holder. The scripts are asked for the name without the "+".
  EditTableCache::TablePtr first, second;
  ASSERT_TRUE(m_cache->Qry_EditTable(*m_item, "+Colours", first).m_ok);
  EXPECT_EQ(first->GetName(), "+Colours");
  EXPECT_EQ(m_casebook.scripts->requested, std::vector<std::string>{"Colours"});
  ASSERT_TRUE(m_cache->Qry_EditTable(*m_item, "+Colours", second).m_ok);
  EXPECT_NE(first, second);
  EXPECT_EQ(m_cache->ZerurizTables().at("+Colours"), second);
  EXPECT_EQ(first->GetCount(), 1);

  // Without scripts the request fails although a table of that name is still cached.
  m_casebook.scripts.reset();
  EditTableCache::TablePtr none;
  kResult noScripts = m_cache->Qry_EditTable(*m_item, "+Colours", none);
  EXPECT_EQ(noScripts.m_msgNumber, 7028u);
}

TEST_F(EditTableCacheTest, SystemTableFileMissingIsRetried)
{
  // The failed load must not be remembered: once the file is back, the same cache object finds the
  // table.
  const auto file = m_root.Path() / "system" / "bretables.txt";
  std::filesystem::rename(file, m_root.Path() / "moved.txt");
  EditTableCache::TablePtr table;
  kResult missing = m_cache->LoadEditTable("Colors", table);
  EXPECT_EQ(missing.m_msgNumber, 7025u);
  EXPECT_NE(missing.m_msgText.find("(" + file.string() + ")"), std::string::npos) << missing.m_msgText;
  EXPECT_EQ(table, nullptr);

  std::filesystem::rename(m_root.Path() / "moved.txt", file);
  EXPECT_TRUE(m_cache->LoadEditTable("Colors", table).m_ok);
  ASSERT_NE(table, nullptr);
}

TEST_F(EditTableCacheTest, TablesOfPropertyNumbers)
{
  // Property 64 leads to a table of the system file; a property without a table gives 7026, and
  // for 9999 the message keeps its %1 unfilled.
  EditTableCache::TablePtr table;
  ASSERT_TRUE(m_cache->Qry_EditTableForProperty(64, table).m_ok);
  EXPECT_EQ(table->GetName(), "ComboBehavior");
  kResult unknown = m_cache->Qry_EditTableForProperty(9999, table);
  EXPECT_EQ(unknown.m_msgNumber, 7026u);
  EXPECT_NE(unknown.m_msgText.find("Edit table %1 not found"), std::string::npos);
  kResult unnamed = m_cache->Qry_EditTableForProperty(17, table);
  EXPECT_EQ(unnamed.m_msgNumber, 7026u);
}

TEST_F(EditTableCacheTest, HeldTableSurvivesAReloadOfAnotherZeruriz)
{
  EditTableCache::TablePtr road;
  ASSERT_TRUE(m_cache->Qry_EditTable(*m_item, "Road", road).m_ok);

  FakeDocument otherCasebook("Other.brfs", 7);
  // No drawing is needed here, as a plain table name is resolved through the casebook's zeruriz
  // alone.
  FakeFormItem otherItem(&otherCasebook, nullptr);
  EditTableCache::TablePtr otherRoad;
  ASSERT_TRUE(m_cache->Qry_EditTable(otherItem, "Road", otherRoad).m_ok);
  // The second request replaced the cached tables of Forms.brfs, yet the shared pointer taken
  // before still holds the old Road.
  EXPECT_EQ(m_cache->ZerurizTablesOwner(), "Other.brfs");
  EXPECT_EQ(Codes(*otherRoad), std::vector<std::string>{"X"});
  EXPECT_EQ(Codes(*road), (std::vector<std::string>{"P", "G"}));
  EXPECT_EQ(road->GetText(0), "Paved");
}

TEST_F(EditTableCacheTest, ZerurizTableSourceFollowsTheLanguage)
{
  WriteWholeFile(m_forms / "Forms_DE.txt", "[Strasse]\nA\tAsphalt\n");
  WriteWholeFile(m_forms / "Forms.txt", "[FromFile]\nF\tFile\n");
  // EN in either case reads the drawing, and Forms.txt once the drawing is gone; DE reads
  // Forms_DE.txt although the drawing is there; an empty language reads Forms.txt; FR has no file
  // of its own and gets no tables, not those of Forms.txt.
  const struct {
    const char* language;
    bool itemText;
    const char* table;
  } cases[] = {{"EN", true, "Road"},      {"en", true, "Road"},   {"DE", true, "Strasse"},
               {"EN", false, "FromFile"}, {"", true, "FromFile"}, {"FR", true, nullptr}};
  for (const auto& c : cases) {
    m_language = c.language;
    // The drawings stay cleared for the rows that follow, so the rows that need them must come
    // first.
    if (!c.itemText)
      m_zeruriz->workbook.drawings.clear();
    m_cache->LoadZerurizTables(m_casebook);
    if (c.table) {
      // The drawing holds Road and Lookup, hence two tables; each text file holds one.
      EXPECT_EQ(m_cache->ZerurizTables().size(), 1u + (std::string(c.table) == "Road" ? 1u : 0u)) << c.language;
      EXPECT_EQ(m_cache->ZerurizTables().count(c.table), 1u) << c.language;
    } else {
      EXPECT_TRUE(m_cache->ZerurizTables().empty()) << c.language;
    }
  }
}

TEST_F(EditTableCacheTest, LongZerurizLinesAreCutAt999Characters)
{
  m_language = "DE";
  WriteWholeFile(m_forms / "Forms_DE.txt", "[Long]\nC\t" + std::string(1500, 'x') + "\n");
  m_cache->LoadZerurizTables(m_casebook);
  const auto& table = m_cache->ZerurizTables().at("Long");
  // The cut counts the whole line: 999 characters less the code "C" and the tab leave 997 for the
  // text.
  EXPECT_EQ(table->GetText(0).size(), 997u);
}

TEST_F(EditTableCacheTest, EditRulesByExactName)
{
  std::shared_ptr<XmlCursor> rules;
  ASSERT_TRUE(m_cache->Qry_EditRuleset(m_casebook, "a", rules).m_ok);
  EXPECT_EQ(rules->Data(), "second");
  ASSERT_TRUE(m_cache->Qry_EditRuleset(m_casebook, "A", rules).m_ok);
  EXPECT_EQ(rules->Data(), "first");
  EXPECT_EQ(m_cache->Qry_EditRuleset(m_casebook, "B", rules).m_msgNumber, 7026u);

  std::string xml;
  ASSERT_TRUE(m_cache->Qry_EditRulesXml(m_casebook, xml).m_ok);
  EXPECT_NE(xml.find("<Ruleset Name=\"a\">second</Ruleset>"), std::string::npos);

  // The same zeruriz written in other letters is not reloaded, but rules answer only an exact match.
  FakeDocument upper("FORMS.BRFS", 7);
  // Ruleset "A" exists in this zeruriz, so the failure comes from the letter case of the file name
  // alone.
  EXPECT_EQ(m_cache->Qry_EditRuleset(upper, "A", rules).m_msgNumber, 7026u);

  // Loading the rules of another zeruriz must not move or empty a cursor handed out earlier.
  std::shared_ptr<XmlCursor> held;
  ASSERT_TRUE(m_cache->Qry_EditRuleset(m_casebook, "A", held).m_ok);
  FakeDocument other("Other.brfs", 7);
  ASSERT_TRUE(m_cache->Qry_EditRuleset(other, "Z", rules).m_ok);
  EXPECT_EQ(rules->Data(), "zed");
  EXPECT_EQ(held->Data(), "first");
}

TEST_F(EditTableCacheTest, TableListXml)
{
  m_language = "DE";
  WriteWholeFile(m_forms / "Forms_DE.txt",
                 "[B]\n1\tOne\tm1\n\tNo code\n1\tOne again\tm2\n2\tTwo\n[A]\nx\tEx & <why>\n");
  std::string xml;
  ASSERT_TRUE(m_cache->Qry_EditTablesXml(m_casebook, xml).m_ok);
  XmlCursor expected;
  // Tables come sorted by name, not in file order, and the entry without a code is left out. The
  // second entry of code 1 carries "m1", the modifier of the first entry with that code, and an
  // entry without a modifier gets no such attribute.
  ASSERT_TRUE(expected.Parse(
      "<TableList><Table Name=\"A\"><Item Code=\"x\" Text=\"Ex &amp; &lt;why&gt;\"/></Table>"
      "<Table Name=\"B\"><Item Code=\"1\" Text=\"One\" Modifier=\"m1\"/><Item Code=\"1\" Text=\"One again\" "
      "Modifier=\"m1\"/><Item Code=\"2\" Text=\"Two\"/></Table></TableList>"));
  XmlCursor actual;
  ASSERT_TRUE(actual.Parse(xml)) << xml;
  EXPECT_EQ(actual.Text(), expected.Text());
}

TEST_F(EditTableCacheTest, XsdOfTheZerurizTablesGoesToTheClipboard)
{
  m_language = "DE";
  // The blank in "Road Type" is dropped and "Type" appended, giving "RoadTypeType". Neither the
  // line without a code nor "Q", which has no text, yields an enumeration value.
  WriteWholeFile(m_forms / "Forms_DE.txt", "[Road Type]\nP&1\tPaved <asphalt>\n\tNo code\nQ\n");
  m_cache->LoadZerurizTables(m_casebook);
  const std::string xsd = m_cache->WriteEditTablesXsd();
  EXPECT_EQ(xsd,
            "<xs:simpleType name=\"RoadTypeType\">\r\n"
            "  <xs:restriction base=\"xs:string\">\r\n"
            "    <xs:enumeration value=\"P&amp;1\">\r\n"
            "      <xs:annotation>\r\n"
            "        <xs:documentation>Paved &lt;asphalt&gt;</xs:documentation>\r\n"
            "      </xs:annotation>\r\n"
            "    </xs:enumeration>\r\n"
            "  </xs:restriction>\r\n"
            "</xs:simpleType>\r\n");
  EXPECT_EQ(m_clipboard, xsd);

  XmlCursor schema;
  // The text uses the xs prefix without declaring it, so it is wrapped in a schema element before
  // parsing.
  EXPECT_TRUE(schema.Parse("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">" + xsd + "</xs:schema>"));

  // With no tables loaded the result is empty and the clipboard keeps what it held.
  m_clipboard = "unchanged";
  m_cache->FreeZerurizTables();
  EXPECT_EQ(m_cache->WriteEditTablesXsd(), "");
  EXPECT_EQ(m_clipboard, "unchanged");
}

}  // namespace
