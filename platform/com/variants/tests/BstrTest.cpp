/*
 * Exercises the BSTR functions and the conversions between UTF-8 and UTF-16. Strings are built
 * with the Sys allocators or BstrFromUtf8, read back through the length functions and
 * Utf8FromBstr, and freed by the test that made them, except in the last test, where COleVariant
 * objects hold them. The two table-driven tests fix how malformed input turns into U+FFFD, one for
 * either direction.
 */
#include "com/variants/Bstr.h"

#include "com/interfaces/HResult.h"
#include "com/variants/COleVariant.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(BstrTest, LengthPrefixCountsEveryCharacterIncludingZeros)
{
  // Five elements but a count of four: the copy has to follow the count and not stop at the first
  // zero.
  const OLECHAR text[] = {u'a', 0, u'b', 0, 0};
  BSTR s = SysAllocStringLen(text, 4);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(SysStringLen(s), 4u);
  EXPECT_EQ(SysStringByteLen(s), 8u);
  std::uint32_t prefix = 0;
  // The byte length sits in the four bytes just before the characters, and four units of two bytes
  // give 8.
  std::memcpy(&prefix, reinterpret_cast<const char*>(s) - 4, 4);
  EXPECT_EQ(prefix, 8u);
  EXPECT_EQ(s[4], 0);  // terminated after the counted characters
  EXPECT_EQ(Utf8FromBstr(s), std::string("a\0b\0", 4));
  SysFreeString(s);
}

TEST(BstrTest, NullIsTheEmptyString)
{
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(Utf8FromBstr(nullptr), "");
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  SysFreeString(nullptr);
}

TEST(BstrTest, Utf8RoundTripsThroughUtf16)
{
  // The count of 10 in the last sample keeps the bytes after the zero; built from the bare literal
  // it would end at "nul".
  const std::string samples[] = {"",
                                 "plain",
                                 "Stra\xC3\x9F"
                                 "e",
                                 "\xE2\x82\xAC 5",
                                 "\xF0\x9F\x98\x80 emoji",
                                 std::string("nul\0inside", 10)};
  for (const std::string& sample : samples) {
    BSTR s = BstrFromUtf8(sample);
    EXPECT_EQ(Utf8FromBstr(s), sample);
    SysFreeString(s);
  }
  BSTR emoji = BstrFromUtf8("\xF0\x9F\x98\x80");
  EXPECT_EQ(SysStringLen(emoji), 2u);  // one surrogate pair
  SysFreeString(emoji);
}

TEST(BstrTest, EachMalformedUtf8SequenceBecomesOneReplacement)
{
  struct Case {
    const char* what;
    std::string utf8;
    std::u16string utf16;
  };
  // A cut sequence gives one U+FFFD for its valid start, and decoding resumes at the byte that
  // broke it: E2 82 before "d" is one replacement and the "d" survives. Where the second byte
  // cannot follow the lead, as in E0 80 AF, the three bytes are replaced one by one. Literals are
  // split after some escapes because a following "b" or "d" would be read as another hexadecimal
  // digit.
  const Case cases[] = {
      {"cut two- and three-byte sequences",
       "a\xC3"
       "bc\xE2\x82"
       "d",
       u"a\uFFFD"
       u"bc\uFFFD"
       u"d"},
      {"stray continuation bytes, one each", "\x80\xBFx", u"\uFFFD\uFFFDx"},
      {"bytes that start nothing", "\xC0\xC1\xF5\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"overlong form", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"cut four-byte sequence before ASCII", "\xF0\x9F\x98z", u"\uFFFDz"},
      {"cut sequence at the end", "ok\xF0\x9F", u"ok\uFFFD"},
      {"largest character", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16);
  }
}

TEST(BstrTest, EachUnpairedSurrogateBecomesOneReplacement)
{
  struct Case {
    const char* what;
    std::u16string utf16;
    std::string utf8;
  };
  // In D83D D83D DE00 the first unit has no low surrogate after it and is replaced alone, while
  // the second pairs with DE00 into one four-byte character.
  const Case cases[] = {
      {"lone high surrogate between letters", {u'x', 0xD800, u'y', u'z'}, "x\xEF\xBF\xBDyz"},
      {"lone low surrogate",
       {0xDC00, u'a'},
       "\xEF\xBF\xBD"
       "a"},
      {"two high surrogates, then a pair", {0xD83D, 0xD83D, 0xDE00}, "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
      {"high surrogate at the end", {u'a', 0xDBFF}, "a\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Utf8FromUtf16(c.utf16), c.utf8);
    BSTR s = SysAllocStringLen(c.utf16.data(), static_cast<UINT>(c.utf16.size()));
    EXPECT_EQ(Utf8FromBstr(s), c.utf8);
    SysFreeString(s);
  }
}

TEST(BstrTest, OddByteLengthAndReallocation)
{
  // Three bytes hold one whole character and a half, so the character length rounds down to 1.
  BSTR s = SysAllocStringByteLen("abc", 3);
  EXPECT_EQ(SysStringByteLen(s), 3u);
  EXPECT_EQ(SysStringLen(s), 1u);
  const char* bytes = reinterpret_cast<const char*>(s);
  EXPECT_EQ(std::string(bytes, 5), std::string("abc\0\0", 5));  // a whole zero character follows
  // The address of s is passed because reallocation may store a different pointer there.
  ASSERT_TRUE(SysReAllocStringLen(&s, u"xyz", 2));
  EXPECT_EQ(Utf8FromBstr(s), "xy");
  SysFreeString(s);
  // Twice this count does not fit the 32-bit byte length, so the allocation must fail and not wrap
  // round.
  EXPECT_EQ(SysAllocStringLen(nullptr, 0xFFFFFFFFu), nullptr);
}

TEST(BstrTest, VariantCopyDuplicatesEmbeddedZeros)
{
  COleVariant original;
  original.vt = VT_BSTR;
  original.bstrVal = SysAllocStringLen(u"x\0y", 3);
  COleVariant copy(original);
  // With a shared pointer, releasing the string of one variant would leave the other dangling.
  ASSERT_NE(copy.bstrVal, original.bstrVal);
  EXPECT_EQ(SysStringLen(copy.bstrVal), 3u);
  EXPECT_EQ(std::u16string_view(copy.bstrVal, 3), std::u16string_view(u"x\0y", 3));
}

}  // namespace
