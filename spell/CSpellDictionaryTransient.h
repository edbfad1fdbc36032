#pragma once
// A word list of the session only (the ignored words, the words already found correct): never written
// to a file.

#include "spell/CSpellDictionary.h"
#include "spell/SpellWordSet.h"

class CSpellDictionaryTransient : public CSpellDictionary {
public:
  bool IsLoaded() const override { return !m_words.empty(); }
  bool Check(const CString& word) const override;

  // Both trim the word first.
  void Add(CString word);
  void Remove(CString word);
  void Clear() { m_words.clear(); }

private:
  SpellWordSet m_words;
};
