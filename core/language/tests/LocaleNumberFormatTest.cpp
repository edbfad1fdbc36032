/*
 * Checks the separators and the zero and sign modes reported for the "C" locale and for a locale
 * name that cannot be loaded.
 */
#include "core/language/LocaleNumberFormat.h"

#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

namespace {

TEST(LocaleNumberFormatTest, SeparatorsOfTheUsersLocale)
{
  // A locale that is not installed reads as "C".
  for (const char* name : {"C", "xx_NOWHERE.UTF-8"}) {
    // Set before the query, which takes the locale from the environment.
    ScopedEnv locale("LC_ALL", name);
    const LocaleNumberFormat format = GetUserLocaleNumberFormat();
    EXPECT_EQ(format.decimalSeparator, ".") << name;
    EXPECT_EQ(format.thousandsSeparator, "") << name;
    EXPECT_EQ(format.leadingZero, 1);
    EXPECT_EQ(format.negativeMode, 1);
  }
}

}  // namespace
