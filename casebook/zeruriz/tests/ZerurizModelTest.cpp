// The globals' zeruriz and edit-table queries over real workbooks, drawings and casebook files: the
// zeruriz is written by the flat writer and read back by the zeruriz loader.

#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/CasebookFileLoading.h"
#include "casebook/tests/CasebookTestParts.h"
#include "casebook/tests/FormItemStandIns.h"
#include "core/tables/EditTableCache.h"
#include "core/tables/ZerurizCache.h"
#include "core/tables/kEditTable.h"
#include "core/testing/TempGlobals.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/formgroups/kFormGroup.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/ZerurizRowSource.h"
#include "drawing/rows/kFormHelper.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/XmlCursor.h"
#include "shapes/kinds/kCfWrap.h"
#include "storage/Storage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <tuple>

namespace zeruriz_model_test {
namespace {

// The stand-in items' classification: a row item table's filter accepts the items of this key.
constexpr WORD kStandInKey = 20002;
constexpr WORD kPropName = 17;
constexpr WORD kPropLabel = 18;
constexpr WORD kPropFormGroupName = 77;
constexpr WORD kPropSceneType = 82;
// On a casebook's page this names the zeruriz page it was made from, which may differ from the
// page's own name; on the zeruriz's own pages it is empty.
constexpr WORD kPropZerurizName = 1003;
// FormShowInMngr.
constexpr int kFlagSetForms = 2;
// Only a page with this flag keeps its group name when the zeruriz hands out a copy of it.
constexpr DWORD kFormShowInMngr = 0x2;
const std::string kMaster = "Main Forms.brfs";

// Gives the page its "Form Entry" layer, which the helpers below rely on when they place fields
// and text items.
std::unique_ptr<kDrawing> Page(const std::string& name, const std::string& group)
{
  auto page = std::make_unique<kDrawing>(name, kDgmScale());
  page->SetProperty(kPropSceneType, "1");
  page->SetProperty(kPropFormGroupName, group);
  page->Exec_AddLayer("Form Entry");
  return page;
}

// A form page named so with dynamic rows: one "DYNROWCONTENT" region from y 1000 down to 900 on
// "Form Rows", with a field "Weight[0]" on "Form Entry" and a rule on "Form Lines" inside it.
std::unique_ptr<kDrawing> RowsPage(const std::string& name)
{
  auto page = Page(name, "Units");
  page->Exec_AddLayer("Form Lines");
  page->Exec_AddLayer("Form Rows");
  // The corners are left, top, right and bottom with y growing upwards, so this row is 100 high. A
  // row added below it takes the same height.
  auto region = std::make_unique<kCfWrap>(SRect(0, 1000, 1000, 900));
  region->SetProperty(kPropName, "DYNROWCONTENT");
  page->Exec_AddShapeToLayer("Form Rows", std::move(region));
  // The field's top is 10 below the region's top; the row content test checks that a moved clone
  // keeps this distance.
  auto field = std::make_unique<kCfWrap>(SRect(10, 990, 90, 960));
  field->SetProperty(kPropName, "Weight[0]");
  page->Exec_AddShapeToLayer("Form Entry", std::move(field));
  page->Exec_AddShapeToLayer("Form Lines", std::make_unique<kCfWrap>(SRect(0, 955, 1000, 945)));
  return page;
}

// A drawing whose "Form Entry" layer holds one rich-text item of the text.
std::unique_ptr<kDrawing> RichTextPage(const std::string& name, const std::string& text)
{
  // An empty group name keeps the text pages out of the group queries.
  auto page = Page(name, {});
  auto item = std::make_unique<fiRichText>();
  // The text is kept in a plain property, which the row services set up by the fixture read back.
  item->SetProperty(kStandInText, text);
  page->Exec_AddShapeToLayer("Form Entry", std::move(item));
  return page;
}

// Runs the globals' real caches against files written into a temporary forms folder. WriteZeruriz
// makes the zeruriz file and Casebook makes a document in memory that names it; the queries then
// load the file through the installed loader. Only the text and the classification of form items
// are replaced, by services that read them from properties.
class ZerurizModelTest : public ::testing::Test {
protected:
  ZerurizModelTest() : m_forms(m_globals->GetSysFldr(3))
  {
    std::filesystem::create_directories(m_forms);
    // Without a loader the globals' zeruriz cache could not turn the files of the forms folder
    // into documents.
    InstallZerurizFileLoader(*m_globals.Get());
    FormRowServices services;
    services.richTextItemText = [](kShape& item) { return std::optional(item.Qry_Property(kStandInText)); };
    services.formItemValueText = [](kShape& item) { return std::optional(item.Qry_Property(kStandInText)); };
    // An item passes only when its key equals the filter exactly, so "row:key" does not accept the
    // item under "other".
    services.acceptsFilter = [](kShape& item, const std::string& filter) {
      return item.Qry_Property(kStandInKey) == filter;
    };
    services.displayText = [](kShape& item) { return item.Qry_Property(kStandInText); };
    // The services are shared beyond the fixture, so the earlier ones are kept for the destructor.
    m_previousForms = SetFormRowServices(services);
  }
  ~ZerurizModelTest() override { SetFormRowServices(m_previousForms); }

