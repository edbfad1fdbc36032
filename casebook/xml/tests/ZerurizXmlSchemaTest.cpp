/*
 * Writes XML schemas from small in-memory zeruriz documents and compares the resulting text piece
 * by piece with expected fragments. The base fixture fixes the clock and the time zone, so the
 * timestamps in the schema are predictable, and its helpers build the document and return the
 * written file with the layout removed. The derived fixture saves that document to disk and
 * replaces the save prompt and the message-display setting, so the menu command can run
 * unattended. Its tests then judge the command by the prompts and message boxes recorded and by
 * the files left in the test folder.
 */
#include "afx/CRuntimeClass.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/ProgramIdentity.h"
#include "casebook/tests/CasebookTestParts.h"
#include "core/seams/desktop/FilePrompt.h"
#include "core/seams/module/UtcClock.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/testing/TempGlobals.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/XmlCursor.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XmlLayout.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace zeruriz_xml_schema_test {
namespace {

// The attributes every form item's type declares after "datatype".
const std::string kItemAttributes =
    "<xs:attribute name=\"guid\" type=\"xs:string\" use=\"optional\" /><xs:attribute name=\"qxIgnore\" "
    "type=\"xs:string\" use=\"optional\" />";

// Each test gets its own folder, clock and zone. The strings compared are contiguous runs of
// markup, so a reordered, added or dropped element or attribute inside a run makes the search fail
// even where the schema would still be equivalent.
class ZerurizXmlSchemaTest : public ::testing::Test {
protected:
  // The installer returns the clock it replaces; keeping that value is what lets the destructor
  // undo the change for tests that run later in the same process.
  ZerurizXmlSchemaTest()
      : m_previousClock(InstallUtcClock([] {
          // 2026-01-02 03:04:05 UTC.
          return std::chrono::system_clock::from_time_t(1767323045);
        }))
  {}
  ~ZerurizXmlSchemaTest() override { InstallUtcClock(m_previousClock); }

  // A zeruriz master whose one form "Incident" of group "Main" is shown in the case manager.
  static std::unique_ptr<CCasebookDoc> Zeruriz()
  {
    // Ownership moves inward to outward: the form goes into the workbook and the workbook into the
    // document, so the local pointers must not be used after their moves.
    auto workbook = std::make_unique<kWrkBk>();
    auto form = std::make_unique<kDrawing>("Incident", kDgmScale());
    // Property 82 marks the drawing as a form. The tests with metadata forms set it in the same
    // way on the drawings they add.
    form->SetPropertyInt(82, kDrawing::kSceneForm);
    form->SetProperty(77, "Main");
    // This "3" is the limit the tests look for as maxOccurs, both on the group element "Main" and
    // on the form element "Incident".
    form->SetProperty(1013, "3");
    // Set 2 with mask 2 is the group-head flag, the same pair that GroupOfList tests when forms
    // are inserted into a casebook.
    form->SetFlag(2, 2, true);
    workbook->Exec_AppendDrawing(std::move(form));
    auto doc = std::make_unique<CCasebookDoc>(std::move(workbook));
    // Type "1" is what makes the document a zeruriz master; the tests that set "7" instead expect
    // no schema at all.
    doc->SetDocProperty(CCasebookDoc::kPropDocType, "1");
    doc->SetDocProperty(CCasebookDoc::kPropFsMasterFile, "Main Forms.brfs");
    doc->SetDocProperty(CCasebookDoc::kPropFsVersion, "2.1");
    // Document property 5 becomes the name of the schema's root element, here "Incident_Case".
    doc->SetDocProperty(5, "Incident_Case");
    return doc;
  }

