/*
 * Tests the XML form of workbooks, drawings, layers, shapes and form items. A workbook is written
 * to text inside a root element, read into a fresh workbook and compared member by member. Other
 * tests feed hand-made text with unusable or deeply nested entries, build a rich text page, and
 * check the core elements of single form items. The form row services are shared state, so the
 * test that replaces them puts the former set back.
 */
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormItemXml.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/closed/cfRect.h"
#include "markup/XmlCursor.h"
#include "shapes/kinds/kCfTxt.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/styles/ksText.h"
#include "tests/support/XmlLayout.h"

#include <gtest/gtest.h>

namespace drawing_xml_test {
namespace {

// The workbook's "WorkbookCore" as text inside a root element.
std::string Written(kWrkBk& workbook)
{
  // The exchange writes into the element that is currently entered, so a root is added and entered
  // first.
  XmlCursor xml;
  xml.AddElement("r");
  xml.Enter();
  workbook.XmlWrite(xml, true);
  return WithoutLayout(xml.Text());
}

// Mirrors Written: parse, step to the root, enter it, then run the same exchange with storing off.
// A failed parse ends only this helper, so the calling test goes on with an unchanged workbook.
void ReadInto(kWrkBk& workbook, const std::string& text)
{
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse(text));
  xml.FindNext();
  xml.Enter();
  workbook.XmlWrite(xml, false);
}

// A scene with two layers: a rectangle and a text box on "Streets", a form item on "Labels".
std::unique_ptr<kDrawing> Scene()
{
  // World unit 2, ratio 20 and resolution 120 differ from one another, so values swapped in
  // reading would show.
  auto drawing = std::make_unique<kDrawing>("Scene 1", kDgmScale(0, 2, 20.0, 120));
  drawing->SetProperty(18, "North");
  kLayer* streets = drawing->Exec_AddLayer("Streets");
  kLayer* labels = drawing->Exec_AddLayer("Labels");
  auto rect = std::make_unique<kCfWrap>(cfRect(SPoint(100, 200), 400, 300, 0.5));
  rect->Qry_Style().SetLineColor(viColor(RGB(10, 20, 30)));
  rect->SetProperty(77, "Group");
  streets->Qry_Shapes().AddTail(std::move(rect));
  auto text = std::make_unique<kCfTxt>(SPoint(-50, 60), 200, 80);
  LOGFONT font;
  font.lfHeight = 120;
  text->Qry_Style().Exec_EnsureText(font, 1, 1)->SetText("Main St");
  streets->Qry_Shapes().AddTail(std::move(text));
  // 12 is far from the number of shapes, so a reader that counted the members instead of reading
  // the stored id would be caught.
  streets->Qry_Shapes().SetLastId(12);
  auto item = std::make_unique<fiRichText>();
  item->SetProperty(17, "Narrative");
  labels->Qry_Shapes().AddTail(std::move(item));
  return drawing;
}

// The scene is written along with two data pages that must stay out of the text; then each stored
// property of the scene is compared after reading.
TEST(DrawingXmlTest, AWorkbookRoundTripsItsDrawingsLayersAndShapes)
{
  kWrkBk workbook;
  workbook.SetName("Case");
  workbook.SetProperty(60, "GUID-TEXT");
  workbook.Exec_AppendDrawing(Scene());
  workbook.Exec_AppendDrawing(std::make_unique<kDrawing>("edit rules", kDgmScale()));
  workbook.Exec_AppendDrawing(std::make_unique<kDrawing>("Zeruriz Tables", kDgmScale()));
  const std::string text = Written(workbook);
  EXPECT_EQ(text.find("edit rules"), std::string::npos) << "the zeruriz data pages are never written";
  EXPECT_EQ(text.find("Zeruriz Tables"), std::string::npos);

  kWrkBk read;
  ReadInto(read, text);
  EXPECT_EQ(read.GetName(), "Case");
  EXPECT_EQ(read.Qry_Property(60), "GUID-TEXT");
  ASSERT_EQ(read.Qry_DrawingCount(), 1);
  // Only one drawing is read, yet the last id is 3, because the two omitted pages had used ids 2
  // and 3. New drawings therefore do not reuse them.
  EXPECT_EQ(read.Qry_LastDrawingId(), 3u) << "the collection's last identifier as written";
  const kDrawing* original = workbook.Qry_DrawingAt(0);
  kDrawing* drawing = read.Qry_DrawingAt(0);
  EXPECT_EQ(drawing->GetName(), "Scene 1");
  EXPECT_EQ(drawing->Qry_Id(), original->Qry_Id());
  EXPECT_EQ(drawing->Qry_Property(18), "North");
  EXPECT_EQ(drawing->Qry_Scale().Qry_WorldUnit(), 2);
  EXPECT_EQ(drawing->Qry_Scale().Qry_Resolution(), 120);
  EXPECT_DOUBLE_EQ(drawing->Qry_Scale().Qry_Ratio(), 20.0);
  EXPECT_EQ(drawing->Qry_DrawingFlags(), original->Qry_DrawingFlags());

  kLayer* streets = drawing->Qry_Layer("Streets");
  ASSERT_NE(streets, nullptr);
  ASSERT_NE(drawing->Qry_Layer("Labels"), nullptr);
  EXPECT_EQ(streets->Qry_Shapes().Qry_LastId(), 12u);
  const auto& members = streets->Qry_Shapes().Qry_Members();
  ASSERT_EQ(members.size(), 2u);
  // The class must be exactly the one written, not merely a related one.
  EXPECT_EQ(members[0]->GetRuntimeClass(), RUNTIME_CLASS(kCfWrap));
  EXPECT_EQ(members[0]->Qry_Property(77), "Group");
  viColor line;
  ASSERT_TRUE(members[0]->Qry_Style().Qry_LineColor(line));
  EXPECT_EQ(line.Qry_RGB(), RGB(10, 20, 30));
  const auto* rect = static_cast<const kCfWrap*>(members[0].get())->Qry_Figure();
  ASSERT_NE(rect, nullptr);
  // The expected rectangle is built from the same arguments as in Scene.
  EXPECT_EQ(static_cast<const cfRect*>(rect)->Qry_Rect(), cfRect(SPoint(100, 200), 400, 300, 0.5).Qry_Rect());
  EXPECT_EQ(members[1]->GetRuntimeClass(), RUNTIME_CLASS(kCfTxt));
  // Asserted, as the next line reads the string through this pointer.
  ASSERT_NE(members[1]->Qry_Style().Qry_Text(), nullptr);
  EXPECT_EQ(members[1]->Qry_Style().Qry_Text()->Qry_String(), "Main St");
  const auto& items = drawing->Qry_Layer("Labels")->Qry_Shapes().Qry_Members();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->GetRuntimeClass(), RUNTIME_CLASS(fiRichText));
  EXPECT_EQ(items[0]->Qry_Property(17), "Narrative");
}

