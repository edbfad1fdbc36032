/*
 * Sets up a connection to the cache file and, when that file is damaged, renames it out of the way
 * so that a new one can be made at the same path. Open applies the lock wait and journal settings
 * for the kind of user. MoveAside picks an unused name and takes SQLite's companion files along;
 * connections to the file should be closed first.
 */
#include "templates/library/TemplateCache.h"

#include "core/base/Log.h"
#include "core/seams/module/UtcClock.h"
#include "sqlite/SqliteDatabase.h"

#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace TemplateCache {

namespace {

// The files SQLite keeps beside a database.
constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

std::string UtcStamp()
{
  const std::time_t now = std::chrono::system_clock::to_time_t(UtcNow());
  std::tm parts{};
  // Fills a local structure rather than the shared one gmtime uses, so threads do not overwrite
  // each other's result.
  gmtime_r(&now, &parts);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &parts);
  return text.data();
}

// "<path>.damaged-<stamp>", with "-2", "-3" … after it while that name is taken.
std::string FreeAsideName(const std::string& path)
{
  const std::string base = path + ".damaged-" + UtcStamp();
  std::error_code error;
  std::string name = base;
  // If the check itself fails, exists returns false and the loop ends; the rename then reports the
  // trouble.
  for (int number = 2; std::filesystem::exists(name, error); ++number)
    name = base + "-" + std::to_string(number);
  return name;
}

}  // namespace

void Open(SqliteDatabase& db, const std::string& path, CacheUse use)
{
  db.Open(path);
  if (use != CacheUse::kLoader)
    db.SetBusyTimeout(kShortLockWaitMs);
  db.ExecDml("PRAGMA synchronous = NORMAL;");
  // The journal mode is stored in the database file, so an interactive connection uses the
  // write-ahead journal once another connection has switched it on.
  if (use != CacheUse::kInteractive)
    db.ExecDml("PRAGMA journal_mode = WAL;");
}

bool MoveAside(const std::string& path, const std::string& why)
{
  const std::string aside = FreeAsideName(path);
  std::error_code error;
  std::filesystem::rename(path, aside, error);
  if (error) {
    QLOG(kLogError) << "Template cache " << path << " is damaged (" << why << ") and could not be moved aside as "
                    << aside << ": " << error.message();
    return false;
  }
  // The journal files belong to the damaged file: left at the path, they would be read into the new one.
  for (const char* suffix : kCompanions) {
    // A separate error code keeps a companion's failure from changing the outcome: the database
    // itself has already moved.
    std::error_code companion;
    if (std::filesystem::exists(path + suffix, companion))
      std::filesystem::rename(path + suffix, aside + suffix, companion);
  }
  QLOG(kLogWarning) << "Template cache " << path << " was damaged (" << why << "): kept as " << aside
                    << "; the cache is made again and the next rescan fills it";
  return true;
}

}  // namespace TemplateCache
