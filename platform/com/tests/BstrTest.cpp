/*
 * Checks the BSTR functions against the memory layout that callers rely on: a four-byte length in
 * front of the characters and a zero character behind them. Further tests cover null, UTF-8
 * conversion, odd byte counts and copying through a variant.
 */
#include "com/Bstr.h"

#include "com/COleVariant.h"
#include "com/HResult.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(BstrTest, LengthPrefixCountsEveryCharacterIncludingZeros)
{
  const OLECHAR text[] = {u'a', 0, u'b', 0, 0};
  // Four of the five characters are counted, zeros included, which makes 4 * 2 = 8 bytes in the
  // prefix.
  BSTR s = SysAllocStringLen(text, 4);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(SysStringLen(s), 4u);
  EXPECT_EQ(SysStringByteLen(s), 8u);
  std::uint32_t prefix = 0;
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
  // The literal is split before the "e" because a hex escape would otherwise take it in as another
  // digit.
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

TEST(BstrTest, OddByteLengthAndReallocation)
{
  BSTR s = SysAllocStringByteLen("abc", 3);
  EXPECT_EQ(SysStringByteLen(s), 3u);
  // Three bytes hold one whole two-byte character, as 3 / 2 rounds down to 1.
  EXPECT_EQ(SysStringLen(s), 1u);
  const char* bytes = reinterpret_cast<const char*>(s);
  EXPECT_EQ(std::string(bytes, 5), std::string("abc\0\0", 5));  // a whole zero character follows
  ASSERT_TRUE(SysReAllocStringLen(&s, u"xyz", 2));
  EXPECT_EQ(Utf8FromBstr(s), "xy");
  SysFreeString(s);
  // Doubled to bytes, this length no longer fits the 32-bit prefix, so the allocation is refused.
  EXPECT_EQ(SysAllocStringLen(nullptr, 0xFFFFFFFFu), nullptr);
}

TEST(BstrTest, VariantCopyDuplicatesEmbeddedZeros)
{
  COleVariant original;
  original.vt = VT_BSTR;
  original.bstrVal = SysAllocStringLen(u"x\0y", 3);
  COleVariant copy(original);
  // The copy must have its own buffer, as each variant frees its string.
  ASSERT_NE(copy.bstrVal, original.bstrVal);
  EXPECT_EQ(SysStringLen(copy.bstrVal), 3u);
  EXPECT_EQ(std::u16string_view(copy.bstrVal, 3), std::u16string_view(u"x\0y", 3));
}

}  // namespace
