// The casebook conversions on real workbooks and a zeruriz of a temporary forms folder: the workbook
// read back from a casebook file, casebook XML opened as a document, a control's diagram workbook
// rebuilt as a basic-diagram casebook, and the command that writes casebook XML.

#include "afx/CFileException.h"
#include "casebook/tests/CasebookFixture.h"
#include "casebook/tests/ConversionFixture.h"
#include "casebook/tests/RecordingViews.h"
#include "core/seams/desktop/FilePrompt.h"
#include "markup/XmlCursor.h"
#include "tests/support/MessageBoxRecorder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace casebook_conversions_test {
namespace {

using namespace conversion_fixture;

namespace fs = std::filesystem;

class ConversionTest : public ConversionFixture {};
class PipelineTest : public PipelineFixture {};

// The workbook read back from a casebook file: what its "Contents" holds, or why it cannot be read.
class WorkbookFromCasebookTest : public CasebookFixture {
protected:
  // The reader formats message 7023 with the cause number at %1, so the text has to be installed
  // for the case without a stream to compare.
  WorkbookFromCasebookTest() { m_strings.Set(7023, "Failed to open the OLE object Contents stream. (%1)"); }
};

TEST_F(WorkbookFromCasebookTest, TheWorkbookOfTheContentsIsHandedOverAndTheFileLeftFree)
{
  const std::string path = WriteCasebook(m_folder / "book.zqt");
  std::string error;

  const std::unique_ptr<CObject> workbook = CCasebookDoc::LoadWorkbookFromCasebook(path, error);

  ASSERT_NE(workbook, nullptr) << error;
  auto* drawings = dynamic_cast<StandInWorkbook*>(workbook.get());
  ASSERT_NE(drawings, nullptr);
  ASSERT_EQ(drawings->GetDrawingCount(), 2);
  EXPECT_EQ(drawings->Lookup(2)->GetName(), "Scene 1");
  // Nothing of the reading holds the file any more.
  std::unique_ptr<storage::Storage> again;
  // Opening for writing with exclusive sharing would fail if the reading still held the storage;
  // the workbook is alive here, so it must not hold it either.
  EXPECT_EQ(storage::Storage::Open(path, {storage::Access::ReadWrite, storage::Share::Exclusive, false}, again),
            storage::Status::Ok);
}

// Walks the ways to fail before anything is deserialised: the locked and the absent file stop at
// Storage::Open, the storage without the stream at OpenStream.
TEST_F(WorkbookFromCasebookTest, AFileThatDoesNotOpenOrHasNoContentsGivesItsText)
{
  const std::string held = WriteCasebook(m_folder / "held.zqt");
  const HeldByAnotherProcess holder(held);
  ASSERT_TRUE(holder.Held());
  const std::string bare = WriteBareStorage(m_folder / "bare.zqt");
  const struct {
    const char* name;
    std::string path;
    std::string error;
  } cases[] = {
      {"locked by another process", held,
       StorageErrorStart("LoadWorkbookFromCasebook", held, storage::Status::ShareViolation)},
      {"no Contents stream", bare,
       "Failed to open the OLE object Contents stream. (" + std::to_string(CFileException::fileNotFound) + ")"},
      {"not a compound file", (m_folder / "none.zqt").string(),
       "Error 6795 - LoadWorkbookFromCasebook activity failed in storage object " + (m_folder / "none.zqt").string()},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(CCasebookDoc::LoadWorkbookFromCasebook(c.path, error), nullptr) << c.name;
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error;
  }
}

// Runs the conversion of a control's workbook without case data and follows the diagram into the
// new casebook: its layers, description and profile have to arrive with it.
TEST_F(ConversionTest, TheControlsFirstDiagramMovesIntoANewBasicDiagramCasebook)
{
  WriteBasicDiagram();
  const std::unique_ptr<CCasebookDoc> document = ControlDocument();
  std::string error;

  ASSERT_EQ(document->Exec_ConvertActiveXWorkbookToCasebook(error), 1) << error;

  EXPECT_EQ(document->GetDocProperty(CCasebookDoc::kPropDocType), "7");
  EXPECT_EQ(document->GetDocProperty(CCasebookDoc::kPropFsMasterFile), kBasicDiagram);
  kWrkBk* workbook = Workbook(*document);
  ASSERT_NE(workbook, nullptr);
  EXPECT_EQ(workbook->Qry_FormCount(), 1);
  kDrawing* diagram = workbook->Qry_Diagram(0);
  ASSERT_NE(diagram, nullptr);
  EXPECT_EQ(LayerNames(*diagram), (std::vector<std::string>{"Scene", "Skid Marks"}));
  EXPECT_EQ(diagram->Qry_Property(kPropDescription), "Two cars at Main and 5th");
  EXPECT_EQ(Profile(*diagram), 9);
  EXPECT_EQ(m_applied.size(), 0u) << "no case data, nothing applied";
  EXPECT_NE(m_log.Text().find("BEGIN"), std::string::npos);
}

// The diagram's description is written into the case data only when a narrative is there, and it
// replaces an older one. Data without a narrative is applied unchanged, and data that does not
// parse is not applied at all but stays in property 26.
TEST_F(ConversionTest, CaseDataIsAppliedWithTheDiagramDescriptionOnlyBesideANarrative)
{
  WriteBasicDiagram();
  const struct {
    const char* name;
    std::string caseData;
    bool applied;
    std::string description;  // at /DOCPROP/Diagram/Description of what was applied; "-" none
  } cases[] = {
      {"narrative", "<DOCPROP><NARRATIVE>Rear-end</NARRATIVE></DOCPROP>", true, "Two cars at Main and 5th"},
      {"narrative and an older description",
       "<DOCPROP><NARRATIVE>n</NARRATIVE><Diagram><Description>old</Description></Diagram></DOCPROP>", true,
       "Two cars at Main and 5th"},
      {"no narrative", "<DOCPROP><CASE_NUMBER>17</CASE_NUMBER></DOCPROP>", true, "-"},
      {"does not parse", "<DOCPROP><NARRATIVE>", false, "-"},
  };
  for (const auto& c : cases) {
    // The record outlives a case, so it is emptied for the count below to concern this case alone.
    m_applied.clear();
    const std::unique_ptr<CCasebookDoc> document = ControlDocument(c.caseData);
    std::string error;
    ASSERT_EQ(document->Exec_ConvertActiveXWorkbookToCasebook(error), 1) << c.name << ": " << error;
    ASSERT_EQ(m_applied.size(), c.applied ? 1u : 0u) << c.name;
    if (!c.applied) {
      EXPECT_EQ(document->GetDocProperty(26), c.caseData) << c.name;
      continue;
    }
    XmlCursor xml;
    ASSERT_TRUE(xml.Parse(m_applied.front())) << c.name;
    if (c.description == "-") {
      EXPECT_EQ(m_applied.front(), c.caseData) << c.name << ": applied unchanged";
      continue;
    }
    ASSERT_TRUE(xml.FindPath("/DOCPROP/Diagram/Description")) << c.name << ": " << m_applied.front();
    EXPECT_EQ(xml.Data(), c.description) << c.name;
    EXPECT_TRUE(xml.FindPath("/DOCPROP/NARRATIVE")) << c.name;
  }
}

// Compares the document before and after a conversion that fails, once for want of the zeruriz and
// once for want of a diagram. Both end in the same general error text.
TEST_F(ConversionTest, AFailedConversionGivesTheDocumentItsOldWorkbookBack)
{
  WriteBasicDiagram();
  const struct {
    const char* name;
    const char* profile;
    bool withDiagram;
  } cases[] = {
      {"the zeruriz is missing", "[WorkbookZerurizs]\nworkbook=Missing.brfs\n", true},
      {"the document has no diagram", "", false},
  };
  for (const auto& c : cases) {
    // Lives for one pass of the loop, so each case sees its own profile.
    const TempProfile profile(c.profile);
    const std::unique_ptr<CCasebookDoc> document = ControlDocument("<DOCPROP><NARRATIVE>n</NARRATIVE></DOCPROP>");
    // The document's drawing is turned into a form page, which leaves the workbook without a
    // diagram to convert.
    if (!c.withDiagram)
      Workbook(*document)->Qry_Diagram(0)->SetPropertyInt(kPropSceneType, kDrawing::kSceneForm);
    // The address is compared, so an equal copy would not do: the very same workbook has to be
    // back.
    const CObject* before = document->GetWorkbookObject();
    // A copy taken before the conversion; a reference would follow any change and then compare
    // equal to itself.
    const auto properties = document->GetDocProperties();
    std::string error;

    EXPECT_EQ(document->Exec_ConvertActiveXWorkbookToCasebook(error), 0) << c.name;

    EXPECT_EQ(error, "failed to convert ActiveX workbook to casebook") << c.name;
    EXPECT_EQ(document->GetWorkbookObject(), before) << c.name;
    EXPECT_EQ(Workbook(*document)->Qry_DrawingCount(), 1) << c.name;
    EXPECT_EQ(document->GetDocProperties(), properties) << c.name;
    EXPECT_TRUE(m_applied.empty()) << c.name;
  }
}

// Passes the XML as text instead of a file name and opens the result as this document. The title
// is put back after opening, so the path name comes from it: "Casebook3" gives "Casebook3.zqt" and
// not the temporary file's name.
TEST_F(ConversionTest, CasebookXmlOpensAsTheDocumentNamedAfterItsTitle)
{
  std::vector<std::unique_ptr<kDrawing>> forms;
  forms.push_back(Drawing("Vehicle", kDrawing::kSceneForm, "Vehicles"));
  WriteZeruriz(kUnits, std::move(forms));
  const std::string xml =
      "<UnitCase><Metadata><CasebookGuid>5A1B2C3D-0000-4000-8000-0000000000AA</CasebookGuid>"
      "</Metadata><FormGroupList><Vehicles><FormList><Vehicle/></FormList></Vehicles>"
      "</FormGroupList></UnitCase>";
  CCasebookDoc document;
  document.m_bAutoDelete = false;
  document.SetTitle("Casebook3");
  std::string error;

  ASSERT_EQ(document.Exec_ConvertXMLFileToCasebook(xml, (m_forms / kUnits).string(), 0, error), 1) << error;

  EXPECT_EQ(document.GetPathName(), "Casebook3.zqt");
  EXPECT_EQ(document.GetDocProperty(CCasebookDoc::kPropDocType), "7");
  // The id of the XML is kept here, unlike in Exec_ConvertCasebookFromXml, where a new one is
  // made.
  EXPECT_EQ(document.GetDocProperty(CCasebookDoc::kPropDocCasebookId), "5A1B2C3D-0000-4000-8000-0000000000AA");
  ASSERT_NE(Workbook(document), nullptr);
  EXPECT_EQ(Workbook(document)->Qry_FormCount(), 1);
  EXPECT_EQ(Workbook(document)->Qry_DrawingAt(0)->Qry_Property(kPropMasterFormName), "Vehicle");
  EXPECT_NE(document.GetSavedStorage(), nullptr) << "the converted file is the document's";
}

// The zeruriz file does not exist, so the load from XML fails and the method gives up before
// OnOpenDocument is tried; the path name therefore stays empty.
TEST_F(ConversionTest, CasebookXmlThatDoesNotConvertLeavesItsTextInTheLog)
{
  CCasebookDoc document;
  document.m_bAutoDelete = false;
  const std::string zeruriz = (m_forms / "None.brfs").string();
  std::string error;

  EXPECT_EQ(document.Exec_ConvertXMLFileToCasebook("<Case/>", zeruriz, 0, error), 0);

  EXPECT_EQ(error, "Unable to load zeruriz: " + zeruriz);
  EXPECT_NE(m_log.Text().find("BEGIN"), std::string::npos);
  EXPECT_NE(m_log.Text().find("Exec_ConvertXMLFileToCasebook: Unable to load zeruriz: " + zeruriz), std::string::npos);
  EXPECT_EQ(document.GetPathName(), "");
}

// Takes a casebook through export, stylesheet, rebuild and save, then opens the written file, so
// the checks are on what was stored and not on the target in memory.
TEST_F(PipelineTest, ACasebookMovesToAnotherZerurizUnderANewCasebookId)
{
  const std::unique_ptr<CCasebookDoc> source = SourceCasebook();
  const auto output = m_folder / "fleet.zqt";
  std::string error;

  ASSERT_EQ(source->Exec_ConvertCasebook(output.string(), "Fleet.brfs", CopyXsl(), error), 1) << error;

  const std::unique_ptr<CCasebookDoc> converted = Open(output);
  ASSERT_NE(converted, nullptr);
  EXPECT_EQ(converted->GetDocProperty(CCasebookDoc::kPropDocType), "7");
  EXPECT_EQ(converted->GetDocProperty(CCasebookDoc::kPropFsMasterFile), "Fleet.brfs");
  const std::string id = converted->GetDocProperty(CCasebookDoc::kPropDocCasebookId);
  // A GUID as text without braces: 32 hexadecimal digits and 4 hyphens make 36 characters.
  EXPECT_EQ(id.size(), 36u);
  EXPECT_NE(id, kSourceGuid);
  EXPECT_EQ(converted->GetDocProperty(CCasebookDoc::kPropLatentData), kLatentData);
  EXPECT_EQ(MasterNames(*converted), (std::vector<std::string>{"Vehicle"}));
  EXPECT_NE(m_log.Text().find("BEGIN"), std::string::npos);
}

// The static entry needs no source document: the XML file alone supplies the forms and the latent
// data, which here is read from the root's element. Two groups of the same name are given to show
// that each brings its own form.
TEST_F(PipelineTest, CasebookXmlBecomesACasebookFileWithItsLatentData)
{
  const auto xml = m_folder / "case.xml";
  WriteWholeFile(xml, std::string("<UnitCase><Metadata><CasebookGuid>") + kSourceGuid + "</CasebookGuid></Metadata>" +
                          kLatentData +
                          "<FormGroupList><Vehicles><FormList><Vehicle/></FormList></Vehicles><Vehicles>"
                          "<FormList><Vehicle/></FormList></Vehicles></FormGroupList></UnitCase>");
  const auto output = m_folder / "from xml.zqt";
  std::string error;

  ASSERT_EQ(CCasebookDoc::Exec_ConvertCasebookFromXml(xml.string(), output.string(), kUnits, CopyXsl(), 0, error), 1)
      << error;

  const std::unique_ptr<CCasebookDoc> converted = Open(output);
  ASSERT_NE(converted, nullptr);
  EXPECT_EQ(converted->GetDocProperty(CCasebookDoc::kPropLatentData), kLatentData);
  EXPECT_EQ(converted->GetDocProperty(CCasebookDoc::kPropFsMasterFile), kUnits);
  EXPECT_NE(converted->GetDocProperty(CCasebookDoc::kPropDocCasebookId), kSourceGuid);
  EXPECT_EQ(MasterNames(*converted), (std::vector<std::string>{"Vehicle", "Vehicle"}));
}

// Stops the pipeline at four places. The zeruriz is loaded before the transformed XML, so the case
// with a result that is no XML needs a zeruriz that exists, and the failed save needs the earlier
// steps to succeed. Both entries are run, since they share ConvertFromTransformedXml but start
// differently.
TEST_F(PipelineTest, AConversionThatDoesNotCompleteReturnsZeroAndWritesNoCasebook)
{
  const struct {
    const char* name;
    std::string zeruriz;
    std::string xsl;
    fs::path output;
    std::string error;
  } cases[] = {
      {"the stylesheet is missing", kUnits, (m_forms / "none.xsl").string(), m_folder / "a.zqt",
       "Unable to transform "},
      {"the result is no XML", kUnits, TextXsl(), m_folder / "b.zqt", "Unable to load the transformed XML "},
      {"the zeruriz is missing", "None.brfs", CopyXsl(), m_folder / "c.zqt",
       "Unable to load zeruriz: " + (m_forms / "None.brfs").string()},
      {"the save fails", kUnits, CopyXsl(), m_folder / "no folder" / "d.zqt",
       "Unable to save casebook " + (m_folder / "no folder" / "d.zqt").string()},
  };
  for (const auto& c : cases) {
    const std::unique_ptr<CCasebookDoc> source = SourceCasebook();
    std::string error;
    EXPECT_EQ(source->Exec_ConvertCasebook(c.output.string(), c.zeruriz, c.xsl, error), 0) << c.name;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error;
    EXPECT_FALSE(fs::exists(c.output)) << c.name;
    EXPECT_NE(m_log.Text().find(c.error), std::string::npos) << c.name;
    // Emptied so that the check on the second entry cannot pass on the text left by the first.
    error.clear();
    // The stylesheet serves as the source as well, being an XML file itself.
    EXPECT_EQ(CCasebookDoc::Exec_ConvertCasebookFromXml(CopyXsl(), c.output.string(), c.zeruriz, c.xsl, 0, error), 0)
        << c.name;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << " from XML: " << error;
  }
}

// The zeruriz lookup answers with the basic diagram; the document then holds the workbook read
// back from the temporary casebook, which is why its only master form is "Cover".
TEST_F(PipelineTest, ADiagramWorkbookBecomesACasebookInPlace)
{
  const std::unique_ptr<CCasebookDoc> document = ControlDocument();
  std::string error;

  ASSERT_TRUE(document->Exec_ConvertDiagramWorkbookToCasebook(error)) << error;

  EXPECT_EQ(document->GetDocProperty(CCasebookDoc::kPropFsMasterFile), kBasicDiagram);
  EXPECT_EQ(document->GetDocProperty(CCasebookDoc::kPropDocType), "7");
  EXPECT_EQ(MasterNames(*document), (std::vector<std::string>{"Cover"}));
}

// Two kinds of untouched document are covered: one that has form pages and needs no conversion,
// which returns true, and one whose conversion fails, which returns false. In both the workbook's
// address and the properties must be unchanged.
TEST_F(PipelineTest, AWorkbookThatIsNotConvertedStaysAsItWas)
{
  const struct {
    const char* name;
    bool formPages;
    std::string zeruriz;
    std::string xsl;
    bool result;
    std::string logged;
  } cases[] = {
      {"it has form pages already", true, kBasicDiagram, BasicXsl(), true, ""},
      {"no zeruriz converts workbooks", false, "", BasicXsl(), false,
       "Exec_ConvertDiagramWorkbookToCasebook failed with error: no zeruriz for workbooks"},
      {"the conversion fails", false, kBasicDiagram, (m_forms / "none.xsl").string(), false,
       "Exec_ConvertDiagramWorkbookToCasebook failed with error: Unable to transform "},
  };
  for (const auto& c : cases) {
    // These two answer the document's question for the zeruriz and stylesheet of workbook imports;
    // an empty name makes the lookup fail.
    m_importZeruriz = c.zeruriz;
    m_importXsl = c.xsl;
    const std::unique_ptr<CCasebookDoc> document = ControlDocument();
    // A form page makes Qry_FormIds non-empty, and the conversion returns at its first check.
    if (c.formPages)
      Workbook(*document)->Qry_DrawingAt(0)->SetPropertyInt(kPropSceneType, kDrawing::kSceneForm);
    const CObject* before = document->GetWorkbookObject();
    const auto properties = document->GetDocProperties();
    std::string error;

    EXPECT_EQ(document->Exec_ConvertDiagramWorkbookToCasebook(error), c.result) << c.name;

    EXPECT_EQ(document->GetWorkbookObject(), before) << c.name;
    EXPECT_EQ(document->GetDocProperties(), properties) << c.name;
    EXPECT_NE(m_log.Text().find(c.logged), std::string::npos) << c.name;
  }
}

// Opens a flat workbook file through OnOpenDocument, which has to convert it on the way. Without a
// zeruriz for imports the opening is refused and no workbook is left in the document.
TEST_F(PipelineTest, AnOlderFlatDiagramWorkbookOpensAsACasebook)
{
  const auto file = m_folder / "Old Sketch.kvd";
  std::string error;
  ASSERT_TRUE(ControlDocument()->SaveFlatToPath(file.string(), error)) << error;
  CCasebookDoc document;
  document.m_bAutoDelete = false;

  ASSERT_TRUE(document.OnOpenDocument(file.string()));

  EXPECT_EQ(document.GetDocProperty(CCasebookDoc::kPropDocType), "7");
  EXPECT_EQ(MasterNames(document), (std::vector<std::string>{"Cover"}));
  EXPECT_NE(document.GetTempStorage(), nullptr);

  m_importZeruriz.clear();
  CCasebookDoc refused;
  refused.m_bAutoDelete = false;
  EXPECT_FALSE(refused.OnOpenDocument(file.string()));
  EXPECT_EQ(refused.GetWorkbookObject(), nullptr);
}

// Imports once with success and once from a missing file. The second call comes on a document that
// is already a casebook, so a change made too early would show in its workbook or title.
TEST_F(PipelineTest, AnImportedWorkbookFileReplacesTheWorkbookUnderItsTitle)
{
  const auto file = m_folder / "Old Sketch.kvd";
  {
    // The block ends this document before the import reads the file it wrote.
    const std::unique_ptr<CCasebookDoc> old = ControlDocument();
    std::string error;
    ASSERT_TRUE(old->SaveFlatToPath(file.string(), error)) << error;
  }
  CCasebookDoc document;
  document.m_bAutoDelete = false;
  document.SetTitle("Casebook1");
  std::string error;

  ASSERT_EQ(document.Exec_ImportWorkbook(file.string(), kBasicDiagram, BasicXsl(), "Old Sketch", error), 1) << error;

  EXPECT_EQ(document.GetTitle(), "Old Sketch");
  EXPECT_EQ(document.GetDocProperty(CCasebookDoc::kPropFsMasterFile), kBasicDiagram);
  EXPECT_EQ(document.GetDocProperty(CCasebookDoc::kPropDocType), "7");
  EXPECT_EQ(MasterNames(document), (std::vector<std::string>{"Cover"}));

  const std::string missing = (m_folder / "missing.kvd").string();
  const CObject* before = document.GetWorkbookObject();
  EXPECT_EQ(document.Exec_ImportWorkbook(missing, kBasicDiagram, BasicXsl(), "Missing", error), 0);
  EXPECT_EQ(document.GetWorkbookObject(), before);
  EXPECT_EQ(document.GetTitle(), "Old Sketch");
  EXPECT_NE(m_log.Text().find("Exec_ImportWorkbook of file " + missing + " failed with error: "), std::string::npos);
}

// The command that writes casebook XML, with a save prompt that records what it was asked.
class ImplicitXmlSaveTest : public ConversionTest {
protected:
  // Members are constructed in their declared order and m_previousPrompter comes last, so the
  // prompts and the answer exist by the time the lambda that uses them is installed.
  ImplicitXmlSaveTest()
      : m_previousPrompter(SetFilePrompter([this](const FilePromptRequest& request, std::string& path) {
          m_prompts.push_back(request);
          path = m_answer;
          return !m_answer.empty();
        }))
  {}
  // Puts the former prompter back before the members go, as the installed lambda uses them through
  // this.
  ~ImplicitXmlSaveTest() override { SetFilePrompter(m_previousPrompter); }

