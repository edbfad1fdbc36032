/*
 * Sends property maps through the XML exchange functions in both directions: the boolean argument
 * is true to write the map as a named list of elements and false to read that list into the map.
 * The cursor has to be inside the parent element before either call.
 */
#include "core/tables/PropertyListXml.h"

#include "markup/XmlCursor.h"
#include "tests/support/XmlLayout.h"

#include <gtest/gtest.h>

namespace property_list_xml_test {
namespace {

// The map is taken by value so that tests can pass a braced list, while the exchange function
// still gets a named object.
std::string Written(XmlPropertyMap properties)
{
  XmlCursor xml;
  xml.AddElement("r");
  xml.Enter();
  XmlExchangePropertyList(xml, true, "ShapePropertyList", properties);
  return WithoutLayout(xml.Text());
}

TEST(PropertyListXmlTest, ChildrenAreSortedByNameAndUnnamedNumbersGetPropNames)
{
  // The output follows the names, not the numbers: FormGroupName (77) comes before Label (18).
  // Number 1306 has no row in the shape table, so its element name is built from the number.
  EXPECT_EQ(Written({{18, "a"}, {77, "g"}, {1306, "x"}}),
            "<r><ShapePropertyList><FormGroupName>g</FormGroupName><Label>a</Label><Prop1306>x</Prop1306>"
            "</ShapePropertyList></r>");
  EXPECT_EQ(Written({}), "<r />") << "an empty map writes no list";
}

TEST(PropertyListXmlTest, ReadingMergesNamesWithoutRegardToCaseAndSkipsOthers)
{
  XmlCursor xml;
  ASSERT_TRUE(
      xml.Parse("<r><ShapePropertyList><label>new</label><Prop1306>x</Prop1306><Nonsense>y</Nonsense>"
                "</ShapePropertyList></r>"));
  xml.FindNext("r");
  xml.Enter();
  // Reading merges: 18 is overwritten through the lower-case label, 77 stays because the XML lacks
  // it, and neither Prop1306 nor Nonsense adds an entry.
  XmlPropertyMap properties{{18, "old"}, {77, "kept"}};
  XmlExchangePropertyList(xml, false, "ShapePropertyList", properties);
  EXPECT_EQ(properties, (XmlPropertyMap{{18, "new"}, {77, "kept"}}));
}

TEST(PropertyListXmlTest, DocumentPropertiesUseTheDocumentTable)
{
  XmlCursor xml;
  xml.AddElement("r");
  xml.Enter();
  // In the document table 22 is DocType, and 9999 has no row. It is written as Prop9999 but
  // dropped on reading, so only 22 survives the round trip.
  XmlPropertyMap properties{{22, "1"}, {9999, "z"}};
  XmlExchangeDocPropertyList(xml, true, "DocPropertyList", properties);
  const std::string text = WithoutLayout(xml.Text());
  EXPECT_NE(text.find("<Prop9999>z</Prop9999>"), std::string::npos) << text;
  ASSERT_TRUE(xml.Parse(text));
  xml.FindNext("r");
  xml.Enter();
  XmlPropertyMap read;
  XmlExchangeDocPropertyList(xml, false, "DocPropertyList", read);
  EXPECT_EQ(read, (XmlPropertyMap{{22, "1"}}));
}

}  // namespace
}  // namespace property_list_xml_test