  // The zeruriz of the forms folder: "Incident" in group "Main", shown in the case manager;
  // "Vehicle" in group "Units" with dynamic rows; "Zeruriz Tables" and "Edit Rules" with their
  // rich-text items.
  void WriteZeruriz()
  {
    auto workbook = std::make_unique<kWrkBk>();
    auto incident = Page("Incident", "Main");
    // Only "Incident" is flagged. "Vehicle" has a group as well but lacks the flag, and the copy
    // test relies on that difference.
    incident->SetFlag(kFlagSetForms, kFormShowInMngr, true);
    incident->SetProperty(kPropLabel, "Incident report");
    workbook->Exec_AppendDrawing(std::move(incident));
    workbook->Exec_AppendDrawing(RowsPage("Vehicle"));
    // Two tables, and the first leads to the second: code "V" in "Codes" gives the name
    // "Vehicles", and code "C" in "Vehicles" gives "Car".
    workbook->Exec_AppendDrawing(RichTextPage("Zeruriz Tables", "[Codes]\nV\tVehicles\n[Vehicles]\nC\tCar\n"));
    workbook->Exec_AppendDrawing(RichTextPage("Edit Rules", "<Rules><Ruleset Name=\"Main\"/></Rules>"));
    CCasebookDoc zeruriz(std::move(workbook));
    zeruriz.SetDocProperty(CCasebookDoc::kPropDocType, "1");
    std::string error;
    // ASSERT_TRUE returns from the function it stands in, which is why this helper returns void; a
    // failure here ends the helper and not the calling test.
    ASSERT_TRUE(zeruriz.SaveFlatToPath((m_forms / kMaster).string(), error)) << error;
  }

  // A casebook of the zeruriz whose workbook holds a copy of its "Incident" page with a form item
  // "Item" of the value, and a page "Vehicle 1" made from its "Vehicle" page with the items "Make"
  // ("Car") and "Blank" (blanks) under the key "row:key" and "Colour" ("Red") under "other".
  std::unique_ptr<CCasebookDoc> Casebook(const std::string& itemValue = {})
  {
    // Nothing here reads the forms folder: the casebook only names the zeruriz file, so a test can
    // build one before, after or without WriteZeruriz.
    auto workbook = std::make_unique<kWrkBk>();
    auto incident = Page("Incident", "Main");
    incident->SetProperty(kPropZerurizName, "Incident");
    auto item = std::make_unique<formItem>();
    item->SetProperty(kPropName, "Item");
    item->SetProperty(kStandInText, itemValue);
    incident->Exec_AddShapeToLayer("Form Entry", std::move(item));
    workbook->Exec_AppendDrawing(std::move(incident));
    // The page already has one row of its own, from y 1000 to 900, before a test adds another.
    auto vehicle = RowsPage("Vehicle 1");
    vehicle->SetProperty(kPropZerurizName, "Vehicle");
    // Of these three only "Make" has both the key "row:key" and a text that is not blank. "Blank"
    // tries the text rule and "Colour" the key rule.
    for (const auto& [name, key, text] : {std::tuple("Make", "row:key", "Car"), std::tuple("Blank", "row:key", "  "),
                                          std::tuple("Colour", "other", "Red")})
    {
      auto entry = std::make_unique<formItem>();
      entry->SetProperty(kPropName, name);
      entry->SetProperty(kStandInKey, key);
      entry->SetProperty(kStandInText, text);
      vehicle->Exec_AddShapeToLayer("Form Entry", std::move(entry));
    }
    workbook->Exec_AppendDrawing(std::move(vehicle));
    auto casebook = std::make_unique<CCasebookDoc>(std::move(workbook));
    casebook->SetDocProperty(CCasebookDoc::kPropDocType, "7");
    casebook->SetDocProperty(CCasebookDoc::kPropFsMasterFile, kMaster);
    return casebook;
  }

