// The module's list of recently used folders.

#include "core/app/CAppCommon.h"
#include "core/base/Log.h"
#include "core/files/FileHelpers.h"
#include "registry/CRegKey.h"
#include "registry/RegError.h"

#include <filesystem>

namespace {

constexpr std::size_t kMaxRecentFolders = 3;

// The whole folder with one trailing separator: a shortened path would name another folder or none.
std::string WithTrailingSeparator(std::string folder)
{
  // "/a" becomes "/a/", while "/a/" and an empty text stay as they are.
  if (!folder.empty() && folder.back() != '/')
    folder.push_back('/');
  return folder;
}

bool SameRecentFolder(const std::string& a, const std::string& b)
{
  std::error_code ec;
  // Compares the file system objects, not the spelling, so a symbolic link matches its target. An
  // error, such as a listed folder that has since gone, counts as different.
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace

bool CAppCommon::AddRecentFolder(const std::string& folder)
{
  if (!IsDirectory(folder) || !m_recentFolders)
    return false;
  const std::string added = WithTrailingSeparator(folder);
  auto& items = m_recentFolders->Items();
  for (const std::string& entry : items)
    if (SameRecentFolder(WithTrailingSeparator(entry), added))
      return false;
  // Runs after the duplicate check, so a refused folder pushes nothing out. With three entries the
  // last, oldest one goes before the new one takes the front.
  if (items.size() >= kMaxRecentFolders)
    items.pop_back();
  items.push_front(added);
  return true;
}

PersistentStringList CAppCommon::GetRecentFolders() const
{
  return m_recentFolders ? *m_recentFolders : PersistentStringList();
}

bool CAppCommon::InitRegistry()
{
  if (!m_recentFolders)
    return false;
  auto key = std::make_shared<CRegKey>();
  const LONG opened = key->Create(HKEY_CURRENT_USER, "Software\\" + m_registryKey + "\\RecentFolders");
  // Returning here leaves the list without the new key.
  if (opened != ERROR_SUCCESS) {
    QLOG(kLogWarning) << "Unable to load recent folders list from registry! Error: " << opened;
    return false;
  }
  // The list receives only a raw pointer, so this member has to keep the key object alive for as
  // long as the list uses it.
  m_recentFoldersKey = key;
  m_recentFolders->SetKey(m_recentFoldersKey.get());
  if (!m_recentFolders->LoadFromRegistry()) {
    QLOG(kLogWarning) << "Unable to load recent folders list from registry! Error: " << ERROR_BADDB;
    return false;
  }
  return true;
}
