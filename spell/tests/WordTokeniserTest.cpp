/*
 * Tests the steps that text passes through before spell checking: CutIntoWords finds the words and
 * their positions, StripToWord trims what is not alphanumeric from the ends, and IsSkippedWord
 * applies the options. The helpers for splitting at a sign and for upper case are covered as well.
 * Text is UTF-8, and several cases use accented letters or broken sequences to tell characters
 * from bytes.
 */
#include "spell/WordTokeniser.h"

#include "spell/CSpellOptions.h"
#include "spell/SkippedWords.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

struct CutCase {
  const char* name;
  std::string text;
  std::vector<std::pair<std::string, int>> words;  // each word and its position in characters
};

// Turns the words into plain pairs, which can be compared with a table row in one step.
std::vector<std::pair<std::string, int>> Cut(const std::string& text)
{
  std::vector<std::pair<std::string, int>> words;
  for (const SpellWord& word : CutIntoWords(text))
    words.emplace_back(word.text, word.position);
  return words;
}

TEST(WordTokeniserTest, TextIsCutIntoWordsAtWhiteSpaceAndPunctuation)
{
  // Positions count characters: in the accented row the second word is at 5 and the third at 11,
  // where byte offsets would be 6 and 13. The three-byte em dash counts as one, as does an invalid
  // byte, while "\r\n" counts as two.
  const CutCase cases[] = {
      {"comma and period", "Hello, world.", {{"Hello", 0}, {"world", 7}}},
      {"apostrophe", "don't", {{"don", 0}, {"t", 4}}},
      {"hyphen", "e-mail", {{"e", 0}, {"mail", 2}}},
      {"underscore", "under_score", {{"under", 0}, {"score", 6}}},
      {"digits stay in the word", "abc123", {{"abc123", 0}}},
      {"possessive", "NASA's", {{"NASA", 0}, {"s", 5}}},
      {"periods of a host name", "a.b.c", {{"a", 0}, {"b", 2}, {"c", 4}}},
      {"line ends", "line\r\nbreak", {{"line", 0}, {"break", 6}}},
      {"accented letters, positions in characters",
       "caf\u00E9 na\u00EFve x",
       {{"caf\u00E9", 0}, {"na\u00EFve", 5}, {"x", 11}}},
      {"guillemets", "\u00ABmot\u00BB", {{"mot", 1}}},
      {"em dash", "one\u2014two", {{"one", 0}, {"two", 4}}},
      {"bytes that are not UTF-8 separate",
       "ab\xFF"
       "cd",
       {{"ab", 0}, {"cd", 3}}},
      {"only separators", " ,.;", {}},
      {"empty", "", {}},
  };
  for (const CutCase& c : cases)
    EXPECT_EQ(Cut(c.text), c.words) << c.name;
}

TEST(WordTokeniserTest, StripToWordKeepsFirstToLastAlphanumeric)
{
  // Only the ends are trimmed, so the hyphen inside "a-b" stays. Text without any alphanumeric
  // character gives an empty word.
  const std::pair<const char*, const char*> cases[] = {
      {"--abc--", "abc"},
      {"....", ""},
      {"a", "a"},
      {"", ""},
      {"-a-b-", "a-b"},
      {"\u00ABmot\u00BB", "mot"},
      {"\"na\u00EFve\"", "na\u00EFve"},
      {"(2024)", "2024"},
  };
  for (const auto& [text, word] : cases)
    EXPECT_EQ(StripToWord(text), word) << text;
}

TEST(WordTokeniserTest, SplitAtCutsOnlyAfterTheFirstCharacter)
{
  struct SplitCase {
    const char* text;
    const char* left;
    const char* right;
  };
  // A sign in first place does not count as a separator, so "=abc" leaves both outputs alone, just
  // like text without a sign. "x=" does split, and sets the right side to empty.
  const SplitCase cases[] = {
      {"=abc", "old left", "old right"},    {"ab=cd", "ab", "cd"}, {"a=b=c", "a", "b=c"}, {"x=", "x", ""},
      {"no sign", "old left", "old right"},
  };
  for (const SplitCase& c : cases) {
    // Filled beforehand so that an output left untouched can be told from one set to empty.
    CString left = "old left";
    CString right = "old right";
    SplitAt(left, c.text, right, '=');
    EXPECT_EQ(left, c.left) << c.text;
    EXPECT_EQ(right, c.right) << c.text;
  }
}

