#pragma once
// The custom word list, in "<language>Custom.dic" of the per-user folder. The program brings a default
// copy in its "dic" folder; a user without a file of their own starts from a copy of it.

#include "spell/CSpellFileDictionary.h"

class CSpellDictionaryCustom : public CSpellFileDictionary {
  DECLARE_SERIAL(CSpellDictionaryCustom)

public:
  CSpellDictionaryCustom();

  // Keeps the path and the program folder that holds the default copy, then loads.
  void SetPaths(const CString& path, const CString& defaultFolder);
  // Replaces the words by the trimmed elements and marks the list changed; returns their number.
  int SetWords(const std::vector<CString>& words);
  // When the path is no file yet and the default copy exists, copies it there first (a copy that
  // fails is logged and leaves an empty file); then loads.
  void LoadDictionary() override;

private:
  CString m_defaultFolder;
};
