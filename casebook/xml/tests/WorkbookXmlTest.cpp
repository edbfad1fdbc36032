/*
 * Checks the workbook XML that a casebook writes, by writing it to a file in a temporary folder,
 * parsing the text back with XmlCursor and comparing elements, attributes and texts. The fixture
 * builds a casebook from drawing names, writes it and reduces the parsed result to plain string
 * vectors that can be compared whole. XmlCursor keeps a position, so the order of find, enter,
 * leave and reset calls decides what the next call sees. One test goes further and runs the
 * written file through an XSL transform, then decodes the drawings from the output.
 */
#include "casebook/document/CCasebookDoc.h"
#include "casebook/tests/CasebookTestParts.h"
#include "core/testing/TempGlobals.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/rows/FormItemXml.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/XmlCursor.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace workbook_xml_test {
namespace {

// Written as 36 characters with hyphens and without braces, the same length that a generated
// stored name is expected to have.
constexpr const char* kGuidName = "6F9619FF-8B86-D011-B42D-00C04FC964FF";

// A drawing of the web diagram editor: it answers its SVG markup and its own stream text.
class WebEditorDrawing : public kDrawing {
public:
  WebEditorDrawing(std::string svg, std::string stream) : m_svg(std::move(svg)), m_stream(std::move(stream)) {}
  // The stream is the fixed text from the constructor, not a serialized form of this drawing, so a
  // test can tell by comparison whether the writer used it.
  bool Qry_SvgDrawing(std::string& svgMarkup, std::string& streamText) const override
  {
    svgMarkup = m_svg;
    streamText = m_stream;
    return true;
  }

private:
  std::string m_svg;
  std::string m_stream;
};

class WorkbookXmlTest : public ::testing::Test {
protected:
  // The expected labels are built on this string: "Drawing" and a position counted from 1 give
  // "Drawing 1".
  WorkbookXmlTest() { m_strings.Set(127, "Drawing"); }

  // A casebook whose workbook holds drawings of these names, each described as "About <name>".
  std::unique_ptr<CCasebookDoc> Casebook(const std::vector<std::string>& names)
  {
    auto workbook = std::make_unique<kWrkBk>();
    for (const std::string& name : names) {
      auto drawing = std::make_unique<kDrawing>();
      drawing->Exec_SetName(name);
      // Property 19 comes out as the description element. It also survives in the stream, so tests
      // recognise a decoded drawing by it even when its stored name differs.
      drawing->SetProperty(19, "About " + name);
      // The workbook takes ownership here. The order of the names becomes the order of the
      // diagrams, so the first name is found at Qry_DrawingAt(0).
      workbook->Exec_AddDrawing(std::move(drawing), nullptr);
    }
    return std::make_unique<CCasebookDoc>(std::move(workbook));
  }

  // The workbook XML the casebook writes, parsed.
  std::string Written(CCasebookDoc& casebook, const std::string& schemaLocation = {})
  {
    // The path is the same on every call, so a second write within one test goes to the same file.
    // The function returns the file's text, and callers parse it themselves.
    const auto path = m_folder / "workbook.in.xml";
    casebook.WorkbookStoreToXml(path.string(), schemaLocation);
    return ReadWholeFile(path);
  }

  // The element names under the root, in order.
  static std::vector<std::string> TopLevel(XmlCursor& xml)
  {
    std::vector<std::string> names;
    // Starting from the top makes the result independent of where the caller left the cursor.
    xml.Reset();
    xml.FindNext("Workbook");
    while (xml.FindChild())
      names.push_back(xml.ChildName());
    return names;
  }

  // Per diagram, its child elements as "name=text" (the stream as "drawingStream").
  static std::vector<std::vector<std::string>> Diagrams(XmlCursor& xml)
  {
    std::vector<std::vector<std::string>> diagrams;
    // A missing list and an empty list both give an empty vector. TopLevel() tells them apart.
    if (!xml.FindPath("/Workbook/diagramList"))
      return diagrams;
    // Going down one level lets FindNext search among the diagrams. The matching Leave() brings
    // the cursor back up to the list.
    xml.Enter();
    while (xml.FindNext("diagram")) {
      std::vector<std::string> children;
      // Stream text is left out of the comparison, because it can hold a generated name that no
      // test could predict.
      while (xml.FindChild())
        children.push_back(xml.ChildName() == "drawingStream" ? "drawingStream"
                                                              : xml.ChildName() + "=" + xml.ChildData());
      diagrams.push_back(children);
    }
    xml.Leave();
    return diagrams;
  }

