#pragma once
// What the spell check dialog's tests share: a target text and a sentence box in memory, and a spell
// manager started over a small English dictionary whose suggestions are certain.

#include "core/ui/SpellEditMarker.h"
#include "spell/CSpellMgr.h"
#include "spell/ui/tests/SpellCheckMemoryField.h"
#include "spell/ui/tests/SpellSheetSetUp.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace spellchecktest {

using namespace spellsheettest;

inline std::string Utf8(const std::u32string& text)
{
  return SpellTextToUtf8(text);
}

inline std::u32string Text32(const std::string& utf8)
{
  return SpellTextFromUtf8(utf8);
}

using FakeCheckTarget = SpellCheckMemoryField;

class FakeSentenceBox : public SpellCheckMemoryField {
public:
  // The text at the selection.
  std::string Selected() const
  {
    return Utf8(text.substr(static_cast<std::size_t>(selStart), static_cast<std::size_t>(selEnd - selStart)));
  }
};

// English dictionaries of the test's own in the folders: hunspell knows a handful of words and offers
// no guesses by similarity, so that "teh" has the suggestion "the" and "zzq" none.
inline void WriteCheckDictionaries(const SpellFolders& folders, std::int32_t ignoredWordsPersist)
{
  WriteWholeFile(folders.UserFile("SpellCheckOptions.cfg"),
                 OptionsBytes({1, 1, 1, 1, ignoredWordsPersist, 1}, kEnglish));
  WriteWholeFile(folders.DictionaryFolder() / (kEnglish + "Hunspell.aff"),
                 "SET UTF-8\nTRY esiarntolcdugmfphbyvkw\nMAXNGRAMSUGS 0\n");
  WriteWholeFile(folders.DictionaryFolder() / (kEnglish + "Hunspell.dic"),
                 "8\nhello\nworld\nthe\ncat\ndog\nsat\non\nmat\n");
  for (const char* kind : {"User", "Custom", "Replace"})
    WriteWholeFile(folders.UserFile(kEnglish + kind + ".dic"), ListBytes({}));
}

inline void StartOverFolders(CSpellMgr& manager, const SpellFolders& folders)
{
  manager.InitEngine(folders.ProgramFolder(), (folders.Root() / "data").string(), folders.UserFolder(), "EN");
}

// The manager started over those dictionaries.
class CheckSetUp {
public:
  explicit CheckSetUp(std::int32_t ignoredWordsPersist = 0)
  {
    WriteCheckDictionaries(folders, ignoredWordsPersist);
    StartOverFolders(manager, folders);
  }

  SpellModule module;
  SpellFolders folders;
  CSpellMgr manager;
};

// Whether the word list holds the word (a list that is not loaded holds none).
inline bool Holds(const CSpellDictionary& list, const CString& word)
{
  return list.IsLoaded() && list.Check(word);
}

}  // namespace spellchecktest