  // Writes the schema to a fixed name in the test folder, so a second call in one test replaces
  // the first result. A failed write is reported but does not stop the test: the text is then
  // whatever can be read from the path, and the searches that follow report their own failures.
  std::string Written(CCasebookDoc& doc)
  {
    const std::string path = (m_folder.Path() / "schema.xsd").string();
    std::string error;
    EXPECT_TRUE(doc.WriteZerurizXmlSchema(path, error)) << error;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Expected strings are written without indentation or line breaks, so the layout has to go
    // before any multi-element search can match.
    return WithoutLayout(text.str());
  }

  // Berlin is one hour ahead of UTC in January, so the fixed 03:04:05Z must appear as 04:04:05
  // local time. A zone equal to UTC could not show the two timestamps being swapped.
  ScopedTimeZone m_zone{"Europe/Berlin"};
  TempFolder m_folder;
  UtcClock m_previousClock;
};

// Covers the part of the schema before the root element: the annotation with product, zeruriz
// name, version and both timestamps, then the named item types.
TEST_F(ZerurizXmlSchemaTest, TheSchemaOpensWithItsNamespacesAppInfoAndTypes)
{
  const std::string text = Written(*Zeruriz());
  // One long string rather than several, because it also proves the order: the annotation comes
  // first and the "fiText" type follows it directly. Product name and version come from the
  // program's own functions, so a version change does not break the test.
  const std::string head =
      "<xs:schema xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" attributeFormDefault=\"unqualified\" "
      "elementFormDefault=\"qualified\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:annotation><xs:appinfo>"
      "<CreatedByProduct>" +
      ProgramProductName() + "</CreatedByProduct><CreatedByVersion>" + ProgramVersionText() +
      "</CreatedByVersion><ZerurizName>Main Forms.brfs</ZerurizName><ZerurizVersion>2.1</ZerurizVersion>"
      "<CreatedTimestampLocal>2026-01-02T04:04:05</CreatedTimestampLocal>"
      "<CreatedTimestampGmt>2026-01-02T03:04:05Z</CreatedTimestampGmt></xs:appinfo></xs:annotation>"
      "<xs:complexType name=\"fiText\"><xs:sequence><xs:element name=\"value\" type=\"xs:string\" /></xs:sequence>"
      "<xs:attribute name=\"datatype\" type=\"xs:string\" fixed=\"fiText\" />" +
      kItemAttributes + "</xs:complexType>";
  EXPECT_NE(text.find(head), std::string::npos) << text;
  EXPECT_NE(text.find("<xs:complexType name=\"fiCombo\"><xs:attribute name=\"code\" type=\"xs:string\" />"
                      "<xs:attribute name=\"text\" type=\"xs:string\" /><xs:attribute name=\"datatype\" "
                      "type=\"xs:string\" fixed=\"fiCombo\" />" +
                      kItemAttributes + "</xs:complexType>"),
            std::string::npos);
  // These two types declare "datatype" with a default, while "fiText" and "fiCombo" use a fixed
  // value. The string runs on into the root element, which proves that "fiHighlightRgn" is the
  // last named type.
  EXPECT_NE(text.find("<xs:complexType name=\"fiDrView\"><xs:sequence><xs:element name=\"drawingStream\" "
                      "type=\"xs:string\" minOccurs=\"1\" maxOccurs=\"unbounded\" /></xs:sequence>"
                      "<xs:attribute name=\"datatype\" type=\"xs:string\" default=\"fiDrView\" />" +
                      kItemAttributes +
                      "</xs:complexType>"
                      "<xs:complexType name=\"fiHighlightRgn\"><xs:sequence><xs:element name=\"placeholder\" "
                      "type=\"xs:string\" /></xs:sequence><xs:attribute name=\"datatype\" type=\"xs:string\" "
                      "default=\"fiHighlightRgn\" />" +
                      kItemAttributes + "</xs:complexType><xs:element name=\"Incident_Case\">"),
            std::string::npos);
  // Counts only types with a name attribute; the anonymous types inside elements open with a bare
  // tag and do not match. Searching on from at + 1 keeps the loop from finding the same match
  // forever. Adding an item type to the schema means changing the 8 below.
  std::size_t types = 0;
  for (std::size_t at = text.find("<xs:complexType name="); at != std::string::npos;
       at = text.find("<xs:complexType name=", at + 1))
    ++types;
  EXPECT_EQ(types, 8u);
}

TEST_F(ZerurizXmlSchemaTest, TheRootHoldsMetadataFormGroupsAndAttachments)
{
  // This document names no metadata forms, so both attachment metadata elements are expected with
  // empty sequences.
  const std::string text = Written(*Zeruriz());
  EXPECT_NE(text.find("<xs:element name=\"Metadata\" minOccurs=\"1\" maxOccurs=\"1\"><xs:complexType><xs:sequence>"
                      "<xs:element name=\"CaseName\" type=\"xs:string\" minOccurs=\"1\" maxOccurs=\"1\" />"),
            std::string::npos)
      << text;
  // Joins three neighbours in one search: the end of the metadata, the optional "LatentData" whose
  // content is skipped by validation, and the start of the form groups.
  EXPECT_NE(text.find("<xs:element name=\"CreatedTimestampGmt\" type=\"xs:dateTime\" minOccurs=\"1\" "
                      "maxOccurs=\"1\" /></xs:sequence></xs:complexType></xs:element>"
                      "<xs:element name=\"LatentData\" minOccurs=\"0\" maxOccurs=\"1\"><xs:complexType><xs:sequence>"
                      "<xs:any minOccurs=\"0\" maxOccurs=\"unbounded\" processContents=\"skip\" /></xs:sequence>"
                      "</xs:complexType></xs:element>"
                      "<xs:element name=\"FormGroupList\" minOccurs=\"1\" maxOccurs=\"1\"><xs:complexType><xs:sequence>"
                      "<xs:element name=\"Main\" minOccurs=\"0\" maxOccurs=\"3\">"),
            std::string::npos);
  EXPECT_NE(text.find("<xs:element name=\"attachmentList\" minOccurs=\"1\" maxOccurs=\"1\"><xs:complexType>"
                      "<xs:sequence><xs:element name=\"attachment\" minOccurs=\"0\" maxOccurs=\"unbounded\">"
                      "<xs:complexType><xs:choice><xs:element name=\"image\" minOccurs=\"1\" maxOccurs=\"1\">"
                      "<xs:complexType><xs:sequence><xs:element name=\"bits\" minOccurs=\"1\" maxOccurs=\"1\">"
                      "<xs:complexType><xs:simpleContent><xs:extension base=\"xs:string\"><xs:attribute "
                      "name=\"format\" type=\"xs:string\" use=\"required\" /></xs:extension></xs:simpleContent>"
                      "</xs:complexType></xs:element><xs:element name=\"ImageMetadata\" minOccurs=\"1\" "
                      "maxOccurs=\"1\"><xs:complexType><xs:sequence /></xs:complexType></xs:element>"
                      "<xs:element name=\"annotations\" type=\"xs:string\" minOccurs=\"0\" maxOccurs=\"1\" />"),
            std::string::npos);
  // Ends with the closing schema tag, so the attachments are shown to be the last child of the
  // root and nothing follows the root element.
  EXPECT_NE(text.find("<xs:element name=\"AttachmentMetadata\" minOccurs=\"1\" maxOccurs=\"1\"><xs:complexType>"
                      "<xs:sequence /></xs:complexType></xs:element></xs:sequence></xs:complexType></xs:element>"
                      "</xs:choice><xs:attribute name=\"guid\" type=\"xs:string\" use=\"required\" />"
                      "<xs:attribute name=\"filename\" type=\"xs:string\" use=\"required\" />"
                      "<xs:attribute name=\"customImageTag\" type=\"xs:string\" use=\"optional\" />"
                      "</xs:complexType></xs:element></xs:sequence></xs:complexType></xs:element>"
                      "</xs:sequence></xs:complexType></xs:element></xs:schema>"),
            std::string::npos);
}

TEST_F(ZerurizXmlSchemaTest, TheZerurizNameAndTheGroupsDeclareTheAttributesTheCasebookXmlWrites)
{
  const std::string text = Written(*Zeruriz());
  EXPECT_NE(text.find("<xs:element name=\"ZerurizName\" minOccurs=\"1\" maxOccurs=\"1\"><xs:complexType>"
                      "<xs:simpleContent><xs:extension base=\"xs:string\"><xs:attribute name=\"guid\" "
                      "type=\"xs:string\" use=\"optional\" /></xs:extension></xs:simpleContent></xs:complexType>"
                      "</xs:element>"),
            std::string::npos)
      << text;
  // The form has no items, hence its empty sequence. The group reuses the item attributes, and
  // they must come after its closing sequence tag, since XML Schema places attributes behind the
  // content model.
  EXPECT_NE(text.find("<xs:element name=\"Incident\" minOccurs=\"0\" maxOccurs=\"3\"><xs:complexType><xs:sequence />"
                      "</xs:complexType></xs:element></xs:sequence></xs:complexType></xs:element></xs:sequence>" +
                      kItemAttributes + "</xs:complexType></xs:element>"),
            std::string::npos)
      << text;
}

// Properties 16 and 17 name the forms that describe images and other attachments; each name must
// match a form in the zeruriz's own workbook to give the metadata element any content.
TEST_F(ZerurizXmlSchemaTest, TheAttachmentsHoldTheMetadataFormsTheZerurizNames)
{
  TempGlobals globals;
  auto doc = Zeruriz();
  doc->SetDocProperty(16, "Photo Facts");
  doc->SetDocProperty(17, "File Facts");
  for (const char* name : {"Photo Facts", "File Facts"}) {
    auto form = std::make_unique<kDrawing>(name, kDgmScale());
    form->SetPropertyInt(82, kDrawing::kSceneForm);
    form->Exec_AddLayer("Form Entry");
    // The workbook takes the form over, bringing it to three drawings: "Incident" and the two
    // added here.
    static_cast<kWrkBk*>(doc->GetWorkbookObject())->Exec_AppendDrawing(std::move(form));
  }
  const std::string allForm =
      "<xs:complexType><xs:sequence><xs:element name=\"AllForm\"><xs:complexType><xs:sequence />"
      "</xs:complexType></xs:element></xs:sequence></xs:complexType>";
  std::string text = Written(*doc);
  EXPECT_NE(text.find("<xs:element name=\"ImageMetadata\" minOccurs=\"1\" maxOccurs=\"1\">" + allForm +
                      "</xs:element><xs:element name=\"annotations\""),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<xs:element name=\"AttachmentMetadata\" minOccurs=\"1\" maxOccurs=\"1\">" + allForm +
                      "</xs:element></xs:sequence>"),
            std::string::npos);
  // Still three after writing, so producing the schema left no extra drawings behind in the
  // workbook it read from.
  EXPECT_EQ(static_cast<kWrkBk*>(doc->GetWorkbookObject())->Qry_DrawingCount(), 3)
      << "the metadata forms are built apart from the zeruriz";

