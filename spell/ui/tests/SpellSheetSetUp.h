#pragma once
// What the options sheet's tests share: a started spell manager over temporary folders whose English
// dictionaries they choose (the hunspell words receive, hello and world, the user's and the custom
// words, the replacement pairs), and the files it keeps them in.

#include "spell/CSpellMgr.h"
#include "spell/tests/SpellTestFolders.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace spellsheettest {

using namespace spelltest;

inline const std::string kEnglish = "English(United States)";

// A word list file of the words as given.
inline std::string ListBytes(const std::vector<std::string>& words)
{
  std::string bytes = Int32(static_cast<std::int32_t>(words.size()));
  for (const std::string& word : words)
    bytes += ShortString(word);
  return bytes;
}

struct SheetLists {
  std::vector<std::string> user;
  std::vector<std::string> custom;
  std::vector<std::string> pairs;
  std::int32_t autoReplace = 1;
};

class SheetSetUp {
public:
  explicit SheetSetUp(const SheetLists& lists = {})
  {
    WriteWholeFile(OptionsFile(), OptionsBytes({lists.autoReplace, 1, 1, 1, 1, 1}, kEnglish));
    folders.WriteFixtureDictionary(kEnglish + "Hunspell");
    WriteWholeFile(ListFile("User"), ListBytes(lists.user));
    WriteWholeFile(ListFile("Custom"), ListBytes(lists.custom));
    WriteWholeFile(ListFile("Replace"), ListBytes(lists.pairs));
    manager.InitEngine(folders.ProgramFolder(), (folders.Root() / "data").string(), folders.UserFolder(), "EN");
  }

  // "User", "Custom" or "Replace".
  std::string ListFile(const std::string& kind) const { return folders.UserFile(kEnglish + kind + ".dic"); }
  std::string OptionsFile() const { return folders.UserFile("SpellCheckOptions.cfg"); }

  SpellModule module;
  SpellFolders folders;
  CSpellMgr manager;
};

}  // namespace spellsheettest
