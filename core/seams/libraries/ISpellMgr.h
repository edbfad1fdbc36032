#pragma once
// What the application core uses of the spell manager.

#include "afx/CString.h"

#include <list>
#include <string>

class ISpellMgr {
public:
  virtual ~ISpellMgr() = default;

  // Enables spell checking for the language when it supports it and sets the dictionary folders.
  virtual void InitEngine(const std::string& programFolder, const std::string& dataFolder,
                          const std::string& userFolder, const std::string& languageCode) = 0;

  // A manager that is not ready finds every word correct; the edit controls then mark nothing.
  virtual bool IsReady() const = 0;
  // True when the word is correct or not to be checked. A misspelt word the automatic replacement
  // pairs with a correction gets that correction first in `suggestions` and sets `replaced`.
  virtual bool CheckWord(const CString& word, std::list<CString>& suggestions, bool wantSuggestions,
                         bool& replaced) = 0;
  // Both trim the word first.
  virtual void AddUserWord(CString word) = 0;
  virtual void IgnoreAll(CString word) = 0;
  // The word being typed (the caret right after it) is left unmarked while this is on.
  virtual bool IsCheckAfterWordOnly() const = 0;
  // The word rules of the spelling library: which characters end a word, and a word cut from the text
  // reduced to its first to last letter or digit.
  virtual bool IsWordSeparator(char32_t c) const = 0;
  virtual CString StripToWord(const CString& text) const = 0;
};