  std::unique_ptr<CCasebookDoc> Casebook()
  {
    std::vector<std::unique_ptr<kDrawing>> forms;
    forms.push_back(Drawing("Vehicle", kDrawing::kSceneForm, "Vehicles"));
    WriteZeruriz(kUnits, std::move(forms));
    std::unique_ptr<CCasebookDoc> casebook = UnitsCasebook();
    // With two dots in the title, the proposed name shows that only the last ending is replaced:
    // "Smith.v2.zqt" gives "Smith.v2.xml".
    casebook->SetTitle("Smith.v2.zqt");
    casebook->AddView(&m_view);
    return casebook;
  }

  std::vector<FilePromptRequest> m_prompts;
  // The path the prompt returns; empty means that the user cancelled.
  std::string m_answer;
  RecordingView m_view;
  MessageBoxRecorder m_boxes;
  FilePrompter m_previousPrompter;
};

TEST_F(ImplicitXmlSaveTest, TheChosenFileGetsTheCasebookXmlAndTheUserHearsOfIt)
{
  m_messageDisplay = 1;
  const std::unique_ptr<CCasebookDoc> casebook = Casebook();
  // Has to be set before the command runs, since the prompt hands it out during the call; the same
  // path is then read back as XML and expected in the message.
  m_answer = (m_folder / "chosen.xml").string();

  casebook->OnFileCasebookImplicitXmlSave();

  ASSERT_EQ(m_prompts.size(), 1u);
  EXPECT_TRUE(m_prompts[0].save);
  EXPECT_EQ(m_prompts[0].fileName, "Smith.v2.xml");
  EXPECT_EQ(m_prompts[0].defaultExtension, "xml");
  EXPECT_EQ(m_prompts[0].filters, (std::vector<std::pair<std::string, std::string>>{{"XML Documents", "*xml"}}));
  EXPECT_EQ(m_view.messages, (std::vector<UINT>{1836}));
  XmlCursor xml;
  ASSERT_TRUE(xml.Load(m_answer));
  EXPECT_TRUE(xml.FindPath("/CASEBOOK/FormGroupList/Vehicles/FormList/Vehicle"));
  EXPECT_EQ(m_boxes.Texts(), (std::vector<std::string>{"XML file\n\n" + m_answer + "\n\ncreated successfully."}));
  EXPECT_EQ(m_boxes.shown.front().second, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
}

// The answer is still empty at first, so the command stops at the prompt; the second run gets a
// path in a folder that does not exist, and no file is written. No message box may appear in
// either run.
TEST_F(ImplicitXmlSaveTest, CancelWritesNothingAndAFileNotWrittenIsNotAnnounced)
{
  m_messageDisplay = 1;
  const std::unique_ptr<CCasebookDoc> casebook = Casebook();

  casebook->OnFileCasebookImplicitXmlSave();

  EXPECT_EQ(m_prompts.size(), 1u);
  EXPECT_TRUE(m_view.messages.empty());
  EXPECT_TRUE(m_boxes.shown.empty());

  m_answer = (m_folder / "no folder" / "chosen.xml").string();
  casebook->OnFileCasebookImplicitXmlSave();

  EXPECT_FALSE(fs::exists(m_answer));
  EXPECT_TRUE(m_boxes.shown.empty());
}

// The test leaves m_messageDisplay alone, so the file is written without a message box. The title
// has no dot, so nothing is cut and "NoDot" becomes "NoDot.xml".
TEST_F(ImplicitXmlSaveTest, WithoutMessageDisplayTheFileIsWrittenSilently)
{
  const std::unique_ptr<CCasebookDoc> casebook = Casebook();
  casebook->SetTitle("NoDot");
  m_answer = (m_folder / "quiet.xml").string();

  casebook->OnFileCasebookImplicitXmlSave();

  ASSERT_EQ(m_prompts.size(), 1u);
  EXPECT_EQ(m_prompts[0].fileName, "NoDot.xml");
  EXPECT_TRUE(fs::exists(m_answer));
  EXPECT_TRUE(m_boxes.shown.empty());
}

}  // namespace
}  // namespace casebook_conversions_test
