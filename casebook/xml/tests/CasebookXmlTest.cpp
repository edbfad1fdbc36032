// Implicit casebook XML of real casebooks, workbooks and form pages: the store of an open casebook
// and a new casebook file built from XML and a zeruriz file written by the flat writer.

#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/CasebookFileLoading.h"
#include "casebook/tests/CasebookTestParts.h"
#include "core/seams/module/UtcClock.h"
#include "core/tables/ZerurizCache.h"
#include "core/testing/TempGlobals.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/XmlCursor.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <libxml/xmlschemas.h>

namespace casebook_xml_test {
namespace {

// Numbers of page properties, as SetProperty and SetPropertyInt take them. The first two sort
// pages into group instances: the group name gives the group's element name in the XML, and the
// group number tells two instances of the same group apart. kPropMasterFormName ties a casebook
// page to the zeruriz page it came from, whatever its own name is.
constexpr WORD kPropGroupName = 77;
constexpr WORD kPropGroupNumber = 78;
constexpr WORD kPropSceneType = 82;
constexpr WORD kPropMasterFormName = 1003;
// Serves both as the zeruriz's file name in the forms folder and as the document property that
// casebooks carry. The two must stay equal, because a store has nothing but that property to find
// the zeruriz by.
const std::string kMaster = "Units.brfs";
const std::string kCasebookGuid = "5A1B2C3D-0000-4000-8000-0000000000AA";

// Makes a form page with an empty "Form Entry" layer. The group number is left to the caller,
// since pages of a zeruriz go without one while those of a casebook need it.
std::unique_ptr<kDrawing> Page(const std::string& name, const std::string& group)
{
  auto page = std::make_unique<kDrawing>(name, kDgmScale());
  page->SetPropertyInt(kPropSceneType, kDrawing::kSceneForm);
  page->SetProperty(kPropGroupName, group);
  page->Exec_AddLayer("Form Entry");
  return page;
}

// The tests run against real documents in temporary folders, with the clock, the time zone and the
// source of the zeruriz list replaced. Members are built in the order of their declaration and not
// of the initializer list, so m_globals must stay declared before m_forms, which asks it for a
// folder.
class CasebookXmlTest : public ::testing::Test {
protected:
  // Installing a clock or a list source returns the one before it, which is kept for the
  // destructor. With the clock standing still the timestamps in the XML can be compared as whole
  // strings.
  CasebookXmlTest()
      : m_forms(m_globals->GetSysFldr(3)),
        m_previousClock(InstallUtcClock([] {
          // 2026-01-02 03:04:05 UTC.
          return std::chrono::system_clock::from_time_t(1767323045);
        })),
        m_previousList(SetZerurizListSource([this] { return &m_globals->GetZerurizCache(); }))
  {
    // The forms folder must exist before WriteZeruriz saves a file into it.
    std::filesystem::create_directories(m_forms);
    // Lets the cache of these globals read zeruriz files from disk, so that a casebook naming
    // kMaster gets at the file WriteZeruriz leaves there.
    InstallZerurizFileLoader(*m_globals.Get());
  }
  ~CasebookXmlTest() override
  {
    // The body of the destructor runs while the members still live. The list source captures
    // `this`, so it has to be replaced here, before m_globals goes.
    SetZerurizListSource(m_previousList);
    InstallUtcClock(m_previousClock);
  }

