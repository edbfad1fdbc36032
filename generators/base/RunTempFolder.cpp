#include "generators/base/RunTempFolder.h"

#include "generators/base/GeneratorError.h"
#include "shell/XdgFolders.h"
#include "storage/AbandonedFiles.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace generators {

namespace {

constexpr std::string_view kFolderPrefix = "quenda-run-";
// mkdtemp's six letters after the prefix.
constexpr std::size_t kFolderNameLength = kFolderPrefix.size() + 6;

}  // namespace

RunTempFolder::~RunTempFolder()
{
  for (const auto& file : m_files) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
  }
  if (!m_path.empty()) {
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
  }
  // Released after the removal, so that no sweep finds the folder unlocked while it is in use.
  if (m_lock >= 0)
    ::close(m_lock);
}

std::filesystem::path RunTempFolder::NewFile(const std::string& name)
{
  if (m_path.empty()) {
    const std::filesystem::path base = shell::ResolveFolder(shell::XdgFolder::Temp).folder;
    // The folders of runs that were killed: a living run holds a lock on its own.
    storage::RemoveAbandonedFolders(base, [](const std::string& name) {
      return name.size() == kFolderNameLength && name.starts_with(kFolderPrefix);
    });
    // mkdtemp makes the folder with mode 0700 under a name nobody could have prepared.
    std::string pattern = (base / (std::string(kFolderPrefix) + "XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
      throw GeneratorError(kPathNotFound, "Path not found", "RunTempFolder", errno);
    // A sweep of another run may take the new folder before the lock: then the run makes no folder.
    m_lock = ::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_lock < 0 || flock(m_lock, LOCK_SH) != 0 || !std::filesystem::is_directory(pattern))
      throw GeneratorError(kPathNotFound, "Path not found", "RunTempFolder", errno);
    m_path = pattern;
  }
  // Only the last component: a name can never lead out of the folder.
  const std::filesystem::path wanted = std::filesystem::path(name).filename();
  std::filesystem::path file = m_path / wanted;
  // A name taken by a file handed out earlier, or by one that is there for any other reason, gets a
  // number: no picture of the run overwrites another.
  const auto taken = [&](const std::filesystem::path& candidate) {
    std::error_code unreadable;
    return m_files.count(candidate) != 0 ||
           std::filesystem::symlink_status(candidate, unreadable).type() != std::filesystem::file_type::not_found;
  };
  for (int number = 2; taken(file); ++number)
    file = m_path / (wanted.stem().string() + "-" + std::to_string(number) + wanted.extension().string());
  m_files.insert(file);
  return file;
}

void RunTempFolder::Delete(const std::filesystem::path& file)
{
  if (m_files.erase(file) == 0)
    return;
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
}

}  // namespace generators
