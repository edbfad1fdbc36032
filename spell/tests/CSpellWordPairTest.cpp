/*
 * Checks the misspelling and correction pair in its three forms: two words, the text
 * "incorrect=correct", and that text in an archive. The forms must agree, because reading a pair
 * back depends on the first equals sign being the separator. Input that cannot make a usable pair
 * gives the empty pair, written as "=".
 */
#include "spell/CSpellWordPair.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct PairTextCase {
  const char* name;
  const char* text;
  const char* incorrect;
  const char* correct;
};

TEST(SpellWordPairTest, TheTextFormCutsAtTheFirstEqualsSignAndNormalises)
{
  const PairTextCase cases[] = {
      {"blanks around both words", "  recieve = receive  ", "recieve", "receive"},
      {"further signs belong to the correction", "a=b=c", "a", "b=c"},
      {"nothing before the sign", "=x", "", ""},
      {"nothing after the sign", "x=", "", ""},
      {"no sign", "x", "", ""},
      {"the same word twice", "same=same", "", ""},
      {"only blanks after the sign", "x=  ", "", ""},
      {"case tells two words apart", "Teh=teh", "Teh", "teh"},
  };
  // A rejected text clears both words, so an empty expected misspelling also means that IsEmpty
  // must be true.
  for (const PairTextCase& c : cases) {
    const CSpellWordPair pair{CString(c.text)};
    EXPECT_EQ(pair.GetIncorrect(), c.incorrect) << c.name;
    EXPECT_EQ(pair.GetCorrect(), c.correct) << c.name;
    EXPECT_EQ(pair.IsEmpty(), std::string(c.incorrect).empty()) << c.name;
  }
}

TEST(SpellWordPairTest, TheEmptyPairIsWrittenAsTheSignAlone)
{
  EXPECT_EQ(CSpellWordPair(CString("x")).ToString(), "=");
  // The constructor from two words trims blanks as the text form does.
  EXPECT_EQ(CSpellWordPair(" teh ", "the ").ToString(), "teh=the");
  EXPECT_TRUE(CSpellWordPair("word", "word").IsEmpty());
}

// Fault mended: the pair of "a=b" and "c" was written "a=b=c" and read back as "a" and "b=c".
TEST(SpellWordPairTest, EveryPairThatIsKeptReadsBackFromItsTextForm)
{
  // A sign is harmless in the correction, since the cut is made at the first one, but in the
  // misspelling it would move the cut; such pairs become empty.
  const struct {
    const char* name;
    const char* incorrect;
    const char* correct;
    bool kept;
  } cases[] = {
      {"plain words", "teh", "the", true},
      {"a sign in the correction", "a", "b=c", true},
      {"a sign in the misspelling", "a=b", "c", false},
      {"a misspelling ending in the sign", "a=", "c", false},
  };
  for (const auto& c : cases) {
    const CSpellWordPair pair(c.incorrect, c.correct);
    EXPECT_EQ(!pair.IsEmpty(), c.kept) << c.name;
    // Rejected pairs take the round trip too: "=" must read back as two empty words.
    const CSpellWordPair reread{pair.ToString()};
    EXPECT_EQ(reread.GetIncorrect(), pair.GetIncorrect()) << c.name;
    EXPECT_EQ(reread.GetCorrect(), pair.GetCorrect()) << c.name;
  }
}

TEST(SpellWordPairTest, AnArchiveHoldsTheTextFormAndReadsItBack)
{
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    CSpellWordPair("teh", "the").Serialize(ar);
    CSpellWordPair().Serialize(ar);
    // Closing flushes the buffered bytes into the memory file before it is rewound and read.
    ar.Close();
  }
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  CSpellWordPair first;
  // Starts filled so that loading the empty pair is seen to replace old words.
  CSpellWordPair second("a", "b");
  first.Serialize(ar);
  second.Serialize(ar);
  EXPECT_EQ(first.ToString(), "teh=the");
  EXPECT_TRUE(second.IsEmpty());
  // One length byte and seven characters, then one length byte and one character: 8 + 2 = 10.
  EXPECT_EQ(file.GetLength(), 10u);  // "\x07teh=the" and "\x01="
}

TEST(SpellWordPairTest, PairsOrderByTheirMisspellingsCaseCounting)
{
  // Upper-case T (0x54) sorts before lower-case a (0x61); an order that ignored case would put
  // "abt" first.
  EXPECT_TRUE(CSpellWordPair("Teh", "The") < CSpellWordPair("abt", "about"));
  EXPECT_FALSE(CSpellWordPair("teh", "the") < CSpellWordPair("teh", "tea"));
}

}  // namespace