  // The zeruriz of the forms folder: "Vehicle Group" of three pages and "Person" of its own.
  void WriteZeruriz(const std::string& xmlRoot = "UnitCase")
  {
    // The pages are appended in the order a later load reproduces them within a group. Because an
    // ASSERT leaves just the function it stands in, this helper must return void, and a failed
    // save does not by itself end the calling test.
    auto workbook = std::make_unique<kWrkBk>();
    for (const char* name : {"Vehicle One", "Vehicle Two", "Vehicle Three"})
      workbook->Exec_AppendDrawing(Page(name, "Vehicle Group"));
    workbook->Exec_AppendDrawing(Page("Person", "People"));
    CCasebookDoc zeruriz(std::move(workbook));
    zeruriz.SetDocProperty(CCasebookDoc::kPropDocType, "1");
    zeruriz.SetDocProperty(CCasebookDoc::kPropFsMasterFile, kMaster);
    // Three values that come back in a stored casebook: the version as ZerurizVersion, property 5
    // as the name of the root element, and property 33 as the guid attribute of ZerurizName.
    zeruriz.SetDocProperty(CCasebookDoc::kPropFsVersion, "2.1");
    zeruriz.SetDocProperty(5, xmlRoot);
    zeruriz.SetDocProperty(33, "ZZ000000-0000-4000-8000-000000000001");
    std::string error;
    ASSERT_TRUE(zeruriz.SaveFlatToPath((m_forms / kMaster).string(), error)) << error;
  }

  // A casebook of the zeruriz with form pages of group numbers 3, 3, 5, 3.
  std::unique_ptr<CCasebookDoc> Casebook()
  {
    // The group number decides where a group element ends: 3, 3, 5, 3 makes three runs, so
    // "Vehicle Three" opens a second VehicleGroup although its number was used before.
    auto workbook = std::make_unique<kWrkBk>();
    const struct {
      const char* master;
      const char* group;
      int number;
    } pages[] = {{"Vehicle One", "Vehicle Group", 3},
                 {"Vehicle Two", "Vehicle Group", 3},
                 {"Person", "People", 5},
                 {"Vehicle Three", "Vehicle Group", 3}};
    for (const auto& page : pages) {
      // The page's name differs from its master's on purpose of the checks: an element called
      // VehicleOne, and not VehicleOnecopy, shows that names in the XML come from the master form
      // property.
      auto form = Page(std::string(page.master) + " copy", page.group);
      form->SetProperty(kPropMasterFormName, page.master);
      form->SetPropertyInt(kPropGroupNumber, page.number);
      workbook->Exec_AppendDrawing(std::move(form));
    }
    auto casebook = std::make_unique<CCasebookDoc>(std::move(workbook));
    // Type 7 marks a casebook. The implicit XML is refused for type 2, as a test below shows.
    casebook->SetDocProperty(CCasebookDoc::kPropDocType, "7");
    casebook->SetDocProperty(CCasebookDoc::kPropFsMasterFile, kMaster);
    casebook->SetTitle("Untitled");
    return casebook;
  }

  // Loads the XML into a casebook at `casebook` with the folder's zeruriz.
  int Load(const std::string& xml, const std::filesystem::path& casebook, std::string& error, bool fromMobile = false)
  {
    // `xml` may be the XML text itself or the path of an XML file; the tests use both. The result
    // is 1 on success and 0 on failure, with the reason in `error`.
    return CCasebookDoc::CasebookLoadFromImplicitXml(xml, casebook.string(), (m_forms / kMaster).string(), error, false,
                                                     fromMobile);
  }

  std::unique_ptr<CCasebookDoc> Open(const std::filesystem::path& path)
  {
    // Returns null after a recorded failure instead of stopping the test, so callers assert the
    // pointer before they use it. The caller owns the document.
    std::string error;
    std::unique_ptr<CCasebookDoc> document = CCasebookDoc::CreateFromPath(path.string(), error);
    EXPECT_NE(document, nullptr) << error;
    return document;
  }

