/*
 * Checks the in-memory property bag and its text form together. The first tests cover order,
 * replacement and conversion on reading; the rest write bags to text, read text into fresh bags
 * and compare, or feed in input that must be refused. The refusal tests also check that the
 * target, a string or a bag, is left as it was.
 */
#include "com/interfaces/HResult.h"
#include "com/propertybags/CPropertyBag.h"
#include "com/propertybags/PropertyBagText.h"
#include "com/variants/Bstr.h"
#include "com/variants/COleVariant.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(PropertyBagTest, KeepsTheOrderOfFirstWritingAndReplacesInPlace)
{
  const PropertyBagPtr bag = NewPropertyBag();
  bag->WriteValue("B", COleVariant(static_cast<SHORT>(1)));
  bag->WriteValue("A", COleVariant(2.5f));
  // The second write of B changes its value to 7 but not its place, so the names still read B, A
  // rather than A, B.
  bag->WriteValue("B", COleVariant(static_cast<SHORT>(7)));
  EXPECT_EQ(bag->Names(), (std::vector<std::string>{"B", "A"}));
  COleVariant value;
  ASSERT_EQ(bag->ReadValue("B", value), S_OK);
  EXPECT_EQ(value.vt, VT_I2);
  EXPECT_EQ(value.iVal, 7);
}

TEST(PropertyBagTest, ReadsInTheTypeAskedForAndRefusesMissingNames)
{
  const PropertyBagPtr bag = NewPropertyBag();
  bag->WriteValue("Width", COleVariant("620"));
  std::u16string name = u"Width";
  COleVariant value;
  // Setting vt before the read is how a caller asks for a type; here the stored string "620" has
  // to come back as a short.
  value.vt = VT_I2;
  ASSERT_EQ(bag->Read(name.c_str(), &value), S_OK);
  EXPECT_EQ(value.vt, VT_I2);
  EXPECT_EQ(value.iVal, 620);

  std::u16string missing = u"Height";
  // Filled with 3 beforehand, so that a failed read which cleared or overwrote its target would
  // show.
  COleVariant untouched(static_cast<SHORT>(3));
  EXPECT_EQ(bag->Read(missing.c_str(), &untouched), E_INVALIDARG);
  EXPECT_EQ(untouched.iVal, 3);

  bag->WriteValue("Word", COleVariant("wide"));
  std::u16string word = u"Word";
  COleVariant number;
  number.vt = VT_I4;
  EXPECT_EQ(bag->Read(word.c_str(), &number), DISP_E_TYPEMISMATCH);
}

TEST(PropertyBagTest, TextRoundTripKeepsTypesValuesAndOrder)
{
  const PropertyBagPtr saved = NewPropertyBag();
  saved->WriteValue("_Version", COleVariant(static_cast<LONG>(0x10000)));
  saved->WriteValue("Maximize", COleVariant(true));
  saved->WriteValue("Left", COleVariant(static_cast<SHORT>(-10)));
  saved->WriteValue("Margin", COleVariant(0.2f));
  saved->WriteValue("Ratio", COleVariant(1.0 / 3.0));
  // Holds each kind of character that matters to the format: a tab, a backslash and a line feed,
  // which are escaped, and a two-byte UTF-8 letter, which passes through unchanged.
  saved->WriteValue("User", COleVariant("tab\there\\back\nline \xC3\xA9"));
  COleVariant colour;
  colour.vt = VT_UI4;
  colour.ulVal = 0xFFFFFF;
  saved->WriteValue("BackColor", colour);

  std::string text;
  ASSERT_TRUE(PropertyBagToText(*saved, text));
  // The text is compared exactly because it is a stored format. 0x10000 appears as 65536, true as
  // -1 and 0xFFFFFF as 16777215.
  EXPECT_EQ(
      text,
      "_Version\ti4\t65536\nMaximize\tbool\t-1\nLeft\ti2\t-10\nMargin\tr4\t0.2\n"
      "Ratio\tr8\t0.3333333333333333\nUser\tbstr\ttab\\there\\\\back\\nline \xC3\xA9\nBackColor\tui4\t16777215\n");

  const PropertyBagPtr loaded = NewPropertyBag();
  std::string error;
  ASSERT_TRUE(PropertyBagFromText(text, *loaded, error)) << error;
  ASSERT_EQ(loaded->Names(), saved->Names());
  for (std::size_t i = 0; i < saved->Values().size(); ++i) {
    const VARIANT& before = saved->Values()[i].second;
    const VARIANT& after = loaded->Values()[i].second;
    SCOPED_TRACE(saved->Values()[i].first);
    ASSERT_EQ(after.vt, before.vt);
    // Strings are compared by content, since the two bags hold separate buffers at different
    // addresses.
    if (before.vt == VT_BSTR)
      EXPECT_EQ(Utf8FromBstr(after.bstrVal), Utf8FromBstr(before.bstrVal));
    else
      EXPECT_EQ(after.llVal & 0xFFFFFFFF, before.llVal & 0xFFFFFFFF);
  }
  // The loop compares only the low 32 bits of non-string values, which is half of a double, so
  // Ratio at index 4 is compared in full here.
  EXPECT_EQ(loaded->Values()[4].second.dblVal, 1.0 / 3.0);
}

