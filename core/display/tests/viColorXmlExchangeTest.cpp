/*
 * Checks the XML form of colours by writing through a cursor and comparing the text, and by
 * parsing text and reading it back. The tests cover the bare colour value first, then whole colour
 * elements, including those tied to an include bit. Before reading, each test finds the root and
 * enters it, because the fields are looked up among the children of the entered element.
 */
#include "core/display/viColor.h"
#include "core/display/viColorXml.h"
#include "markup/XmlCursor.h"
#include "tests/support/XmlLayout.h"

#include <gtest/gtest.h>

namespace vicolor_xml_exchange_test {
namespace {

TEST(viColorXmlExchangeTest, ColourValuesWriteTransparentOrHexOfRedGreenBlue)
{
  XmlCursor xml;
  xml.AddElement("r");
  xml.Enter();
  COLORREF transparent = viColor::kTransparent;
  // RGB keeps red in the low byte, so this value is 0x563412 although its text reads #123456.
  COLORREF rgb = RGB(0x12, 0x34, 0x56);
  XmlExchangeColorValue(xml, true, "A", transparent);
  XmlExchangeColorValue(xml, true, "B", rgb);
  EXPECT_EQ(WithoutLayout(xml.Text()), "<r><A>TRANSPARENT</A><B>#123456</B></r>");
}

TEST(viColorXmlExchangeTest, ColourValuesRead)
{
  struct Case {
    const char* name;
    const char* text;  // null: no element
    COLORREF expected;
  } cases[] = {
      {"hex", "#FF0000", RGB(255, 0, 0)},
      {"transparent in any case", "transparent", viColor::kTransparent},
      {"a colour name leaves the value", "red", 0x0ABCDE},
      {"missing", nullptr, 0},
  };
  for (const Case& c : cases) {
    XmlCursor xml;
    ASSERT_TRUE(xml.Parse(c.text ? std::string("<r><C>") + c.text + "</C></r>" : std::string("<r/>")));
    xml.FindNext("r");
    xml.Enter();
    // A start value other than 0 tells a value left alone ("red") from one set to 0 (missing
    // element).
    COLORREF value = 0x0ABCDE;
    XmlExchangeColorValue(xml, false, "C", value);
    EXPECT_EQ(value, c.expected) << c.name;
  }
}

TEST(viColorXmlExchangeTest, ColourElementsRoundTripAndOptionalOnesFollowTheirBit)
{
  XmlCursor xml;
  xml.AddElement("r");
  xml.Enter();
  viColor colour(RGB(1, 2, 3), -40);
  colour.SetFlags(6);
  // Only the first bit is set, so the second colour must leave no element behind.
  std::uint8_t bits = 0x01;
  XmlExchangeOptionalColour(xml, true, "LineColor", colour, bits, 0x01);
  XmlExchangeOptionalColour(xml, true, "BkColor", colour, bits, 0x02);
  const std::string text = WithoutLayout(xml.Text());
  EXPECT_EQ(text.find("BkColor"), std::string::npos);

  ASSERT_TRUE(xml.Parse(text));
  xml.FindNext("r");
  xml.Enter();
  viColor read(9);
  viColor missing(9, 9);
  // Starting with just the other bit set shows both effects: 0x01 is added for the element found,
  // and 0x02 survives.
  bits = 0x02;
  XmlExchangeOptionalColour(xml, false, "LineColor", read, bits, 0x01);
  XmlExchangeColour(xml, false, "BkColor", missing);
  EXPECT_EQ(bits, 0x03) << "the field sets its own bit and leaves the others";
  EXPECT_EQ(read.Qry_RGB(), RGB(1, 2, 3));
  EXPECT_EQ(read.Qry_Brightness(), -40);
  EXPECT_EQ(read.Qry_Flags(), 6);
  EXPECT_EQ(missing.Qry_RGB(), 0u);
  EXPECT_EQ(missing.Qry_Brightness(), 0);
}

}  // namespace
}  // namespace vicolor_xml_exchange_test
