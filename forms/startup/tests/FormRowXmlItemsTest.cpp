// The drawing library's casebook XML walker of form rows over real rows: rows nested by key with
// their FormItemGUID and ignore flag, sibling rows of one name keyed, repeating instances under one
// name, and the values read back in place; the form's schema of the same rows.

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormItemXml.h"
#include "drawing/rows/FormXsd.h"
#include "forms/rows/fiFormRow.h"
#include "forms/tests/XmlValuedItem.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
// Builds a form from rows and items given by key, such as "1" and "1.1". The nesting in the XML
// comes from these keys alone, as the rows are all placed side by side on one layer.
class FormRowXmlItems : public testing::Test {
protected:
  FormRowXmlItems()
  {
    // This property names the root element: "Vehicle Form" is written as VehicleForm, although the
    // drawing itself is called "Form".
    form.SetProperty(1003, "Vehicle Form");
    layer = form.Exec_AddLayer("Form Entry");
  }
  fiFormRow& Row(const std::string& key, const std::string& name, int type = fiFormRow::kPlainRow)
  {
    // Stacks the rows downwards without overlap: the first spans 0 to -100, the second -100 to
    // -200. The counter moves on with each call.
    const std::int32_t top = -100 * m_rows++;
    auto row = std::make_unique<fiFormRow>(cfRect(SRect(0, top, 500, top - 100)));
    row->SetProperty(formItem::kPropRowKey, key);
    // The key is set both as the live property and as its saved copy.
    row->SetProperty(kShape::SavedCopyNumber(formItem::kPropRowKey), key);
    // The name is set only as the saved copy, which is enough for storing and loading. The schema
    // test needs the live name and copies it over first.
    row->SetProperty(kShape::SavedCopyNumber(formItem::kPropName), name);
    row->SetProperty(formItem::kPropRowType, std::to_string(type));
    // The reference is taken before the layer becomes the owner, so callers can go on setting
    // properties on the placed row.
    fiFormRow& placed = *row;
    layer->Exec_AddShape(std::move(row), false);
    return placed;
  }
  // Places an item in the row with the same key. Unlike a row, it gets its name twice, through the
  // constructor and as the saved copy.
  XmlValuedItem& Item(const std::string& key, const std::string& name, const std::string& value)
  {
    auto item = std::make_unique<XmlValuedItem>(name, value);
    item->SetProperty(formItem::kPropRowKey, key);
    item->SetProperty(kShape::SavedCopyNumber(formItem::kPropName), name);
    XmlValuedItem& placed = *item;
    layer->Exec_AddShape(std::move(item), false);
    return placed;
  }
  // The stored form as one line. Line breaks and tabs are dropped so that the expected text does
  // not depend on the layout; spaces stay, since they separate attributes.
  std::string Stored()
  {
    XmlCursor xml;
    kBroadcastResources resources;
    form.StoreFormToXmlImplicit(xml, resources);
    std::string flat;
    for (const char c : xml.Text())
      if (c != '\n' && c != '\r' && c != '\t')
        flat += c;
    return flat;
  }

  TempProfile profile;
  FakeStringTable strings;
  kDrawing form{"Form", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)};
  kLayer* layer = nullptr;

private:
  int m_rows = 0;
};

// Covers both ways of naming siblings. The plain rows 1.1 and 1.2 share the name Vehicle and are
// told apart by their key, as Vehicle1.1 and Vehicle1.2, while the repeating Person rows all keep
// the bare name.
TEST_F(FormRowXmlItems, RealRowsNestTheirItemsByKeyWithTheirGuidAndIgnoreFlag)
{
  Row("1", "Vehicles").SetProperty(formItem::kPropFormItemGuid, "G-1");
  Row("1.1", "Vehicle");
  Row("1.2", "Vehicle");
  Row("2", "People");
  Row("2.1", "Person", fiFormRow::kRepeatingRow);
  Row("2.2", "Person", fiFormRow::kRepeatingRow);
  // The flag shows as qxIgnore="yes" on this row's element only; the item inside it still says
  // "no".
  Row("2.3", "Person", fiFormRow::kRepeatingRow).SetFlag(1, formItem::kIgnoreItem, true);
  Item("1.1", "Make", "Ford");
  Item("1.2", "Make", "Audi");
  Item("2.1", "Name", "Ann");
  Item("2.2", "Name", "Bob");
  Item("2.3", "Name", "Cem");

  // The opening of the three Name elements, which differ only in their value.
  const std::string item = "<Name datatype=\"formItem\" guid=\"\" qxIgnore=\"no\"><value>";
  EXPECT_EQ(Stored(),
            "<VehicleForm><AllForm>"
            "<Vehicles guid=\"G-1\" qxIgnore=\"no\">"
            "<Vehicle1.1 guid=\"\" qxIgnore=\"no\"><Make datatype=\"formItem\" guid=\"\" qxIgnore=\"no\">"
            "<value>Ford</value></Make></Vehicle1.1>"
            "<Vehicle1.2 guid=\"\" qxIgnore=\"no\"><Make datatype=\"formItem\" guid=\"\" qxIgnore=\"no\">"
            "<value>Audi</value></Make></Vehicle1.2>"
            "</Vehicles>"
            "<People guid=\"\" qxIgnore=\"no\">"
            "<Person guid=\"\" qxIgnore=\"no\">" +
                item + "Ann</value></Name></Person><Person guid=\"\" qxIgnore=\"no\">" + item +
                "Bob</value></Name></Person><Person guid=\"\" qxIgnore=\"yes\">" + item +
                "Cem</value></Name></Person>"
                "</People></AllForm></VehicleForm>");
}

