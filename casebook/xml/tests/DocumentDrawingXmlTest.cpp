// The drawing XML of whole documents over real workbooks; the rich-text item is the stand-in that
// FormItemStandIns.cpp registers as "fiRichText".

#include "casebook/document/CCasebookDoc.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/XmlCursor.h"
#include "tests/support/XmlLayout.h"

#include <gtest/gtest.h>

namespace document_drawing_xml_test {
namespace {

// The property in which the rich-text item keeps its text: the service installed by the fixture
// writes it and PageText reads it.
constexpr WORD kStandInText = 20001;

// Installs a single row service, the one that sets a rich-text item's text, so that the pages made
// from tables and rules can be read back as plain strings.
class DocumentDrawingXmlTest : public ::testing::Test {
protected:
  DocumentDrawingXmlTest()
  {
    FormRowServices services;
    services.setRichTextItemText = [](kShape& item, const std::string& text) { item.SetProperty(kStandInText, text); };
    // Returns the services in place before, which the destructor installs again.
    m_previous = SetFormRowServices(services);
  }
  ~DocumentDrawingXmlTest() override { SetFormRowServices(m_previous); }

  // Needs a document that has a workbook. Where none is expected, ask GetWorkbookObject for null
  // instead.
  static kWrkBk& Workbook(CCasebookDoc& doc) { return dynamic_cast<kWrkBk&>(*doc.GetWorkbookObject()); }

  // The text of the only item of the page's "Form Entry" layer; empty without one.
  static std::string PageText(kWrkBk& workbook, const std::string& page, const std::string& item)
  {
    // A missing page, a missing layer and any count but one all give empty text, so a comparison
    // with real text fails instead of reaching front() on an empty list.
    kDrawing* drawing = workbook.Qry_DrawingByName(page);
    kLayer* entry = drawing ? drawing->Qry_Layer("Form Entry") : nullptr;
    if (!entry || entry->Qry_Shapes().Qry_Count() != 1)
      return {};
    const kShape& shape = *entry->Qry_Shapes().Qry_Members().front();
    EXPECT_EQ(std::string(shape.GetRuntimeClass()->m_lpszClassName), "fiRichText");
    EXPECT_EQ(shape.Qry_Property(17), item);
    return shape.Qry_Property(kStandInText);
  }

  // XmlWrite works in both directions: false reads the document from the cursor, true writes it
  // there.
  static bool Read(CCasebookDoc& doc, const std::string& text)
  {
    XmlCursor xml;
    EXPECT_TRUE(xml.Parse(text));
    return doc.XmlWrite(xml, false);
  }

