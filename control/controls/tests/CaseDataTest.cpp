// Execute and the case data as a host calls them, and the case-data steps the casebook shares.

#include "com/variants/Bstr.h"
#include "control/controls/CaseDataXml.h"
#include "control/controls/ZQT6CtlStd.h"
#include "control/tests/ControlFixture.h"
#include "control/tests/DiagramFormFake.h"
#include "control/tests/HostDispatch.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/rows/FormXmlServices.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/XmlCursor.h"
#include "tests/support/XmlLint.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using namespace diagram_form_test;

namespace case_data_test {
namespace {

// Number of the document property that holds the case data XML.
constexpr std::uint16_t kCaseData = 26;
// What the fake diagram form records for one recalculation: the form's name, then the message.
const std::string kRecalc = "Diagram Form: RECALC()";
const std::string kParseFailure = "An error occurred parsing Case Data XML document.";

COleVariant String(const std::string& text)
{
  return COleVariant(text);
}

// Gives each test a Standard control whose casebook holds one fake diagram form. Validation calls
// and broadcasts are recorded in lists, so a test can check what reached the forms, how often, and
// that nothing did after a failure.
class CaseDataTest : public ControlFixture {
protected:
  CaseDataTest()
  {
    FormXmlServices services;
    // Stands in for the real validation: it changes nothing and notes the form's name with the XML
    // it was handed.
    services.validateFormItems = [this](kDrawing& form, XmlCursor& caseData) {
      m_validated.push_back(form.GetName() + ": " + caseData.Text());
    };
    m_previousServices = SetFormXmlServices(services);
    auto document = std::make_unique<CCasebookDoc>();
    FillDiagramForm(*document, 1, {}, &m_broadcasts);
    m_control->SetCasebookDocument(std::move(document));
    // Drops whatever was recorded while the form was filled and the document attached, so the
    // tests see only their own broadcasts.
    m_broadcasts.clear();
  }
  // The installed hook captures this fixture, so the former services must be back before the
  // fixture is gone.
  ~CaseDataTest() override { SetFormXmlServices(m_previousServices); }

  // Goes through the control's dispatch interface, so the member name, the argument types and the
  // error report are tested as a host meets them.
  Answer Call(const std::string& member, std::vector<COleVariant> args)
  {
    return CallMethod(m_control.Dispatch(), member, std::move(args));
  }
  CCasebookDoc& Document() { return m_control->GetDocument(); }
  std::vector<std::string> FormNames()
  {
    std::vector<std::string> names;
    WorkbookOf(Document()).Qry_FormNames(names);
    return names;
  }

