#include "spell/ui/SpellGeneralPageModel.h"

#include "afx/TextUtil.h"
#include "spell/ui/SpellPageMessage.h"

namespace {

// "Error reading dictionary directory."
constexpr UINT kStrDictionaryFolderError = 7304;

}  // namespace

CString DictionaryLanguageName(const CString& path)
{
  CString name = path;
  // The extension goes first, so that a '.' in a folder name can only cut that folder away.
  if (const auto dot = name.rfind('.'); dot != CString::npos)
    name.erase(dot);
  // Then the folder: the paths are this system's, and names carried over from elsewhere use '\'.
  if (const auto separator = name.find_last_of("/\\"); separator != CString::npos)
    name.erase(0, separator + 1);
  // The language ends with its region in parentheses; what follows is the kind of dictionary.
  const auto close = name.rfind(')');
  return close == CString::npos ? CString() : name.substr(0, close + 1);
}

int FindLanguageEntry(const std::vector<CString>& entries, const CString& prefix)
{
  const auto count = static_cast<int>(entries.size());
  for (int step = 1; step <= count; ++step) {
    const int index = step % count;
    if (TextUtil::StartsWithNoCase(entries[static_cast<std::size_t>(index)], prefix))
      return index;
  }
  return -1;
}

SpellLanguageChoice SpellGeneralPageModel::ListLanguages(const CString& programFolder)
{
  return ListLanguages([&programFolder](CSpellDictionaryList& files) { return files.Fill(programFolder); });
}

SpellLanguageChoice SpellGeneralPageModel::ListLanguages(const DictionaryLister& lister)
{
  SpellLanguageChoice choice;
  if (lister(m_dictionaryFiles) != 0) {
    ShowSpellPageMessage(kStrDictionaryFolderError);
  } else {
    for (const CString& path : m_dictionaryFiles)
      choice.names.push_back(DictionaryLanguageName(path));
  }
  choice.selection = FindLanguageEntry(choice.names, m_strLanguage);
  return choice;
}
