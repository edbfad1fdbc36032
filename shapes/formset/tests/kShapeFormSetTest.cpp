/*
 * Writes an item's texts into a form-set document held in memory and reads them back through
 * kShape's two methods. The fixture supplies a zeruriz document, a drawing called "Page 1" with
 * two named layers, and XML holding two bare forms. Tests that need other content parse their own
 * XML first, and those about casebooks pass a second document of that type. Written results are
 * compared as text with the layout stripped, read results through the item's properties and name.
 */
#include "core/testing/ZerurizFakes.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"
#include "shapes/collections/kLayerColl.h"
#include "shapes/seams/IActiveLayerDrawing.h"
#include "shapes/seams/ILayerName.h"
#include "shapes/seams/RowKeyServices.h"
#include "shapes/shape/kShape.h"
#include "shapes/tests/ShapeFakes.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/XmlLayout.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace {
constexpr WORD kPropName = 17;
constexpr WORD kPropLabel = 18;
constexpr WORD kPropFormat = 59;
constexpr WORD kPropZerurizName = 1003;
constexpr int kDocTypeZeruriz = 1;
constexpr int kDocTypeCasebook = 7;

// An item with a label, a format, a shape text and a number without a key name as its text
// properties.
class TextItem : public FakeBoxShape {
public:
  // 510 is the shape text, which takes a different route from the ordinary properties when read.
  // 101 has no key name, so the writer must pass over it without adding an element.
  void Qry_TextPropertyIds(std::vector<WORD>& ids) const override { ids.insert(ids.end(), {18, 59, 510, 101}); }
  // The fixture's string table maps 9001 to "Text Item", the text that the writer places as an XML
  // comment before propertyList.
  UINT Qry_TypeNameId() const override { return 9001; }
};

// The document's text without the line breaks and tabs of its indentation.
std::string Compact(const XmlCursor& xml)
{
  return WithoutLayout(xml.Text());
}

class NamedLayer : public kShape, public ILayerName {
public:
  explicit NamedLayer(std::string name) : m_name(std::move(name)) {}
  std::string GetLayerName() const override { return m_name; }

private:
  std::string m_name;
};

// Reading shape text casts the drawing to IActiveLayerDrawing to reach its layers, so the fake has
// to derive from that interface as well as from FakeDrawing.
class LayeredDrawing : public FakeDrawing, public IActiveLayerDrawing {
public:
  LayeredDrawing() : FakeDrawing("Page 1") {}
  DWORD Qry_ActiveLayerId() const override { return 0; }
  kLayerColl& Qry_LayerColl() override { return layers; }
  kLayerColl layers;
};

class kShapeFormSet : public ::testing::Test {
protected:
  // With the zeruriz type the form is looked up by the drawing's own name, "Page 1", so no zeruriz
  // name property is needed.
  kShapeFormSet() : document(std::string(), kDocTypeZeruriz)
  {
    strings.Set(9001, "Text Item");
    drawing.layers.AddTail(std::make_unique<NamedLayer>("Layer 1"));
    formEntryId = drawing.layers.AddTail(std::make_unique<NamedLayer>("Form Entry"));
    // "Page 0" stands first so that a search which took the first form without comparing names
    // would be noticed.
    xml.Parse("<Zeruriz><sceneList><form name=\"Page 0\"/><form name=\"Page 1\"/></sceneList></Zeruriz>");
  }

  // The record points at the fixture's own document and drawing, so later changes to either are
  // seen by calls made with it.
  kParentResources Resources() { return kParentResources(&document, nullptr, &drawing, nullptr, nullptr); }

  static std::unique_ptr<TextItem> Item(const char* name)
  {
    auto item = std::make_unique<TextItem>();
    item->SetProperty(kPropName, name);
    return item;
  }

  FakeStringTable strings;
  FakeDocument document;
  LayeredDrawing drawing;
  DWORD formEntryId = 0;
  XmlCursor xml;
};

// A round trip: one item writes its texts and a second, which has only the same name, reads them.
// The empty map with the apply flag set makes each LocText apply as it stands.
TEST_F(kShapeFormSet, WrittenTextsStandUnderTheFormsLayerAndItemAndReadBack)
{
  const std::unique_ptr<TextItem> written = Item("Item1");
  written->SetProperty(kPropLabel, "Hello");
  written->SetProperty(kPropFormat, "0.00");
  written->SetText(nullptr, {}, "Body");
  written->Exec_WriteZerurizTexts(Resources(), "Form Entry", xml);
  // The form had no children, so layerList, layer and itemList in the expected text are all
  // created by this one call. The property elements follow the order of Qry_TextPropertyIds.
  EXPECT_EQ(Compact(xml),
            "<Zeruriz><sceneList><form name=\"Page 0\" /><form name=\"Page 1\"><layerList><layer name=\"Form "
            "Entry\"><itemList><FakeBoxShape name=\"Item1\"><!--Text Item--><propertyList><Label "
            "FsetText=\"Hello\"><LocText>Hello</LocText></Label><Format "
            "FsetText=\"0.00\"><LocText>0.00</LocText></Format><ShapeText "
            "FsetText=\"Body\"><LocText>Body</LocText></ShapeText></propertyList></FakeBoxShape></itemList></"
            "layer></layerList></form></sceneList></Zeruriz>");

  const std::unique_ptr<TextItem> read = Item("Item1");
  read->Exec_ReadZerurizTexts(Resources(), "Form Entry", xml, {}, true);
  EXPECT_EQ(read->Qry_Property(kPropLabel), "Hello");
  EXPECT_EQ(read->Qry_Property(kPropFormat), "0.00");
  // The shape text is read through GetName, since it is not kept among the item's properties.
  EXPECT_EQ(read->GetName(), "Body");
  EXPECT_FALSE(read->Qry_Properties().count(kShape::kPropShapeText)) << "510 goes through the text component";
}