  // A zeruriz naming a form it does not hold has empty metadata sequences.
  doc->SetDocProperty(16, "Missing");
  // The name that matches nothing is not an error: Written still expects success, and the result
  // is the same empty sequence as with no name set.
  text = Written(*doc);
  EXPECT_NE(text.find("<xs:element name=\"ImageMetadata\" minOccurs=\"1\" maxOccurs=\"1\"><xs:complexType>"
                      "<xs:sequence /></xs:complexType></xs:element>"),
            std::string::npos)
      << text;
}

// The Create Zeruriz XML Schema command over a zeruriz saved in the test folder, with a recording
// save prompt answering `m_answer` (cancelled when empty).
class CreateSchemaCommandTest : public ZerurizXmlSchemaTest {
protected:
  // The lambdas read the members at the time of the call, so a test can change the answer or the
  // display setting between two commands. The saved previous values are declared last, so the
  // members the lambdas use already exist when they are installed.
  CreateSchemaCommandTest()
      : m_previousPrompter(SetFilePrompter([this](const FilePromptRequest& request, std::string& path) {
          m_requests.push_back(request);
          path = m_answer;
          return !m_answer.empty();
        })),
        m_previousDisplay(SetMessageDisplayQuery([this] { return m_messageDisplay; }))
  {}
  ~CreateSchemaCommandTest() override
  {
    // Both lambdas capture this fixture, so they must be uninstalled here, before the members they
    // read are destroyed.
    SetMessageDisplayQuery(m_previousDisplay);
    SetFilePrompter(m_previousPrompter);
  }