TEST(WordTokeniserTest, UpperCaseIsAsciiOnly)
{
  EXPECT_TRUE(IsUpperAscii('A'));
  EXPECT_TRUE(IsUpperAscii('Z'));
  EXPECT_FALSE(IsUpperAscii('a'));
  // The character just before A, testing the lower edge of the range; the brace further down sits
  // just after z.
  EXPECT_FALSE(IsUpperAscii('@'));
  // An accented capital in Windows-1252, and a negative value where char is signed; it must not
  // pass as a capital.
  EXPECT_FALSE(IsUpperAscii('\xC9'));
  EXPECT_EQ(ToUpperAscii('t'), 'T');
  EXPECT_EQ(ToUpperAscii('T'), 'T');
  EXPECT_EQ(ToUpperAscii('{'), '{');
  EXPECT_EQ(ToUpperAscii('\xE9'), '\xE9');
}

struct UpperCase {
  const char* name;
  std::string word;
  std::string upper;
};

TEST(WordTokeniserTest, WordsAreCapitalisedCharacterByCharacter)
{
  // Unlike the ASCII helpers, this works on whole UTF-8 characters, so Greek is converted too, the
  // final sigma included. Bytes that form no valid character are copied as they are, and the
  // letters around them are still converted: in the E9 row only the t changes.
  const UpperCase cases[] = {
      {"ASCII", "teh", "TEH"},
      {"an accented letter", "caf\u00e9", "CAF\u00c9"},
      {"a letter outside Windows-1252", "\u03bb\u03cc\u03b3\u03bf\u03c2", "\u039b\u038c\u0393\u039f\u03a3"},
      {"digits and signs stay", "a1-b", "A1-B"},
      {"a byte that is no UTF-8 stays", "\xE9t\xE9", "\xE9T\xE9"},
      {"a cut-off sequence stays", "ab\xC3", "AB\xC3"},
  };
  for (const UpperCase& c : cases)
    EXPECT_EQ(ToUpperWord(c.word), c.upper) << c.name;
}

// The options are ints because any non-zero value turns a rule on, as the row with 7 shows.
struct SkipCase {
  const char* name;
  const char* word;
  int ignoreUppercase;
  int ignoreNumbers;
  int ignoreAddresses;
  bool skipped;
};

TEST(WordTokeniserTest, TheOptionsDecideWhichWordsAreSkipped)
{
  // Each rule works alone. "B2B" has a digit, so ignore numbers skips it, but that same digit
  // stops it from counting as a word of capitals. Both rules know ASCII only: an accented capital
  // or an Arabic digit does not trigger them.
  const SkipCase cases[] = {
      {"digits skipped under ignore numbers", "abc123", 1, 1, 1, true},
      {"digits checked whole without it", "abc123", 1, 0, 1, false},
      {"capitals skipped under ignore upper case", "NASA", 1, 0, 0, true},
      {"capitals checked without it", "NASA", 0, 1, 1, false},
      {"any non-zero value is on", "NASA", 7, 0, 0, true},
      {"a lone lower-case letter", "s", 1, 1, 1, false},
      {"B2B skipped under ignore numbers", "B2B", 0, 1, 0, true},
      {"B2B is no word of capitals", "B2B", 1, 0, 1, false},
      {"address skipped under ignore addresses", "www.example.com", 1, 1, 1, true},
      {"address checked without it", "www.example.com", 1, 1, 0, false},
      {"mail address", "someone@example", 0, 0, 1, true},
      {"file path", "C:\\folder", 0, 0, 1, true},
      {"the word as given: a blank is no capital", " NASA", 1, 0, 0, false},
      {"capitals beyond ASCII are not capitals", "\u00C9T\u00C9", 1, 0, 0, false},
      {"digits beyond ASCII are no digits", "\u0663", 0, 1, 0, false},
  };
  for (const SkipCase& c : cases) {
    // A new object with all three switches set for each case, so neither the defaults nor an
    // earlier row affects the result.
    CSpellOptions options;
    options.SetIgnoreUppercase(c.ignoreUppercase);
    options.SetIgnoreNumbers(c.ignoreNumbers);
    options.SetIgnoreAddresses(c.ignoreAddresses);
    EXPECT_EQ(IsSkippedWord(c.word, options), c.skipped) << c.name;
  }
}

TEST(WordTokeniserTest, CutWordsReachTheSkipRulesStripped)
{
  // "NASA's": the capitals are skipped, the "s" is checked.
  CSpellOptions options;
  std::vector<bool> skipped;
  // Stripping comes before the skip test because IsSkippedWord judges the word exactly as given; a
  // leading blank alone would keep "NASA" from being skipped. The options are left at their
  // defaults here.
  for (const SpellWord& word : CutIntoWords("NASA's"))
    skipped.push_back(IsSkippedWord(StripToWord(word.text), options));
  EXPECT_EQ(skipped, (std::vector<bool>{true, false}));
}

}  // namespace
