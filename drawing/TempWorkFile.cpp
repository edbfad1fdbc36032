/*
 * Makes names for temporary files in the work folder and, through TempWorkFile, removes the named
 * file when the object is destroyed.
 */
#include "drawing/TempWorkFile.h"

#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/settings/kAppdataPath.h"

#include <cstdint>
#include <cstdio>

namespace temp_work_file {
constexpr std::int64_t kDefaultLifetimeSeconds = 300;
}  // namespace temp_work_file

TempWorkFile::~TempWorkFile()
{
  // An object that was never given a name has nothing to remove.
  if (!m_path.empty())
    std::remove(m_path.c_str());
}

bool MakeTempWorkFileName(const std::string& extension, std::string& path, std::string& error)
{
  const kGlobals* globals = GetCurrentGlobals();
  // Without globals the lifetime is 300 seconds, five minutes.
  const std::int64_t lifetime =
      globals ? globals->GetTempFileLifetime(kLifetimeMinutes) : temp_work_file::kDefaultLifetimeSeconds;
  return kAppdataPath().CreateTempFileName(path, extension, lifetime, error);
}

bool TempWorkFile::Make(const std::string& extension, std::string& error)
{
  return MakeTempWorkFileName(extension, m_path, error);
}
