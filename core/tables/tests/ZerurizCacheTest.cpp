/*
 * Drives the cache through fake services: a temporary forms folder supplies file names, and a map
 * from path to fake document decides what loading a file returns. The tests follow how a document
 * finds its zeruriz, as itself, by name in the folder or from its embedded copy, and what is then
 * read or copied from it. Recorded load paths tell a lookup that reused loaded documents from one
 * that loaded again. The last tests add a captured log and a temporary profile for the workbook
 * transform search.
 */
#include "core/tables/ZerurizCache.h"

#include "core/settings/ProfileAccess.h"
#include "core/testing/ZerurizFakes.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

class ZerurizCacheTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    m_forms = m_root.Path() / "forms";
    std::filesystem::create_directories(m_forms);
    // The diagram import error joins both texts: 6786 takes the error number, 5665 the transform
    // path and the zeruriz name.
    m_strings.Set(6786, "Error %1 - ");
    m_strings.Set(5665, "Transform file %1 does not exist for zeruriz %2");
  }

  // Puts a zeruriz file in the forms folder; the fake loader gives back `doc` for it.
  std::shared_ptr<FakeDocument> AddFolderZeruriz(const std::string& fileName)
  {
    WriteWholeFile(m_forms / fileName, "zeruriz");
    auto doc = std::make_shared<FakeDocument>(fileName, 1);
    m_loadable[(m_forms / fileName).string()] = doc;
    return doc;
  }

  ZerurizServices Services()
  {
    // The callbacks capture the fixture and read its members when called, so a change to
    // m_loadable after the cache is built shows in the next load.
    ZerurizServices services;
    services.formsFolder = [this] { return m_forms.string(); };
    services.loadZerurizFromFile = [this](const std::string& path, int flags) -> std::shared_ptr<ICasebookDocument> {
      m_loadedPaths.push_back(path);
      EXPECT_EQ(flags, 7);
      auto it = m_loadable.find(path);
      return it == m_loadable.end() ? nullptr : it->second;
    };
    return services;
  }

  FakeStringTable m_strings;
  TempFolder m_root;
  std::filesystem::path m_forms;
  std::map<std::string, std::shared_ptr<FakeDocument>> m_loadable;
  std::vector<std::string> m_loadedPaths;
};

TEST_F(ZerurizCacheTest, AZerurizIsItsOwnZeruriz)
{
  ZerurizCache cache(Services());
  FakeDocument zeruriz("Self.brfs", 1);
  // The document is a local variable, so the pointer handed back must not delete it.
  EXPECT_EQ(cache.Qry_ZerurizForDoc(zeruriz).get(), &zeruriz);
  EXPECT_TRUE(m_loadedPaths.empty());
}

TEST_F(ZerurizCacheTest, FindingByMasterFileLoadsTheFolderAndComparesExactly)
{
  const auto basic = AddFolderZeruriz("Basic.brfs");
  const auto crash = AddFolderZeruriz("Crash.brfs");
  ZerurizCache cache(Services());
  EXPECT_EQ(cache.FindZerurizByMasterFile("Crash.brfs"), crash);
  EXPECT_EQ(m_loadedPaths.size(), 2u) << "the folder is loaded once, on first use";
  EXPECT_EQ(cache.FindZerurizByMasterFile("Basic.brfs"), basic);
  // Unlike Qry_ZerurizForDoc, this lookup is case-sensitive. Neither miss causes another load, so
  // the count stays at 2.
  EXPECT_EQ(cache.FindZerurizByMasterFile("basic.brfs"), nullptr);
  EXPECT_EQ(cache.FindZerurizByMasterFile("Other.brfs"), nullptr);
  EXPECT_EQ(m_loadedPaths.size(), 2u);
}

TEST_F(ZerurizCacheTest, DocumentTypeIsWorkedOutOnceAndStoredOnlyWhenDecided)
{
  ZerurizCache cache(Services());
  // With no type stored or detected, property 22 stays empty; the detected types 7 and 1 below are
  // stored as text.
  FakeDocument undecided("Missing.brfs");
  cache.Qry_ZerurizForDoc(undecided);
  EXPECT_EQ(undecided.GetDocProperty(22), "");

  FakeDocument casebook("Missing.brfs");
  casebook.detectedType = 7;
  cache.Qry_ZerurizForDoc(casebook);
  EXPECT_EQ(casebook.GetDocProperty(22), "7");

  FakeDocument zeruriz;
  zeruriz.detectedType = 1;
  EXPECT_EQ(cache.Qry_ZerurizForDoc(zeruriz).get(), &zeruriz);
  EXPECT_EQ(zeruriz.GetDocProperty(22), "1");
}

