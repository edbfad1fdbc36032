/*
 * Checks how a form page finds items by name on earlier pages of its form, runs formula passes,
 * exchanges item values with XML, lays out its entry rows and finds its drawing in an embedded
 * document. The fixture installs form row services that write what they are asked to do into a
 * log, and puts the earlier services back when it ends. Tests about several pages build them with
 * a helper and append them to a workbook in order, because the lookup depends on that order. Tests
 * about one page fill the fixture's own page instead.
 */
#include "core/testing/TempGlobals.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/IFormEntryControl.h"
#include "drawing/tests/FormRowFakes.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"
#include "shapes/styles/ksText.h"

#include <gtest/gtest.h>

namespace drawing_form_values_test {
namespace {
constexpr WORD kPropName = 17;
constexpr WORD kPropLabel = 18;
constexpr WORD kPropZerurizForm = 1003;
constexpr WORD kPropXmlPath = 1101;
// Stand-in items show their label when this property is "1".
constexpr WORD kShowsLabelProperty = 5002;

// A form page of the zeruriz form with a "Form Entry" layer holding items of the names.
std::unique_ptr<kDrawing> Page(const std::string& name, const std::string& zerurizForm,
                               const std::vector<std::string>& items = {})
{
  auto page = workbook_test::Form(name);
  page->SetProperty(kPropZerurizForm, zerurizForm);
  // The layer has to exist before the loop, which adds the items to it by name.
  page->Exec_AddLayer("Form Entry");
  for (const std::string& itemName : items) {
    auto item = std::make_unique<fiText>(SRect());
    item->SetProperty(kPropName, itemName);
    page->Exec_AddShapeToLayer("Form Entry", std::move(item));
  }
  return page;
}

// Property 5000 is a mark that the tests set to tell items of the same name on different pages
// apart: "Unit@2" is the marked one, an unmarked item gives "Unit@" and null gives "none".
std::string Found(kShape* item)
{
  return item == nullptr ? "none" : item->Qry_Property(kPropName) + "@" + item->Qry_Property(5000);
}

class kDrawingFormValuesTest : public ::testing::Test {
protected:
  kDrawingFormValuesTest()
  {
    // The lambdas below capture this fixture, so they must not stay installed after it; the
    // destructor body replaces them while the members are still alive.
    FormRowServices services;
    services.displayText = [](kShape& item) { return item.Qry_Property(kFakeValueProperty); };
    services.showsLabel = [](const kShape& item) { return item.Qry_Property(kShowsLabelProperty) == "1"; };
    // Appends without clearing, so the logged text reveals whether the caller hands the same
    // buffer from item to item.
    services.buildFormula = [this](kShape& item, kParentResources& resources, std::string& buffer) {
      buffer += item.Qry_Property(kPropName);
      log.push_back("build " + buffer + Resources(resources));
    };
    services.pushValueToFormula = [this](kShape& item, kParentResources& resources) {
      log.push_back("push " + item.Qry_Property(kPropName) + Resources(resources));
    };
    services.layoutRowsXml = [this](kShape& root, const std::vector<kShape*>&, const std::vector<kShape*>&,
                                    int repetition) {
      log.push_back("xml layout " + root.Qry_Property(kPropXmlPath) + " " + std::to_string(repetition));
    };
    m_saved = SetFormRowServices(services);
  }
  ~kDrawingFormValuesTest() override { SetFormRowServices(m_saved); }

  // Adds nothing to a log entry when the call came with the fixture's document, workbook and
  // drawing; otherwise the suffix makes the exact comparison of the log fail.
  std::string Resources(const kParentResources& resources) const
  {
    const bool expected = resources.document == &document && resources.workbook == &workbook &&
                          resources.drawing == page.drawing->Qry_CoreDrawing();
    return expected ? "" : " (other resources)";
  }
  // An item of the page's "Form Entry" layer with the XML path and display text.
  fiText& Item(const std::string& name, const std::string& path, const std::string& text = {})
  {
    fiText& item = page.Add<fiText>(page.Entry(), SRect());
    item.SetProperty(kPropName, name);
    item.SetProperty(kPropXmlPath, path);
    item.SetProperty(kFakeValueProperty, text);
    return item;
  }
  // Keeps an item without a text object apart from one whose text is an empty string.
  static std::string TextOf(const kShape& item)
  {
    const ksText* text = item.Qry_Style().Qry_Text();
    return text != nullptr ? text->Qry_String() : "(no text)";
  }

