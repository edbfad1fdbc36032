/*
 * Checks the escaping of text for XML in two ways: against expected strings for each choice of
 * quotes, and by a round trip in which XmlCursor parses the escaped text and must return the
 * original.
 */
#include "markup/XmlEscaped.h"

#include "markup/XmlCursor.h"

#include <gtest/gtest.h>

namespace {

using markup::EscapedQuotes;
using markup::XmlEscaped;

TEST(XmlEscaped, WritesTheReferencesAskedFor)
{
  // An ampersand is escaped even where it already begins a reference, so text must pass through
  // once only; a second pass would change it.
  struct Case {
    const char* name;
    std::string_view text;
    EscapedQuotes quotes;
    std::string_view escaped;
  } cases[] = {
      {"plain text stays", "Main St. 12", EscapedQuotes::None, "Main St. 12"},
      {"markup in content", "a & b < c > d", EscapedQuotes::None, "a &amp; b &lt; c &gt; d"},
      {"quotes stay in content", "\"d\" 'e'", EscapedQuotes::None, "\"d\" 'e'"},
      {"double quotes for attributes", "\"d\" 'e'", EscapedQuotes::Double, "&quot;d&quot; 'e'"},
      {"HTML text", "A<B & \"C\" > D's", EscapedQuotes::Double, "A&lt;B &amp; &quot;C&quot; &gt; D's"},
      {"both quotes", "\"d\" 'e'", EscapedQuotes::Both, "&quot;d&quot; &apos;e&apos;"},
      {"a reference is escaped again", "&amp;", EscapedQuotes::None, "&amp;amp;"},
      {"other bytes pass", "caf\xC3\xA9\t\n", EscapedQuotes::Both, "caf\xC3\xA9\t\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(XmlEscaped(c.text, c.quotes), c.escaped) << c.name;
}

TEST(XmlEscaped, AReaderGetsTheTextBackFromContentAndEitherAttribute)
{
  const std::string text = "<\"Lane\" & 'Verge'>";
  XmlCursor xml;
  // The d value stands in double quotes and may keep its apostrophes. The s value stands in single
  // quotes, where a raw apostrophe would end it early, so it needs Both.
  ASSERT_TRUE(xml.Parse("<a d=\"" + XmlEscaped(text, EscapedQuotes::Double) + "\" s='" +
                        XmlEscaped(text, EscapedQuotes::Both) + "'>" + XmlEscaped(text) + "</a>"))
      << xml.Error();
  ASSERT_TRUE(xml.FindNext("a"));
  EXPECT_EQ(xml.Data(), text);
  EXPECT_EQ(xml.Attribute("d"), text);
  EXPECT_EQ(xml.Attribute("s"), text);
}

}  // namespace