TEST_F(ZerurizCacheTest, FolderZerurizFoundIgnoringCaseAndOnlyZerurizFilesLoaded)
{
  auto accident = AddFolderZeruriz("Accident Report.brfs");
  // The upper-case extension is accepted, while the text file and the directory named like a
  // zeruriz are skipped, which leaves two loads.
  AddFolderZeruriz("Other.BRFS");
  WriteWholeFile(m_forms / "notes.txt", "x");
  std::filesystem::create_directories(m_forms / "folder.brfs");
  ZerurizCache cache(Services());

  FakeDocument casebook("ACCIDENT REPORT.BRFS", 7);
  EXPECT_EQ(cache.Qry_ZerurizForDoc(casebook), accident);
  EXPECT_EQ(m_loadedPaths.size(), 2u);
  EXPECT_EQ(cache.GetZerurizCount(), 2);
  EXPECT_TRUE(cache.IsFolderZeruriz(accident.get()));
  EXPECT_EQ(casebook.embeddedLoads, 0);
}

TEST_F(ZerurizCacheTest, EmbeddedZerurizTakenOnceAndReusedByName)
{
  AddFolderZeruriz("Other.brfs");
  ZerurizCache cache(Services());
  auto embedded = std::make_shared<FakeDocument>("Private.brfs", 1);

  FakeDocument first("Private.brfs", 7);
  first.embedded = embedded;
  EXPECT_EQ(cache.Qry_ZerurizForDoc(first), embedded);

  // This document carries no embedded zeruriz and its name differs in case, so the match can only
  // come from the one kept for the first document.
  FakeDocument second("private.BRFS", 7);
  EXPECT_EQ(cache.Qry_ZerurizForDoc(second), embedded);
  EXPECT_EQ(second.embeddedLoads, 0);
  EXPECT_FALSE(cache.IsFolderZeruriz(embedded.get()));
  ASSERT_EQ(cache.EmbeddedZerurizs().size(), 1u);

  FakeDocument without("Nowhere.brfs", 7);
  EXPECT_EQ(cache.Qry_ZerurizForDoc(without), nullptr);
  EXPECT_EQ(without.embeddedLoads, 1);
  FakeDocument unnamed("", 7);
  EXPECT_EQ(cache.Qry_ZerurizForDoc(unnamed), nullptr);
}

TEST_F(ZerurizCacheTest, EmbeddedZerurizKeptWhenTheFolderHoldsNone)
{
  ZerurizCache cache(Services());
  auto embedded = std::make_shared<FakeDocument>("Private.brfs", 1);
  FakeDocument first("Private.brfs", 7);
  first.embedded = embedded;
  ASSERT_EQ(cache.Qry_ZerurizForDoc(first), embedded);
  // An empty folder must still count as loaded: a reload here would drop the kept embedded
  // zeruriz, as the explicit LoadZerurizs below does, and this document has none of its own.
  FakeDocument second("Private.brfs", 7);
  EXPECT_EQ(cache.Qry_ZerurizForDoc(second), embedded);
  EXPECT_EQ(second.embeddedLoads, 0);

  cache.LoadZerurizs();
  EXPECT_TRUE(cache.EmbeddedZerurizs().empty());
}

TEST_F(ZerurizCacheTest, ReloadKeepsZerurizsCallersHold)
{
  auto accident = AddFolderZeruriz("Accident.brfs");
  ZerurizCache cache(Services());
  FakeDocument casebook("Accident.brfs", 7);
  ZerurizCache::ZerurizPtr held = cache.Qry_ZerurizForDoc(casebook);
  // Dropping the fixture's references leaves the cache and held as owners. The file is still on
  // disk but now loads as null, so the count falls to 0 while held keeps the document alive.
  accident.reset();
  m_loadable.clear();
  cache.LoadZerurizs();
  EXPECT_EQ(cache.GetZerurizCount(), 0);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->GetDocProperty(1), "Accident.brfs");
}

TEST_F(ZerurizCacheTest, MissingFormsFolderGivesNoZerurizs)
{
  ZerurizServices services = Services();
  services.formsFolder = [this] { return (m_root.Path() / "absent").string(); };
  ZerurizCache cache(services);
  EXPECT_EQ(cache.GetZerurizCount(), 0);
  EXPECT_TRUE(m_loadedPaths.empty());
}

