// The casebook XML of the value kinds: the text's line breaks, the combo's code or text with its
// table and classification target, a check-box group's one element, the store round trip of a form
// holding all three, and their schema elements.

#include "core/testing/ZerurizFakes.h"
#include "drawing/rows/FormXsd.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiText.h"
#include "forms/rows/fiFormRow.h"
#include "forms/tests/EditTableFixture.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace value_item_xml_test {

class ValueItemXml : public EditTableFixture {
protected:
  // The element, current in the cursor.
  static void Element(XmlCursor& xml, const std::string& text)
  {
    // An ASSERT ends only this helper, not the test that called it. After parsing, the cursor
    // stands before the first element, which is why FindNext must follow.
    ASSERT_TRUE(xml.Parse(text));
    ASSERT_TRUE(xml.FindNext());
  }
  // Holds the drawing and the context but no workbook, which is enough for loading a single item
  // directly.
  kParentResources resources{nullptr, nullptr, &drawing, &context, nullptr};
};

TEST_F(ValueItemXml, ALoadedTextTakesCrLfLineBreaks)
{
  // The choice is made for the text as a whole: one CR LF anywhere leaves the text alone, even a
  // bare line feed further on, as the second case shows.
  const struct {
    const char* name;
    const char* stored;
    const char* loaded;
  } cases[] = {
      {"line feeds become CR LF", "a\nb", "a\r\nb"},
      {"a text with a CR LF stays as it is", "a\r\nb\nc", "a\r\nb\nc"},
      {"a single line", "plain", "plain"},
  };
  for (const auto& c : cases) {
    fiText& text = AddKind<fiText>(cfRect(SRect(0, 100, 200, 0)), "Notes");
    text.Exec_SetTextValue("before");
    XmlCursor xml;
    Element(xml, "<Notes/>");
    // The value is added through the cursor because a standard XML parser turns CR LF into a line
    // feed, and the second case would lose the CR LF it is about.
    ASSERT_TRUE(xml.AddChild("value", c.stored));
    text.CasebookLoadXmlImplicit(xml, resources);
    EXPECT_EQ(text.GetName(), c.loaded) << c.name;
  }
}

TEST_F(ValueItemXml, AComboLoadsItsCodeFromTheTableOrItsText)
{
  // The row the combos classify, around them.
  auto made = std::make_unique<fiFormRow>(cfRect(SRect(0, 200, 400, 0)));
  made->SetProperty(formItem::kPropName, "Vehicle");
  made->SetProperty(formItem::kPropRowKey, "3");
  // Taken before the move below; ownership passes to the layer, but the row stays at the same
  // address.
  fiFormRow& row = *made;
  layer->Exec_AddShape(std::move(made), false);
  // A code that the table has wins, and the element's text is then ignored. A code that the table
  // lacks changes nothing, text included. A text without a code is taken only when the combo shows
  // texts and is not limited to the list; the third case then keeps the code FO beside the new
  // text Fjord.
  const struct {
    const char* name;
    const char* element;
    const char* visual;
    bool limit;
    const char* code;
    const char* text;
  } cases[] = {
      {"a code of the table", R"(<Make code="VW" text="ignored"/>)", "3", false, "VW", "Volkswagen"},
      {"a code not in the table keeps the value", R"(<Make code="XX" text="Other"/>)", "2", false, "FO", "Ford"},
      {"a text alone on a text-showing combo", R"(<Make code="" text="Fjord"/>)", "2", false, "FO", "Fjord"},
      {"a text alone on a code-showing combo", R"(<Make code="" text="Fjord"/>)", "1", false, "FO", "Ford"},
      {"a text alone on a list-only combo", R"(<Make code="" text="Fjord"/>)", "2", true, "FO", "Ford"},
  };
  for (const auto& c : cases) {
    fiCombo& combo = AddKind<fiCombo>(cfRect(SRect(0, 100, 200, 0)), "Make");
    combo.Exec_EnsureTextComponent(nullptr, {});
    combo.SetProperty(formItem::kPropEditTable, kTable);
    combo.SetProperty(fiCombo::kPropComboOutVisual, c.visual);
    combo.SetFlag(formItem::kFlagSet, formItem::kLimitToList, c.limit);
    combo.SetProperty(formItem::kPropRowKey, "3");
    combo.SetProperty(fiCombo::kPropClassTargetRow, "Vehicle");
    combo.Exec_SetPair("FO", "Ford");
    // Overwritten with stale values so that the row must be classified again even in the cases
    // where the combo keeps FO and Ford.
    row.SetProperty(formItem::kPropClassCode, "stale");
    row.SetProperty(formItem::kPropClassification, "stale");
    XmlCursor xml;
    Element(xml, c.element);
    combo.CasebookLoadXmlImplicit(xml, resources);
    EXPECT_EQ(combo.Qry_Code(), c.code) << c.name;
    EXPECT_EQ(combo.Qry_ComboText(), c.text) << c.name;
    // Both properties are compared as one string. The third case expects "FO/Fjord", which shows
    // that the row is classified from the pair as it stands after loading.
    EXPECT_EQ(row.Qry_Property(formItem::kPropClassCode) + "/" + row.Qry_Property(formItem::kPropClassification),
              std::string(c.code) + "/" + c.text)
        << c.name << ": the classification target is applied last";
  }
}

