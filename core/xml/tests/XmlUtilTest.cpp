/*
 * Checks the XmlUtil readers, which find a child element by name, convert its text and fall back
 * to a default, and the helper that shifts the indices in a path. Much of it concerns the last
 * argument, the save flag: with it a read leaves the cursor where it was, without it the cursor
 * stays on the element found and the next search goes on from there. Tests that read more than
 * once therefore depend on the order of their calls.
 */
#include "core/xml/XmlUtil.h"

#include "markup/XmlCursor.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// A document whose root holds one <v> child with the given text, or none.
std::string OneValue(const char* text)
{
  // The <x> sibling comes first, so a reader has to match the name and cannot simply take the
  // first child.
  return text ? std::string("<r><x>0</x><v>") + text + "</v></r>" : std::string("<r><x>0</x></r>");
}

TEST(XmlUtilTest, BoolAcceptsTrueFalseInAnyCaseAndOneZeroExactly)
{
  // Unrecognized texts appear with both defaults, which shows that the default is returned and not
  // a fixed value. "10" must not pass for "1", and the space in " 1" is not skipped.
  struct Case {
    const char* text;  // null: no element
    bool defaultValue;
    bool expected;
  } cases[] = {
      {"TRUE", false, true},  {"true", false, true}, {"1", false, true},      {"False", true, false},
      {"false", true, false}, {"0", true, false},    {"yes", true, true},     {"yes", false, false},
      {"10", false, false},   {"10", true, true},    {"", true, true},        {"", false, false},
      {" 1", false, false},   {nullptr, true, true}, {nullptr, false, false},
  };
  for (const Case& c : cases) {
    for (bool save : {false, true}) {
      // A new cursor for each read, since a read without the save flag moves it.
      XmlCursor xml;
      ASSERT_TRUE(xml.Parse(OneValue(c.text)));
      EXPECT_EQ(XmlUtil::ParseXmlBool(xml, "v", c.defaultValue, save), c.expected)
          << (c.text ? c.text : "(missing)") << " default " << c.defaultValue;
    }
  }
}

TEST(XmlUtilTest, IntReadsLeadingDigitsAndDefaultsOnlyWhenMissingOrEmpty)
{
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  // Conversion stops at the first character that does not fit: "3.9" gives 3 and "0x1F" gives 0.
  // Text without digits, such as "abc", also gives 0 and not the default 7, while values out of
  // range are clamped to the nearest limit.
  struct Case {
    const char* text;
    std::int32_t expected;
  } cases[] = {
      {" 42abc", 42},
      {"abc", 0},
      {"42", 42},
      {"-17", -17},
      {"+5", 5},
      {"3.9", 3},
      {"0x1F", 0},
      {"", 7},
      {nullptr, 7},
      {"99999999999", kMax},
      {"-99999999999", kMin},
  };
  for (const Case& c : cases) {
    XmlCursor xml;
    ASSERT_TRUE(xml.Parse(OneValue(c.text)));
    EXPECT_EQ(XmlUtil::ParseXmlInt(xml, "v", 7, false), c.expected) << (c.text ? c.text : "(missing)");
    // Parsed again because the read above, made without the save flag, has moved the cursor.
    ASSERT_TRUE(xml.Parse(OneValue(c.text)));
    EXPECT_EQ(XmlUtil::ParseXmlIntSz(xml, "v", 7, true), c.expected) << (c.text ? c.text : "(missing)");
  }
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse(OneValue("5")));
  EXPECT_EQ(XmlUtil::ParseXmlIntSz(xml, nullptr, 7, false), 7) << "no name matches no element";
}

TEST(XmlUtilTest, StringGivesTheDefaultForMissingOrEmptyElements)
{
  struct Case {
    const char* text;
    const char* defaultValue;
    const char* expected;
  } cases[] = {
      {nullptr, "", ""},
      {nullptr, "def", "def"},
      {"", "def", "def"},
      {"a &amp; b", "def", "a & b"},
  };
  for (const Case& c : cases) {
    XmlCursor xml;
    ASSERT_TRUE(xml.Parse(OneValue(c.text)));
    EXPECT_EQ(XmlUtil::ParseXmlString(xml, "v", c.defaultValue, false), c.expected);
  }
}

TEST(XmlUtilTest, WithoutSaveFlagRepeatedReadsWalkTheChildrenInOrder)
{
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse("<r><n>first</n><m>7</m><n>second</n><b>1</b></r>"));
  EXPECT_EQ(XmlUtil::ParseXmlString(xml, "n", "-", false), "first");
  EXPECT_EQ(XmlUtil::ParseXmlString(xml, "n", "-", false), "second");
  // The failed search must leave the walk on the second <n>: <m> lies before that point and is not
  // found, while <b> lies after it and still is.
  EXPECT_EQ(XmlUtil::ParseXmlString(xml, "n", "-", false), "-");
  EXPECT_EQ(XmlUtil::ParseXmlInt(xml, "m", -1, false), -1) << "the walk has passed <m>";
  EXPECT_TRUE(XmlUtil::ParseXmlBool(xml, "b", false, false));
}

