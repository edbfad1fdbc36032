#pragma once
// A spell manager for the edit control's tests, with word lists of the test's choosing.

#include "core/seams/libraries/ISpellMgr.h"

#include <list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// A spell manager with word lists of the test's choosing: blanks and the usual punctuation end words,
// quotes stay in a word and are stripped before the look-up.
class FakeSpellMgr : public ISpellMgr {
public:
  void InitEngine(const std::string&, const std::string&, const std::string&, const std::string&) override {}
  bool IsReady() const override { return ready; }
  bool CheckWord(const CString& word, std::list<CString>& suggestions, bool wantSuggestions, bool& replaced) override
  {
    checked.push_back(word);
    const auto pair = replacements.find(word);
    if (autoReplace && pair != replacements.end()) {
      suggestions.push_front(pair->second);
      replaced = true;
    }
    if (wantSuggestions)
      suggestions = this->suggestions;
    return misspelt.count(word) == 0;
  }
  void AddUserWord(CString word) override { added.push_back(word); }
  void IgnoreAll(CString word) override { ignored.push_back(word); }
  bool IsCheckAfterWordOnly() const override { return afterWordOnly; }
  bool IsWordSeparator(char32_t c) const override
  {
    return std::u32string_view(U" \t\r\n,.;:!?").find(c) != std::u32string_view::npos;
  }
  CString StripToWord(const CString& text) const override
  {
    const auto first = text.find_first_not_of('\'');
    if (first == CString::npos)
      return {};
    return text.substr(first, text.find_last_not_of('\'') - first + 1);
  }

  bool ready = true;
  bool afterWordOnly = true;
  bool autoReplace = true;
  std::set<CString> misspelt{"a", "teh", "Teh", "qqq", "zzz"};
  std::map<CString, CString> replacements{{"teh", "the"}, {"Teh", "The"}};
  std::list<CString> suggestions;
  std::vector<CString> checked;
  std::vector<CString> added;
  std::vector<CString> ignored;
};
