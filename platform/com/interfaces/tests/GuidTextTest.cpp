/*
 * Checks that a GUID is written as upper-case text in braces and read back with or without braces
 * in either letter case, while near misses are refused.
 */
#include "com/interfaces/GuidText.h"

#include <gtest/gtest.h>

namespace {

// All sixteen bytes differ, so a swapped or misplaced one changes the text.
constexpr GUID kSample{0x0A1B2C3D, 0x4E5F, 0x6071, {0x82, 0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9}};

TEST(GuidTextTest, WritesUpperCaseInBraces)
{
  EXPECT_EQ(GuidToString(kSample), "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
}

TEST(GuidTextTest, ReadsBracedAndBareFormsAndRefusesAnythingElse)
{
  struct Case {
    const char* text;
    bool valid;
  };
  // Signs and spaces are tried among the digits because number parsers such as strtoul would
  // accept some of them.
  const Case cases[] = {
      {"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}", true}, {"0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9", true},
      {"{0a1b2c3d-4E5F-6071-8293-A4b5c6d7e8f9}", true}, {"", false},
      {"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9", false}, {"0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}", false},
      {"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F}", false}, {"0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9A", false},
      {"0A1B2C3D04E5F-6071-8293-A4B5C6D7E8F9", false},  {"+A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9", false},
      {"-A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9", false},  {"0A1B2C3D-+E5F-6071--193-A4B5C6D7E8F9", false},
      {"0A1B2C3D-4E5F-6071-8293--4B5C6D7E8F9", false},  {"0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8G9", false},
      {"0A1B2C3D-4E5F-6071-8293-A4B5C6D7 8F9", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto guid = GuidFromString(c.text);
    // Fatal on a mismatch, since the next check dereferences the result.
    ASSERT_EQ(guid.has_value(), c.valid);
    if (c.valid) {
      EXPECT_EQ(*guid, kSample);
    }
  }
}

}  // namespace