TEST(XmlUtilTest, WithSaveFlagEveryReaderLeavesTheCursorWhereItWas)
{
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse("<r><n>first</n><m>7</m><b>0</b><t><LocText>L</LocText></t><n>second</n></r>"));
  EXPECT_EQ(XmlUtil::ParseXmlString(xml, "n", "-", true), "first");
  EXPECT_EQ(XmlUtil::ParseXmlString(xml, "n", "-", true), "first");
  // This reader has to step into <t> for its LocText and back out again, otherwise the search for
  // <m> below would run among the children of <t>.
  EXPECT_EQ(XmlUtil::ParseXmlLocalizeableString(xml, "t", "-", true), "L");
  EXPECT_EQ(XmlUtil::ParseXmlInt(xml, "m", -1, true), 7);
  EXPECT_FALSE(XmlUtil::ParseXmlBool(xml, "b", true, true));
  // Any order: a value before the one read last is still found.
  EXPECT_EQ(XmlUtil::ParseXmlString(xml, "n", "-", true), "first");
  EXPECT_EQ(xml.ChildName(), "") << "no child was made current";
  // With no child current, the walk starts at the beginning and finds "first"; a cursor left on
  // the first <n> would give "second".
  EXPECT_EQ(XmlUtil::ParseXmlString(xml, "n", "-", false), "first");
}

TEST(XmlUtilTest, LocalizeableStringReadsLocTextAndStaysInsideWithoutSaveFlag)
{
  const char* document =
      "<r><Title><Other>x</Other><LocText>Hello</LocText></Title><Empty><LocText/></Empty><Bare>b</Bare></r>";
  {
    XmlCursor xml;
    ASSERT_TRUE(xml.Parse(document));
    EXPECT_EQ(XmlUtil::ParseXmlLocalizeableString(xml, "Title", "-", false), "Hello");
    EXPECT_EQ(xml.Name(), "Title") << "the cursor stands inside the element it found";
    EXPECT_EQ(XmlUtil::ParseXmlString(xml, "Other", "-", false), "x") << "LocText was read with the save flag";
    // Each element found without the save flag has been entered, so it must be left before the
    // next search among the root's children. That holds for Empty and Bare too, although they give
    // the default.
    ASSERT_TRUE(xml.Leave());
    EXPECT_EQ(xml.Name(), "r");
    EXPECT_EQ(XmlUtil::ParseXmlLocalizeableString(xml, "Empty", "dflt", false), "dflt");
    ASSERT_TRUE(xml.Leave());
    EXPECT_EQ(XmlUtil::ParseXmlLocalizeableString(xml, "Bare", "dflt", false), "dflt") << "no LocText child";
    ASSERT_TRUE(xml.Leave());
    EXPECT_EQ(XmlUtil::ParseXmlLocalizeableString(xml, "Missing", "dflt", false), "dflt");
    EXPECT_EQ(xml.Name(), "r") << "nothing found, nothing moved";
  }
  {
    XmlCursor xml;
    ASSERT_TRUE(xml.Parse(document));
    EXPECT_EQ(XmlUtil::ParseXmlLocalizeableString(xml, "Title", "-", true), "Hello");
    EXPECT_EQ(XmlUtil::ParseXmlString(xml, "Bare", "-", false), "b") << "still on the root's children";
  }
}

TEST(XmlUtilTest, IncrementPathIndicesMakesIndicesOneBased)
{
  // The text in brackets is read as a leading integer and raised by one, so "x" counts as 0 and
  // becomes 1. An opening bracket that is never closed cuts off the path from there on:
  // "A[9]/B[1/C" becomes "A[10]/B". A stray closing bracket is kept.
  struct Case {
    const char* path;
    const char* expected;
  } cases[] = {
      {"Form[0]/Row[2]/Cell", "Form[1]/Row[3]/Cell"},
      {"A[x]", "A[1]"},
      {"A[1", "A"},
      {"A/B", "A/B"},
      {"", ""},
      {"A[9]/B[1/C", "A[10]/B"},
      {"[4]tail", "[5]tail"},
      {"A[ 3]", "A[4]"},
      {"A[-1]", "A[0]"},
      {"A[2]]x", "A[3]]x"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(XmlUtil::IncrementPathIndices(c.path), c.expected) << c.path;
}

}  // namespace