TEST_F(ValueItemXml, AFormOfTheThreeKindsStoresAndLoadsItsValues)
{
  drawing.SetProperty(formItem::kPropZerurizFormName, "Vehicle Form");
  fiText& text = AddKind<fiText>(cfRect(SRect(0, 500, 400, 400)), "Notes");
  text.Exec_SetTextValue("line one\r\nline two");
  fiCombo& combo = AddKind<fiCombo>(cfRect(SRect(0, 400, 400, 300)), "Make");
  combo.SetProperty(formItem::kPropEditTable, kTable);
  combo.Exec_SetPair("CH", "Chevrolet");
  std::vector<fiCBox*> boxes;
  for (const char* name : {"Red", "Green", "Blue"}) {
    fiCBox& box = AddKind<fiCBox>(cfRect(SRect(0, 200, 100, 100)), name, "Colour");
    // The constructor leaves a grouped box checked, so each one is cleared before Green is chosen.
    box.SetChecked(false);
    // The data value equals the name, which is why the stored group value is looked for as Green.
    box.SetProperty(fiCBox::kPropSelValue, name);
    boxes.push_back(&box);
  }
  boxes[1]->SetChecked(true);
  for (kShape* item : std::vector<kShape*>{&text, &combo, boxes[0], boxes[1], boxes[2]})
    item->SetProperty(kShape::SavedCopyNumber(formItem::kPropName), item->Qry_Property(formItem::kPropName));

  // The walkers hand the items the form's resources once a document and a workbook are there.
  FakeDocument casebook{"Z.brfs", 7};
  kWrkBk workbook;
  XmlCursor xml;
  kBroadcastResources broadcast;
  broadcast.document = &casebook;
  broadcast.workbook = &workbook;
  drawing.StoreFormToXmlImplicit(xml, broadcast);
  const std::string stored = xml.Text();
  EXPECT_NE(stored.find("datatype=\"fiCombo\""), std::string::npos) << stored;
  EXPECT_NE(stored.find("code=\"CH\""), std::string::npos) << stored;
  EXPECT_NE(stored.find("<value>Green</value>"), std::string::npos) << stored;
  // The second search starts one past the first hit, so npos means that no further check-box
  // element follows.
  EXPECT_EQ(stored.find("datatype=\"fiCBox\"", stored.find("datatype=\"fiCBox\"") + 1), std::string::npos)
      << "one element for the group: " << stored;

  // Everything is emptied first; otherwise the checks after loading would pass on values that had
  // never left the items.
  text.Exec_SetTextValue("");
  combo.Exec_SetPair("", "");
  boxes[1]->SetChecked(false);
  // The same cursor is read back from its start: the first FindNext reaches the root, Enter goes
  // inside, and the second FindNext stands on the first child, where the loader begins.
  xml.Reset();
  ASSERT_TRUE(xml.FindNext());
  ASSERT_TRUE(xml.Enter());
  xml.FindNext();
  drawing.LoadFormFromXmlImplicit(xml, broadcast);
  EXPECT_EQ(text.GetName(), "line one\r\nline two");
  EXPECT_EQ(combo.Qry_Code(), "CH");
  EXPECT_EQ(combo.Qry_ComboText(), "Chevrolet");
  EXPECT_FALSE(boxes[0]->Qry_Checked());
  // One element restores three boxes: its value Green checks the box with that data value and
  // leaves the other two unchecked.
  EXPECT_TRUE(boxes[1]->Qry_Checked());
  EXPECT_FALSE(boxes[2]->Qry_Checked());
}

