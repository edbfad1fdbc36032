/*
 * Makes temporary names in the work folder and ties files and folders of such names to objects
 * that delete them on destruction. Both Make methods get their name from MakeTempWorkFileName; an
 * empty m_path means that nothing is owned, and the destructors then do nothing.
 */
#include "drawing/drawings/TempWorkFile.h"

#include "core/files/FileUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/settings/kAppdataPath.h"

#include <cstdint>
#include <cstdio>
#include <fstream>

namespace temp_work_file {
constexpr std::int64_t kDefaultLifetimeSeconds = 300;
}  // namespace temp_work_file

TempWorkFile::~TempWorkFile()
{
  if (!m_path.empty())
    std::remove(m_path.c_str());
}

bool MakeTempWorkFileName(const std::string& extension, std::string& path, std::string& error)
{
  const kGlobals* globals = GetCurrentGlobals();
  const std::int64_t lifetime =
      globals ? globals->GetTempFileLifetime(kLifetimeMinutes) : temp_work_file::kDefaultLifetimeSeconds;
  return kAppdataPath().CreateTempFileName(path, extension, lifetime, error);
}

bool TempWorkFile::Make(const std::string& extension, std::string& error)
{
  return MakeTempWorkFileName(extension, m_path, error);
}

bool WriteNewFile(const std::string& path, std::string_view bytes)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a write that fails only then, for example on a full disk, still
  // shows in the state tested below.
  out.close();
  return static_cast<bool>(out);
}

std::string SafeFileNameFromOutside(const std::string& name)
{
  // Both separators count, so "dir/a:b.txt" becomes "a_b.txt", while "dir/.." leaves ".." and
  // gives an empty name.
  const std::size_t slash = name.find_last_of("/\\");
  std::string plain = slash == std::string::npos ? name : name.substr(slash + 1);
  for (char& c : plain)
    if (c == ':')
      c = '_';
  if (plain == "." || plain == "..")
    return {};
  return plain;
}

TempWorkFolder::~TempWorkFolder()
{
  if (!m_path.empty())
    FileUtil::RemoveAll(m_path);
}

bool TempWorkFolder::Make(std::string& error)
{
  std::string path;
  if (!MakeTempWorkFileName("", path, error))
    return false;
  if (!path.empty() && path.back() == '.')
    path.pop_back();
  if (!FileUtil::EnsureDir(path)) {
    error = "Unable to create the folder " + path;
    return false;
  }
  // Stored only once the folder exists, so a failed Make leaves m_path as it was.
  m_path = path;
  return true;
}

std::string TempWorkFolder::FilePath(const std::string& outsideName) const
{
  const std::string name = SafeFileNameFromOutside(outsideName);
  if (m_path.empty() || name.empty())
    return {};
  return m_path + "/" + name;
}
