/*
 * Checks the exchange functions that move one named field between a variable and a child element;
 * their flag is true to write and false to read. Writing tests get the XML text from Written,
 * reading tests parse a literal document with Open and then fetch fields by name. The cases cover
 * number formats, missing fields, the process locale, a fixed buffer and optional fields tied to
 * bits of a shared byte.
 */
#include "core/xml/XmlExchange.h"

#include "markup/XmlCursor.h"
#include "tests/support/XmlLayout.h"

#include <clocale>
#include <cstring>
#include <gtest/gtest.h>

namespace xml_exchange_test {
namespace {

// The text of a document holding one root written by `write`, entered.
template <class Write>
std::string Written(Write write)
{
  XmlCursor xml;
  xml.AddElement("r");
  xml.Enter();
  write(xml);
  return WithoutLayout(xml.Text());
}

// A cursor on the parsed document's root, entered, for reading.
void Open(XmlCursor& xml, const std::string& text)
{
  // ASSERT macros return without a value, so this helper must be void and fills a cursor the
  // caller owns.
  ASSERT_TRUE(xml.Parse(text));
  ASSERT_TRUE(xml.FindNext("r"));
  ASSERT_TRUE(xml.Enter());
}

TEST(XmlExchangeTest, NumbersAreWrittenInTheirFormats)
{
  const std::string text = Written([](XmlCursor& xml) {
    // Above the signed 32-bit maximum of 2147483647, so a signed format would show up as a
    // negative number.
    std::uint32_t u = 4000000000u;
    std::int32_t d = -5;
    std::int16_t margin = -3;
    std::uint8_t byte = 200;
    double real = 1.5707963;
    XmlExchangeUInt32(xml, true, "U", u);
    XmlExchangeInt32(xml, true, "D", d);
    // Widened to 32 bits and printed unsigned, -3 becomes 4294967296 - 3 = 4294967293.
    XmlExchangeInt16(xml, true, "M", margin, XmlNumberFormat::Unsigned);
    XmlExchangeUInt8(xml, true, "B", byte);
    XmlExchangeDouble(xml, true, "R", real);
  });
  EXPECT_NE(text.find("<U>4000000000</U><D>-5</D><M>4294967293</M><B>200</B><R>1.570796</R>"), std::string::npos)
      << text;
}

TEST(XmlExchangeTest, FieldsReadInAnyOrderAndMissingOnesReadAsZero)
{
  XmlCursor xml;
  Open(xml, "<r><R>1.570796</R><M>4294967293</M><D>-5</D><T>a&amp;b</T><U>7</U></r>");
  // The starting values differ from the expected ones, so a field that is left untouched fails the
  // test.
  std::uint32_t u = 1;
  std::int32_t d = 1;
  std::int16_t margin = 1;
  std::uint16_t missing = 9;
  double real = 0;
  std::string text = "old";
  std::string absent = "old";
  XmlExchangeUInt32(xml, false, "U", u);
  XmlExchangeDouble(xml, false, "R", real);
  // 4294967293 is 0xFFFFFFFD; its low 16 bits, 0xFFFD, are -3 again.
  XmlExchangeInt16(xml, false, "M", margin);
  XmlExchangeInt32(xml, false, "D", d);
  XmlExchangeUInt16(xml, false, "Q", missing);
  XmlExchangeText(xml, false, "T", text);
  XmlExchangeText(xml, false, "Absent", absent);
  EXPECT_EQ(u, 7u);
  EXPECT_EQ(d, -5);
  EXPECT_EQ(margin, -3) << "a 16-bit field written with %u reads back to its own value";
  EXPECT_EQ(missing, 0);
  EXPECT_DOUBLE_EQ(real, 1.570796);
  EXPECT_EQ(text, "a&b");
  EXPECT_EQ(absent, "");
}

TEST(XmlExchangeTest, RealsIgnoreTheProcessLocale)
{
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string that the pointer refers to.
  const std::string saved = previous ? previous : "C";
  // With a decimal comma, locale-dependent code would write "2,250000" and read "3.5" as 3. Where
  // the locale is not installed the test still runs, under the current one.
  const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  double value = 2.25;
  const std::string text = Written([&](XmlCursor& xml) { XmlExchangeDouble(xml, true, "R", value); });
  XmlCursor xml;
  Open(xml, "<r><R>3.5</R></r>");
  XmlExchangeDouble(xml, false, "R", value);
  // Restored before the expectations, so later tests do not inherit the German locale.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_NE(text.find("<R>2.250000</R>"), std::string::npos) << text << (german ? "" : " (no German locale)");
  EXPECT_DOUBLE_EQ(value, 3.5);
}

TEST(XmlExchangeTest, FixedTextKeepsThirtyOneBytes)
{
  XmlCursor xml;
  Open(xml, "<r><F>" + std::string(40, 'x') + "</F></r>");
  char face[32];
  // Filled with a nonzero byte, so the comparison also proves that a terminator was written after
  // the 31 characters.
  std::memset(face, 'y', sizeof face);
  XmlExchangeFixedText(xml, false, "F", face, sizeof face);
  EXPECT_EQ(std::string(face), std::string(31, 'x'));
}

TEST(XmlExchangeTest, OptionalFieldsFollowTheirBit)
{
  std::uint16_t pattern = 5;
  std::uint8_t bits = 0x01;
  const std::string without =
      Written([&](XmlCursor& xml) { XmlExchangeOptionalUInt16(xml, true, "Pattern", pattern, bits, 0x02); });
  EXPECT_EQ(without.find("Pattern"), std::string::npos);

  XmlCursor xml;
  Open(xml, "<r><Pattern>4</Pattern></r>");
  // Starting from 0x04, the found Pattern adds 0x02, giving 0x06; the missing Dash then removes
  // 0x04, leaving 0x02.
  bits = 0x04;
  std::uint8_t dash = 1;
  XmlExchangeOptionalUInt16(xml, false, "Pattern", pattern, bits, 0x02);
  XmlExchangeOptionalUInt8(xml, false, "Dash", dash, bits, 0x04);
  EXPECT_EQ(pattern, 4);
  EXPECT_EQ(bits, 0x02) << "found sets its bit, missing clears its own";
  EXPECT_EQ(dash, 1) << "a missing optional field keeps its value";
}

}  // namespace
}  // namespace xml_exchange_test
