/*
 * Gives an export a temporary file in the target's own folder and renames it over the target on
 * commit. When m_writePath equals m_target, no temporary file is held, and neither Commit nor the
 * destructor removes anything.
 */
#include "drawing/drawings/ExportTargetFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <unistd.h>

ExportTargetFile::ExportTargetFile(std::string target) : m_target(std::move(target)), m_writePath(m_target)
{
  const std::filesystem::path path(m_target);
  std::random_device random;
  for (int attempt = 0; attempt < 8; ++attempt) {
    const std::filesystem::path candidate =
        path.parent_path() / ("." + path.filename().string() + "." + std::to_string(random()) + ".part");
    // Created here with the permissions a new file gets, so the target ends with those too.
    const int file = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file >= 0) {
      close(file);
      m_writePath = candidate.string();
      return;
    }
    // Only a name already taken is worth another try; other errors, like eight taken names, leave
    // the target itself as the write path.
    if (errno != EEXIST)
      return;
  }
}

ExportTargetFile::~ExportTargetFile()
{
  if (!m_committed && m_writePath != m_target)
    std::remove(m_writePath.c_str());
}

bool ExportTargetFile::Commit()
{
  if (m_writePath == m_target) {
    m_committed = true;
    return true;
  }
  m_committed = std::rename(m_writePath.c_str(), m_target.c_str()) == 0;
  if (!m_committed)
    std::remove(m_writePath.c_str());
  m_writePath = m_target;
  return m_committed;
}