  // Owns the zeruriz cache that the list source hands out, so it has to outlive that source's
  // installation.
  TempGlobals m_globals;
  TempProfile m_profile;
  CasebookTestParts m_parts{false};
  LogCapture m_log;
  TempFolder m_folder;
  // Five hours behind UTC with no daylight saving rule, which keeps the local timestamp the same
  // on machines of any zone.
  ScopedTimeZone m_zone{"EST5"};
  std::filesystem::path m_forms;
  // What was installed before the fixture, put back by its destructor.
  UtcClock m_previousClock;
  ZerurizListSource m_previousList;
};

// Follows one store from the document to the text: root name and metadata from the zeruriz, latent
// data from the casebook, and the pages as runs of groups.
TEST_F(CasebookXmlTest, StoreWritesTheRootMetadataLatentDataAndGroupRuns)
{
  WriteZeruriz();
  const std::unique_ptr<CCasebookDoc> casebook = Casebook();
  // Property 32 holds a whole element with its own LatentData tag, which the store places below
  // the root as it is.
  casebook->SetDocProperty(32, "<LatentData><Unit>7</Unit></LatentData>");
  const auto path = m_folder / "out.xml";

  casebook->CasebookStoreToImplicitXml(path.string(), {}, {});

  const std::string text = ReadWholeFile(path);
  // rfind with position 0 succeeds only at the very start, so this also proves that nothing, not
  // even an XML declaration, precedes the root element.
  EXPECT_EQ(text.rfind("<UnitCase xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">", 0), 0u) << text;
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse(text));
  // Moves the cursor to the path as a side effect. The attribute check further down depends on
  // this: it reads from the ZerurizName element that the lookup just before it found.
  const auto data = [&](const std::string& path) { return xml.FindPath(path) ? xml.Data() : "<none>"; };
  EXPECT_EQ(data("/UnitCase/Metadata/CaseName"), "Untitled");
  // The casebook had no GUID, so the store made one and wrote it back into property 25. That is a
  // change to the document, hence the modified state; 36 characters are 32 hex digits and 4
  // hyphens.
  const std::string guid = casebook->GetDocProperty(25);
  EXPECT_EQ(guid.size(), 36u);
  EXPECT_TRUE(casebook->IsModified()) << "a new casebook GUID";
  EXPECT_EQ(data("/UnitCase/Metadata/CasebookGuid"), guid);
  EXPECT_EQ(data("/UnitCase/Metadata/ZerurizName"), kMaster);
  EXPECT_EQ(xml.Attribute("guid"), "ZZ000000-0000-4000-8000-000000000001");
  EXPECT_EQ(data("/UnitCase/Metadata/ZerurizVersion"), "2.1");
  // The clock's 03:04:05 UTC less five hours falls on the evening before, so the local date is a
  // day earlier. The GMT form ends in Z, the local one has no suffix.
  EXPECT_EQ(data("/UnitCase/Metadata/CreatedTimestampLocal"), "2026-01-01T22:04:05");
  EXPECT_EQ(data("/UnitCase/Metadata/CreatedTimestampGmt"), "2026-01-02T03:04:05Z");
  EXPECT_EQ(data("/UnitCase/LatentData/Unit"), "7");

  std::vector<std::string> groups;
  ASSERT_TRUE(xml.FindPath("/UnitCase/FormGroupList"));
  // Steps into the list, so that FindNext goes from group to group.
  xml.Enter();
  while (xml.FindNext()) {
    std::string group = xml.Name() + ":";
    xml.FindChild("FormList");
    // Makes the FormList found as a child the current element, and FindChild then walks its forms.
    // One Leave brings the cursor back to the group, from where the outer FindNext goes on;
    // without it the loop would search inside the group.
    xml.Enter();
    while (xml.FindChild())
      group += " " + xml.ChildName();
    xml.Leave();
    groups.push_back(group);
  }
  // Page order is kept and the two vehicle runs are not merged, although they share group name and
  // number.
  EXPECT_EQ(groups, (std::vector<std::string>{"VehicleGroup: VehicleOne VehicleTwo", "People: Person",
                                              "VehicleGroup: VehicleThree"}));
}

// WriteZeruriz is left out here, so the casebook names a zeruriz that cannot be found. The store
// still succeeds with what the casebook knows itself.
TEST_F(CasebookXmlTest, WithoutALoadedZerurizTheRootIsCasebookAndTheZerurizNameBare)
{
  const std::unique_ptr<CCasebookDoc> casebook = Casebook();
  // With a GUID already present the store has none to make, which is why the casebook is still
  // unmodified at the end.
  casebook->SetDocProperty(25, kCasebookGuid);
  const auto path = m_folder / "out.xml";

  casebook->CasebookStoreToImplicitXml(path.string(), {}, {});

  XmlCursor xml;
  ASSERT_TRUE(xml.Load(path));
  ASSERT_TRUE(xml.FindPath("/CASEBOOK/Metadata/ZerurizName"));
  EXPECT_EQ(xml.Data(), kMaster);
  // A missing attribute reads as empty text. Both it and the version would have come from the
  // zeruriz.
  EXPECT_EQ(xml.Attribute("guid"), "");
  EXPECT_FALSE(xml.FindPath("/CASEBOOK/Metadata/ZerurizVersion"));
  EXPECT_TRUE(xml.FindPath("/CASEBOOK/Metadata/CasebookGuid"));
  EXPECT_EQ(xml.Data(), kCasebookGuid);
  EXPECT_FALSE(casebook->IsModified());
}

// The type is checked before the file is created, so a refused store leaves nothing on disk and a
// line in the log that names the path.
TEST_F(CasebookXmlTest, AnotherDocumentTypeWritesNoFile)
{
  const std::unique_ptr<CCasebookDoc> casebook = Casebook();
  casebook->SetDocProperty(CCasebookDoc::kPropDocType, "2");
  const auto path = m_folder / "scene.xml";

  casebook->CasebookStoreToImplicitXml(path.string(), {}, {});

  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_NE(m_log.Text().find("Error: The document type is not Casebook: " + path.string()), std::string::npos);
}

// Loads XML written by hand, so that the outcome cannot depend on the store's output.
TEST_F(CasebookXmlTest, LoadBuildsTheCasebookFileFromTheXmlAndTheZeruriz)
{
  WriteZeruriz();
  // The root is called AnyRoot although the zeruriz names UnitCase: loading does not insist on the
  // name. Two VehicleGroup elements with one form apiece ask for two instances of the group.
  const std::string xml = "<AnyRoot><Metadata><CasebookGuid>" + kCasebookGuid +
                          "</CasebookGuid><CreatedTimestampGmt>2025-05-06T07:08:09Z</CreatedTimestampGmt></Metadata>"
                          "<LatentData><Unit>7</Unit></LatentData>"
                          "<FormGroupList><VehicleGroup><FormList><VehicleTwo/></FormList></VehicleGroup>"
                          "<VehicleGroup><FormList><VehicleOne/></FormList></VehicleGroup></FormGroupList></AnyRoot>";
  const auto path = m_folder / "built.zqt";
  std::string error;

  // The last argument marks the XML as coming from a mobile source, which ends up as "1" in
  // property 36. Without it the property stays empty, as the next test checks.
  ASSERT_EQ(Load(xml, path, error, true), 1) << error;

  const std::unique_ptr<CCasebookDoc> built = Open(path);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->GetDocProperty(CCasebookDoc::kPropDocType), "7");
  EXPECT_EQ(built->GetDocProperty(CCasebookDoc::kPropFsMasterFile), kMaster);
  EXPECT_EQ(built->GetDocProperty(25), kCasebookGuid);
  EXPECT_EQ(built->GetDocProperty(32), "<LatentData><Unit>7</Unit></LatentData>");
  EXPECT_EQ(built->GetDocProperty(36), "1");
  ASSERT_FALSE(built->GetEditHistory().empty());
  // The newest history entry takes over the creation time exactly as it is spelled in the XML, not
  // the time of the load.
  EXPECT_EQ(built->GetEditHistory().back().kind, 5);
  EXPECT_EQ(built->GetEditHistory().back().note, "2025-05-06T07:08:09Z");
  auto* workbook = dynamic_cast<kWrkBk*>(built->GetWrkBk());
  ASSERT_NE(workbook, nullptr);
  // Two instances of a group of three pages make six, although the XML names a single form in
  // each. The count is asserted because the loop below indexes up to 5.
  ASSERT_EQ(workbook->Qry_DrawingCount(), 6);
  std::vector<std::string> masters;
  for (int index = 0; index < 6; ++index)
    masters.push_back(workbook->Qry_DrawingAt(index)->Qry_Property(kPropMasterFormName));
  // Each instance follows the zeruriz's page order, even the first, for which the XML mentions
  // just VehicleTwo.
  EXPECT_EQ(masters, (std::vector<std::string>{"Vehicle One", "Vehicle Two", "Vehicle Three", "Vehicle One",
                                               "Vehicle Two", "Vehicle Three"}));
  // Pages 0 and 3 open the two instances. Only the difference of their numbers matters, since
  // equal ones would let a later store run the two groups together.
  EXPECT_NE(workbook->Qry_DrawingAt(0)->Qry_Property(kPropGroupNumber),
            workbook->Qry_DrawingAt(3)->Qry_Property(kPropGroupNumber));
  EXPECT_TRUE(workbook->Qry_DrawingAt(0)->Qry_Flag(kDrawing::kFlagSet, kDrawing::kNameIsGuid));
}

// Store and load are joined here. The four pages give the runs vehicle, person, vehicle, and a
// load fills up each group: 3 + 1 + 3 = 7 pages, more than the original had.
TEST_F(CasebookXmlTest, AStoredCasebookLoadsBackIntoItsPages)
{
  WriteZeruriz();
  const std::unique_ptr<CCasebookDoc> casebook = Casebook();
  const auto xmlPath = m_folder / "out.xml";
  casebook->CasebookStoreToImplicitXml(xmlPath.string(), {}, {});
  const auto path = m_folder / "again.zqt";
  std::string error;

  // Passes the path of the XML file where the test above passed its text.
  ASSERT_EQ(Load(xmlPath.string(), path, error), 1) << error;

  const std::unique_ptr<CCasebookDoc> built = Open(path);
  ASSERT_NE(built, nullptr);
  // The GUID was made during the store, so it must be read from the casebook afterwards.
  EXPECT_EQ(built->GetDocProperty(25), casebook->GetDocProperty(25));
  EXPECT_EQ(built->GetDocProperty(36), "");
  EXPECT_EQ(built->GetWrkBk()->GetDrawingCount(), 7) << "two instances of the vehicle group and the person";
}

TEST_F(CasebookXmlTest, LoadFailuresLeaveTheirTextAndZero)
{
  WriteZeruriz();
  // Well formed and without groups, so the third case gets past both loads and can fail only at
  // the save.
  const std::string xml = "<Casebook><FormGroupList/></Casebook>";
  // The first case has both a bad zeruriz and bad XML; the message about the zeruriz shows which
  // is tried first. In the third the target's folder does not exist.
  struct Case {
    const char* name;
    std::string source;
    std::string zeruriz;
    std::filesystem::path casebook;
    std::string error;
  } cases[] = {
      {"missing zeruriz, before the XML", "not xml", (m_forms / "none.brfs").string(), m_folder / "a.zqt",
       "Unable to load zeruriz: " + (m_forms / "none.brfs").string()},
      {"neither a file nor XML", "not xml", (m_forms / kMaster).string(), m_folder / "b.zqt",
       "Unable to load xml source."},
      {"the save fails", xml, (m_forms / kMaster).string(), m_folder / "no folder" / "c.zqt",
       "Unable to save casebook "},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(CCasebookDoc::CasebookLoadFromImplicitXml(c.source, c.casebook.string(), c.zeruriz, error, false, false),
              0)
        << c.name;
    // Compares the beginning alone, so a message may go on after the expected text, for instance
    // with a path.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error;
    EXPECT_FALSE(std::filesystem::exists(c.casebook)) << c.name;
  }
  // The log has its own spelling of this failure, "Xml" where the error text has "xml".
  EXPECT_NE(m_log.Text().find("Unable to load Xml source."), std::string::npos);
}

// Keeps the validator's message with its line in the vector `context` points to.
void CollectSchemaError(void* context, xmlErrorPtr error)
{
  // libxml2 passes the context back untyped, so it must be registered with the address of a vector
  // of strings. The message pointer may be null and then counts as empty text.
  const std::string message = error->message ? error->message : "";
  static_cast<std::vector<std::string>*>(context)->push_back(std::to_string(error->line) + ": " + message);
}

// The messages of libxml2's schema validator for the XML file against the schema file; one for a
// schema that does not parse.
std::vector<std::string> SchemaErrors(const std::filesystem::path& schemaPath, const std::filesystem::path& xmlPath)
{
  // Gathers what both phases report, parsing the schema and validating the file. An empty result
  // means valid.
  std::vector<std::string> errors;
  xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(schemaPath.c_str());
  xmlSchemaSetParserStructuredErrors(parser, CollectSchemaError, &errors);
  xmlSchemaPtr schema = xmlSchemaParse(parser);
  // The parsed schema does not need its parser context any longer, so it is freed before the
  // result is looked at, which covers the early return too.
  xmlSchemaFreeParserCtxt(parser);
  if (!schema)
    return errors.empty() ? std::vector<std::string>{"the schema does not parse"} : errors;
  xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(schema);
  xmlSchemaSetValidStructuredErrors(validator, CollectSchemaError, &errors);
  // Zero means valid; positive values are validation errors and negative ones internal failures. A
  // failure that sent no message still adds an entry, so that it cannot pass for a valid file.
  if (xmlSchemaValidateFile(validator, xmlPath.c_str(), 0) != 0 && errors.empty())
    errors.push_back("not valid");
  // The validator refers to the schema and is therefore freed first.
  xmlSchemaFreeValidCtxt(validator);
  xmlSchemaFree(schema);
  return errors;
}

// Writes a schema from a zeruriz and XML from a casebook of it, then lets libxml2 judge one by the
// other. A change to the element order or names on one side alone makes this fail.
TEST_F(CasebookXmlTest, TheStoredXmlIsValidByTheZerurizsSchema)
{
  // The attachments are the drawing model's.
  const AttachmentsMaker previousParts = InstallAttachmentsMaker([] { return std::make_unique<kAttachColl>(); });

  // A zeruriz of two form groups shown in the case manager.
  auto zerurizBook = std::make_unique<kWrkBk>();
  for (const auto& [name, group] : {std::pair{"Vehicle One", "Vehicle Group"},
                                    std::pair{"Vehicle Two", "Vehicle Group"}, std::pair{"Person", "People"}})
  {
    auto page = Page(name, group);
    page->SetFlag(2, 2, true);
    zerurizBook->Exec_AppendDrawing(std::move(page));
  }
  // The metadata forms of photos and other files.
  for (const char* name : {"Photo Facts", "File Facts"})
    zerurizBook->Exec_AppendDrawing(Page(name, ""));
  // The document is kept after its save, because the schema is written from it directly and not
  // from the file.
  CCasebookDoc zeruriz(std::move(zerurizBook));
  zeruriz.SetDocProperty(CCasebookDoc::kPropDocType, "1");
  zeruriz.SetDocProperty(CCasebookDoc::kPropFsMasterFile, kMaster);
  zeruriz.SetDocProperty(CCasebookDoc::kPropFsVersion, "2.1");
  zeruriz.SetDocProperty(5, "UnitCase");
  zeruriz.SetDocProperty(33, "ZZ000000-0000-4000-8000-000000000001");
  // Properties 16 and 17 name the two metadata forms by page name, so they have to match the pages
  // appended above.
  zeruriz.SetDocProperty(16, "Photo Facts");
  zeruriz.SetDocProperty(17, "File Facts");
  std::string error;
  ASSERT_TRUE(zeruriz.SaveFlatToPath((m_forms / kMaster).string(), error)) << error;
  const auto schemaPath = m_folder / "UnitCase.xsd";
  ASSERT_TRUE(zeruriz.WriteZerurizXmlSchema(schemaPath.string(), error)) << error;

  // A casebook of both groups, with latent data, a photo and another file.
  auto workbook = std::make_unique<kWrkBk>();
  for (const auto& [master, group, number] :
       {std::tuple{"Vehicle One", "Vehicle Group", 3}, std::tuple{"Vehicle Two", "Vehicle Group", 3},
        std::tuple{"Person", "People", 5}})
  {
    auto form = Page(std::string(master) + " copy", group);
    form->SetProperty(kPropMasterFormName, master);
    form->SetPropertyInt(kPropGroupNumber, number);
    // Pages of one instance share this value: number 3 ends it in ...0003 on both vehicle pages, 5
    // in ...0005 on the person. The number must have one digit to keep the GUID at 36 characters.
    form->SetProperty(114, std::string("F0000000-0000-4000-8000-00000000000") + std::to_string(number));
    workbook->Exec_AppendDrawing(std::move(form));
  }
  CCasebookDoc casebook(std::move(workbook));
  casebook.SetDocProperty(CCasebookDoc::kPropDocType, "7");
  casebook.SetDocProperty(CCasebookDoc::kPropFsMasterFile, kMaster);
  casebook.SetDocProperty(32, "<LatentData><IncidentDate>2026-01-02</IncidentDate></LatentData>");
  casebook.SetTitle("Untitled");
  // The attachments' bytes live in the temporary storage, which has to exist before GetTempStorage
  // is used below.
  ASSERT_TRUE(casebook.CreateTempStorage());
  std::unique_ptr<storage::Storage> attachments;
  ASSERT_EQ(casebook.GetTempStorage()->CreateStorage("Attachments", storage::CreateDisposition::Replace, attachments),
            storage::Status::Ok);
  const struct {
    const char* guid;
    const char* path;
    const char* type;
  } files[] = {{"A0000000-0000-4000-8000-00000000000A", "/photos/photo.jpg", "10"},
               {"B0000000-0000-4000-8000-00000000000B", "/docs/report.pdf", "11"}};
  // An attachment is made in two halves: a storage named after the file with the bytes in
  // "Contents", and a workbook in the collection that describes it. The same GUID is set on both,
  // as class id there and as property here.
  for (const auto& file : files) {
    std::unique_ptr<storage::Storage> sub;
    ASSERT_EQ(attachments->CreateStorage(std::filesystem::path(file.path).filename().string(),
                                         storage::CreateDisposition::FailIfExists, sub),
              storage::Status::Ok);
    ASSERT_EQ(sub->SetClass(*storage::Clsid::Parse(file.guid)), storage::Status::Ok);
    std::unique_ptr<storage::Stream> contents;
    ASSERT_EQ(sub->CreateStream("Contents", storage::CreateDisposition::FailIfExists, contents), storage::Status::Ok);
    ASSERT_EQ(contents->Write("bytes", 5), storage::Status::Ok);
    auto attachment = std::make_unique<kWrkBk>();
    attachment->SetProperty(kPropGuid, file.guid);
    attachment->SetProperty(kPropFile, file.path);
    attachment->SetProperty(kPropSceneType, file.type);
    const bool image = std::string(file.type) == "10";
    // Type 10 is the image and gets the image form; the other file gets the one for attachments.
    auto metadata = Page(image ? "Image Metadata" : "Attachment Metadata", "");
    metadata->SetProperty(kPropMasterFormName, metadata->GetName());
    attachment->Exec_AppendDrawing(std::move(metadata));
    casebook.GetAttachColl()->InsertTail(std::move(attachment));
  }
  // Gives up the handle to the Attachments storage before the store needs the attachments.
  attachments.reset();
  const auto xmlPath = m_folder / "case.xml";
  // The schema is named without its folder, as it lies beside the XML file.
  ASSERT_TRUE(casebook.CasebookStoreToImplicitXml(xmlPath.string(), schemaPath.filename().string(), {}));
  const std::string text = ReadWholeFile(xmlPath);
  // Makes sure the optional parts are really there, since a document lacking them could be valid
  // too and would prove little.
  for (const char* part :
       {"<ZerurizName guid=", "<LatentData>", "<VehicleGroup guid=", "<People guid=", "<attachment guid="})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;

  EXPECT_EQ(SchemaErrors(schemaPath, xmlPath), std::vector<std::string>{}) << text;
  // Put back by hand, as the fixture's destructor restores just the clock and the list source.
  InstallAttachmentsMaker(previousParts);
}

}  // namespace
}  // namespace casebook_xml_test