TEST_F(ZerurizCacheTest, TextsAndSettings)
{
  auto zeruriz = AddFolderZeruriz("Forms.brfs");
  zeruriz->SetDocProperty(2, "Accident forms");
  zeruriz->SetDocProperty(9,
                          "<settings><setting name=\"Mode\">fast</setting>"
                          "<setting name=\"it's\">quoted</setting><setting name=\"mode\">other</setting></settings>");
  ZerurizCache cache(Services());
  FakeDocument casebook("Forms.brfs", 7);
  FakeDocument orphan("None.brfs", 7);

  EXPECT_EQ(cache.Qry_ZerurizText(casebook, 2), "Accident forms");
  EXPECT_EQ(cache.Qry_ZerurizText(orphan, 2), "");

  // Names are matched as plain text and by case: Mode and mode are two settings, the apostrophe in
  // it's does no harm, and ' or '1'='1 finds nothing instead of the first setting.
  const struct {
    const char* name;
    const char* value;
  } settings[] = {{"Mode", "fast"}, {"mode", "other"}, {"it's", "quoted"}, {"' or '1'='1", ""}, {"Absent", ""}};
  for (const auto& setting : settings)
    EXPECT_EQ(cache.Qry_ZerurizSetting(casebook, setting.name), setting.value) << setting.name;

  // The text is now cut off and not well-formed XML, which gives an empty result; it also shows
  // that the earlier value fast is not remembered.
  zeruriz->SetDocProperty(9, "<settings><setting name=\"Mode\">");
  EXPECT_EQ(cache.Qry_ZerurizSetting(casebook, "Mode"), "");
}

TEST_F(ZerurizCacheTest, FormItemIsACopyNamedAfterItsSource)
{
  auto zeruriz = AddFolderZeruriz("Forms.brfs");
  FakeDrawing& shown = zeruriz->workbook.Add("Driver");
  shown.properties = {{82, "1"}, {77, "People"}};
  // Property 77 is left out of cloning for both drawings, so a copy has it only if the cache puts
  // it back. That happens for Driver, which has this flag, and not for Notes.
  shown.flags[2] = 0x2;
  shown.notCloned = {77};
  FakeDrawing& hidden = zeruriz->workbook.Add("Notes");
  hidden.properties = {{82, "1"}, {77, "People"}};
  hidden.notCloned = {77};
  ZerurizCache cache(Services());
  FakeDocument casebook("Forms.brfs", 7);

  std::unique_ptr<IDrawing> copy = cache.Qry_ZerurizFormItem(casebook, "Driver");
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy.get(), &shown);
  EXPECT_EQ(copy->Qry_Property(1003), "Driver");
  EXPECT_EQ(copy->Qry_Property(77), "People");

  std::unique_ptr<IDrawing> notShown = cache.Qry_ZerurizFormItem(casebook, "Notes");
  ASSERT_NE(notShown, nullptr);
  EXPECT_EQ(notShown->Qry_Property(1003), "Notes");
  EXPECT_EQ(notShown->Qry_Property(77), "");

  EXPECT_EQ(cache.Qry_ZerurizFormItem(casebook, "driver"), nullptr);
}

TEST_F(ZerurizCacheTest, GroupWorkbookHoldsCopiesOfTheGroupInDrawingOrder)
{
  auto zeruriz = AddFolderZeruriz("Forms.brfs");
  zeruriz->workbook.Add("Vehicle 1").properties[77] = "Vehicles";
  zeruriz->workbook.Add("Person").properties[77] = "People";
  zeruriz->workbook.Add("Vehicle 2").properties[77] = "VEHICLES";
  ZerurizCache cache(Services());
  FakeDocument casebook("Forms.brfs", 7);

  // Group names match whatever their case, so Vehicles and VEHICLES are both taken and People is
  // passed over. Lookup counts from 1.
  std::unique_ptr<IWorkbook> group = cache.Qry_ZerurizGroupWorkbook(casebook, "vehicles");
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->GetDrawingCount(), 2);
  EXPECT_EQ(group->Lookup(1)->GetName(), "Vehicle 1");
  EXPECT_EQ(group->Lookup(2)->GetName(), "Vehicle 2");
  EXPECT_NE(group->Lookup(1), zeruriz->workbook.Lookup(1));

  // A group without drawings gives null, and the unchanged live count shows that no workbook was
  // left behind.
  const int live = FakeWorkbook::Live();
  EXPECT_EQ(cache.Qry_ZerurizGroupWorkbook(casebook, "Nobody"), nullptr);
  EXPECT_EQ(FakeWorkbook::Live(), live);
}

TEST_F(ZerurizCacheTest, RowContentNeedsZerurizDrawingAndHelper)
{
  auto zeruriz = AddFolderZeruriz("Forms.brfs");
  zeruriz->workbook.Add("Rows").helper = std::make_shared<FakeFormHelper>();
  zeruriz->workbook.Add("Plain");
  ZerurizCache cache(Services());
  FakeDocument casebook("Forms.brfs", 7);
  FakeDocument orphan("None.brfs", 7);

  const struct {
    FakeDocument* doc;
    const char* drawing;
    int result;
  } cases[] = {{&casebook, "Rows", 1}, {&casebook, "Missing", 0}, {&casebook, "Plain", 0}, {&orphan, "Rows", 0}};
  for (const auto& c : cases) {
    // A fresh pointer for each case means a non-null part can only come from this call.
    std::unique_ptr<IDynRowPart> part;
    EXPECT_EQ(cache.Qry_ZerurizRowContent(*c.doc, c.drawing, "DYNROWHEADER", {}, part), c.result) << c.drawing;
    EXPECT_EQ(part != nullptr, c.result == 1);
    if (part) {
      EXPECT_EQ(static_cast<FakeDynRowPart&>(*part).name, "DYNROWHEADER");
    }
  }
}