  // Members are constructed in this order and destroyed in reverse, so the globals are up before
  // the other helpers and outlast them. The constructor body runs after all of them, which is why
  // it can already use m_strings.
  TempGlobals m_globals;
  TempProfile m_profile;
  CasebookTestParts m_parts{false};
  FakeStringTable m_strings;
  LogCapture m_log;
  TempFolder m_folder;
};

TEST_F(WorkbookXmlTest, LabelsOnlyWhenThereIsMoreThanOneDrawing)
{
  const struct {
    const char* name;
    std::vector<std::string> drawings;
    std::vector<std::vector<std::string>> diagrams;
  } cases[] = {
      {"one drawing", {"Street"}, {{"description=About Street", "drawingStream"}}},
      {"three drawings",
       {"Street", "Room", "Yard"},
       {{"label=Drawing 1", "description=About Street", "drawingStream"},
        {"label=Drawing 2", "description=About Room", "drawingStream"},
        {"label=Drawing 3", "description=About Yard", "drawingStream"}}},
      {"no drawings", {}, {}},
  };
  for (const auto& c : cases) {
    const std::unique_ptr<CCasebookDoc> casebook = Casebook(c.drawings);
    XmlCursor xml;
    ASSERT_TRUE(xml.Parse(Written(*casebook))) << c.name;
    // Comparing the nested vectors whole also checks child order and the absence of a label:
    // "Street" alone must give exactly two children, while three drawings give three each.
    EXPECT_EQ(Diagrams(xml), c.diagrams) << c.name;
  }
}

TEST_F(WorkbookXmlTest, CaseDataGivesItsFourElementsBeforeTheDiagrams)
{
  const struct {
    const char* name;
    std::string caseData;
    std::vector<std::string> topLevel;
    std::vector<std::string> texts;
  } cases[] = {
      {"full case data",
       "<DOCPROP><CASE_NUMBER>2026-0042</CASE_NUMBER><LOCATION>Main &amp; 5th</LOCATION><NARRATIVE>Two cars"
       "</NARRATIVE><DATE_FULL>March 3, 2026</DATE_FULL></DOCPROP>",
       {"CaseNumber", "Location", "Narrative", "Date", "diagramList"},
       {"2026-0042", "Main & 5th", "Two cars", "March 3, 2026"}},
      {"fields missing give empty elements",
       "<CASE><LOCATION>Depot</LOCATION></CASE>",
       {"CaseNumber", "Location", "Narrative", "Date", "diagramList"},
       {"", "Depot", "", ""}},
      {"only the root's own children count",
       "<CASE><X><CASE_NUMBER>deep</CASE_NUMBER></X></CASE>",
       {"CaseNumber", "Location", "Narrative", "Date", "diagramList"},
       {"", "", "", ""}},
      {"no case data", "", {"diagramList"}, {}},
      {"case data that does not parse", "<CASE><CASE_NUMBER>1</CASE>", {"diagramList"}, {}},
  };
  for (const auto& c : cases) {
    const std::unique_ptr<CCasebookDoc> casebook = Casebook({"Street"});
    // Property 26 holds the case data as XML text. The root's name does not matter, as the rows
    // use both DOCPROP and CASE. Text that is empty or does not parse adds no elements, and the
    // diagram list is still written.
    casebook->SetDocProperty(26, c.caseData);
    XmlCursor xml;
    ASSERT_TRUE(xml.Parse(Written(*casebook))) << c.name;
    EXPECT_EQ(TopLevel(xml), c.topLevel) << c.name;
    std::vector<std::string> texts;
    // Only elements that exist add an entry, so an empty element and a missing one stay distinct:
    // the Depot row gives {"", "Depot", "", ""}, but a row without case data gives {}.
    for (const char* element : {"CaseNumber", "Location", "Narrative", "Date"})
      if (xml.FindPath(std::string("/Workbook/") + element))
        texts.push_back(xml.Data());
    EXPECT_EQ(texts, c.texts) << c.name;
  }
}

TEST_F(WorkbookXmlTest, TheRootCarriesTheSchemaInstanceNamespaceAndTheSchemaLocation)
{
  const std::unique_ptr<CCasebookDoc> casebook = Casebook({"Street"});
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse(Written(*casebook, "Workbook.xsd")));
  ASSERT_TRUE(xml.FindPath("/Workbook"));
  EXPECT_EQ(xml.Attribute("xmlns:xsi"), "http://www.w3.org/2001/XMLSchema-instance");
  EXPECT_EQ(xml.Attribute("xsi:noNamespaceSchemaLocation"), "Workbook.xsd");

