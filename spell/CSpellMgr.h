#pragma once
// The module's one spell manager: the spelling options, the hunspell dictionary of the chosen
// language, the user's, the custom and the replacement word lists, and two lists of the session (the
// words the user chose to ignore, and the words already found correct, a cache in front of the user,
// custom and hunspell look-ups). It answers for any word whether it is spelt correctly, and with
// which suggestions.
//
// The module object makes it at load with default options and empty lists; the first control starts
// it (InitEngine) for the user-interface language; deleting it at unload saves the word lists that
// changed. User-interface thread only: nothing here is locked.

#include "core/seams/libraries/ISpellMgr.h"
#include "spell/CSpellDictionaryCustom.h"
#include "spell/CSpellDictionaryHunspell.h"
#include "spell/CSpellDictionaryReplace.h"
#include "spell/CSpellDictionaryTransient.h"
#include "spell/CSpellDictionaryUser.h"
#include "spell/CSpellOptions.h"

#include <list>
#include <string_view>

class CSpellMgr : public ISpellMgr {
public:
  CSpellMgr();
  // Saves the replacement, custom and user lists that changed, in that order; never the options.
  ~CSpellMgr() override;
  CSpellMgr(const CSpellMgr&) = delete;
  CSpellMgr& operator=(const CSpellMgr&) = delete;

  // For a language code spell checking supports (en, es, fr, it, any case): keeps the folders the
  // first time (an empty one falls back to the module's folder and the application-data folders),
  // reads the options and loads the dictionaries, unless hunspell is loaded already. Any other code
  // leaves the manager not ready for good. An exception from the hunspell engine is thrown on.
  void InitEngine(const std::string& programFolder, const std::string& dataFolder, const std::string& userFolder,
                  const std::string& languageCode) override;
  // Loads every dictionary from the options' paths and empties the two session lists.
  void LoadDictionaries();
  // After the options' language name changed: saves the word lists that changed to the old
  // language's files and empties them, re-reads the options (which derives the new paths), then loads
  // the new language's dictionaries.
  void ReloadLanguage();

  // Hunspell loaded, or at least one custom word. A manager that is not ready finds every word correct.
  bool IsReady() const override;
  // True when the word is correct or not to be checked. A misspelt word listed in the replacement
  // dictionary (auto-replace on) gets its correction appended to `suggestions` and sets `replaced`;
  // another gets the engine's suggestions in place of the list when they are wanted. `replaced` is
  // only ever set.
  bool CheckWord(const CString& word, std::list<CString>& suggestions, bool wantSuggestions, bool& replaced) override;
  // The word cut out of the text (StripToWord), checked without suggestions.
  bool IsWordCorrect(const CString& text);
  bool IsSkippedWord(const CString& word) const;

  // These four trim the word first.
  void AddUserWord(CString word) override;
  void RemoveUserWord(CString word);
  void IgnoreAll(CString word) override;
  void UnignoreWord(CString word);
  void ClearIgnoreList() { m_ignored.Clear(); }
  void ClearKnownWords() { m_known.Clear(); }

  void AddReplacement(const CSpellWordPair& pair) { m_replace.Add(pair); }
  void RemoveReplacement(CString incorrect) { m_replace.Remove(std::move(incorrect)); }
  // Drops the unsaved pair edits: empties the pairs and reads the file again.
  void ResetReplacements();

  // The setters replace the list by the text's lines and write its file at once. The text is taken
  // whole: a NUL in a word of a damaged file does not cut the words after it away.
  void GetUserWordsText(CString& text) const { m_user.GetWordsAsText(text); }
  void SetUserWordsText(std::string_view text) { m_user.SetWordsFromText(text); }
  void GetCustomWordsText(CString& text) const { m_custom.GetWordsAsText(text); }
  void SetCustomWordsText(std::string_view text) { m_custom.SetWordsFromText(text); }
  void GetReplacementsText(CString& text) const { m_replace.GetAsText(text); }
  void GetReplacementList(std::list<CString>& pairs) const { m_replace.GetPairs(pairs); }
  void SetReplacementsText(std::string_view text) { m_replace.SetFromText(text); }

  void SetIgnoreUppercase(int value) { m_options.SetIgnoreUppercase(value); }
  bool IsCheckAfterWordOnly() const override { return m_options.GetCheckAfterWordOnly() != 0; }
  // The word rules of the tokeniser, for the edit controls that reach this manager only through the core.
  bool IsWordSeparator(char32_t c) const override;
  CString StripToWord(const CString& text) const override;
  bool IsIgnoredWordsPersist() const { return m_options.GetIgnoredWordsPersist() != 0; }

  // Runs the options sheet over this manager ("Spell Checking Options"). OK writes the pages back (the
  // three word lists' files at once) and then the options file; Cancel writes nothing. The
  // dictionaries are not reloaded and the known words stay: the caller empties them.
  void ShowOptions();

  // The members, for the spelling windows and the options sheet.
  CSpellOptions& GetOptions() { return m_options; }
  CSpellDictionaryHunspell& GetHunspell() { return m_hunspell; }
  CSpellDictionaryUser& GetUserDictionary() { return m_user; }
  CSpellDictionaryCustom& GetCustomDictionary() { return m_custom; }
  CSpellDictionaryReplace& GetReplaceDictionary() { return m_replace; }
  CSpellDictionaryTransient& GetIgnoreList() { return m_ignored; }
  CSpellDictionaryTransient& GetKnownWords() { return m_known; }
  const CString& GetProgramFolder() const { return m_programFolder; }
  const CString& GetDataFolder() const { return m_dataFolder; }
  const CString& GetUserFolder() const { return m_userFolder; }

private:
  CString m_programFolder;
  CString m_dataFolder;
  CString m_userFolder;
  CSpellOptions m_options;
  CSpellDictionaryHunspell m_hunspell;
  CSpellDictionaryUser m_user;
  CSpellDictionaryCustom m_custom;
  CSpellDictionaryReplace m_replace;
  CSpellDictionaryTransient m_ignored;
  CSpellDictionaryTransient m_known;
};