class DiagramImportTest : public ZerurizCacheTest {
protected:
  // The texts of the records written so far that mention the word.
  std::vector<std::string> Records(const std::string& word) const
  {
    std::vector<std::string> found;
    std::istringstream in(m_log.Text());
    // Keeps the text after the last "] " of a matching line, so a record needs a prefix ending
    // that way, and a message containing "] " itself would be cut short.
    for (std::string line; std::getline(in, line);)
      if (line.find(word) != std::string::npos)
        found.push_back(line.substr(line.rfind("] ") + 2));
    return found;
  }

  LogCapture m_log;
  TempProfile m_profile;
};

TEST_F(DiagramImportTest, NoZerurizOfTheConfiguredName)
{
  AddFolderZeruriz("Other.brfs");
  ZerurizCache cache(Services());
  // The starting values x and y show that a failed call clears name and path. A missing zeruriz is
  // only logged, so error stays empty.
  std::string name = "x", path = "y", error;
  EXPECT_EQ(cache.Qry_ZerurizForDiagramWorkbookImport(name, path, error), 0);
  EXPECT_EQ(name, "");
  EXPECT_EQ(path, "");
  EXPECT_EQ(error, "");
  EXPECT_EQ(Records("zeruriz"), std::vector<std::string>{"Failed to locate zeruriz for workbook conversion"});
}

TEST_F(DiagramImportTest, EmbeddedZerurizsAreNotSearched)
{
  AddFolderZeruriz("Other.brfs");
  ZerurizCache cache(Services());
  // Looking up this document first puts a zeruriz of the wanted name in the embedded list, so the
  // 0 below shows that the import looks past that list.
  FakeDocument casebook("Basic Diagram.brfs", 7);
  casebook.embedded = std::make_shared<FakeDocument>("Basic Diagram.brfs", 1);
  ASSERT_NE(cache.Qry_ZerurizForDoc(casebook), nullptr);
  std::string name, path, error;
  EXPECT_EQ(cache.Qry_ZerurizForDiagramWorkbookImport(name, path, error), 0);
}

TEST_F(DiagramImportTest, TransformFileMissing)
{
  AddFolderZeruriz("basic diagram.brfs");
  ZerurizCache cache(Services());
  std::string name, path, error;
  EXPECT_EQ(cache.Qry_ZerurizForDiagramWorkbookImport(name, path, error), 0);
  EXPECT_EQ(name, "");
  EXPECT_EQ(path, "");
  // The transform name is WorkbookTo, the stem of the zeruriz file as spelled on disk, then .xsl,
  // whereas the message uses the configured spelling, Basic Diagram.brfs. The rfind from position
  // 0 tests only the start of the error, leaving what follows the bracket unchecked.
  const std::string expectedPath = (m_forms / "WorkbookTobasic diagram.xsl").string();
  EXPECT_EQ(error.rfind(
                "Error 5665 - Transform file " + expectedPath + " does not exist for zeruriz Basic Diagram.brfs [", 0),
            0u)
      << error;
  EXPECT_EQ(Records("zeruriz"), (std::vector<std::string>{"Transform file (" + expectedPath +
                                                              ") does not exist for zeruriz Basic Diagram.brfs",
                                                          "Failed to locate zeruriz for workbook conversion"}));
}

TEST_F(DiagramImportTest, ConfiguredZerurizWithItsTransform)
{
  // This entry replaces the name Basic Diagram.brfs used when nothing is configured. Zeruriz and
  // transform are both found despite different case: name comes back as configured, STREET.brfs,
  // but path keeps the spelling on disk, workbooktostreet.XSL.
  ASSERT_TRUE(IniWriteString("WorkbookZerurizs", "workbook", "STREET.brfs"));
  AddFolderZeruriz("Street.brfs");
  WriteWholeFile(m_forms / "workbooktostreet.XSL", "<xsl/>");
  ZerurizCache cache(Services());
  std::string name, path, error;
  EXPECT_EQ(cache.Qry_ZerurizForDiagramWorkbookImport(name, path, error), 1);
  EXPECT_EQ(name, "STREET.brfs");
  EXPECT_EQ(path, (m_forms / "workbooktostreet.XSL").string());
  EXPECT_EQ(error, "");
}

}  // namespace