  // Stands first because members are built in this order: m_forms needs the globals to find its
  // folder, and the globals outlive the members after them.
  TempGlobals m_globals;
  TempProfile m_profile;
  CasebookTestParts m_parts{false};
  LogCapture m_log;
  TempFolder m_folder;
  std::filesystem::path m_forms;
  FormRowServices m_previousForms;
};

TEST_F(ZerurizModelTest, TheGlobalsFindTheFolderZerurizTheFlatWriterWrote)
{
  WriteZeruriz();
  const std::unique_ptr<CCasebookDoc> casebook = Casebook();
  ZerurizCache& zerurizs = m_globals->GetZerurizCache();
  EXPECT_EQ(&zerurizs, &m_globals->GetZerurizCache()) << "one cache";
  ASSERT_EQ(zerurizs.GetZerurizCount(), 1);
  const ZerurizCache::ZerurizPtr zeruriz = zerurizs.Qry_ZerurizForDoc(*casebook);
  // The pointers are equal, so the query hands out the cached document itself and no copy.
  ASSERT_EQ(zeruriz, zerurizs.FolderZerurizs().front());
  ASSERT_NE(dynamic_cast<kWrkBk*>(zeruriz->GetWrkBk()), nullptr) << "the drawing model's workbook";
  // "Incident", "Vehicle", "Zeruriz Tables" and "Edit Rules", as WriteZeruriz appended them.
  EXPECT_EQ(zeruriz->GetWrkBk()->GetDrawingCount(), 4);
  EXPECT_NE(m_globals->GetRichTextConverter(), nullptr);
}

TEST_F(ZerurizModelTest, AFormItemCopyIsTheCallersAndNamesItsSourceAndGroup)
{
  WriteZeruriz();
  const std::unique_ptr<CCasebookDoc> casebook = Casebook();
  ZerurizCache& zerurizs = m_globals->GetZerurizCache();
  const std::unique_ptr<IDrawing> copy = zerurizs.Qry_ZerurizFormItem(*casebook, "Incident");
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(dynamic_cast<kDrawing*>(copy.get()), nullptr);
  EXPECT_EQ(copy->GetName(), "Incident");
  // The name of the source page is written into the copy only; the check on the source below finds
  // the property still empty.
  EXPECT_EQ(copy->Qry_Property(kPropZerurizName), "Incident");
  EXPECT_EQ(copy->Qry_Property(kPropFormGroupName), "Main") << "a form page shown in the case manager keeps its group";

  IDrawing* source = zerurizs.Qry_ZerurizForDoc(*casebook)->GetWrkBk()->LookupByName("Incident");
  ASSERT_NE(source, nullptr);
  EXPECT_NE(source, copy.get());
  EXPECT_EQ(source->Qry_Property(kPropZerurizName), "") << "the zeruriz's own page is unchanged";

  const std::unique_ptr<IDrawing> vehicle = zerurizs.Qry_ZerurizFormItem(*casebook, "Vehicle");
  ASSERT_NE(vehicle, nullptr);
  // The zeruriz's page is in group "Units", so the copy has lost the name rather than lacked it
  // from the start.
  EXPECT_EQ(vehicle->Qry_Property(kPropFormGroupName), "") << "not shown in the case manager: no group";
  EXPECT_EQ(zerurizs.Qry_ZerurizFormItem(*casebook, "incident"), nullptr) << "names match exactly";
}

TEST_F(ZerurizModelTest, AGroupWorkbookHoldsCopiesOfTheGroupsPagesAndNothingForAnUnknownGroup)
{
  WriteZeruriz();
  const std::unique_ptr<CCasebookDoc> casebook = Casebook();
  ZerurizCache& zerurizs = m_globals->GetZerurizCache();
  // The group is stored as "Main": group names are matched without regard to case, unlike the page
  // names in the test above.
  const std::unique_ptr<IWorkbook> group = zerurizs.Qry_ZerurizGroupWorkbook(*casebook, "main");
  ASSERT_NE(group, nullptr);
  auto* workbook = dynamic_cast<kWrkBk*>(group.get());
  ASSERT_NE(workbook, nullptr);
  // "Vehicle" belongs to "Units" and the text pages to no group, which leaves one page.
  ASSERT_EQ(workbook->Qry_DrawingCount(), 1);
  EXPECT_EQ(workbook->Qry_DrawingAt(0)->GetName(), "Incident");
  EXPECT_NE(static_cast<IDrawing*>(workbook->Qry_DrawingAt(0)),
            zerurizs.Qry_ZerurizForDoc(*casebook)->GetWrkBk()->LookupByName("Incident"));
  EXPECT_EQ(zerurizs.Qry_ZerurizGroupWorkbook(*casebook, "Witnesses"), nullptr);
}

TEST_F(ZerurizModelTest, RowContentIsTheTemplateCloneOfTheZerurizPagesFormHelper)
{
  WriteZeruriz();
  const std::unique_ptr<CCasebookDoc> casebook = Casebook();
  ZerurizCache& zerurizs = m_globals->GetZerurizCache();
  DynRowPartArgs args;
  // The anchor for the top of the cloned row. The zeruriz's row has its top at 1000, so the clone
  // is moved by 500 - 1000 = -500.
  args.first = std::int32_t{500};
  std::unique_ptr<IDynRowPart> part;
  ASSERT_EQ(zerurizs.Qry_ZerurizRowContent(*casebook, "Vehicle", "DYNROWCONTENT", args, part), 1);
  auto* clone = dynamic_cast<kDynRowTemplate*>(part.get());
  ASSERT_NE(clone, nullptr);

  auto& source = dynamic_cast<kDrawing&>(*zerurizs.Qry_ZerurizForDoc(*casebook)->GetWrkBk()->LookupByName("Vehicle"));
  ASSERT_NE(source.GetFormHelper(), nullptr) << "made on first use";
  std::vector<kFormRowHelper*> rows;
  // The row count, region and positions of the zeruriz's own page serve as the reference for the
  // clone.
  source.GetFormHelper()->Qry_Rows(rows);
  ASSERT_EQ(rows.size(), 1u);
  kShape* sourceRegion = rows[0]->Qry_RegionShape(source);
  ASSERT_NE(sourceRegion, nullptr);
  ASSERT_NE(clone->region, nullptr);
  // The clone owns its shapes, so its region must be another object than the one on the zeruriz's
  // page.
  EXPECT_NE(clone->region.get(), sourceRegion);
  EXPECT_EQ(clone->region->Qry_Property(kPropName), "DYNROWCONTENT");
  EXPECT_EQ(clone->region->Qry_Bounds().top - sourceRegion->Qry_Bounds().top, -500) << "the row's top on the anchor";
  ASSERT_EQ(clone->entries.size(), 1u);
  EXPECT_EQ(clone->entries[0]->Qry_Property(kPropName), "Weight[0]");
  EXPECT_EQ(clone->lines.size(), 1u);
  // On the zeruriz's page the distance is 1000 - 990 = 10; in the clone it is 500 - 490 = 10.
  // Moving only the region would break the equality.
  EXPECT_EQ(
      sourceRegion->Qry_Bounds().top - source.Qry_Layer("Form Entry")->Qry_Shapes().Qry_Members()[0]->Qry_Bounds().top,
      clone->region->Qry_Bounds().top - clone->entries[0]->Qry_Bounds().top)
      << "the field moves with the row";
}

TEST_F(ZerurizModelTest, RowContentIsNoneForAPageWithoutFormRowsAndForAnUnknownPage)
{
  WriteZeruriz();
  const std::unique_ptr<CCasebookDoc> casebook = Casebook();
  ZerurizCache& zerurizs = m_globals->GetZerurizCache();
  // "Incident" exists but has no row region, and no page is called "Witness". Both answer 0 and
  // leave the part null.
  for (const char* drawing : {"Incident", "Witness"}) {
    std::unique_ptr<IDynRowPart> part;
    EXPECT_EQ(zerurizs.Qry_ZerurizRowContent(*casebook, drawing, "DYNROWCONTENT", {}, part), 0) << drawing;
    EXPECT_EQ(part, nullptr) << drawing;
  }
  std::unique_ptr<IDynRowPart> part;
  EXPECT_EQ(zerurizs.Qry_ZerurizRowContent(*casebook, "Vehicle", "DYNPAGEFOOTER", {}, part), 0) << "no such block";
}

TEST_F(ZerurizModelTest, ACasebooksFormPageAddsItsNewRowFromTheZerurizMaster)
{
  WriteZeruriz();
  const std::unique_ptr<CCasebookDoc> casebook = Casebook();
  // A casebook's page gets its new row from the zeruriz through this source, so it has to be
  // installed before Exec_AddRow.
  InstallZerurizRowSource();
  // The page is called "Vehicle 1"; property 1003 leads from it to the zeruriz's page "Vehicle",
  // where the row template lies.
  auto& page = dynamic_cast<kDrawing&>(*casebook->GetWrkBk()->LookupByName("Vehicle 1"));
  page.GetFormHelper()->Exec_AddRow(casebook.get(), true);
  std::vector<kFormRowHelper*> rows;
  page.GetFormHelper()->Qry_Rows(rows);
  ASSERT_EQ(rows.size(), 2u);
  // The first row covers 1000 to 900, and the template is 100 high, so the new one covers 900 to
  // 800.
  EXPECT_EQ(rows[1]->Qry_Rect(), SRect(0, 900, 1000, 800)) << "under the last row";
  EXPECT_EQ(rows[1]->Qry_EntryIds().size(), 1u);
  EXPECT_EQ(rows[1]->Qry_LineIds().size(), 1u);
  EXPECT_EQ(page.Qry_Property(1017), "2");

  page.GetFormHelper()->Exec_AddRow(nullptr, true);
  // Emptied first, so that the count below cannot include rows from the earlier query.
  rows.clear();
  page.GetFormHelper()->Qry_Rows(rows);
  EXPECT_EQ(rows.size(), 2u) << "without a casebook there is no zeruriz master";
}

TEST_F(ZerurizModelTest, ARowReferenceBuildsItsTableFromTheLabelledPageAndKeepsItUnderTheWholeReference)
{
  WriteZeruriz();
  const std::unique_ptr<CCasebookDoc> casebook = Casebook();
  EditTableCache& tables = m_globals->GetEditTableCache();
  // The asking item supplies the casebook and a page of its own; the references below name a
  // different page to collect from.
  FakeFormItem asking(casebook.get(), casebook->GetWrkBk()->LookupByName("Incident"));
  EditTableCache::TablePtr table;
  // The part between "*" and "!" selects the page, the part after "!" the items. "vehicle" matches
  // property 1003 of "Vehicle 1", not its name. Of its items, "Make" and "Blank" have the key, and
  // only "Make" has a text to show.
  ASSERT_TRUE(tables.Qry_EditTable(asking, "*vehicle!row:key", table).m_ok) << "the label 1003, ignoring case";
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->GetCount(), 1) << "blank texts are left out";
  auto& page = dynamic_cast<kDrawing&>(*casebook->GetWrkBk()->LookupByName("Vehicle 1"));
  const kShape* make = page.Qry_LayerShapeByName("Form Entry", "Make");
  ASSERT_NE(make, nullptr);
  // A code is the page's id followed by the item's id, both padded to six digits: page 2 and item
  // 15 would give "000002000015".
  char code[32];
  std::snprintf(code, sizeof code, "%06u%06u", static_cast<unsigned>(page.Qry_Id()),
                static_cast<unsigned>(make->Qry_Id()));
  EXPECT_EQ(table->GetCode(0), code);
  EXPECT_EQ(table->GetText(0), "Car");
  // The key is the reference as it was asked, "vehicle" in lower case included, and it leads to
  // the very table that was handed out.
  const auto kept = tables.ZerurizTables().find("*vehicle!row:key");
  ASSERT_NE(kept, tables.ZerurizTables().end());
  EXPECT_EQ(kept->second, table);

