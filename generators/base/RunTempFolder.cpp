#include "generators/base/RunTempFolder.h"

#include "generators/base/GeneratorError.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace generators {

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
}

std::filesystem::path RunTempFolder::NewFile(const std::string& name)
{
  if (m_path.empty()) {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error)
      base = "/tmp";
    // mkdtemp makes the folder with mode 0700 under a name nobody could have prepared.
    std::string pattern = (base / "quenda-run-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
      throw GeneratorError(kPathNotFound, "Path not found", "RunTempFolder", errno);
    m_path = pattern;
  }
  // Only the last component: a name can never lead out of the folder.
  std::filesystem::path file = m_path / std::filesystem::path(name).filename();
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