TEST_F(ValueItemXml, AComboWhoseFormulaPicksItsTableStillPassesChangesOnAfterItsValueIsLoaded)
{
  // A chain through the combo: the kind names the table, the combo's formula takes it, and the
  // summary reads the combo. Loading the combo's code builds its formula again after every formula
  // registered what it reads.
  drawing.SetProperty(formItem::kPropZerurizFormName, "Vehicle Form");
  fiText& kind = AddKind<fiText>(cfRect(SRect(0, 500, 400, 400)), "Kind");
  // The text is itself a table name, which the combo's formula copies into its EditTable property.
  kind.Exec_SetTextValue(kTable);
  fiCombo& combo = AddKind<fiCombo>(cfRect(SRect(0, 400, 400, 300)), "Make");
  combo.SetProperty(formItem::kPropFormula, "prop(EditTable)=Kind");
  fiText& summary = AddKind<fiText>(cfRect(SRect(0, 300, 400, 200)), "Summary");
  summary.SetProperty(formItem::kPropFormula, "=Make");
  const std::vector<formItem*> items{&kind, &combo, &summary};
  std::string message;
  // All formulas are built before the next loop registers any dependency, because registration
  // works from what the built formulas read.
  for (formItem* item : items) {
    item->SetProperty(kShape::SavedCopyNumber(formItem::kPropName), item->Qry_Property(formItem::kPropName));
    ASSERT_TRUE(item->Exec_BuildFormula(resources, message)) << message;
  }
  for (formItem* item : items)
    item->Exec_RegisterFormulaDeps(resources);

  FakeDocument casebook{"Z.brfs", 7};
  kWrkBk workbook;
  kBroadcastResources broadcast;
  broadcast.document = &casebook;
  broadcast.workbook = &workbook;
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse(R"(<VehicleForm><AllForm><Make datatype="fiCombo" code="VW" text="Volkswagen"/>)"
                        R"(</AllForm></VehicleForm>)"));
  ASSERT_TRUE(xml.FindNext());
  ASSERT_TRUE(xml.Enter());
  xml.FindNext();
  drawing.LoadFormFromXmlImplicit(xml, broadcast);
  // Shows that the load really reached the combo; without it the rest would only test a chain that
  // was never disturbed.
  ASSERT_EQ(combo.Qry_Code(), "VW");

  // Setting the text tells nobody; the notification on the next line starts the recalculation of
  // the dependents.
  kind.Exec_SetTextValue("^Trucks");
  kind.Ntfy_valueChanged(resources);
  EXPECT_EQ(combo.Qry_Property(formItem::kPropEditTable), "^Trucks");
  EXPECT_EQ(summary.GetName(), "^Trucks") << "the change reaches the end of the chain";
}

TEST_F(ValueItemXml, TheSchemaKnowsTheRealKinds)
{
  fiText& text = AddKind<fiText>(cfRect(SRect(0, 100, 200, 0)), "Notes");
  fiCombo& combo = AddKind<fiCombo>(cfRect(SRect(0, 100, 200, 0)), "Make");
  fiCBox& first = AddKind<fiCBox>(cfRect(SRect(0, 100, 100, 0)), "Red", "Colour");
  fiCBox& second = AddKind<fiCBox>(cfRect(SRect(0, 100, 100, 0)), "Green", "Colour");
  EXPECT_EQ(FormXsd::ItemKind(text), "fiText");
  EXPECT_EQ(FormXsd::ItemKind(combo), "fiCombo");
  EXPECT_EQ(FormXsd::ItemKind(first), "fiCBox");
  XmlCursor xml;
  // Each box is offered to the writer, but a group shares one element, named after its first box.
  // Red therefore appears in the schema and Green does not.
  for (kShape* item : std::vector<kShape*>{&text, &combo, &first, &second})
    FormXsd::WriteXsdElement(xml, *item, *layer);
  const std::string schema = xml.Text();
  EXPECT_NE(schema.find("name=\"Notes\""), std::string::npos) << schema;
  EXPECT_NE(schema.find("name=\"Make\""), std::string::npos) << schema;
  EXPECT_NE(schema.find("name=\"Red\""), std::string::npos) << schema;
  EXPECT_EQ(schema.find("name=\"Green\""), std::string::npos) << "only the group's first box: " << schema;
}

}  // namespace value_item_xml_test
