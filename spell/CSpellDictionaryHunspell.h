#pragma once
// The dictionary of the chosen language: a hunspell engine over a ".dic" file and the affix file
// beside it. Without an engine (no dictionary given, a file missing) it accepts every word.

#include "spell/CSpellDictionary.h"

#include <list>
#include <memory>

class Hunspell;

class CSpellDictionaryHunspell : public CSpellDictionary {
public:
  CSpellDictionaryHunspell();
  ~CSpellDictionaryHunspell() override;

  // An empty path changes nothing. Otherwise keeps the path and loads the engine; an exception on
  // the way is logged, leaves no engine and is thrown on.
  void Initialize(const CString& path);
  // Replaces the engine by one over the affix file (the path up to its last '.', then ".aff") and the
  // dictionary file. When either is missing or unreadable there is no engine, and a warning says which.
  void LoadEngine();

  bool IsLoaded() const override { return m_engine != nullptr; }
  bool Check(const CString& word) const override;
  // Empties the list and fills it with the engine's suggestions, in the engine's order.
  void Suggest(CString word, std::list<CString>* suggestions) const;

  const CString& GetPath() const { return m_path; }

private:
  CString m_path;
  std::unique_ptr<Hunspell> m_engine;
  // The character set of the dictionary's words, from the affix file's SET line.
  CString m_encoding;
};