  // The order of these members matters. The class scope is in force before the control is built,
  // and since members are destroyed in reverse, the control goes before the broadcast list whose
  // address the fake form was given.
  AfxClassNameScope m_workbookClass{RUNTIME_CLASS(kWrkBk)};
  FormXmlServices m_previousServices;
  std::vector<std::string> m_validated;
  std::vector<std::string> m_broadcasts;
  Held<ZQT6CtlStd> m_control;
};

// --- Execute ---

TEST_F(CaseDataTest, ExecuteChecksStepByStepAndAnswersZero)
{
  COleVariant number(static_cast<LONG>(5));
  VARIANT reference;
  VariantInit(&reference);
  // VT_BYREF | VT_VARIANT is 16384 + 12 = 16396, the type the message names below. A refused
  // reference is reported under its own type, not under the 3 (VT_I4) of the number it refers to.
  reference.vt = VT_BYREF | VT_VARIANT;
  reference.pvarVal = &number;
  COleVariant text("Class=Vehicle;Name1=Car");
  VARIANT textReference;
  VariantInit(&textReference);
  textReference.vt = VT_BYREF | VT_VARIANT;
  textReference.pvarVal = &text;
  // Longer than the 50 characters that message 5150 keeps of the command word and of the
  // parameter: ten of these 60 are cut.
  const std::string sixty(60, 'p');
  const struct {
    const char* name;
    std::string command;
    COleVariant parameter;
    WORD code;  // 0: success
    std::string message;
  } cases[] = {
      {"an unknown word", "Bogus", String(sixty), 5150, "SubError Bogus:" + sixty.substr(0, 50) + " - "},
      {"a long unknown word", std::string(55, 'c'), String("x"), 5150, "SubError " + std::string(50, 'c') + ":x - "},
      {"a number", "NotifyNames", COleVariant(static_cast<LONG>(5)), 5671,
       "Execute parm data type (3) is not supported"},
      {"a reference to a number", "NotifyNames", COleVariant(reference), 5671,
       "Execute parm data type (16396) is not supported"},
      {"513 characters", "NotifyNames", String(std::string(513, 'x')), 5687,
       "Length of parameter (513) exceeds defined limits"},
      {"512 characters", "notifynames", String(std::string(512, 'x')), 0, ""},
      {"a reference to a text", "NOTIFYNAMES", COleVariant(textReference), 0, ""},
  };
  // The limit is 512 characters inclusive: 513 fails with 5687 and 512 succeeds. The rows that
  // succeed spell the command in lower and upper case, and a reference to a text passes where a
  // reference to a number does not.
  for (const auto& c : cases) {
    const Answer answer = Call("Execute", {String(c.command), c.parameter});
    if (c.code == 0) {
      ASSERT_EQ(answer.hr, S_OK) << c.name << ": " << answer.description;
      EXPECT_EQ(answer.value.vt, VT_I4) << c.name;
      EXPECT_EQ(answer.value.lVal, 0) << c.name;
    } else {
      ExpectFailure(answer, c.code, c.message, c.name);
    }
  }
  // Set after the table, so that all rows above run with the editor closed.
  m_control->SetEditorOpen(true);
  ExpectFailure(Call("Execute", {String("TextSet"), String("")}), 5673,
                "This operation is not supported when the editor is open", "editor open");
}

TEST_F(CaseDataTest, TextSetInAnyCaseSetsAnItemOfTheDrawingAtItsPosition)
{
  // An unknown word would fail with 5150. Getting 5122 with the layer's name shows that the
  // lower-case word was recognized and its LayerName was looked up.
  ExpectFailure(Call("Execute", {String("textset"), String("Scene=1;LayerName=Nowhere;ItemName=A;ItemText=B")}), 5122,
                "Layer Nowhere not found", "a missing layer");
}

TEST_F(CaseDataTest, TemplateCommandsReachTheEditorInstance)
{
  const std::string folder = (m_folder / "templates").string();
  std::filesystem::create_directories(folder);
  ASSERT_EQ(Call("Execute", {String("SelectTemplateFolders"), String("Folder1=" + folder + ";Folder1Label=Mine")}).hr,
            S_OK);
  // The list answers the label given as Folder1Label, not the path given as Folder1.
  EXPECT_THAT(m_control->GetEditorInstance().GetFolderNames(), ElementsAre("Mine"));
  ASSERT_EQ(Call("Execute", {String("selectemptytemplate"), String(folder + "/Empty.zqt")}).hr, S_OK);
  // The whole path is kept, file name included. Nothing here creates Empty.zqt, so the command has
  // to take a path with no file behind it.
  EXPECT_EQ(m_control->GetEditorInstance().GetDefaultFolder(), folder + "/Empty.zqt");
}

TEST_F(CaseDataTest, NotifyNamesListsTheNamesInTheCaseData)
{
  ASSERT_EQ(Call("Execute", {String("NotifyNames"), String("Class=Vehicle;Name1=Car;Name2=Van;Name4=Bus")}).hr, S_OK);
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse(Document().GetDocProperty(kCaseData))) << Document().GetDocProperty(kCaseData);
  // The class word makes the element names in upper case: Vehicle gives a VEHICLELIST with one
  // VEHICLE for each name.
  ASSERT_TRUE(xml.FindPath("/DOCPROP/VEHICLELIST"));
  std::vector<std::string> names;
  // FindChild moves on to the next VEHICLE at each call and ends the loop when there is none left.
  // Name3 is absent, so Bus under Name4 must not appear.
  while (xml.FindChild("VEHICLE"))
    names.push_back(xml.ChildData());
  EXPECT_THAT(names, ElementsAre("Car", "Van")) << "numbering stops at the first missing name";
  // One broadcast for the whole command, not one for each name.
  EXPECT_THAT(m_broadcasts, ElementsAre(kRecalc));
}

// --- SetCaseData ---

TEST_F(CaseDataTest, CaseDataIsStoredWrittenIntoTheDiagramFormAndRecalculated)
{
  // The two leading blanks must not keep the text from being taken as XML.
  ASSERT_EQ(Call("SetCaseData", {String("  <DOCPROP><CASE_NUMBER>7</CASE_NUMBER></DOCPROP>")}).hr, S_OK);
  const std::string stored = Document().GetDocProperty(kCaseData);
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse(stored));
  EXPECT_EQ(stored, xml.Text()) << "the XML as the XML layer writes it";
  ASSERT_TRUE(xml.FindPath("/DOCPROP/CASE_NUMBER"));
  EXPECT_EQ(xml.Data(), "7");
  // The hook gets exactly the text the property holds, and is called once.
  EXPECT_THAT(m_validated, ElementsAre("Diagram Form: " + stored));
  EXPECT_THAT(m_broadcasts, ElementsAre(kRecalc));
  EXPECT_THAT(FormNames(), ElementsAre("Diagram Form")) << "no narrative: no narrative page";
}

