/*
 * Checks that LoadResString returns the installed source's text for a number, and no text once
 * source and current library are both gone.
 */
#include "core/LoadResString.h"

#include "reslib/CurrentResourceLibrary.h"

#include <gtest/gtest.h>

namespace {

TEST(LoadResStringTest, ReadsTheInstalledSourceOrTheCurrentLibrary)
{
  g_stringSource.Set([](UINT number) { return number == 5673 ? std::string("Editor open") : std::string(); });
  EXPECT_EQ(LoadResString(5673), "Editor open");
  EXPECT_EQ(LoadResString(1), "");

  g_stringSource.Set({});
  const auto previous = SetCurrentResourceLibrary(nullptr);
  EXPECT_EQ(LoadResString(5673), "") << "no source and no current library: no text";
  // Put back for later tests in the same process.
  SetCurrentResourceLibrary(previous);
}

}  // namespace
