/*
 * Checks the XML Schema text that workbooks and their forms write, comparing whole strings once
 * the layout is stripped. The forms are built in memory as groups, as members of a "Form Entry"
 * layer or as regions of a dynamic-row page, and a helper for each of these returns the finished
 * text. Those helpers put the cursor inside a wrapper element r before the writer runs, so the
 * expected strings begin and end with it. The last test runs the workbook's schema operation on a
 * bare cursor and also looks at the log.
 */
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormXsd.h"
#include "drawing/tests/FormRowFakes.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/XmlCursor.h"
#include "tests/support/LogCapture.h"
#include "tests/support/XmlLayout.h"

#include <gtest/gtest.h>

namespace drawing_xsd_test {
namespace {

// Makes an item with its name in property 17 and its key in property 508. The key ties an item to
// the row of the same key, and the kind shows up as the type attribute of its element.
template <class Kind>
std::unique_ptr<kShape> Item(const std::string& name, const std::string& key = {},
                             std::initializer_list<std::pair<WORD, std::string>> properties = {})
{
  auto item = std::make_unique<Kind>();
  item->SetProperty(17, name);
  item->SetProperty(508, key);
  for (const auto& [number, text] : properties)
    item->SetProperty(number, text);
  return item;
}

// A form of the group, shown in the case manager unless `hidden`, with its bounds.
std::unique_ptr<kDrawing> GroupForm(const std::string& name, const std::string& group, int occursMin, int occursMax,
                                    bool hidden = false)
{
  auto form = workbook_test::Form(name);
  form->SetProperty(77, group);
  // A maximum of 0 stands for no limit: it is written as maxOccurs "unbounded", while 3 is written
  // as it is.
  form->SetPropertyInt(1012, occursMin);
  form->SetPropertyInt(1013, occursMax);
  // The flag means shown, hence the negation of `hidden`.
  form->SetFlag(2, 2, !hidden);
  return form;
}

std::string Schema(kWrkBk& workbook)
{
  XmlCursor xml;
  xml.AddElement("r");
  xml.Enter();
  workbook.WriteXsdFormGroups(xml);
  return WithoutLayout(xml.Text());
}

TEST(DrawingXsdTest, GroupsAndFormsCarryTheirBoundsAndHiddenGroupsAreLeftOut)
{
  kWrkBk workbook;
  // Group names are matched without regard to case, so "Main" and "main" share one element, which
  // takes the spelling of the first form. Blanks drop out of the form's name: "Incident Report"
  // becomes IncidentReport.
  workbook.Exec_AppendDrawing(GroupForm("Incident Report", "Main", 1, 0));
  // The hidden form is the sole member of "Other", so no element of that group is expected at all.
  workbook.Exec_AppendDrawing(GroupForm("Hidden", "Other", 1, 1, true));
  workbook.Exec_AppendDrawing(GroupForm("Vehicle", "main", 0, 3));
  // The forms have no "Form Entry" layer, so no content.
  EXPECT_EQ(Schema(workbook),
            "<r><xs:element name=\"Main\" minOccurs=\"1\" maxOccurs=\"unbounded\"><xs:complexType><xs:sequence>"
            "<xs:element name=\"FormList\" minOccurs=\"1\" maxOccurs=\"1\"><xs:complexType><xs:sequence>"
            "<xs:element name=\"IncidentReport\" minOccurs=\"1\" maxOccurs=\"unbounded\"><xs:complexType>"
            "<xs:sequence /></xs:complexType></xs:element>"
            "<xs:element name=\"Vehicle\" minOccurs=\"0\" maxOccurs=\"3\"><xs:complexType><xs:sequence />"
            "</xs:complexType></xs:element></xs:sequence></xs:complexType></xs:element>"
            "</xs:sequence><xs:attribute name=\"guid\" type=\"xs:string\" use=\"optional\" />"
            "<xs:attribute name=\"qxIgnore\" type=\"xs:string\" use=\"optional\" /></xs:complexType></xs:element></r>");
}

// The schema of the form whose "Form Entry" layer holds the members.
std::string FormContent(std::vector<std::unique_ptr<kShape>> members)
{
  auto form = workbook_test::Form("F");
  kLayer* entry = form->Qry_Layer("Form Entry");
  if (!entry)
    entry = form->Exec_AddLayer("Form Entry");
  for (auto& member : members)
    entry->Qry_Shapes().AddTail(std::move(member));
  XmlCursor xml;
  xml.AddElement("r");
  xml.Enter();
  FormXsd::WriteXsdFormContent(xml, *form);
  return WithoutLayout(xml.Text());
}

TEST(DrawingXsdTest, ItemKindsDecideWhichItemsAppear)
{
  std::vector<std::unique_ptr<kShape>> members;
  members.push_back(Item<fiText>("Last Name"));
  // Both boxes share the text "G" in property 52, so they count as one choice and just the first,
  // Yes, gets an element. Alone has no such text and gets its own.
  members.push_back(Item<fiCBox>("Yes", {}, {{52, "G"}}));
  members.push_back(Item<fiCBox>("No", {}, {{52, "G"}}));
  members.push_back(Item<fiCBox>("Alone"));
  // For buttons property 1301 decides: "10" gives an element, "11" gives none.
  members.push_back(Item<fiBtn>("Pick", {}, {{1301, "10"}}));
  members.push_back(Item<fiBtn>("Print", {}, {{1301, "11"}}));
  members.push_back(Item<fiDrView>("View"));
  // The nameless rich text and the plain formItem are expected to leave no trace in the sequence.
  members.push_back(Item<fiRichText>(""));
  members.push_back(Item<formItem>("Plain"));
  EXPECT_EQ(FormContent(std::move(members)),
            "<r><xs:element name=\"AllForm\"><xs:complexType><xs:sequence>"
            "<xs:element name=\"LastName\" type=\"fiText\" /><xs:element name=\"Yes\" type=\"fiCBox\" />"
            "<xs:element name=\"Alone\" type=\"fiCBox\" /><xs:element name=\"Pick\" type=\"fiBtn\" />"
            "<xs:element name=\"View\" type=\"fiDrView\" /></xs:sequence></xs:complexType></xs:element></r>");
}

TEST(DrawingXsdTest, RowsNestByKeyAndRepeatWithTheirBounds)
{
  std::vector<std::unique_ptr<kShape>> members;
  // Property 1901 with "10" makes the row repeat, which adds minOccurs 1 and a maximum from 1902:
  // 5 here, "unbounded" for row "3", which sets none. Rows without 1901 carry no bounds.
  members.push_back(Item<fiFormRow>("Parties", "1", {{1901, "10"}, {1902, "5"}}));
  // The child rows come before their parent "2", so nesting has to follow the key and not the list
  // order. As both are named Line, the key is appended and they become Line2.1 and Line2.2.
  members.push_back(Item<fiFormRow>("Line", "2.1"));
  members.push_back(Item<fiFormRow>("Line", "2.2"));
  members.push_back(Item<fiFormRow>("Group", "2"));
  // Property 19 comes out as the documentation text of the row's annotation.
  members.push_back(Item<fiFormRow>("row", "3", {{19, "Free rows"}, {1901, "10"}}));
  members.push_back(Item<fiText>("Name", "1"));
  members.push_back(Item<fiText>("Note", "3"));
  EXPECT_EQ(FormContent(std::move(members)),
            "<r><xs:element name=\"AllForm\"><xs:complexType><xs:sequence>"
            "<xs:element name=\"Parties\" minOccurs=\"1\" maxOccurs=\"5\"><xs:complexType><xs:sequence>"
            "<xs:element name=\"Name\" type=\"fiText\" /></xs:sequence></xs:complexType></xs:element>"
            "<xs:element name=\"Group\"><xs:complexType><xs:sequence>"
            "<xs:element name=\"Line2.1\"><xs:complexType><xs:sequence /></xs:complexType></xs:element>"
            "<xs:element name=\"Line2.2\"><xs:complexType><xs:sequence /></xs:complexType></xs:element>"
            "</xs:sequence></xs:complexType></xs:element>"
            "<xs:element name=\"row\" minOccurs=\"1\" maxOccurs=\"unbounded\"><xs:annotation>"
            "<xs:documentation>Free rows</xs:documentation></xs:annotation><xs:complexType><xs:sequence>"
            "<xs:element name=\"Note\" type=\"fiText\" /></xs:sequence></xs:complexType></xs:element>"
            "</xs:sequence></xs:complexType></xs:element></r>");
}

// The regions' schema of a dynamic-row form with a page header, `rows` rows of a field each (MaxRows
// `maxRows` on the first, when given) and a page footer.
std::string DynamicRegions(int rows, const std::string& maxRows)
{
  FakeFormItemValues values;
  FormPage page;
  page.AddRegion("DYNPAGEHEADER", SRect(0, 1000, 1000, 900));
  for (int i = 0; i < rows; ++i) {
    // Y grows upwards, so each row lies 100 lower: row 0 spans 800 to 700, row 1 spans 700 to 600.
    // Beyond five rows the bands would run into the footer, whose top is 300.
    const std::int32_t top = 800 - 100 * i;
    const DWORD region = page.AddRegion("DYNROWCONTENT", SRect(0, top, 1000, top - 100));
    kShape* shape = nullptr;
    if (i == 0 && page.Rows().Qry_Shapes().Lookup(region, shape))
      shape->SetProperty(1110, maxRows);
    // The field starts 10 below the top of its row and ends 40 below it, so it lies wholly inside
    // that region's band.
    page.Add<fiText>(page.Entry(), SRect(10, top - 10, 90, top - 40)).SetProperty(17, "Weight");
  }
  page.AddRegion("DYNPAGEFOOTER", SRect(0, 300, 1000, 200));
  XmlCursor xml;
  xml.AddElement("r");
  xml.Enter();
  FormXsd::WriteXsdFormContent(xml, *page.drawing);
  return WithoutLayout(xml.Text());
}

TEST(DrawingXsdTest, ADynamicRowFormListsItsRegions)
{
  const std::string header =
      "<r><xs:element name=\"DYNPAGEHEADER\" minOccurs=\"1\" maxOccurs=\"1\"><xs:complexType><xs:sequence />"
      "</xs:complexType></xs:element>";
  const std::string footer =
      "<xs:element name=\"DYNPAGEFOOTER\" minOccurs=\"1\" maxOccurs=\"1\"><xs:complexType><xs:sequence />"
      "</xs:complexType></xs:element></r>";
  const auto row = [](const char* occurs) {
    return std::string("<xs:element name=\"DYNROWCONTENT\" minOccurs=\"1\" maxOccurs=\"") + occurs +
           "\"><xs:complexType><xs:sequence><xs:element name=\"Weight\" type=\"fiText\" /></xs:sequence>"
           "</xs:complexType></xs:element>";
  };
  EXPECT_EQ(DynamicRegions(1, "4"), header + row("4") + footer);
  EXPECT_EQ(DynamicRegions(1, ""), header + row("unbounded") + footer);
  EXPECT_EQ(DynamicRegions(2, "4"), header + footer) << "the row only when there is exactly one";
}

TEST(DrawingXsdTest, TheSchemaOperationAddsOneFormGroupPerGroupNumber)
{
  kWrkBk workbook;
  // Of the five numbers three are distinct and not empty: the second "4" and the empty one add
  // nothing, which leaves 4, 2 and 7.
  for (const char* number : {"4", "2", "4", "", "7"}) {
    auto form = workbook_test::Form("F");
    form->SetProperty(78, number);
    workbook.Exec_AppendDrawing(std::move(form));
  }
  LogCapture log;
  XmlCursor xml;
  workbook.Exec_CreateZerurizXmlSchema(xml);
  EXPECT_EQ(WithoutLayout(xml.Text()), "<formgroup /><formgroup /><formgroup />");
  EXPECT_NE(log.Text().find("BEGIN"), std::string::npos) << log.Text();
}

}  // namespace
}  // namespace drawing_xsd_test