TEST_F(CaseDataTest, CaseDataTextsSurviveAStoreAndAReloadAsWellFormedXml)
{
  // A CR given as its reference, a control character XML cannot carry, a text of blanks alone.
  ASSERT_EQ(Call("SetCaseData", {String(std::string("<DOCPROP><CASE_NUMBER>7&#13;8</CASE_NUMBER>"
                                                    "<LOCATION>Main\x01St</LOCATION><DATE_FULL>  </DATE_FULL>"
                                                    "</DOCPROP>"))})
                .hr,
            S_OK);
  // Held as the replacement character until stored: the casebook keeps its properties in
  // Windows-1252, which writes it as "?".
  EXPECT_NE(Document().GetDocProperty(kCaseData).find("Main\xEF\xBF\xBDSt"), std::string::npos);
  const std::filesystem::path casebook = m_folder / "case.zqt";
  ASSERT_EQ(Call("DuzurovovStoreToFile", {String(casebook.string())}).hr, S_OK);
  // Emptied in between, so that the texts checked below can come only from the file.
  Document().SetDocProperty(kCaseData, "");
  ASSERT_EQ(Call("DuzurovovLoadFromFile", {String(casebook.string())}).hr, S_OK);

  const std::string stored = Document().GetDocProperty(kCaseData);
  const std::filesystem::path written = m_folder / "case-data.xml";
  // Binary mode writes the text byte for byte, without line-end translation. The unnamed stream
  // closes at the end of the statement, so the file is complete before the checker reads it.
  std::ofstream(written, std::ios::binary) << stored;
  EXPECT_EQ(XmlLintComplaints(written), "") << stored;
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse(stored)) << stored;
  // Answers a marker for a path that is not found, so that a lost element is told apart from an
  // empty one.
  const auto at = [&xml](const char* path) { return xml.FindPath(path) ? xml.Data() : "(missing)"; };
  // An XML parser turns a bare CR into a line feed, so the CR comes back only if it was written as
  // a character reference again.
  EXPECT_EQ(at("/DOCPROP/CASE_NUMBER"), "7\r8");
  EXPECT_EQ(at("/DOCPROP/LOCATION"), "Main?St");
  // Both blanks must survive; an element of blanks alone is still data.
  EXPECT_EQ(at("/DOCPROP/DATE_FULL"), "  ");
}

