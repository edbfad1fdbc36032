/*
 * Checks how the label texts of drawings and form items are written to an XML document and read
 * back after translation. Writing appends an entry per drawing under sceneList, holding each text
 * twice: as FsetText and as a LocText element for the translator. Reading finds the entry by
 * element kind and name, passes LocText through a map of translations and sets the properties; the
 * final flag decides whether texts missing from the map apply too. Single drawings, workbooks and
 * workbook collections go through the same steps, sharing the fixture's cursor.
 */
#include "core/testing/ZerurizFakes.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/LayerFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "drawing/workbook/kWrkBkColl.h"
#include "markup/XmlCursor.h"

#include <gtest/gtest.h>
#include <regex>

namespace drawing_localization_test {
namespace {
constexpr WORD kPropName = 17;
constexpr WORD kPropLabel = 18;
constexpr WORD kPropFormGroupLabel = 75;
constexpr WORD kPropZerurizName = 1003;
constexpr WORD kPropFormNavLabel = 1015;

// A form item whose one text property is its label.
class LabelledItem : public formItem {
public:
  using formItem::formItem;
  // The item also has a name property, but as just the label is listed here, Label is the one text
  // element written for it.
  void Qry_TextPropertyIds(std::vector<WORD>& ids) const override { ids.push_back(kPropLabel); }
};

// A drawing of the scene type with the label; a form page holds the item "Officer" labelled
// "Officer name" on its "Form Entry" layer.
std::unique_ptr<kDrawing> Page(const std::string& name, int sceneType, const std::string& label)
{
  auto page = std::make_unique<kDrawing>();
  page->Exec_SetName(name);
  // Property 82 holds the scene type: 1 makes a form page, and the type 3 used below is written as
  // a plain drawing.
  page->SetPropertyInt(82, sceneType);
  page->SetProperty(kPropLabel, label);
  if (sceneType == 1) {
    page->Exec_AddLayer("Form Entry");
    auto item = std::make_unique<LabelledItem>(SRect(0, 10, 10, 0));
    item->SetProperty(kPropName, "Officer");
    item->SetProperty(kPropLabel, "Officer name");
    page->Exec_AddShapeToLayer("Form Entry", std::move(item));
  }
  return page;
}

// The document's text without the white space between and after elements.
std::string Compact(const XmlCursor& xml)
{
  // Drops white space that follows a closing angle bracket and runs up to the next opening one or
  // the end. Spaces within a text, as in "Site plan", stay because letters surround them.
  return std::regex_replace(xml.Text(), std::regex(">\\s+(<|$)"), ">$1");
}

class DrawingLocalizationTest : public ::testing::Test {
protected:
  // The empty sceneList has to be there, since entries are appended to it; a later test shows that
  // nothing is written without it.
  DrawingLocalizationTest() { xml.Parse("<zeruriz><propertyList/><sceneList/></zeruriz>"); }

