// The options map that travels with a recalculation.

#include "streets/layer/StreetOptionsMap.h"

#include <gtest/gtest.h>

namespace {
TEST(StreetOptionsMap, AnswersAndChangesAsTheStreetsAskIt)
{
  StreetOptions options{{"legacyIsect", "TRUE"}, {"intersectionDebug", "yes"}};
  struct Case {
    const char* key;
    bool present;
    bool isTrue;
    const char* value;
  };
  // Presence and truth are checked apart: "yes" is present but not true, while "TRUE" counts as
  // true despite its capitals. The last row differs from a stored key only in case and must be
  // missing, so keys are case-sensitive.
  for (const Case& c : {Case{"legacyIsect", true, true, "TRUE"}, Case{"intersectionDebug", true, false, "yes"},
                        Case{"missing", false, false, "fallback"}, Case{"legacyisect", false, false, "fallback"}})
  {
    EXPECT_EQ(HasStreetOption(options, c.key), c.present) << c.key;
    EXPECT_EQ(IsStreetOptionTrue(options, c.key), c.isTrue) << c.key;
    EXPECT_EQ(StreetOptionOr(options, c.key, "fallback"), c.value) << c.key;
  }
  SetStreetOptionTrue(options, "intersectionDebug");
  EXPECT_TRUE(IsStreetOptionTrue(options, "intersectionDebug"));
  SetStreetOptionTrue(options, "");
  SetStreetOption(options, "", "x");
  EXPECT_FALSE(HasStreetOption(options, "")) << "an empty key changes nothing";
  SetStreetOption(options, "legacyIsect", "");
  EXPECT_FALSE(HasStreetOption(options, "legacyIsect")) << "an empty value removes the key";
  SetStreetOption(options, "mode", "fast");
  EXPECT_EQ(StreetOptionOr(options, "mode", ""), "fast");
  // Two entries remain: intersectionDebug, overwritten with a true value, and mode. The empty
  // value took legacyIsect out, and neither call with an empty key added an entry.
  EXPECT_EQ(options.size(), 2u);
}
}  // namespace
