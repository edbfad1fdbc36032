/*
 * Checks that LoadResString answers from an installed string table, and gives an empty string for
 * an unknown number or when nothing supplies texts.
 */
#include "core/language/LoadResString.h"

#include "reslib/CurrentResourceLibrary.h"
#include "tests/support/FakeStringTable.h"

#include <gtest/gtest.h>

namespace {

TEST(LoadResStringTest, ReadsTheInstalledSourceOrTheCurrentLibrary)
{
  {
    FakeStringTable strings;
    strings.Set(5673, "Editor open");
    EXPECT_EQ(LoadResString(5673), "Editor open");
    EXPECT_EQ(LoadResString(1), "");
  }

  // The fake table ended with the block above, so clearing the library leaves no source at all.
  const auto previous = SetCurrentResourceLibrary(nullptr);
  EXPECT_EQ(LoadResString(5673), "") << "no source and no current library: no text";
  SetCurrentResourceLibrary(previous);
}

}  // namespace
