#include "spell/SpellWordSet.h"

#include "afx/Codepage.h"
#include "afx/TextUtil.h"

bool SpellWordOrder::operator()(const CString& a, const CString& b) const
{
  // std::string compares bytes as unsigned, as the files' order needs.
  const int byStoredForm = Utf8ToCp1252(a).compare(Utf8ToCp1252(b));
  return byStoredForm != 0 ? byStoredForm < 0 : a < b;
}

CString TrimSpellWord(std::string_view word)
{
  return TextUtil::Trim(word);
}