// The first entry names a layer and the second an unknown class; both must be dropped without
// ending the list, so that the third is still read.
TEST(DrawingXmlTest, HostileDrawingListsSkipWhatIsNoDrawing)
{
  std::string nested =
      "<r><WorkbookCore><DrawingList MaxShapeId=\"4\">"
      "<Drawing><kLayer/></Drawing><Drawing><kNoSuchDrawing/></Drawing>"
      "<Drawing><kDrawing><DrawingCore><Name>Deep</Name><LayerList>";
  // Layers whose shape lists hold drawings whose layers hold drawings, far deeper than any file: 30
  // rounds of 8 levels, past the shape lists' own limit and within the XML layer's 256 levels.
  for (int i = 0; i < 30; ++i)
    nested += "<Layer><kLayer><LayerCore><ShapeList><Shape><kDrawing><DrawingCore><LayerList>";
  // Closes the rounds in reverse order of the elements opened above, which keeps the text well
  // formed.
  for (int i = 0; i < 30; ++i)
    nested += "</LayerList></DrawingCore></kDrawing></Shape></ShapeList></LayerCore></kLayer></Layer>";
  nested += "</LayerList></DrawingCore></kDrawing></Drawing></DrawingList></WorkbookCore></r>";
  kWrkBk read;
  ReadInto(read, nested);
  ASSERT_EQ(read.Qry_DrawingCount(), 1);
  EXPECT_EQ(read.Qry_DrawingAt(0)->GetName(), "Deep");
  // The list states 4 as its highest id, so the drawing, which brings none of its own, gets 4 + 1
  // = 5.
  EXPECT_EQ(read.Qry_DrawingAt(0)->Qry_Id(), 5u) << "a drawing read with id 0 gets the next one";
}

