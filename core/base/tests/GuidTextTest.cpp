/*
 * Checks GUID text from both ends: fifty created texts must be distinct, 36 characters long, free
 * of braces and lower-case hex digits, and accepted by IsGuidText. The binary GUID is then
 * formatted again and compared with its text, and a table fixes which spellings are recognised.
 */
#include "core/base/GuidText.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <set>

namespace {
TEST(GuidText, CreatedTextsAreUpperCaseAndUnique)
{
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    const std::string text = CreateGuidString();
    ASSERT_EQ(text.size(), 36u);
    EXPECT_EQ(text.find_first_of("abcdef{}"), std::string::npos) << text;
    EXPECT_TRUE(IsGuidText(text));
    EXPECT_TRUE(seen.insert(text).second);
  }
}

TEST(GuidText, ValueMatchesText)
{
  GUID guid;
  std::string text;
  ASSERT_TRUE(CreateGuidValue(guid, text));
  char expected[40];
  // Data1 to Data3 print as whole numbers and Data4 byte by byte. The 36 characters and the
  // terminator fit the 40-byte buffer.
  std::snprintf(expected, sizeof expected, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", guid.Data1, guid.Data2,
                guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                guid.Data4[6], guid.Data4[7]);
  EXPECT_EQ(text, expected);
}

TEST(GuidText, Recognition)
{
  // Either letter case passes, but braces count only as a pair, and each hyphen must be in place.
  const struct {
    const char* text;
    bool guid;
  } cases[] = {
      {"6B29FC40-CA47-1067-B31D-00DD010662DA", true},
      {"6b29fc40-ca47-1067-b31d-00dd010662da", true},
      {"{6B29FC40-CA47-1067-B31D-00DD010662DA}", true},
      {"6B29FC40CA471067B31D00DD010662DA", false},
      {"6B29FC40-CA47-1067-B31D-00DD010662D", false},
      {"6B29FC40-CA47-1067-B31D-00DD010662DG", false},
      {"6B29FC40+CA47-1067-B31D-00DD010662DA", false},
      {"{6B29FC40-CA47-1067-B31D-00DD010662DA", false},
      {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsGuidText(c.text), c.guid) << c.text;
}
}  // namespace
