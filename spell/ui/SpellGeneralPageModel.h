#pragma once
// What the General page of the spelling options edits: the six switches, the dictionary language and
// the four dictionary paths, which the page carries through unchanged, and the language names of the
// installed hunspell dictionaries its (hidden) language list offers.

#include "afx/CString.h"
#include "afx/WinTypes.h"
#include "spell/CSpellDictionaryList.h"

#include <functional>
#include <vector>

// The language name a dictionary file stands for: the path without its extension (from the last '.'),
// without its folder (up to the last separator, '/' or '\'), cut after its last ')'. A name without
// ')' is empty: "English(United States)Hunspell.dic" gives "English(United States)".
CString DictionaryLanguageName(const CString& path);

// The entry a combo box's prefix search selects: the first whose text begins with `prefix`, letters
// compared without case, searching from the second entry on and wrapping round to the first; -1 when
// none does.
int FindLanguageEntry(const std::vector<CString>& entries, const CString& prefix);

// The language list as the page shows it.
struct SpellLanguageChoice {
  std::vector<CString> names;
  int selection = -1;
};

class SpellGeneralPageModel {
public:
  // Lists the installed dictionaries into the list it is given: 0, or the system's error code.
  using DictionaryLister = std::function<int(CSpellDictionaryList& files)>;

  // The dictionaries of the program folder's "dic" folder as languages, the one beginning with the
  // language name selected. A listing that fails shows "Error reading dictionary directory." and
  // offers no names.
  SpellLanguageChoice ListLanguages(const CString& programFolder);
  SpellLanguageChoice ListLanguages(const DictionaryLister& lister);

  BOOL m_bAutoReplace = 0;
  BOOL m_bIgnoreAddresses = 0;
  BOOL m_bIgnoreNumbers = 0;
  BOOL m_bIgnoreUppercase = 0;
  BOOL m_bIgnoredWordsPersist = 0;
  BOOL m_bCheckAfterWordOnly = 1;
  CString m_strHunspellPath;
  CString m_strUserPath;
  CString m_strCustomPath;
  CString m_strReplacePath;
  CSpellDictionaryList m_dictionaryFiles;
  CString m_strLanguage;
};