// Each write searches again from the top-level element, so it does not matter where the previous
// write left the cursor. The second write reuses the "Form Entry" layer but adds another item.
TEST_F(kShapeFormSet, CreateModeAlwaysAddsAnItemAndAddsLayersAfterTheLast)
{
  const std::unique_ptr<TextItem> item = Item("Item1");
  item->SetProperty(kPropLabel, "A");
  item->Exec_WriteZerurizTexts(Resources(), "Form Entry", xml);
  item->Exec_WriteZerurizTexts(Resources(), "Form Entry", xml);
  // The fixture's drawing has no "Form Lines" layer; writing uses the name alone and does not look
  // the layer up in the drawing.
  item->Exec_WriteZerurizTexts(Resources(), "Form Lines", xml);
  const std::string text = Compact(xml);
  EXPECT_NE(text.find("</FakeBoxShape><FakeBoxShape name=\"Item1\">"), std::string::npos) << text;
  EXPECT_NE(text.find("</layer><layer name=\"Form Lines\">"), std::string::npos) << text;
}

// The label is set in each case, so the object does have something to write and only its name
// stops it. The third spelling shows that the selector's name is compared without case.
TEST_F(kShapeFormSet, NoNameOrTheSlideSelectorWritesNothing)
{
  const std::string before = Compact(xml);
  for (const char* name : {"", "SlideSelector", "slideSELECTOR"}) {
    const std::unique_ptr<TextItem> item = Item(name);
    item->SetProperty(kPropLabel, "A");
    item->Exec_WriteZerurizTexts(Resources(), "Form Entry", xml);
    EXPECT_EQ(Compact(xml), before) << name;
  }
  // Here the name is valid, but the plain box reports no text numbers, so the call must return
  // before it adds a layer or an item.
  const std::unique_ptr<FakeBoxShape> noTexts = std::make_unique<FakeBoxShape>();
  noTexts->SetProperty(kPropName, "Item1");
  noTexts->Exec_WriteZerurizTexts(Resources(), "Form Entry", xml);
  EXPECT_EQ(Compact(xml), before) << "an object without text properties";
}

// Of the four elements, only two can reach a property. "label" matches its key name despite the
// lower case, "Unknown" has no property number, and "Guid" has no LocText. The FsetText values
// differ from the LocText ones to show that they are not used.
TEST_F(kShapeFormSet, TextsOutsideTheMapApplyOnlyWithTheApplyFlag)
{
  xml.Parse(
      "<Z><sceneList><form name=\"Page 1\"><layerList><layer name=\"L\"><itemList>"
      "<FakeBoxShape name=\"Item1\"><propertyList>"
      "<label FsetText=\"ignored\"><LocText>Hello</LocText></label>"
      "<Format FsetText=\"x\"><LocText>World</LocText></Format>"
      "<Unknown><LocText>Hello</LocText></Unknown><Guid FsetText=\"no LocText\"/>"
      "</propertyList></FakeBoxShape></itemList></layer></layerList></form></sceneList></Z>");
  const std::map<std::string, std::string> texts{{"Hello", "Bonjour"}};
  const std::unique_ptr<TextItem> mapped = Item("Item1");
  mapped->Exec_ReadZerurizTexts(Resources(), "L", xml, texts, false);
  // The whole property map is compared, so a property set by mistake would fail the test too.
  // "World" is not in the map and is left out while the flag is false.
  EXPECT_EQ(mapped->Qry_Properties(), (kShape::PropertyMap{{kPropName, "Item1"}, {kPropLabel, "Bonjour"}}));

  const std::unique_ptr<TextItem> applied = Item("Item1");
  applied->Exec_ReadZerurizTexts(Resources(), "L", xml, texts, true);
  EXPECT_EQ(applied->Qry_Properties(),
            (kShape::PropertyMap{{kPropName, "Item1"}, {kPropLabel, "Bonjour"}, {kPropFormat, "World"}}));

  const std::unique_ptr<TextItem> otherLayer = Item("Item1");
  otherLayer->Exec_ReadZerurizTexts(Resources(), "l", xml, texts, true);
  EXPECT_EQ(otherLayer->Qry_Property(kPropLabel), "") << "layer names compare with case";
}