TEST(PropertyBagTest, NegativeZeroRealsReadBackAsTheSameText)
{
  const PropertyBagPtr bag = NewPropertyBag();
  std::string error;
  ASSERT_TRUE(PropertyBagFromText("Single\tr4\t-0.0\nDouble\tr8\t-0.\n", *bag, error)) << error;
  std::string written;
  ASSERT_TRUE(PropertyBagToText(*bag, written));
  // The check is on text because -0.0 == 0.0 holds, so a numeric comparison would not notice a
  // lost sign.
  EXPECT_EQ(written, "Single\tr4\t-0\nDouble\tr8\t-0\n");
  const PropertyBagPtr again = NewPropertyBag();
  std::string rewritten;
  ASSERT_TRUE(PropertyBagFromText(written, *again, error)) << error;
  ASSERT_TRUE(PropertyBagToText(*again, rewritten));
  EXPECT_EQ(rewritten, written);
}

TEST(PropertyBagTest, ValuesWithoutTextFormAreNotWritten)
{
  const PropertyBagPtr bag = NewPropertyBag();
  // A writable value comes first, so the conversion has already produced a line when it meets the
  // empty one, and text must still read "before".
  bag->WriteValue("Fine", COleVariant(static_cast<SHORT>(1)));
  COleVariant empty;
  bag->WriteValue("Nothing", empty);
  std::string text = "before";
  EXPECT_FALSE(PropertyBagToText(*bag, text));
  EXPECT_EQ(text, "before");
}

TEST(PropertyBagTest, RefusesMalformedTextWhole)
{
  struct Case {
    const char* name;
    const char* text;
  };
  // Each text starts with a valid line and fails on the second, so an empty bag afterwards proves
  // that the good line was not written either. 40000 is above the short maximum of 32767, and a
  // blank line is refused because it has no tabs.
  const Case cases[] = {
      {"no tabs", "Good\ti2\t1\nBad\n"},
      {"one tab", "Good\ti2\t1\nBad\ti2\n"},
      {"unknown type", "Good\ti2\t1\nBad\tdate\t1\n"},
      {"no number", "Good\ti2\t1\nBad\ti2\tten\n"},
      {"out of range", "Good\ti2\t1\nBad\ti2\t40000\n"},
      {"unknown escape", "Good\ti2\t1\nBad\tbstr\ta\\qb\n"},
      {"escape at the end", "Good\ti2\t1\nBad\tbstr\tab\\\n"},
      {"empty name", "Good\ti2\t1\n\ti2\t1\n"},
      {"blank line", "Good\ti2\t1\n\nOther\ti2\t1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PropertyBagPtr bag = NewPropertyBag();
    std::string error;
    EXPECT_FALSE(PropertyBagFromText(c.text, *bag, error));
    EXPECT_EQ(error, "line 2 is no property value");
    EXPECT_TRUE(bag->Values().empty());
  }
}

}  // namespace
