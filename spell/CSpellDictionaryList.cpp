#include "spell/CSpellDictionaryList.h"

#include "afx/TextUtil.h"
#include "core/files/FileUtil.h"
#include "core/tables/ModuleConstants.h"
#include "spell/SpellFiles.h"

#include <filesystem>
#include <system_error>

namespace {

// Whether the name ends as the dictionaries' pattern "*Hunspell.dic" asks, letters compared
// without case as the folder search of the original file system did.
bool MatchesDictionaryPattern(const std::string& name)
{
  const std::string_view ending = kBaseDictionaryPattern.substr(1);
  return name.size() >= ending.size() &&
         TextUtil::EqualsNoCase(std::string_view(name).substr(name.size() - ending.size()), ending);
}

}  // namespace

int CSpellDictionaryList::Fill()
{
  return Fill(FileUtil::GetModuleFolder());
}

int CSpellDictionaryList::Fill(const CString& programFolder)
{
  namespace fs = std::filesystem;
  if (!programFolder.empty()) {
    const std::string folder = JoinSpellPath(programFolder, std::string(kDictionaryFolderName));
    std::error_code error;
    // A folder that is not there (or no folder) lists nothing, as a search that cannot start.
    fs::directory_iterator entry(folder, error);
    if (!error) {
      for (; entry != fs::directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code kindError;
        if (name.front() != '.' && MatchesDictionaryPattern(name) && !entry->is_directory(kindError))
          push_back(JoinSpellPath(folder, name));
      }
      if (error)
        return error.value();
    }
  }
  sort();
  return 0;
}