  FormPage page;
  FakeDocument document;
  kWrkBk workbook;
  std::vector<std::string> log;

private:
  FormRowServices m_saved;
};

// The third page has no items of its own, so each result comes from the search through the pages
// before it.
TEST_F(kDrawingFormValuesTest, AReferenceIsFoundOnTheEarlierPagesOfTheSameForm)
{
  workbook.Exec_AppendDrawing(Page("Other form", "Vehicle", {"Plate"}));
  workbook.Exec_AppendDrawing(Page("Incident 1", "Incident", {"Officer", "Unit"}));
  workbook.Exec_AppendDrawing(Page("Incident 2", "Incident", {"Unit"}));
  kDrawing& third = *workbook.Exec_AppendDrawing(Page("Incident 3", "Incident"));
  workbook.Qry_DrawingByName("Incident 1")->Qry_Layer("Form Entry")->Qry_ShapeByName("Officer")->SetProperty(5000, "1");
  workbook.Qry_DrawingByName("Incident 2")->Qry_Layer("Form Entry")->Qry_ShapeByName("Unit")->SetProperty(5000, "2");
  const kParentResources resources(nullptr, &workbook, nullptr, nullptr, nullptr);
  // The page "Incident 2" holds only "Unit", so the search has to go on to "Incident 1"; the
  // lower-case name also shows that case does not matter.
  EXPECT_EQ(Found(third.Qry_FormItemValue("officer", resources, false)), "Officer@1") << "through the second page";
  // Both earlier pages have a "Unit", but only the one on "Incident 2" carries the mark "2".
  EXPECT_EQ(Found(third.Qry_FormItemValue("Unit", resources, false)), "Unit@2") << "the nearest page first";
  EXPECT_EQ(Found(third.Qry_FormItemValue("Plate", resources, false)), "none") << "not across another form";
  EXPECT_EQ(Found(third.Qry_FormItemValue("Officer", kParentResources(), false)), "none") << "no workbook";
}

TEST_F(kDrawingFormValuesTest, TheFirstPageNeverLooksBackAndSnapshotNamesCountWhenAsked)
{
  kDrawing& first = *workbook.Exec_AppendDrawing(Page("Incident 1", "Incident", {"Renamed"}));
  workbook.Exec_AppendDrawing(Page("Incident 2", "Incident"));
  kShape* renamed = first.Qry_Layer("Form Entry")->Qry_ShapeByName("Renamed");
  // Property 34481 holds another name for the item, which counts only when the last argument of
  // the lookup is true.
  renamed->SetProperty(34481, "Before");
  const kParentResources resources(nullptr, &workbook, nullptr, nullptr, nullptr);
  EXPECT_EQ(first.Qry_FormItemValue("Missing", resources, true), nullptr);
  kDrawing& second = *workbook.Qry_DrawingByName("Incident 2");
  EXPECT_EQ(second.Qry_FormItemValue("Before", resources, false), nullptr);
  EXPECT_EQ(second.Qry_FormItemValue("Before", resources, true), renamed);
}

TEST_F(kDrawingFormValuesTest, APageWithoutFormEntryAnswersNothing)
{
  workbook.Exec_AppendDrawing(Page("Incident 1", "Incident", {"Officer"}));
  // Built without the Page helper, since that helper adds the "Form Entry" layer this test must do
  // without.
  auto bare = workbook_test::Form("Incident 2");
  bare->SetProperty(kPropZerurizForm, "Incident");
  kDrawing& second = *workbook.Exec_AppendDrawing(std::move(bare));
  const kParentResources resources(nullptr, &workbook, nullptr, nullptr, nullptr);
  // "Incident 1" belongs to the same form and has the item, yet a page without the layer does not
  // search back to it.
  EXPECT_EQ(second.Qry_FormItemValue("Officer", resources, false), nullptr);
  std::vector<std::unique_ptr<IFormEntryControl>> controls;
  second.Qry_EntryControls(controls);
  EXPECT_TRUE(controls.empty());
  second.Exec_BuildFormulas(&document, &workbook);
  second.Exec_UpdateFormEntry(resources);
  EXPECT_TRUE(log.empty());
}

// The fake member between the two items gets no log entry, so the passes skip it without stopping.
// The build pass shares one buffer, hence "a" and then "ab".
TEST_F(kDrawingFormValuesTest, FormulaPassesWalkTheItemsInLayerOrderWithThePagesResources)
{
  Item("a", "");
  page.Add<FakeMember>(page.Entry(), SRect());
  Item("b", "");
  page.drawing->Exec_BuildFormulas(&document, &workbook);
  page.drawing->Exec_PushValuesToFormulas(&document, &workbook);
  EXPECT_EQ(log, (std::vector<std::string>{"build a", "build ab", "push a", "push b"})) << "one shared buffer";
}

TEST_F(kDrawingFormValuesTest, WritingMakesTheRootFromTheFirstUsablePath)
{
  // This path has a single level and comes first, but the root is taken from "/Case/Officer"; the
  // value is then left out because it does not lie under "Case".
  Item("Loose", "/Loose", "skipped");
  Item("No path", "", "not written");
  Item("Officer", "/Case/Officer", "Smith");
  Item("Unit", "/Case/Unit", "12");
  XmlCursor xml;
  // The second argument gives the direction: 1 writes the items' texts into the XML, 0 reads them
  // from it.
  page.drawing->Exec_ExchangeXmlPathValues(xml, 1);
  ASSERT_TRUE(xml.FindPath("/Case/Officer")) << xml.Text();
  EXPECT_EQ(xml.Data(), "Smith");
  ASSERT_TRUE(xml.FindPath("/Case/Unit"));
  EXPECT_EQ(xml.Data(), "12");
  EXPECT_FALSE(xml.FindPath("/Loose"));
  EXPECT_EQ(xml.Text().find("not written"), std::string::npos);
}

TEST_F(kDrawingFormValuesTest, ReadingTakesOneBasedPathsAndPutsTheLabelFirst)
{
  fiText& weight = Item("Weight", "/Case/Item[1]/Weight");
  fiText& officer = Item("Officer", "/Case/Officer");
  officer.SetProperty(kPropLabel, "Name: ");
  // The label goes in front only for an item that shows it: "Name: " and "Smith" give "Name:
  // Smith", while the item "Plain" has a label too but receives the bare value.
  officer.SetProperty(kShowsLabelProperty, "1");
  fiText& unlabelled = Item("Plain", "/Case/Officer");
  unlabelled.SetProperty(kPropLabel, "Hidden: ");
  // The index in brackets counts from 0 here. The two Item elements are 0 and 1, so index 2 finds
  // nothing and the item gets no text object at all.
  fiText& missing = Item("Missing", "/Case/Item[2]/Weight");
  XmlCursor xml;
  ASSERT_TRUE(
      xml.Parse("<Case><Item><Weight>1</Weight></Item><Item><Weight>2</Weight></Item>"
                "<Officer>Smith</Officer></Case>"));
  page.drawing->Exec_ExchangeXmlPathValues(xml, 0);
  EXPECT_EQ(TextOf(weight), "2") << "Item[1] is the second Item";
  EXPECT_EQ(TextOf(officer), "Name: Smith");
  EXPECT_EQ(TextOf(unlabelled), "Smith");
  EXPECT_EQ(TextOf(missing), "(no text)");
}

TEST_F(kDrawingFormValuesTest, UpdatingTheFormEntryLaysOutForThePagesPlaceInItsForm)
{
  workbook.Exec_AppendDrawing(Page("Incident 1", "Incident"));
  kDrawing& second = *workbook.Exec_AppendDrawing(Page("Incident 2", "Incident"));
  second.SetProperty(kPropXmlPath, "/Case/Incident");
  second.Exec_AddShapeToLayer("Form Entry", std::make_unique<fiFormRow>(SRect()));
  second.Exec_UpdateFormEntry(kParentResources(&document, &workbook, nullptr, nullptr, nullptr));
  // The second page of the form has index 1, which appears twice: in brackets after the page's
  // path and as the repetition passed to the layout.
  EXPECT_EQ(log, (std::vector<std::string>{"xml layout /Case/Incident[1] 1"}));
}

// A zeruriz document whose workbook holds the form "Incident".
class ZerurizDocument : public FakeDocument {
public:
  // The page is found by its drawing name; its own form property stays empty.
  ZerurizDocument() : FakeDocument({}, 1) { forms.Exec_AppendDrawing(Page("Incident", "")); }
  IWorkbook* GetWrkBk() override { return &forms; }
  kWrkBk forms;
};

TEST_F(kDrawingFormValuesTest, TheZerurizFormDrawingIsThePageOfItsFormInTheCasebooksZeruriz)
{
  TempGlobals globals;
  auto zeruriz = std::make_shared<ZerurizDocument>();
  FakeDocument casebook("Forms.brfs", 7);
  casebook.embedded = zeruriz;
  kWrkBk* forms = nullptr;
  kDrawing* form = nullptr;
  page.drawing->SetProperty(kPropZerurizForm, "Incident");
  EXPECT_TRUE(page.drawing->Qry_ZerurizFormDrawing(casebook, forms, form));
  EXPECT_EQ(forms, &zeruriz->forms);
  EXPECT_EQ(form, zeruriz->forms.Qry_DrawingByName("Incident"));

  // Both pointers still hold the results of the successful call, so the null below proves that a
  // failed lookup resets the form.
  page.drawing->SetProperty(kPropZerurizForm, "Vehicle");
  EXPECT_FALSE(page.drawing->Qry_ZerurizFormDrawing(casebook, forms, form));
  EXPECT_EQ(form, nullptr);
  // Without an embedded document there is no workbook to search, so the workbook pointer becomes
  // null as well.
  FakeDocument withoutZeruriz("Other.brfs", 7);
  EXPECT_FALSE(page.drawing->Qry_ZerurizFormDrawing(withoutZeruriz, forms, form));
  EXPECT_EQ(forms, nullptr);
}
}  // namespace
}  // namespace drawing_form_values_test
