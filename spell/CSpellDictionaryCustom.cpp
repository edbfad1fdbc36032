#include "spell/CSpellDictionaryCustom.h"

#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "core/tables/SerialClassTable.h"
#include "spell/SpellFiles.h"

#include <filesystem>

IMPLEMENT_SERIAL(CSpellDictionaryCustom, CSpellFileDictionary, SerialSchemaOf("CSpellDictionaryCustom"))

CSpellDictionaryCustom::CSpellDictionaryCustom()
    : CSpellFileDictionary("Could not open/create Custom dictionary file %s.\nReason: %s")
{}

void CSpellDictionaryCustom::SetPaths(const CString& path, const CString& defaultFolder)
{
  m_path = path;
  m_defaultFolder = defaultFolder;
  LoadDictionary();
}

int CSpellDictionaryCustom::SetWords(const std::vector<CString>& words)
{
  ReplaceWords(words);
  return static_cast<int>(words.size());
}

void CSpellDictionaryCustom::LoadDictionary()
{
  if (!FileUtil::IsFile(m_path)) {
    const std::string defaultFile = JoinSpellPath(JoinSpellPath(m_defaultFolder, std::string(kDictionaryFolderName)),
                                                  FileUtil::GetFileName(m_path));
    std::error_code missing;
    if (std::filesystem::exists(defaultFile, missing)) {
      try {
        // Never over an existing file: the copy fails instead.
        std::filesystem::copy_file(defaultFile, m_path, std::filesystem::copy_options::none);
      } catch (const std::filesystem::filesystem_error&) {
        QLOG(kLogWarning) << "Unable to copy default dictionary  - creating an empty dictionary at: " << m_path;
        SaveDictionary();
      } catch (...) {
        QLOG(kLogException) << "Exception: Unable to copy default dictionary";
        throw;
      }
    }
  }
  CSpellFileDictionary::LoadDictionary();
}

void CSpellDictionaryCustom::SaveDictionary()
{
  CSpellFileDictionary::SaveDictionary();
  m_changed = false;
}
