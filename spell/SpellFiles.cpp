#include "spell/SpellFiles.h"

#include <cerrno>
#include <filesystem>

std::string JoinSpellPath(const std::string& folder, const std::string& name)
{
  return (std::filesystem::path(folder) / name).string();
}

bool OpenSpellFileForReading(CFile& file, const std::string& path, CFileException& error)
{
  std::error_code ignored;
  if (!path.empty() && std::filesystem::is_directory(path, ignored)) {
    error = CFileException(CFileException::accessDenied, EISDIR, path);
    return false;
  }
  return file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error);
}

bool CreateSpellFile(CFile& file, const std::string& path, CFileException& error)
{
  return file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error);
}