  FakeDocument zeruriz{"Main.brfs", 1};
  XmlCursor xml;
};

TEST_F(DrawingLocalizationTest, WritingAppendsTheDrawingsLabelsAndAFormPagesItems)
{
  const auto scene = Page("Scene", 3, "Site plan");
  const auto form = Page("Report", 1, "Report");
  form->SetProperty(kPropFormGroupLabel, "Reports");
  form->SetProperty(kPropFormNavLabel, "Rep.");
  scene->Exec_WriteZerurizLocalization(&zeruriz, nullptr, xml);
  form->Exec_WriteZerurizLocalization(&zeruriz, nullptr, xml);
  // Neither this page nor the next appears in the expected text: form pages with these names are
  // left out.
  Page("edit RULES", 1, "Rules")->Exec_WriteZerurizLocalization(&zeruriz, nullptr, xml);
  Page("Zeruriz Tables", 1, "Tables")->Exec_WriteZerurizLocalization(&zeruriz, nullptr, xml);
  // The scene type picks the element, drawing or form. FormGroupLabel is written even when it is
  // empty, as for the scene, while FormNavLabel appears for the form alone.
  const std::string expected =
      "<zeruriz><propertyList /><sceneList>"
      "<drawing name=\"Scene\"><propertyList>"
      "<FormGroupLabel FsetText=\"\"><LocText /></FormGroupLabel>"
      "<Label FsetText=\"Site plan\"><LocText>Site plan</LocText></Label>"
      "</propertyList></drawing>"
      "<form name=\"Report\"><propertyList>"
      "<FormGroupLabel FsetText=\"Reports\"><LocText>Reports</LocText></FormGroupLabel>"
      "<Label FsetText=\"Report\"><LocText>Report</LocText></Label>"
      "<FormNavLabel FsetText=\"Rep.\"><LocText>Rep.</LocText></FormNavLabel>"
      "</propertyList><layerList><layer name=\"Form Entry\"><itemList><formItem name=\"Officer\"><!---->"
      "<propertyList><Label FsetText=\"Officer name\"><LocText>Officer name</LocText></Label></propertyList>"
      "</formItem></itemList></layer></layerList></form>"
      "</sceneList></zeruriz>";
  EXPECT_EQ(Compact(xml), expected);
}

TEST_F(DrawingLocalizationTest, AWorkbookWritesEveryDrawingInOrderAndTwiceGivesTwoEntries)
{
  kWrkBk workbook;
  workbook.Exec_AppendDrawing(Page("Scene", 3, "Site plan"));
  workbook.Exec_AppendDrawing(Page("Report", 1, "Report"));
  EXPECT_EQ(&workbook.Exec_WriteLocalization(&zeruriz, xml), &xml);
  // Writing does not look for entries that exist already, so the second pass adds the same two
  // again.
  workbook.Exec_WriteLocalization(&zeruriz, xml);
  std::vector<std::string> entries;
  // Writing leaves the cursor somewhere in the document, so it goes back to the start before the
  // search.
  xml.Reset();
  ASSERT_TRUE(xml.FindPath("/zeruriz/sceneList"));
  xml.Enter();
  while (xml.FindNext())
    entries.push_back(xml.Name() + " " + xml.Attribute("name"));
  EXPECT_EQ(entries, (std::vector<std::string>{"drawing Scene", "form Report", "drawing Scene", "form Report"}));
}

TEST_F(DrawingLocalizationTest, AWorkbookCollectionReadsEveryWorkbooksDrawings)
{
  xml.Parse(
      "<zeruriz><sceneList>"
      "<drawing name=\"Plan\"><propertyList><Label><LocText>Plan</LocText></Label></propertyList></drawing>"
      "<drawing name=\"O'Brien's\"><propertyList><Label><LocText>Apostrophe</LocText></Label></propertyList></drawing>"
      "</sceneList></zeruriz>");
  kWrkBkColl workbooks;
  // The reverse of the order in the document, so that a match by position instead of by name would
  // give the wrong labels.
  for (const char* name : {"O'Brien's", "Plan"}) {
    auto workbook = std::make_unique<kWrkBk>();
    workbook->Exec_AppendDrawing(Page(name, 3, "Old"));
    workbooks.AddTail(std::move(workbook));
  }
  // "Plan" is in the map and becomes "Plan (fr)". "Apostrophe" is not, and is applied as it stands
  // because the last argument is true.
  EXPECT_EQ(&workbooks.Exec_ReadLocalization(&zeruriz, xml, {{"Plan", "Plan (fr)"}}, true), &xml);
  kWrkBk* workbook = nullptr;
  ASSERT_TRUE(workbooks.Qry_At(0, workbook));
  EXPECT_EQ(workbook->Qry_DrawingAt(0)->Qry_Property(kPropLabel), "Apostrophe") << "a name with apostrophes is found";
  ASSERT_TRUE(workbooks.Qry_At(1, workbook));
  EXPECT_EQ(workbook->Qry_DrawingAt(0)->Qry_Property(kPropLabel), "Plan (fr)");
}

TEST_F(DrawingLocalizationTest, WritingWithoutASceneListChangesNothing)
{
  xml.Parse("<zeruriz><propertyList/></zeruriz>");
  Page("Scene", 3, "Site plan")->Exec_WriteZerurizLocalization(&zeruriz, nullptr, xml);
  EXPECT_EQ(Compact(xml), "<zeruriz><propertyList /></zeruriz>");
}

// A text document written from the zeruriz's "Report" form and "Scene" drawing, whose texts a
// translator then changes.
class DrawingTranslationTest : public DrawingLocalizationTest {
protected:
  DrawingTranslationTest()
  {
    // Replaces the base fixture's document. The entries include near misses: a drawing with the
    // form's name, a second form of that name, a lower-case label element, an empty LocText, an
    // unknown element and one without any LocText. The page must take its texts from the first
    // form entry.
    xml.Parse(
        "<zeruriz><sceneList>"
        "<drawing name=\"Report\"><propertyList><Label><LocText>Drawing</LocText></Label></propertyList></drawing>"
        "<form name=\"Report\"><propertyList>"
        "<label><LocText>Bericht</LocText></label>"
        "<FormNavLabel><LocText>Navigation</LocText></FormNavLabel>"
        "<FormGroupLabel><LocText/></FormGroupLabel>"
        "<Unknown><LocText>x</LocText></Unknown>"
        "<Name FsetText=\"no text to show\"/>"
        "</propertyList><layerList><layer name=\"Form Entry\"><itemList><formItem name=\"Officer\">"
        "<propertyList><Label><LocText>Beamter</LocText></Label></propertyList>"
        "</formItem></itemList></layer></layerList></form>"
        "<form name=\"Report\"><propertyList><Label><LocText>Second</LocText></Label></propertyList></form>"
        "</sceneList></zeruriz>");
    page->SetProperty(kPropFormGroupLabel, "Reports");
    page->SetProperty(kPropFormNavLabel, "Rep.");
  }
  // Dereferences the lookup directly, so the page must still have its "Form Entry" layer and the
  // item "Officer".
  kShape& Officer() { return *page->Qry_LayerShapeByName("Form Entry", "Officer"); }

