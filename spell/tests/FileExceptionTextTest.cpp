/*
 * Checks the texts for file exception causes and the lookup of spelling texts by number. Both
 * tests hold a SpellModule, which makes the English resource library current for their duration
 * and restores the previous one afterwards.
 */
#include "spell/FileExceptionText.h"

#include "spell/WordTokeniser.h"
#include "spell/tests/SpellTestFolders.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

TEST(FileExceptionTextTest, EachCauseHasItsTextAndEveryOtherTheUnspecifiedOne)
{
  const spelltest::SpellModule module;
  const std::pair<int, const char*> cases[] = {
      {0, "No error (?\?\?)"},    {1, "Unknown error"},
      {2, "Unspecified error"},   {3, "Bad path"},
      {4, "Too many open files"}, {5, "Access denied"},
      {6, "Invalid file handle"}, {7, "Cannot remove current directory"},
      {8, "Directory full"},      {9, "Can't set location in current file"},
      {10, "Hardware error"},     {11, "Sharing violation"},
      {12, "Lock violation"},     {13, "Disk full"},
      {14, "End of file"},        {99, "Unspecified error"},
      {-1, "Unspecified error"},
  };
  for (const auto& [cause, text] : cases)
    EXPECT_EQ(FileExceptionText(cause), text) << cause;
}

TEST(FileExceptionTextTest, SpellTextsComeFromTheLibraryAndAFallbackStandsInForAMissingOne)
{
  const spelltest::SpellModule module;
  EXPECT_EQ(LoadSpellText(7316), "Disk full");
  // The fallback is used only when the number has no text, as with 65000 below.
  EXPECT_EQ(LoadSpellText(7316, "fallback"), "Disk full");
  EXPECT_EQ(LoadSpellText(65000), "");
  EXPECT_EQ(LoadSpellText(65000, "fallback"), "fallback");
}

}  // namespace