  // Gives a document in the state the command accepts: stored on disk, knowing its path, and with
  // the modified flag clear. The flag is cleared last so that none of the steps before it can
  // leave it set.
  std::unique_ptr<CCasebookDoc> Saved()
  {
    auto doc = Zeruriz();
    const std::string path = (m_folder.Path() / "Main Forms.brfs").string();
    std::string error;
    EXPECT_TRUE(doc->SaveFlatToPath(path, error)) << error;
    doc->SetPathName(path);
    doc->SetModifiedFlag(false);
    return doc;
  }

  // The document's parts, with the drawing model's workbook stored and loaded under its class name.
  CasebookTestParts m_parts{false};
  AfxClassNameScope m_workbookClass{RUNTIME_CLASS(kWrkBk)};
  std::string m_answer;
  // Answers the message-display setting: 1 lets the command show its outcome, 0 keeps it silent.
  int m_messageDisplay = 1;
  // One entry per prompt, so its size tells whether a command got as far as asking for a target.
  std::vector<FilePromptRequest> m_requests;
  MessageBoxRecorder m_boxes;

private:
  FilePrompter m_previousPrompter;
  IntSettingQuery m_previousDisplay;
};

TEST_F(CreateSchemaCommandTest, TheSchemaOfTheSavedFileGoesWhereThePromptSays)
{
  auto doc = Saved();
  // A change the saved file does not hold (the modified flag left clear) is not in the schema.
  doc->SetDocProperty(5, "Unsaved_Root");
  m_answer = (m_folder.Path() / "out.xsd").string();
  doc->OnCreateZerurizXmlSchema();
  ASSERT_EQ(m_requests.size(), 1u);
  const FilePromptRequest& request = m_requests[0];
  EXPECT_TRUE(request.save);
  EXPECT_EQ(request.filters, (std::vector<std::pair<std::string, std::string>>{{"XML Schemas", "*xsd"}}));
  EXPECT_EQ(request.defaultExtension, "xsd");
  // The proposed name is the zeruriz's own path with the extension exchanged: "Main Forms.brfs"
  // gives "Main Forms.xsd" in the same folder.
  EXPECT_EQ(request.fileName, (m_folder.Path() / "Main Forms.xsd").string());
  std::ifstream in(m_answer);
  std::stringstream text;
  text << in.rdbuf();
  // The file is read raw here, which is enough for a search within a single tag. Finding the saved
  // root name also gives the next check its meaning, as an empty file would lack the unsaved name
  // too.
  EXPECT_NE(text.str().find("<xs:element name=\"Incident_Case\">"), std::string::npos) << text.str();
  EXPECT_EQ(text.str().find("Unsaved_Root"), std::string::npos);
  EXPECT_EQ(m_boxes.shown,
            (std::vector<std::pair<std::string, UINT>>{
                {"Schema file\n\n" + m_answer + "\n\ncreated successfully.", MB_OK | MB_ICONINFORMATION}}));
}