// Stores the form, clears the values and loads the same text again. Rows with a keyed name and
// instances with a shared name must each find their own item.
TEST_F(FormRowXmlItems, ValuesOfSiblingRowsAndInstancesComeBackInPlace)
{
  Row("1", "Vehicles");
  Row("1.1", "Vehicle");
  Row("1.2", "Vehicle");
  Row("2", "People");
  Row("2.1", "Person", fiFormRow::kRepeatingRow);
  Row("2.2", "Person", fiFormRow::kRepeatingRow);
  // A braced list is evaluated from left to right, so the items are placed on the layer in this
  // order and the expected values can be compared by position.
  std::vector<XmlValuedItem*> items{&Item("1.1", "Make", "Ford"), &Item("1.2", "Make", "Audi"),
                                    &Item("2.1", "Name", "Ann"), &Item("2.2", "Name", "Bob")};
  XmlCursor xml;
  kBroadcastResources resources;
  form.StoreFormToXmlImplicit(xml, resources);
  // Without the clearing, a load that did nothing would still pass.
  for (XmlValuedItem* item : items)
    item->value.clear();

  // The load expects the cursor inside the root: back to the start, find VehicleForm, enter it,
  // then step to its first child, AllForm.
  xml.Reset();
  ASSERT_TRUE(xml.FindNext());
  ASSERT_TRUE(xml.Enter());
  xml.FindNext();
  form.LoadFormFromXmlImplicit(xml, resources);

  // Sibling rows come back as Ford and Audi, instances as Ann and Bob. A load that matched by name
  // alone would mix them up.
  std::vector<std::string> values;
  for (const XmlValuedItem* item : items)
    values.push_back(item->value);
  EXPECT_EQ(values, (std::vector<std::string>{"Ford", "Audi", "Ann", "Bob"}));
}

// Only repeating rows carry minOccurs and maxOccurs. Plain siblings of one name get the key in
// their element name, as in Line2.1, just as in the stored data.
TEST_F(FormRowXmlItems, TheSchemaNestsRealRowsByKeyAndRepeatsTheRepeatingOnes)
{
  // A set limit is written as it stands, maxOccurs="5"; the repeating row 3 below has none and
  // becomes "unbounded".
  Row("1", "Parties", fiFormRow::kRepeatingRow).SetProperty(fiFormRow::kPropOccursMax, "5");
  Row("2", "Group");
  Row("2.1", "Line");
  Row("2.2", "Line");
  fiFormRow& free = Row("3", "row", fiFormRow::kRepeatingRow);
  // This text ends up as the documentation inside the element's annotation.
  free.SetProperty(19, "Free rows");
  // The schema names the rows by Name (17), as composed by the row layout.
  for (const auto& member : layer->Qry_Shapes().Qry_Members())
    member->SetProperty(formItem::kPropName, member->Qry_Property(kShape::SavedCopyNumber(formItem::kPropName)));

  XmlCursor xml;
  // The content is written under the current element, so the cursor needs one to stand in; the r
  // element has no other purpose.
  xml.AddElement("r");
  xml.Enter();
  FormXsd::WriteXsdFormContent(xml, form);
  std::string flat;
  for (const char c : xml.Text())
    if (c != '\n' && c != '\r' && c != '\t')
      flat += c;
  EXPECT_EQ(flat,
            "<r><xs:element name=\"AllForm\"><xs:complexType><xs:sequence>"
            "<xs:element name=\"Parties\" minOccurs=\"1\" maxOccurs=\"5\"><xs:complexType><xs:sequence />"
            "</xs:complexType></xs:element>"
            "<xs:element name=\"Group\"><xs:complexType><xs:sequence>"
            "<xs:element name=\"Line2.1\"><xs:complexType><xs:sequence /></xs:complexType></xs:element>"
            "<xs:element name=\"Line2.2\"><xs:complexType><xs:sequence /></xs:complexType></xs:element>"
            "</xs:sequence></xs:complexType></xs:element>"
            "<xs:element name=\"row\" minOccurs=\"1\" maxOccurs=\"unbounded\"><xs:annotation>"
            "<xs:documentation>Free rows</xs:documentation></xs:annotation><xs:complexType><xs:sequence />"
            "</xs:complexType></xs:element></xs:sequence></xs:complexType></xs:element></r>");
}

}  // namespace