  EXPECT_FALSE(tables.Qry_EditTable(asking, "*Trailer!row:key", table).m_ok) << "no such page";
  EXPECT_FALSE(tables.Qry_EditTable(asking, "*Vehicle!row:none", table).m_ok) << "no item of the key";
}

TEST_F(ZerurizModelTest, TheZerurizTextDocumentHoldsThePagesLabelsAndTranslatesTheCasebooksPages)
{
  WriteZeruriz();
  const std::unique_ptr<CCasebookDoc> casebook = Casebook();
  const ZerurizCache::ZerurizPtr zeruriz = m_globals->GetZerurizCache().Qry_ZerurizForDoc(*casebook);
  ASSERT_NE(zeruriz, nullptr);
  XmlCursor texts;
  CCasebookDoc::WriteZerurizLocalizationXml(*zeruriz, texts);
  ASSERT_TRUE(texts.FindPath("/zeruriz/sceneList"));
  // FindPath leaves the reader on the scene list; it has to enter the list before FindNext can
  // step through the forms.
  texts.ResetChild();
  texts.Enter();
  std::vector<std::string> entries;
  while (texts.FindNext())
    entries.push_back(texts.Name() + " " + texts.Attribute("name"));
  EXPECT_EQ(entries, (std::vector<std::string>{"form Incident", "form Vehicle"})) << "no service drawings";
  EXPECT_NE(texts.Text().find("<Label FsetText=\"Incident report\">"), std::string::npos) << texts.Text();

  // The map goes from the zeruriz's label to the translation. Casebook() gives its "Incident" page
  // no label, so the text found below comes from the document written above. The entry reaches the
  // page through property 1003.
  casebook->GetWrkBk()->Exec_ApplyZerurizTexts(*casebook, texts, {{"Incident report", "Einsatzbericht"}}, false);
  IDrawing* incident = casebook->GetWrkBk()->LookupByName("Incident");
  EXPECT_EQ(incident->Qry_Property(kPropLabel), "Einsatzbericht") << "found by its zeruriz name";
}

TEST_F(ZerurizModelTest, TheCasebooksFormGroupsAreItsWorkbooksGroupsToldTheZerurizMastersPath)
{
  // WriteZeruriz is not called: the groups get the path built from the forms folder and the
  // casebook's file name, although no file lies there.
  const std::unique_ptr<CCasebookDoc> casebook = Casebook();
  std::vector<std::unique_ptr<IFormGroup>> groups;
  casebook->GetActiveFormGroups(groups);
  // One group for "Incident" and one for "Vehicle 1", in the order of the pages.
  ASSERT_EQ(groups.size(), 2u);
  auto* incident = dynamic_cast<kFormGroup*>(groups[0].get());
  ASSERT_NE(incident, nullptr);
  EXPECT_EQ(incident->groupName, "Main");
  EXPECT_EQ(incident->zerurizMasterPath, (m_forms / kMaster).string());
  EXPECT_EQ(dynamic_cast<kFormGroup&>(*groups[1]).groupName, "Units");
}

TEST_F(ZerurizModelTest, AnIndirectReferenceLooksTheItemUpOnTheNamedPageAndItsCodeInTheZerurizTable)
{
  WriteZeruriz();
  // "V" becomes the value of the item "Item" on "Incident", the code the reference below starts
  // from.
  const std::unique_ptr<CCasebookDoc> casebook = Casebook("V");
  // A copy of the globals' services with the language fixed to "EN". The caches are built from it
  // here, and tables needs zerurizs to be there first.
  ZerurizServices services = m_globals->GetZerurizServices();
  services.languageCode = [] { return std::string("EN"); };
  ZerurizCache zerurizs(services);
  EditTableCache tables(zerurizs);
  FakeFormItem asking(casebook.get(), casebook->GetWrkBk()->LookupByName("Incident"));

  EditTableCache::TablePtr table;
  // "Codes" names the table, "Incident" the page and "ITEM" the item. The item's value "V" is
  // looked up in "Codes", which gives "Vehicles"; the table of that name is the answer, and in it
  // "C" reads "Car".
  ASSERT_TRUE(tables.Qry_EditTable(asking, "#Codes#Incident!ITEM", table).m_ok) << "the item's name ignores case";
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetName(), "Vehicles");
  EXPECT_EQ(table->Qry_TextForCode("C"), "Car");
  // "Incident" has no item "Other", so there is no code to look up.
  EXPECT_FALSE(tables.Qry_EditTable(asking, "#Codes#Incident!Other", table).m_ok);

