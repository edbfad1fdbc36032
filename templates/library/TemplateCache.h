#pragma once
// How the template catalogue's cache file is opened and mended. The cache is a local copy of what the
// template folders hold, which a rescan makes again: it is written through the write-ahead journal
// without a sync at each commit (synchronous=NORMAL), so a rescan's one commit per template costs no
// disk flush, at the price of the last commits when the machine (not the program) fails, which the
// next rescan writes again. A file that is no database, or a damaged one, is moved aside and the cache
// made anew rather than failing every load.

#include <string>

class SqliteDatabase;

namespace TemplateCache {

// Who opens the cache, which decides how long a connection waits for a lock another connection
// holds and whether it keeps the file in the write-ahead journal.
enum class CacheUse {
  // The user-interface thread (choosing a template, Delete, saving a template): about a second, then
  // the step fails and is logged rather than freezing the window; never waits on the journal switch.
  kInteractive,
  // The loader in the background: the connection's long default; keeps the write-ahead journal.
  kLoader,
  // The rescan: about a second, since release and exit wait for it; keeps the write-ahead journal.
  kRescan,
};

inline constexpr int kShortLockWaitMs = 1000;

// Opens the cache at the path for the use. Raises SqliteException as SqliteDatabase::Open does, also
// for a file that is no database.
void Open(SqliteDatabase& db, const std::string& path, CacheUse use);

// Moves the damaged file at the path aside as "<path>.damaged-<UTC time YYYYMMDD-HHMMSS>" (a number
// added when that name is taken), its journal files with it, and logs one line saying why and where
// it went; nothing is left at the path. False, logged, when it cannot be moved.
bool MoveAside(const std::string& path, const std::string& why);

}  // namespace TemplateCache