  FormRowServices m_previous;
};

// One named table, one of whose items has a modifier, one table without a name, and rules whose
// markup is escaped, so that they arrive as text with a CR LF inside.
const std::string kMasterData =
    "<TableList><Table Name=\"Codes\"><Item Code=\"V\" Text=\"Vehicles\"/><Item Code=\"C\" Text=\"Car\" "
    "Modifier=\"4\"/></Table><Table><Item Code=\"X\" Text=\"unnamed\"/></Table></TableList>"
    "<EditingRulesets>&lt;Rules&gt;&#13;&#10;&lt;Ruleset/&gt;&lt;/Rules&gt;</EditingRulesets>";

// A document of type 1 turns the data into two pages. An item becomes a line of code, tab and
// text, with a further tab and the modifier if it has one: "C", "Car", 4. The unnamed table is
// dropped, and the CR LF in the rules becomes \par.
TEST_F(DocumentDrawingXmlTest, AZerurizMasterReadsItsTablesAndRulesIntoPages)
{
  CCasebookDoc doc;
  ASSERT_TRUE(Read(doc,
                   "<Document Version=\"156\"><Flags>5</Flags><DocPropertyList><DocType>1</DocType>"
                   "</DocPropertyList><Workbook><WorkbookCore><DrawingList MaxShapeId=\"7\"/></WorkbookCore>"
                   "</Workbook>" +
                       kMasterData + "</Document>"));
  EXPECT_EQ(doc.GetDocFlags(), 5u);
  kWrkBk& workbook = Workbook(doc);
  EXPECT_EQ(workbook.Qry_DrawingCount(), 2);
  EXPECT_EQ(PageText(workbook, "Zeruriz Tables", "EditTables"),
            "{\\rtf1[Codes]\\par V\tVehicles\\par C\tCar\t4\\par \\par }");
  EXPECT_EQ(PageText(workbook, "Edit Rules", "EditRules"), "{\\rtf1<Rules>\\par <Ruleset/></Rules>}");
  // Ids continue after the MaxShapeId read from the XML: 7 makes the first added page 8.
  EXPECT_EQ(workbook.Qry_DrawingByName("Zeruriz Tables")->Qry_Id(), 8u);
}

// The same data under type 7 is passed over.
TEST_F(DocumentDrawingXmlTest, OtherDocumentsAddNoPages)
{
  CCasebookDoc doc;
  ASSERT_TRUE(
      Read(doc, "<Document><DocPropertyList><DocType>7</DocType></DocPropertyList>" + kMasterData + "</Document>"));
  EXPECT_EQ(doc.GetWorkbookObject(), nullptr) << "no workbook read, no pages made";
}

// "Edit Rules" is a page derived from rules, so it is left out of the XML, and of two drawings one
// returns.
TEST_F(DocumentDrawingXmlTest, ADocumentRoundTripsWithoutItsZerurizPages)
{
  auto workbook = std::make_unique<kWrkBk>();
  workbook->Exec_AppendDrawing(std::make_unique<kDrawing>("Scene", kDgmScale()));
  workbook->Exec_AppendDrawing(std::make_unique<kDrawing>("Edit Rules", kDgmScale()));
  CCasebookDoc doc(std::move(workbook));
  // The top bit is set to show that flags survive as an unsigned value; the ampersand below does
  // the same for escaping.
  doc.SetDocFlags(0x80000001);
  doc.SetDocProperty(2, "Description & more");
  XmlCursor xml;
  ASSERT_TRUE(doc.XmlWrite(xml, true));
  const std::string text = WithoutLayout(xml.Text());
  EXPECT_EQ(text.rfind("<Document Version=\"156\" ProductName=\"", 0), 0u) << text;
  EXPECT_NE(text.find("xsi:noNamespaceSchemaLocation=\"DrawingXml.xsd\""), std::string::npos);
  EXPECT_EQ(text.find("TableList"), std::string::npos) << "no zeruriz master";

  CCasebookDoc read;
  ASSERT_TRUE(Read(read, text));
  EXPECT_EQ(read.GetDocFlags(), 0x80000001u);
  EXPECT_EQ(read.GetDocProperty(2), "Description & more");
  ASSERT_EQ(Workbook(read).Qry_DrawingCount(), 1);
  EXPECT_EQ(Workbook(read).Qry_DrawingAt(0)->GetName(), "Scene");
}

TEST_F(DocumentDrawingXmlTest, HostileDocumentsReadWithoutHarm)
{
  // As deep as the XML layer parses: 256 levels.
  std::string deep = "<Document><Workbook>";
  // 254 nested elements below Document and Workbook reach the limit of 256. Flags comes after
  // them, so reading it shows that the reader found its way back out.
  for (int i = 0; i < 254; ++i)
    deep += "<x>";
  for (int i = 0; i < 254; ++i)
    deep += "</x>";
  deep += "</Workbook><Flags>-1</Flags></Document>";
  CCasebookDoc doc;
  EXPECT_TRUE(Read(doc, deep));
  EXPECT_EQ(Workbook(doc).Qry_DrawingCount(), 0);
  // -1 is taken as a 32-bit pattern with all bits set.
  EXPECT_EQ(doc.GetDocFlags(), 0xFFFFFFFFu);

  XmlCursor empty;
  CCasebookDoc nothing;
  EXPECT_FALSE(nothing.XmlWrite(empty, false)) << "no document element";
}

}  // namespace
}  // namespace document_drawing_xml_test
