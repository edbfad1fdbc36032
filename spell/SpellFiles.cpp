/*
 * Joins paths, opens the spelling files with their sharing modes and puts a default dictionary in
 * place where the user has none.
 */
#include "spell/SpellFiles.h"

#include "core/base/Log.h"
#include "core/files/FileUtil.h"

#include <filesystem>

std::string JoinSpellPath(const std::string& folder, const std::string& name)
{
  // An absolute name would replace the folder instead of being appended, as the path operator
  // defines it.
  return (std::filesystem::path(folder) / name).string();
}

bool OpenSpellFileForReading(CFile& file, const std::string& path, CFileException& error)
{
  return file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error);
}

bool CreateSpellFile(CFile& file, const std::string& path, CFileException& error)
{
  return file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error);
}

bool CopyDefaultDictionary(const std::string& path, const std::string& defaultFolder)
{
  if (FileUtil::IsFile(path))
    return true;
  const std::string defaultFile =
      JoinSpellPath(JoinSpellPath(defaultFolder, std::string(kDictionaryFolderName)), FileUtil::GetFileName(path));
  // With an error code, exists does not throw on a file system error but returns false, which
  // counts here as having no default to copy.
  std::error_code missing;
  if (!std::filesystem::exists(defaultFile, missing))
    return true;
  try {
    // Without an overwrite option the copy fails if something already stands at the path, such as
    // a file created since the check above; that failure returns false.
    std::filesystem::copy_file(defaultFile, path, std::filesystem::copy_options::none);
  } catch (const std::filesystem::filesystem_error&) {
    QLOG(kLogWarning) << "Unable to copy default dictionary  - creating an empty dictionary at: " << path;
    return false;
  } catch (...) {
    QLOG(kLogException) << "Exception: Unable to copy default dictionary";
    throw;
  }
  return true;
}