TEST_F(CreateSchemaCommandTest, AFailedWriteShowsTheReason)
{
  auto doc = Saved();
  // The folder "missing" is never created, so the target cannot be opened for writing.
  m_answer = (m_folder.Path() / "missing" / "out.xsd").string();
  doc->OnCreateZerurizXmlSchema();
  ASSERT_EQ(m_boxes.shown.size(), 1u);
  // Searching backwards from position 0 can only match at the very start, which makes this a
  // prefix test; text after the path is left open.
  EXPECT_EQ(m_boxes.shown[0].first.rfind("Schema file creation failed.\n\nUnable to write " + m_answer, 0), 0u)
      << m_boxes.shown[0].first;

  // With message display off the outcome is not shown.
  m_messageDisplay = 0;
  doc->OnCreateZerurizXmlSchema();
  EXPECT_EQ(m_boxes.shown.size(), 1u);
  // Turning the display off hides only the message: the second command still prompted, so there
  // are two requests but one box.
  EXPECT_EQ(m_requests.size(), 2u);
}

// Walks one document through the cases that stop the command, in order. The recorded counts add up
// over the whole test, so each check depends on the steps before it.
TEST_F(CreateSchemaCommandTest, OnlyASavedZerurizMasterAsksForATarget)
{
  auto doc = Saved();
  m_answer = (m_folder.Path() / "out.xsd").string();
  doc->SetModifiedFlag(true);
  doc->OnCreateZerurizXmlSchema();
  EXPECT_EQ(m_boxes.shown,
            (std::vector<std::pair<std::string, UINT>>{{"Zeruriz changes have not been saved. Please save and then "
                                                        "retry the Create Zeruriz XML Schema command.",
                                                        MB_OK}}));
  m_messageDisplay = 0;
  doc->OnCreateZerurizXmlSchema();
  EXPECT_EQ(m_boxes.shown.size(), 1u);

  m_messageDisplay = 1;
  doc->SetModifiedFlag(false);
  doc->SetDocProperty(CCasebookDoc::kPropDocType, "7");
  doc->OnCreateZerurizXmlSchema();
  // Covers all three commands so far: modified with display on, modified with display off, and a
  // document that is not a zeruriz master. None reached the prompt.
  EXPECT_TRUE(m_requests.empty());

  // A cancelled prompt writes and shows nothing.
  doc->SetDocProperty(CCasebookDoc::kPropDocType, "1");
  // Kept aside because an empty answer stands for cancelling, and the path is needed again for the
  // last case.
  const std::string target = m_answer;
  m_answer.clear();
  doc->OnCreateZerurizXmlSchema();
  EXPECT_EQ(m_requests.size(), 1u);

  // A zeruriz whose file does not load stops silently, before the prompt.
  m_answer = target;
  // The temporary stream closes at the end of the statement, so the damaged content is on disk
  // before the command loads the file.
  std::ofstream(doc->GetPathName()) << "damaged";
  doc->OnCreateZerurizXmlSchema();
  EXPECT_EQ(m_requests.size(), 1u);
  EXPECT_EQ(m_boxes.shown.size(), 1u);
  // The target was the answer or the intended answer throughout, so its absence shows that no step
  // of this test wrote a schema.
  EXPECT_FALSE(std::filesystem::exists(target));
}

// Calls the writer directly, without prompt or saved file: an empty path, a document of type "7"
// and an unreachable folder all return false. Only the last is checked for its error text, which
// must contain the path's "missing" folder.
TEST_F(ZerurizXmlSchemaTest, OnlyAZerurizMasterWritesToAPath)
{
  std::string error;
  EXPECT_FALSE(Zeruriz()->WriteZerurizXmlSchema("", error));
  auto casebook = Zeruriz();
  casebook->SetDocProperty(CCasebookDoc::kPropDocType, "7");
  const auto path = m_folder.Path() / "casebook.xsd";
  EXPECT_FALSE(casebook->WriteZerurizXmlSchema(path.string(), error));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(Zeruriz()->WriteZerurizXmlSchema((m_folder.Path() / "missing" / "x.xsd").string(), error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

}  // namespace
}  // namespace zeruriz_xml_schema_test
