/*
 * Takes one in-memory list from empty, when it passes every word, to filled, when it passes only
 * its own in their exact case, and back; Add and Remove trim the word.
 */
#include "spell/CSpellDictionaryTransient.h"

#include <gtest/gtest.h>

namespace {

TEST(TransientDictionaryTest, AnEmptyListPassesEveryWordAndAFilledOneOnlyItsOwn)
{
  CSpellDictionaryTransient ignored;
  EXPECT_FALSE(ignored.IsLoaded());
  EXPECT_TRUE(ignored.Check("anything"));
  ignored.Add("  teh\r\n");
  EXPECT_TRUE(ignored.IsLoaded());
  EXPECT_TRUE(ignored.Check("teh"));
  EXPECT_FALSE(ignored.Check("Teh"));
  EXPECT_FALSE(ignored.Check("anything"));
  ignored.Remove("teh ");
  EXPECT_FALSE(ignored.IsLoaded());
  ignored.Add("a");
  ignored.Clear();
  EXPECT_TRUE(ignored.Check("anything"));
}

}  // namespace
