// The background rescan: the cache brought in step with the template folders on a thread of its own,
// rows of vanished files deleted and missing icons made, one rescan at a time across the processes
// that share the cache (the Settings stamp).

#include "core/app/LoaderThread.h"
#include "core/base/Log.h"
#include "sqlite/SqliteDatabase.h"
#include "sqlite/SqliteException.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/library/TemplateCache.h"
#include "templates/library/TemplateSaveStatements.h"
#include "templates/records/CTemplateInfo.h"

#include <cerrno>
#include <chrono>
#include <exception>
#include <mutex>
#include <shared_mutex>
#include <utility>
#include <vector>

namespace {

// A stamp older than this no longer holds a rescan back, in seconds.
constexpr double kStampLifetime = 500;

// The walk's saves are committed together, in transactions of at most this long: one commit per
// template would wait for the journal thousands of times over, and the user-interface thread's
// writes wait for the cache about a second (TemplateCache::kShortLockWaitMs) before they fail.
constexpr std::chrono::milliseconds kSaveBatchTime{100};

// Clears the update running flag when the rescan leaves, whichever way it leaves.
class UpdateRunningReset {
public:
  explicit UpdateRunningReset(std::atomic<int>& flag) : m_flag(flag) {}
  ~UpdateRunningReset() { m_flag.store(0); }
  UpdateRunningReset(const UpdateRunningReset&) = delete;
  UpdateRunningReset& operator=(const UpdateRunningReset&) = delete;

private:
  std::atomic<int>& m_flag;
};

// Takes the cache's write lock for a batch of saves at once, so that no save in it waits for the lock
// half-way. When another connection holds it past the lock wait, the saves run one transaction each.
bool BeginSaveBatch(SqliteDatabase& db)
{
  try {
    db.ExecDml("begin immediate transaction;");
    return true;
  } catch (const SqliteException& failure) {
    QLOG(kLogWarning) << failure.what();
    return false;
  }
}

double SecondsSince1970()
{
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

void CTemplateDictionary::UpdateFromFileSystem()
{
  SetUpdateRunning();
  // Declared before the connection: the connection closes first, then the flag clears.
  const UpdateRunningReset reset(m_updateRunning);
  if (m_stopRequested.load())
    return;
  SqliteDatabase db;
  try {
    TemplateCache::Open(db, GetDatabasePath(), TemplateCache::CacheUse::kRescan);
    std::int64_t stamp = 0;
    {
      SqliteQuery rows = db.ExecQuery("SELECT updating FROM Settings WHERE id = 1;");
      if (!rows.Eof())
        stamp = rows.GetInt64Field("updating");
      rows.Finalize();
    }
    // Written as a double, read back as a whole number of seconds.
    const double now = SecondsSince1970();
    if (stamp != 0 && now <= static_cast<double>(stamp) + kStampLifetime) {
      db.Close();
      return;
    }

    SqliteStatement update = db.CompileStatement("UPDATE Settings SET updating = ?1 WHERE id = 1;");
    update.BindDouble(1, now);
    if (update.ExecDml() == 0) {
      SqliteStatement insert = db.CompileStatement("INSERT INTO Settings (id, updating) VALUES (1,?1);");
      insert.BindDouble(1, now);
      insert.ExecDml();
      insert.Finalize();
    }
    update.Reset();

    LoadFromFileSystem();

    SqliteStatement erase = db.CompileStatement("DELETE FROM Template WHERE filepath = ?1;");
    WalkAfterScan(db, erase);
    erase.Finalize();
    update.BindInt(1, 0);
    update.ExecDml();
    update.Finalize();
    db.Close();
  } catch (const SqliteException& failure) {
    if (!failure.IsDamagedDatabase()) {
      QLOG(kLogError) << "UpdateFromFileSystem failed: " << FailureText(failure);
      return;
    }
    // The file goes aside once this connection has let it go; its statements went with the block.
    try {
      db.Close();
    } catch (const SqliteException&) {
    }
    HealDamagedCache(failure.what());
  } catch (const std::exception& failure) {
    QLOG(kLogError) << "UpdateFromFileSystem failed: " << FailureText(failure);
  }
}

void CTemplateDictionary::WalkAfterScan(SqliteDatabase& db, SqliteStatement& erase)
{
  // What the walk needs of each record, copied under the lock: the icon maker may render a whole
  // drawing per template, and the catalogue stays open to the other threads meanwhile.
  struct Visit {
    TemplateInfoPtr info;
    std::string filePath;
    bool missing;
    bool hasImage;
  };
  std::vector<Visit> visits;
  {
    const std::shared_lock lock(m_mutex);
    visits.reserve(m_catalogue.size());
    for (const auto& [key, info] : m_catalogue)
      visits.push_back({info, info->GetFilepath(), info->IsMissing(), !info->GetImage().empty()});
  }
  IconMaker makeIcon;
  {
    const std::lock_guard lock(m_threadMutex);
    makeIcon = m_iconMaker;
  }

  // The rows of vanished files go in one transaction: one each would wait for the disk thousands of
  // times over when a whole folder is gone.
  db.ExecDml("begin transaction;");
  for (const Visit& visit : visits) {
    if (!IsUpdateRunning())
      break;
    if (!visit.missing)
      continue;
    // The file is gone: its row goes, its entry stays until the next reload.
    erase.BindText(1, visit.filePath);
    erase.ExecDml();
    erase.Reset();
  }
  db.ExecDml("commit transaction;");

  TemplateSaveStatements statements(db);
  bool inBatch = false;
  std::chrono::steady_clock::time_point batchStart;
  for (const Visit& visit : visits) {
    if (!IsUpdateRunning())
      break;
    if (visit.missing || visit.hasImage || !makeIcon)
      continue;
    std::string image = makeIcon(visit.filePath);
    {
      const std::unique_lock lock(m_mutex);
      visit.info->SetImage(std::move(image));
    }
    if (!inBatch && BeginSaveBatch(db)) {
      inBatch = true;
      batchStart = std::chrono::steady_clock::now();
    }
    SaveToDB(visit.info, statements, db);
    if (inBatch && std::chrono::steady_clock::now() - batchStart >= kSaveBatchTime) {
      db.ExecDml("commit transaction;");
      inBatch = false;
    }
  }
  if (inBatch)
    db.ExecDml("commit transaction;");
}

void CTemplateDictionary::UpdateFromFileSystemThreadInit()
{
  const std::lock_guard lock(m_threadMutex);
  if (m_updateThread)
    return;
  try {
    m_updateThread = m_startThread ? m_startThread([this] { UpdateFromFileSystemThreadProc(this); }) : nullptr;
  } catch (const std::exception&) {
    m_updateThread = nullptr;
  }
  if (!m_updateThread)
    QLOG(kLogException)
        << "Failure initializing thread for template database update - Template icons will not be available";
}

unsigned CTemplateDictionary::UpdateFromFileSystemThreadProc(CTemplateDictionary* dictionary)
{
  QLOG(kLogInfo) << "Creating thread";
  if (!dictionary) {
    QLOG(kLogException) << "pTemplateDictionary is null, thread will not call UpdateFromFileSystem().";
    return 1;
  }
  try {
    dictionary->UpdateFromFileSystem();
  } catch (...) {
    // Standard exceptions are handled inside; whatever else comes is reported with the system's error.
    const auto error = static_cast<unsigned>(errno);
    QLOG(kLogException) << "Exception: Thread create failed: " << '\n' << error;
  }
  return 0;
}

void CTemplateDictionary::StopUpdateThread()
{
  std::shared_ptr<LoaderThread> thread;
  {
    const std::lock_guard lock(m_threadMutex);
    thread = m_updateThread;
  }
  if (!thread)
    return;
  // Asked to stop first: a rescan left to run would hold release and exit for as long as its walk takes.
  m_stopRequested.store(true);
  ResetStopFlag();
  // Waited for without the lock: the thread itself takes it for the icon maker.
  thread->Wait();
  m_stopRequested.store(false);
  const std::lock_guard lock(m_threadMutex);
  if (m_updateThread == thread)
    m_updateThread.reset();
}

bool CTemplateDictionary::HasUpdateThread() const
{
  const std::lock_guard lock(m_threadMutex);
  return m_updateThread != nullptr;
}

void CTemplateDictionary::SetThreadStarter(LoaderStarter starter)
{
  const std::lock_guard lock(m_threadMutex);
  m_startThread = std::move(starter);
}