  // Initialised before the constructor body runs, which is why the body can already set properties
  // on it.
  std::unique_ptr<kDrawing> page = Page("Report", 1, "Report");
};

TEST_F(DrawingTranslationTest, ATranslatedTextAppliesAlwaysAnUntranslatedOneOnlyWhenAllApply)
{
  // With false, a text applies if the map has it: "Bericht" becomes "Report (de)", while
  // "Navigation" and "Beamter" are missing from the map and leave the old values.
  page->Exec_ReadZerurizLocalization(&zeruriz, nullptr, xml, {{"Bericht", "Report (de)"}}, false);
  EXPECT_EQ(page->Qry_Property(kPropLabel), "Report (de)") << "the first form entry, its element ignoring case";
  EXPECT_EQ(page->Qry_Property(kPropFormNavLabel), "Rep.");
  EXPECT_EQ(page->Qry_Property(kPropFormGroupLabel), "Reports") << "an empty text changes nothing";
  EXPECT_EQ(Officer().Qry_Property(kPropLabel), "Officer name");

  // With true and an empty map the texts apply unchanged, and the empty LocText now overwrites
  // "Reports".
  page->Exec_ReadZerurizLocalization(&zeruriz, nullptr, xml, {}, true);
  EXPECT_EQ(page->Qry_Property(kPropLabel), "Bericht");
  EXPECT_EQ(page->Qry_Property(kPropFormNavLabel), "Navigation");
  EXPECT_EQ(page->Qry_Property(kPropFormGroupLabel), "") << "an empty text applied removes the label";
  EXPECT_EQ(page->Qry_Property(kPropName), "") << "an element without LocText";
  EXPECT_EQ(Officer().Qry_Property(kPropLabel), "Beamter") << "the form page's items read theirs";
}

TEST_F(DrawingTranslationTest, ACasebookPageFindsItsEntryByItsZerurizName)
{
  FakeDocument casebook("Main.brfs");
  // No type is given to the constructor, so the first read has to detect 7; it then keeps the
  // result in document property 22.
  casebook.detectedType = 7;
  // The document has no entry called "Report 2", so the match has to come from the zeruriz name
  // set next.
  page->Exec_SetName("Report 2");
  page->SetProperty(kPropZerurizName, "Report");
  // A casebook's items go by the snapshot of their name.
  Officer().SetProperty(kPropName + kShape::kSavedCopyOffset, "Officer");
  page->Exec_ReadZerurizLocalization(&casebook, nullptr, xml, {}, true);
  EXPECT_EQ(page->Qry_Property(kPropLabel), "Bericht");
  EXPECT_EQ(Officer().Qry_Property(kPropLabel), "Beamter");
  EXPECT_EQ(casebook.GetDocProperty(22), "7") << "the document type is worked out and kept";

  // Its own name does match a form entry, yet in a casebook that is not enough, even when all
  // texts apply.
  const auto other = Page("Report", 1, "Own");
  other->Exec_ReadZerurizLocalization(&casebook, nullptr, xml, {}, true);
  EXPECT_EQ(other->Qry_Property(kPropLabel), "Own") << "no zeruriz name: no entry";
}
}  // namespace
}  // namespace drawing_localization_test