  std::string rules;
  ASSERT_TRUE(tables.Qry_EditRulesXml(*casebook, rules).m_ok);
  EXPECT_NE(rules.find("Ruleset"), std::string::npos) << rules;
}

TEST_F(ZerurizModelTest, ACasebookWithoutItsFolderZerurizUsesTheOneItCarriesWhichTheNextCasebookReuses)
{
  WriteZeruriz();
  const std::filesystem::path path = m_folder.Path() / "case.zqt";
  {
    // The storage is opened for exclusive use, so this block lets go of it before the next one
    // opens the same file.
    std::unique_ptr<storage::Storage> root;
    const storage::OpenOptions options{storage::Access::ReadWrite, storage::Share::Exclusive, false};
    ASSERT_EQ(storage::Storage::Create(path, storage::CreateDisposition::Replace, options, root), storage::Status::Ok);
    std::string error;
    ASSERT_TRUE(Casebook()->WriteContents(*root, error)) << error;
    ASSERT_EQ(root->Commit(), storage::Status::Ok);
  }
  {
    CCasebookDoc casebook;
    ASSERT_TRUE(casebook.OpenCompoundFile(path.string())) << casebook.GetLastError();
    std::string error;
    // The copy is taken while the zeruriz still lies in the forms folder; the file is removed only
    // afterwards.
    ASSERT_TRUE(casebook.WriteZerurizMaster(*casebook.GetSavedStorage(), error)) << error;
    ASSERT_TRUE(casebook.CommitSavedStorage(error)) << error;
  }
  std::filesystem::remove(m_forms / kMaster);

  CCasebookDoc carrying;
  ASSERT_TRUE(carrying.OpenCompoundFile(path.string())) << carrying.GetLastError();
  // The cache is first asked after the removal, so its folder list is empty and the zeruriz has to
  // come out of case.zqt.
  ZerurizCache& zerurizs = m_globals->GetZerurizCache();
  const ZerurizCache::ZerurizPtr embedded = zerurizs.Qry_ZerurizForDoc(carrying);
  ASSERT_NE(embedded, nullptr);
  EXPECT_TRUE(zerurizs.FolderZerurizs().empty());
  ASSERT_EQ(zerurizs.EmbeddedZerurizs().size(), 1u);
  ASSERT_NE(embedded->GetWrkBk(), nullptr);
  EXPECT_NE(embedded->GetWrkBk()->LookupByName("Incident"), nullptr);

  // This casebook exists only in memory and carries no zeruriz of its own, so it can only be
  // served from the list the first one filled.
  const std::unique_ptr<CCasebookDoc> second = Casebook();
  second->SetDocProperty(CCasebookDoc::kPropFsMasterFile, "MAIN FORMS.BRFS");
  EXPECT_EQ(zerurizs.Qry_ZerurizForDoc(*second), embedded) << "from the embedded list, names ignoring case";
  // Still one entry: the zeruriz was reused and not loaded a second time.
  EXPECT_EQ(zerurizs.EmbeddedZerurizs().size(), 1u);
}

}  // namespace
}  // namespace zeruriz_model_test