// Both layers in the XML hold the same item and text, but the drawing has only "Form Entry". What
// differs between the two reads is therefore whether the layer can be found in the drawing.
TEST_F(kShapeFormSet, ShapeTextGoesToTheNamedLayerAndCasebookFormItemsKeepTheirs)
{
  xml.Parse(
      "<Z><sceneList><form name=\"Page 1\"><layerList>"
      "<layer name=\"Form Entry\"><itemList><FakeBoxShape name=\"Item1\"><propertyList>"
      "<ShapeText><LocText>Body</LocText></ShapeText></propertyList></FakeBoxShape></itemList></layer>"
      "<layer name=\"Missing\"><itemList><FakeBoxShape name=\"Item1\"><propertyList>"
      "<ShapeText><LocText>Body</LocText></ShapeText></propertyList></FakeBoxShape></itemList></layer>"
      "</layerList></form></sceneList></Z>");
  const std::unique_ptr<TextItem> item = Item("Item1");
  item->Exec_ReadZerurizTexts(Resources(), "Missing", xml, {}, true);
  EXPECT_EQ(item->GetName(), "") << "no layer of that name";
  item->Exec_ReadZerurizTexts(Resources(), "Form Entry", xml, {}, true);
  EXPECT_EQ(item->GetName(), "Body");

  // In a casebook the item is found by its saved name and the form by its name in the zeruriz.
  FakeDocument casebook(std::string(), kDocTypeCasebook);
  // In a casebook the form name comes from this property instead of from the drawing's name.
  drawing.SetProperty(kPropZerurizName, "Page 1");
  const kParentResources resources(&casebook, nullptr, &drawing, nullptr, nullptr);
  // Only the predicate that recognises form items is filled in, and it accepts every shape. That
  // is enough for the reader, which then leaves the shape text alone in a casebook.
  const RowKeyServices previous =
      SetRowKeyServices(RowKeyServices{{}, {}, {}, {}, [](const kShape&) { return true; }, {}});
  const std::unique_ptr<TextItem> formItem = Item("Renamed");
  formItem->SetProperty(kShape::SavedCopyNumber(kPropName), "Item1");
  formItem->Exec_ReadZerurizTexts(resources, "Form Entry", xml, {}, true);
  EXPECT_EQ(formItem->GetName(), "");
  // Empty services no longer recognise the item as a form item, and the same read now sets the
  // text. This shows that the empty result above came from the form item rule and not from a
  // failed search.
  SetRowKeyServices(RowKeyServices{});
  formItem->Exec_ReadZerurizTexts(resources, "Form Entry", xml, {}, true);
  EXPECT_EQ(formItem->GetName(), "Body") << "found by its saved name";
  SetRowKeyServices(previous);
}

// The third form's name is built so that, pasted between the quotes of a path expression, it would
// close the name test and add a second path matching by the name "x". Compared as plain text, it
// equals only itself.
TEST_F(kShapeFormSet, NamesWithQuotesOrPathSyntaxMatchOnlyThemselves)
{
  xml.Parse(
      "<Z><sceneList><form name=\"O'Brien\"/><form name=\"x\"/>"
      "<form name=\"x'] | //*[@name='x\"/></sceneList></Z>");
  drawing.SetProperty(kPropZerurizName, "O'Brien");
  FakeDocument casebook(std::string(), kDocTypeCasebook);
  const kParentResources resources(&casebook, nullptr, &drawing, nullptr, nullptr);
  const std::unique_ptr<TextItem> item = Item("It'em");
  item->SetProperty(kPropLabel, "A");
  item->Exec_WriteZerurizTexts(resources, "La'yer", xml);
  EXPECT_NE(Compact(xml).find("<form name=\"O'Brien\"><layerList><layer name=\"La'yer\"><itemList><FakeBoxShape "
                              "name=\"It'em\">"),
            std::string::npos)
      << Compact(xml);

  // A missing form is never added, so the write has to leave the document exactly as it was, even
  // though the item and its label are valid.
  drawing.SetProperty(kPropZerurizName, "] | //*[");
  const std::string before = Compact(xml);
  item->Exec_WriteZerurizTexts(resources, "La'yer", xml);
  EXPECT_EQ(Compact(xml), before) << "no form of that name";

  drawing.SetProperty(kPropZerurizName, "x'] | //*[@name='x");
  item->Exec_WriteZerurizTexts(resources, "L", xml);
  EXPECT_NE(Compact(xml).find("<form name=\"x'] | //*[@name='x\"><layerList><layer name=\"L\">"), std::string::npos)
      << Compact(xml);
  // The form called "x" is the one a pasted expression would have picked up, so it must still be
  // empty.
  EXPECT_NE(Compact(xml).find("<form name=\"x\" />"), std::string::npos) << "the other form is untouched";
}
}  // namespace
