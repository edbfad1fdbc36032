/*
 * Answers look-ups from an in-memory set of trimmed words.
 */
#include "spell/CSpellDictionaryTransient.h"

bool CSpellDictionaryTransient::Check(const CString& word) const
{
  // An empty list accepts every word, so CSpellMgr asks IsLoaded first.
  return !IsLoaded() || m_words.contains(word);
}

void CSpellDictionaryTransient::Add(CString word)
{
  m_words.insert(TrimSpellWord(word));
}

void CSpellDictionaryTransient::Remove(CString word)
{
  m_words.erase(TrimSpellWord(word));
}