TEST_F(CaseDataTest, EmptyMalformedAndLongCaseData)
{
  // Starts from a value, so that an empty property afterwards proves that the call cleared it.
  Document().SetDocProperty(kCaseData, "<DOCPROP/>");
  ASSERT_EQ(Call("SetCaseData", {String("")}).hr, S_OK);
  EXPECT_EQ(Document().GetDocProperty(kCaseData), "");

  Document().SetDocProperty(kCaseData, "<DOCPROP/>");
  ExpectFailure(Call("SetCaseData", {String("<DOCPROP><A></DOCPROP>")}), 5153, kParseFailure, "malformed");
  // A failed parse leaves the property empty; the earlier value is not restored. Neither an empty
  // text nor a malformed one reaches validation or recalculation.
  EXPECT_EQ(Document().GetDocProperty(kCaseData), "");
  EXPECT_TRUE(m_validated.empty());
  EXPECT_TRUE(m_broadcasts.empty());

  // The length is checked before the content: 4097 blanks fail with 5687, while 4096 get as far as
  // the parser and fail there with 5153.
  ExpectFailure(Call("SetCaseData", {String(std::string(4097, ' '))}), 5687,
                "Length of parameter (4097) exceeds defined limits", "4097");
  const Answer blanks = Call("SetCaseData", {String(std::string(4096, ' '))});
  EXPECT_EQ(blanks.code, 5153) << "4096 characters pass the limit: " << blanks.description;
}

TEST_F(CaseDataTest, TheStandardControlLoadsCaseDataFromAFileAlsoWhileTheEditorIsOpen)
{
  const std::string path = (m_folder / "case.xml").string();
  std::ofstream(path) << "<DOCPROP><LOCATION>Main St</LOCATION></DOCPROP>";
  // Unlike TextSet through Execute, which fails with 5673, SetCaseData must work while the editor
  // is open.
  m_control->SetEditorOpen(true);
  // The argument is a path, and the property must end up with the file's content.
  ASSERT_EQ(Call("SetCaseData", {String(path)}).hr, S_OK);
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse(Document().GetDocProperty(kCaseData)));
  ASSERT_TRUE(xml.FindPath("/DOCPROP/LOCATION"));
  EXPECT_EQ(xml.Data(), "Main St");
}

// Case data nested 20,000 deep was once taken and written back with a tab a level, for seconds and a
// gigabyte; now the parser refuses it. The bound is generous: the old cost was far above it.
TEST_F(CaseDataTest, CaseDataNestedTooDeepIsRefusedAtOnce)
{
  std::string deep = "<DOCPROP>";
  for (int i = 0; i < 20000; ++i)
    deep += "<N>";
  for (int i = 0; i < 20000; ++i)
    deep += "</N>";
  deep += "</DOCPROP>";
  // The text is about 140,000 characters long, far over the 4096 that SetCaseData takes directly,
  // so it goes in through a file; only the short path counts as the parameter.
  const std::string path = (m_folder / "deep.xml").string();
  std::ofstream(path) << deep;
  Document().SetDocProperty(kCaseData, "<DOCPROP/>");
  // A steady clock, because a change of the system time must not affect the measured span.
  const auto start = std::chrono::steady_clock::now();
  ExpectFailure(Call("SetCaseData", {String(path)}), 5153, kParseFailure, "20,000 deep");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // The refusal ends like any other parse failure: the former value is gone and no form is told to
  // recalculate.
  EXPECT_EQ(Document().GetDocProperty(kCaseData), "");
  EXPECT_TRUE(m_broadcasts.empty());
}

// --- The narrative form ---

class NarrativeTest : public CaseDataTest {
protected:
  // The casebook is its own zeruriz, whose "Narrative Form" is the source of new narrative pages;
  // it holds two earlier narrative pages.
  NarrativeTest()
  {
    Document().SetDocProperty(22, "1");
    kWrkBk& workbook = WorkbookOf(Document());
    // The source form is given no property 1003 here. Both tests below expect it to stay while the
    // marked pages go.
    workbook.Exec_AppendDrawing(workbook_test::Form("Narrative Form"));
    for (const char* name : {"Old narrative 1", "Old narrative 2"}) {
      auto page = workbook_test::Form(name);
      // The last character of the name picks the spelling: page 1 gets upper case, page 2 lower
      // case. Both must be found as narrative pages, so the comparison has to ignore case.
      page->SetProperty(1003, std::string(name).back() == '1' ? "NARRATIVE FORM" : "narrative form");
      workbook.Exec_AppendDrawing(std::move(page));
    }
  }
};

