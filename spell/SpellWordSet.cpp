/*
 * Orders, trims and splits the words of the spelling lists.
 */
#include "spell/SpellWordSet.h"

#include "afx/Codepage.h"
#include "afx/TextUtil.h"

bool SpellWordOrder::operator()(const CString& a, const CString& b) const
{
  // std::string compares bytes as unsigned, as the files' order needs.
  const int byStoredForm = Utf8ToCp1252(a).compare(Utf8ToCp1252(b));
  // Without the second comparison the set would take two words with the same Windows-1252 form for
  // duplicates and drop one.
  return byStoredForm != 0 ? byStoredForm < 0 : a < b;
}

CString TrimSpellWord(std::string_view word)
{
  return TextUtil::Trim(word);
}

std::vector<std::string_view> SplitSpellLines(std::string_view text)
{
  // The pieces are views into the caller's text, which must outlive them.
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // For "a\n\nb" the starts are 0, 2 and 3; the piece at 2 is empty and skipped, and after "b" the
  // start becomes 5, past the size 4, which ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos)
      end = text.size();
    if (end > start)
      lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}
