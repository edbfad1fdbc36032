// kGlobals: the purge of expired temporary files at unload.

#include "core/files/FileUtil.h"
#include "core/globals/kGlobals.h"
#include "core/settings/ProfileAccess.h"
#include "core/settings/TempFileNames.h"

#include <boost/algorithm/string/predicate.hpp>
#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::seconds kTempFileMaxAge{172800};

// The lifetime that the second '!'-separated field of a name gives, when it has six characters.
std::optional<std::int64_t> LifetimeOfName(const std::string& name)
{
  const std::size_t first = name.find('!');
  if (first == std::string::npos)
    return std::nullopt;
  const std::size_t second = name.find('!', first + 1);
  return ParseLifetimeText(
      std::string_view(name).substr(first + 1, second == std::string::npos ? second : second - first - 1));
}

bool IsExpired(const fs::directory_entry& entry, fs::file_time_type now)
{
  std::error_code error;
  const fs::file_time_type written = entry.last_write_time(error);
  if (error)
    return false;
  if (now - written >= kTempFileMaxAge)
    return true;
  const auto lifetime = LifetimeOfName(entry.path().filename().string());
  return lifetime && written + std::chrono::seconds(*lifetime) <= now;
}

// Deletes the expired temporary entries of `folder`: every "tmp" entry, or, in a folder the user
// chose, only the names the module makes.
void PurgeFolder(const std::string& folder, bool onlyModuleNames)
{
  const fs::file_time_type now = fs::file_time_type::clock::now();
  std::vector<fs::path> expired;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    const bool ours = onlyModuleNames ? IsModuleTempFileName(name) : boost::algorithm::istarts_with(name, "tmp");
    if (ours && IsExpired(entry, now))
      expired.push_back(entry.path());
  }
  for (const fs::path& path : expired) {
    std::error_code kind;
    if (fs::is_directory(fs::symlink_status(path, kind)))
      FileUtil::RemoveAll(path.string());
    else
      FileUtil::Remove(path.string(), true);
  }
}

}  // namespace

void kGlobals::PurgeTempFiles() const
{
  if (m_folders.user.empty())
    return;
  PurgeFolder(m_folders.user, false);
  // Temporary files are made in [Folders] AppData when it is set, so that folder is purged too, but
  // only of the names the module makes there.
  const std::string work = IniReadString("Folders", "AppData", "");
  std::error_code error;
  if (!work.empty() && FileUtil::IsDir(work) && !fs::equivalent(work, m_folders.user, error))
    PurgeFolder(work, true);
}