  // Without a schema location the namespace declaration stays and only the location attribute
  // goes.
  ASSERT_TRUE(xml.Parse(Written(*casebook)));
  ASSERT_TRUE(xml.FindPath("/Workbook"));
  EXPECT_EQ(xml.Attribute("xmlns:xsi"), "http://www.w3.org/2001/XMLSchema-instance");
  // Searching the markup shows that the attribute name is absent, not just that its value is
  // empty.
  EXPECT_FALSE(xml.Markup().find("noNamespaceSchemaLocation") != std::string::npos);
}

TEST_F(WorkbookXmlTest, DrawingsAreStoredUnderAGuidNameAndKeepTheirOwn)
{
  const std::unique_ptr<CCasebookDoc> casebook = Casebook({"Kitchen", kGuidName});
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse(Written(*casebook)));

  std::vector<std::string> storedNames;
  ASSERT_TRUE(xml.FindPath("/Workbook/diagramList"));
  xml.Enter();
  while (xml.FindNext("diagram")) {
    ASSERT_TRUE(xml.FindChild("drawingStream"));
    const std::unique_ptr<kDrawing> stored = FormItemXml::DrawingFromStreamText(xml.ChildData());
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(stored->Qry_DrawingFlags() & kDrawing::kNameIsGuid, 0u) << stored->GetName();
    // An empty storedNames marks the first pass, so "About Kitchen" is expected there and the
    // GUID's description on the second. The push_back must therefore stay below this check.
    EXPECT_EQ(stored->Qry_Property(19), "About " + std::string(storedNames.empty() ? "Kitchen" : kGuidName));
    storedNames.push_back(stored->GetName());
  }
  ASSERT_EQ(storedNames.size(), 2u);
  EXPECT_EQ(storedNames[0].size(), 36u);
  EXPECT_NE(storedNames[0], "Kitchen");
  EXPECT_EQ(storedNames[1], kGuidName) << "a GUID name is stored as it is";

  // Writing must leave the live drawings alone: "Kitchen" keeps its name and does not gain the
  // GUID flag, although its stored form has both changed.
  auto* workbook = dynamic_cast<kWrkBk*>(casebook->GetWrkBk());
  ASSERT_NE(workbook, nullptr);
  EXPECT_EQ(workbook->Qry_DrawingAt(0)->GetName(), "Kitchen");
  EXPECT_EQ(workbook->Qry_DrawingAt(0)->Qry_DrawingFlags() & kDrawing::kNameIsGuid, 0u);
  EXPECT_EQ(workbook->Qry_DrawingAt(1)->GetName(), kGuidName);
}

TEST_F(WorkbookXmlTest, AWebEditorDrawingWritesItsSvgThenItsOwnStream)
{
  const std::unique_ptr<CCasebookDoc> casebook = Casebook({"Street"});
  auto* workbook = dynamic_cast<kWrkBk*>(casebook->GetWrkBk());
  ASSERT_NE(workbook, nullptr);
  auto web = std::make_unique<WebEditorDrawing>("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"4\"/></svg>",
                                                "V0VCU1RSRUFN");
  web->Exec_SetName("Sketch");
  web->SetProperty(19, "Web sketch");
  // Being the second drawing, it gets a label, which is why "label" heads the expected children
  // below.
  workbook->Exec_AddDrawing(std::move(web), nullptr);

  XmlCursor xml;
  ASSERT_TRUE(xml.Parse(Written(*casebook)));
  ASSERT_TRUE(xml.FindPath("/Workbook/diagramList"));
  xml.Enter();
  ASSERT_TRUE(xml.FindNext("diagram"));
  // The second call moves past "Street" to the web drawing.
  ASSERT_TRUE(xml.FindNext("diagram"));
  std::vector<std::string> children;
  while (xml.FindChild())
    children.push_back(xml.ChildName());
  EXPECT_EQ(children, (std::vector<std::string>{"label", "description", "diagramSvg", "drawingStream"}));
  // The path stops at the first diagram, so one more FindNext reaches the web drawing. ResetChild
  // then restarts the child search, which the loop above had run to its end.
  ASSERT_TRUE(xml.FindPath("/Workbook/diagramList/diagram"));
  xml.FindNext("diagram");
  xml.ResetChild();
  ASSERT_TRUE(xml.FindChild("diagramSvg"));
  // Entering diagramSvg and finding svg as a child shows that the markup was written as real
  // elements, not as escaped text.
  xml.Enter();
  ASSERT_TRUE(xml.FindChild("svg"));
  EXPECT_EQ(xml.ChildName(), "svg");
  xml.Leave();
  xml.ResetChild();
  ASSERT_TRUE(xml.FindChild("drawingStream"));
  // The stream must arrive character for character as the drawing answered it.
  EXPECT_EQ(xml.ChildData(), "V0VCU1RSRUFN");
  EXPECT_EQ(workbook->Qry_DrawingAt(1)->GetName(), "Sketch");
}