// Adding the page must create the drawing, its "Form Entry" layer and one rich text item, and pass
// the text on to the installed service.
TEST(DrawingXmlTest, ARichTextPageHoldsOneNamedItemWithTheText)
{
  std::vector<std::string> texts;
  FormRowServices services;
  // Records the item's name together with the text, which shows that the name was already set when
  // the service was called.
  services.setRichTextItemText = [&](kShape& item, const std::string& text) {
    texts.push_back(item.Qry_Property(17) + ":" + text);
  };
  const FormRowServices previous = SetFormRowServices(services);
  kWrkBk workbook;
  workbook.Exec_AddRichTextPage("Zeruriz Tables", "EditTables", "{\\rtf1 x}");
  // Restored before the checks: a failed assertion leaves the test at once, and the installed
  // function would otherwise keep a reference to the local list of texts.
  SetFormRowServices(previous);

  ASSERT_EQ(workbook.Qry_DrawingCount(), 1);
  kDrawing* page = workbook.Qry_DrawingAt(0);
  EXPECT_EQ(page->GetName(), "Zeruriz Tables");
  EXPECT_EQ(page->Qry_Property(82), "1");
  EXPECT_EQ(page->Qry_Scale().Qry_PageUnit(), kDgmScale::kPageInch);
  EXPECT_EQ(page->Qry_Scale().Qry_WorldUnit(), kDgmScale::kInch);
  EXPECT_EQ(page->Qry_Scale().Qry_Resolution(), 14400);
  kLayer* entry = page->Qry_Layer("Form Entry");
  ASSERT_NE(entry, nullptr);
  const auto& items = entry->Qry_Shapes().Qry_Members();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->GetRuntimeClass(), RUNTIME_CLASS(fiRichText));
  EXPECT_EQ(items[0]->Qry_Property(1203), "1");
  EXPECT_EQ(texts, (std::vector<std::string>{"EditTables:{\\rtf1 x}"}));
}

// Each kind writes the common form item core first and then its own core with its own version, 1
// for rich text and 3 for the drawing view.
TEST(DrawingXmlTest, FormItemCoresNameTheKindAndItsVersion)
{
  struct Case {
    const char* name;
    std::unique_ptr<kShape> item;
    const char* expected;
  };
  Case cases[2] = {{"rich text", std::make_unique<fiRichText>(), "<fiRichTextCore><Version>1</Version>"},
                   {"drawing view", std::make_unique<fiDrView>(), "<fiDrViewCore><Version>3</Version>"}};
  for (Case& c : cases) {
    XmlCursor xml;
    xml.AddElement("r");
    xml.Enter();
    // 0x40000000 is 1073741824 in decimal, the form in which the flags appear in the text.
    std::uint32_t flags = 0x40000000;
    FormItemXml::XmlExchangeItemCore(xml, true, *c.item, flags);
    EXPECT_NE(WithoutLayout(xml.Text())
                  .find("<formItemCore><Version>5</Version><Flags>1073741824</Flags></formItemCore>" +
                        std::string(c.expected)),
              std::string::npos)
        << c.name << ": " << WithoutLayout(xml.Text());
    // The text is taken out completely before the same cursor parses it again, so one cursor
    // serves both directions.
    ASSERT_TRUE(xml.Parse(WithoutLayout(xml.Text())));
    xml.FindNext();
    xml.Enter();
    // Cleared so that the value checked below can only come from the text.
    flags = 0;
    FormItemXml::XmlExchangeItemCore(xml, false, *c.item, flags);
    EXPECT_EQ(flags, 0x40000000u) << c.name;
  }
  XmlCursor plain;
  plain.AddElement("r");
  plain.Enter();
  std::uint32_t flags = 0;
  // A plain form item writes the common core alone, with no element for a special kind after it.
  FormItemXml::XmlExchangeItemCore(plain, true, formItem(), flags);
  EXPECT_EQ(WithoutLayout(plain.Text()), "<r><formItemCore><Version>5</Version><Flags>0</Flags></formItemCore></r>");
}

}  // namespace
}  // namespace drawing_xml_test