TEST_F(NarrativeTest, ANarrativeBecomesTheDescriptionAndANewNarrativePage)
{
  const std::string caseData = "<DOCPROP><NARRATIVE>Two cars met.</NARRATIVE></DOCPROP>";
  ASSERT_EQ(Call("SetCaseData", {String(caseData)}).hr, S_OK);
  // The two old pages are gone. The second "Narrative Form" is the new page, added at the end
  // under the name of its source.
  EXPECT_THAT(FormNames(), ElementsAre("Diagram Form", "Narrative Form", "Narrative Form"));
  std::vector<kDrawing*> forms;
  WorkbookOf(Document()).Qry_Forms(forms);
  // The new page carries the mark by which a later SetCaseData can find and remove it.
  EXPECT_EQ(forms.back()->Qry_Property(1003), "Narrative Form");
  // Asserted before back() is used, which is undefined on an empty vector.
  ASSERT_EQ(m_validated.size(), 2u);
  EXPECT_NE(m_validated.back().find("<DIAGRAM_DESCRIPTION>Two cars met.</DIAGRAM_DESCRIPTION>"), std::string::npos)
      << m_validated.back();
  EXPECT_EQ(Document().GetDocProperty(kCaseData).find("DIAGRAM_DESCRIPTION"), std::string::npos)
      << "property 26 was set before the copy";
}

TEST_F(NarrativeTest, WithoutANarrativeTheNarrativePagesGo)
{
  ASSERT_EQ(Call("SetCaseData", {String("<DOCPROP><CASE_NUMBER>7</CASE_NUMBER></DOCPROP>")}).hr, S_OK);
  // Both old pages are removed and none is added; the one left is the source form.
  EXPECT_THAT(FormNames(), ElementsAre("Diagram Form", "Narrative Form"));
}

// --- Older case data ---

TEST(ConvertCaseDataXml, OlderCaseDataTakesTodaysForm)
{
  // In the older form the root is CASE and the narrative is called DIAGRAM_DESCRIPTION; it comes
  // out as NARRATIVE, ahead of DATE_FULL. In the row out of order, LOCATION stands before
  // CASE_NUMBER and comes out empty, while DATE_FULL, which follows, keeps its text. The missing
  // narrative becomes an empty element, and malformed input gives an empty string.
  const struct {
    const char* name;
    const char* old;
    const char* converted;
  } cases[] = {
      {"today's", "<DOCPROP><NARRATIVE>n</NARRATIVE></DOCPROP>", "<DOCPROP><NARRATIVE>n</NARRATIVE></DOCPROP>"},
      {"older",
       "<CASE><CASE_NUMBER>7</CASE_NUMBER><LOCATION>Main</LOCATION><DATE_FULL>May 1</DATE_FULL>"
       "<DIAGRAM_DESCRIPTION>d</DIAGRAM_DESCRIPTION></CASE>",
       "<DOCPROP><CASE_NUMBER>7</CASE_NUMBER><LOCATION>Main</LOCATION><NARRATIVE>d</NARRATIVE>"
       "<DATE_FULL>May 1</DATE_FULL></DOCPROP>"},
      {"out of order", "<CASE><LOCATION>Main</LOCATION><CASE_NUMBER>7</CASE_NUMBER><DATE_FULL>May 1</DATE_FULL></CASE>",
       "<DOCPROP><CASE_NUMBER>7</CASE_NUMBER><LOCATION /><NARRATIVE /><DATE_FULL>May 1</DATE_FULL></DOCPROP>"},
      {"malformed", "<CASE>", ""},
  };
  for (const auto& c : cases) {
    XmlCursor expected;
    // The expected XML is parsed and written again, so that both sides have the layout of the XML
    // layer. The comma expression parses first and then takes the text; an empty expectation skips
    // this and stays empty.
    const std::string wanted = c.converted[0] ? (expected.Parse(c.converted), expected.Text()) : std::string();
    const std::string converted = ConvertCaseDataXml(c.old);
    // Case data already in today's form must come back character for character, so it is compared
    // with the input itself and not with a rewritten text.
    if (std::string(c.name) == "today's")
      EXPECT_EQ(converted, c.old) << c.name;
    else
      EXPECT_EQ(converted, wanted) << c.name;
  }
}

}  // namespace
}  // namespace case_data_test