TEST_F(WorkbookXmlTest, TheTransformCarriesTheStoredDrawingsIntoCasebookXml)
{
  const std::unique_ptr<CCasebookDoc> casebook = Casebook({"Street", "Yard"});
  casebook->SetDocProperty(26, "<DOCPROP><CASE_NUMBER>2026-0042</CASE_NUMBER></DOCPROP>");
  const auto source = m_folder / "case.in.xml";
  casebook->WorkbookStoreToXml(source.string(), {});
  const std::filesystem::path forms = m_globals->GetSysFldr(3);
  // Succeeds as well when the folder already exists.
  std::filesystem::create_directories(forms);
  const auto xsl = forms / "WorkbookToBasic Diagram.xsl";
  // This small stylesheet carries over just what is checked below: the case number as CaseName,
  // and each diagram's label and stream text.
  WriteWholeFile(xsl,
                 "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                 "<xsl:template match=\"/Workbook\"><CASEBOOK><Metadata><CaseName><xsl:value-of "
                 "select=\"CaseNumber\"/></CaseName></Metadata><FormGroupList><xsl:for-each "
                 "select=\"diagramList/diagram\"><Diagram Label=\"{label}\"><xsl:value-of select=\"drawingStream\"/>"
                 "</Diagram></xsl:for-each></FormGroupList></CASEBOOK></xsl:template></xsl:stylesheet>");
  const auto output = m_folder / "case.out.xml";

  ASSERT_EQ(CCasebookDoc::TransformXml(source.string(), output.string(), xsl.string(), 0), 1);

  XmlCursor xml;
  ASSERT_TRUE(xml.Load(output));
  ASSERT_TRUE(xml.FindPath("/CASEBOOK/Metadata/CaseName"));
  EXPECT_EQ(xml.Data(), "2026-0042");
  ASSERT_TRUE(xml.FindPath("/CASEBOOK/FormGroupList"));
  xml.Enter();
  std::vector<std::string> read;
  while (xml.FindNext("Diagram")) {
    const std::unique_ptr<kDrawing> drawing = FormItemXml::DrawingFromStreamText(xml.Data());
    ASSERT_NE(drawing, nullptr);
    // Joining the label with the decoded description proves that each label still belongs to its
    // own drawing after the transform.
    read.push_back(xml.Attribute("Label") + ": " + drawing->Qry_Property(19));
  }
  EXPECT_EQ(read, (std::vector<std::string>{"Drawing 1: About Street", "Drawing 2: About Yard"}));
}

TEST_F(WorkbookXmlTest, ACasebookWithoutWorkbookGetsAnEmptyOne)
{
  CCasebookDoc casebook;
  // A default-constructed casebook has no workbook, which the test needs as its starting point.
  ASSERT_EQ(casebook.GetWorkbookObject(), nullptr);
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse(Written(casebook)));
  EXPECT_EQ(TopLevel(xml), (std::vector<std::string>{"diagramList"}));
  EXPECT_TRUE(Diagrams(xml).empty());
  // The workbook appears as a side effect of writing and stays with the casebook afterwards.
  EXPECT_NE(dynamic_cast<kWrkBk*>(casebook.GetWorkbookObject()), nullptr);
}

}  // namespace
}  // namespace workbook_xml_test
