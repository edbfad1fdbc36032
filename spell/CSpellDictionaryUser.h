#pragma once
// The words the user added to the dictionary, in "<language>User.dic" of the per-user folder. There is
// no default copy: a missing file is an empty list until the first save.

#include "spell/CSpellFileDictionary.h"

class CSpellDictionaryUser : public CSpellFileDictionary {
  DECLARE_SERIAL(CSpellDictionaryUser)

public:
  CSpellDictionaryUser();

  // Keeps the path and loads the file; an empty path saves instead, which cannot succeed.
  void SetPath(const CString& path);
  // Replaces the words by the trimmed elements and marks the list changed.
  void SetWords(const std::vector<CString>& words) { ReplaceWords(words); }
};
