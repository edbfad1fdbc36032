// How the catalogue is filled from its sources: the first load from the cache or the folders with the
// rescan behind it, a new template file catalogued and cached, and the reload on demand.

#include "core/base/Log.h"
#include "sqlite/SqliteDatabase.h"
#include "sqlite/SqliteException.h"
#include "templates/files/CTemplateConfig.h"
#include "templates/library/CTemplateContext.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/library/TemplateCache.h"
#include "templates/records/CTemplateInfo.h"

#include <mutex>
#include <utility>

namespace {

// The context state in which the cache is read before the folders.
constexpr int kStateLoading = 1;

}  // namespace

long CTemplateDictionary::Initialize(std::shared_ptr<CTemplateContext> context, const std::string& /*dataFolder*/,
                                     int autoUpdate, IconMaker iconMaker)
{
  SetContext(std::move(context));
  {
    const std::lock_guard lock(m_threadMutex);
    m_iconMaker = std::move(iconMaker);
  }
  m_autoUpdate.store(autoUpdate);
  if (m_config && m_config->GetDictInConvertMode())
    return 0;
  return Load(nullptr);
}

long CTemplateDictionary::Load(const Progress& progress)
{
  if (m_context && m_context->GetState() == kStateLoading)
    LoadFromDB();
  if (!IsLoaded())
    LoadFromFileSystem();
  if (progress) {
    UpdateFromFileSystem();
    progress(100);
    return 0;
  }
  if (m_autoUpdate.load() == 0 || IsUpdateRunning())
    return 0;
  QLOG(kLogInfo) << "Executing UpdateFromFileSystem in thread";
  if (HasUpdateThread()) {
    QLOG(kLogWarning) << "UpdateFromFileSystem thread already running.";
    return 0;
  }
  UpdateFromFileSystemThreadInit();
  if (!HasUpdateThread()) {
    QLOG(kLogError) << "InitTemplateIcons thread couldn't run.";
    return 1;
  }
  return 0;
}

CTemplateDictionary::TemplateInfoPtr CTemplateDictionary::AddTemplate(const std::string& filePath)
{
  SqliteDatabase db;
  try {
    TemplateCache::Open(db, GetDatabasePath(), TemplateCache::CacheUse::kInteractive);
  } catch (const SqliteException& failure) {
    // SaveToDB reports the closed connection in its turn.
    QLOG(kLogError) << failure.what();
  }
  // The reader logs a file it cannot read ("Error loading template file: ").
  const TemplateInfoPtr read = LoadCanonicalTemplateFile(filePath);
  if (!read)
    return nullptr;
  // An unchanged file keeps its catalogued record, which is the one to save and hand back.
  const TemplateInfoPtr catalogued = GetTemplate(filePath);
  const TemplateInfoPtr info = catalogued ? catalogued : read;
  SaveToDB(info, &db);
  try {
    if (db.IsOpen())
      db.Close();
  } catch (const SqliteException& failure) {
    QLOG(kLogError) << failure.what();
  }
  return info;
}

void CTemplateDictionary::Clear()
{
  ClearContents();
  if (m_context) {
    m_context->SetPrimaryDiagram(CTemplateContext::kAllLevels);
    m_context->SetPrimaryGroup(CTemplateContext::kAllLevels);
  }
  ResetCounts();
}

long CTemplateDictionary::Reload(const Progress& progress)
{
  // A running rescan walks the catalogue: it is not emptied under it.
  if (IsUpdateRunning())
    return 0;
  Clear();
  return Load(progress);
}
