// The template catalogue: how records enter it and leave it, the look-ups by file path, the
// favourite mark, the template folders and the counts of a scan.

#include "templates/library/CTemplateDictionary.h"

#include "core/app/LoaderThread.h"
#include "core/base/Log.h"
#include "platform/afx/TextUtil.h"
#include "platform/markup/XmlCursor.h"
#include "templates/files/CTemplateConfig.h"
#include "templates/library/CTemplateContext.h"
#include "templates/records/CTemplateInfo.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <utility>

namespace {

// Holds the template records by lower-cased file path and settles what happens when a file is
// entered again. Enter does the main work: it asks for the file time and the domain first, then
// takes m_mutex and adds, keeps or replaces the entry. FindLocked and AddLocked take no lock
// themselves, so their callers must hold it. Look-ups lock shared and changes lock exclusively,
// while error records are written after the lock is released. The context and configuration
// pointers are read without the lock, so SetContext must come before concurrent use.
constexpr long kTemplateNotFound = 24;

// The file's last-write time in seconds since 1970; 0 when the file cannot be queried.
std::int64_t LastWriteTime(const std::string& path)
{
  struct stat status {};
  if (path.empty() || ::stat(path.c_str(), &status) != 0)
    return 0;
  return static_cast<std::int64_t>(status.st_mtime);
}

}  // namespace

CTemplateDictionary::CTemplateDictionary() : m_iconList(std::make_unique<TemplateIconList>()) {}

CTemplateDictionary::~CTemplateDictionary()
{
  StopUpdateThread();
  ResetStopFlag();
}

void CTemplateDictionary::SetContext(std::shared_ptr<CTemplateContext> context)
{
  // The configuration is taken before the move below, which leaves the parameter empty. A null
  // context clears both members.
  m_config = context ? context->GetConfig() : nullptr;
  m_context = std::move(context);
}

CTemplateDictionary::TemplateInfoPtr CTemplateDictionary::FindLocked(const std::string& filePath) const
{
  // The key is lowered here as in AddLocked and the erasing calls; a key stored in another form
  // would never be found.
  const auto found = m_catalogue.find(TextUtil::ToLower(filePath));
  return found == m_catalogue.end() ? nullptr : found->second;
}

bool CTemplateDictionary::AddLocked(const TemplateInfoPtr& info)
{
  // emplace leaves an existing entry alone and reports false, so a replacement has to erase the
  // key first.
  return m_catalogue.emplace(TextUtil::ToLower(info->GetFilepath()), info).second;
}

bool CTemplateDictionary::Insert(const TemplateInfoPtr& info)
{
  // The record passed in may not be the one catalogued afterwards, since an unchanged file keeps
  // its old entry; fetch the catalogued one with GetTemplate.
  Enter(info, false);
  return true;
}

void CTemplateDictionary::Enter(const TemplateInfoPtr& info, bool replace)
{
  // The file system and the context's primary domain are asked before the lock is taken.
  const std::int64_t modified = LastWriteTime(info->GetFilepath());
  // A record is turned away only when configuration and context are both present, the option is on
  // and the path lies outside the primary domain. Lacking either one, everything is admitted.
  const bool admitted = !(m_config && m_config->GetDictFiltersBeforePrimary() && m_context &&
                          !m_context->IsInPrimaryDomain(info->GetTemplatePath()));

  const std::unique_lock lock(m_mutex);
  // This comes before the admission test, so a replaced record that now lies outside the primary
  // domain loses its entry and gets no new one. Otherwise the look-up below finds nothing and the
  // record enters as new.
  if (replace)
    m_catalogue.erase(TextUtil::ToLower(info->GetFilepath()));
  if (!admitted)
    return;
  const TemplateInfoPtr entry = FindLocked(info->GetFilepath());
  if (!entry) {
    m_collections.insert(info->GetCollection());
    m_groups.insert(info->GetGroup());
    if (m_context) {
      info->SetFavoriteFromContext(*m_context);
      info->AddSortWeightFromContext(*m_context);
    }
    info->SetModifiedTime(modified);
    AddLocked(info);
    return;
  }
  // The same key spelt in another case is another file name for the entry: nothing changes.
  if (entry->GetFilepath() != info->GetFilepath())
    return;
  // Either record may be the one that stays, so both lose the mark.
  entry->ClearMissing();
  info->ClearMissing();
  info->SetModifiedTime(modified);
  // An entry stamped 1000 stays when the file still says 1000, and the new record is dropped; at
  // 1060 the new record replaces it. Any difference counts, also an older time or the 0 of a file
  // that cannot be queried.
  if (entry->GetModifiedTime() != modified) {
    // The file changed, not the template's place in the library: the new record takes over the row,
    // the user's mark and usage and the group's weight.
    info->SetFavorite(entry->IsFavorite());
    // The row id must carry over: SaveToDB inserts a record whose id is 0 and updates by id
    // otherwise, so without it the next save would not update the existing row.
    info->SetId(entry->GetId());
    info->SetUseCount(entry->GetUseCount());
    info->SetLastUseTime(entry->GetLastUseTime());
    if (m_context)
      info->AddSortWeightFromContext(*m_context);
    else
      info->GetDomainSortWeights() = entry->GetDomainSortWeights();
    m_collections.insert(info->GetCollection());
    m_groups.insert(info->GetGroup());
    // AddLocked would not overwrite the key. The local entry pointer keeps the old record alive
    // until the method returns.
    m_catalogue.erase(TextUtil::ToLower(info->GetFilepath()));
    AddLocked(info);
  }
}

void CTemplateDictionary::Add(const TemplateInfoPtr& info)
{
  // Declared outside the block so that the error is logged with the lock already released.
  bool added = false;
  {
    const std::unique_lock lock(m_mutex);
    added = AddLocked(info);
  }
  if (!added)
    QLOG(kLogError) << "Error inserting TemplatePath: " << info->GetTemplatePath() << " from: " << info->GetFilename();
}

void CTemplateDictionary::RemoveEntry(const std::string& key)
{
  const std::unique_lock lock(m_mutex);
  m_catalogue.erase(TextUtil::ToLower(key));
}

long CTemplateDictionary::AddFavorite(const std::string& filePath)
{
  return MarkFavorite(filePath, true, "AddFavorite");
}

long CTemplateDictionary::RemoveFavorite(const std::string& filePath)
{
  return MarkFavorite(filePath, false, "RemoveFavorite");
}

long CTemplateDictionary::MarkFavorite(const std::string& filePath, bool favorite, const char* operation)
{
  {
    // The lock is exclusive although the map stays as it is, because the mark is a field of a
    // record other threads share. On a miss the block ends first and the error is logged unlocked.
    const std::unique_lock lock(m_mutex);
    if (const TemplateInfoPtr entry = FindLocked(filePath)) {
      entry->SetFavorite(favorite);
      return 0;
    }
  }
  QLOG(kLogError) << operation << " failed because template was not found: " << filePath;
  return kTemplateNotFound;
}

CTemplateDictionary::TemplateInfoPtr CTemplateDictionary::GetTemplate(const std::string& filePath) const
{
  const std::shared_lock lock(m_mutex);
  return FindLocked(filePath);
}

std::string CTemplateDictionary::GetDatabasePath() const
{
  if (!m_context)
    return {};
  return (std::filesystem::path(m_context->GetDataFolder()) / "System" / "Templates" / "Templates.db").string();
}

bool CTemplateDictionary::IsLoaded() const
{
  const std::shared_lock lock(m_mutex);
  return !m_catalogue.empty();
}

std::size_t CTemplateDictionary::GetCount() const
{
  const std::shared_lock lock(m_mutex);
  return m_catalogue.size();
}

std::set<std::string> CTemplateDictionary::GetGroups() const
{
  const std::shared_lock lock(m_mutex);
  return m_groups;
}

bool CTemplateDictionary::IsTemplateFolder(const std::string& folder) const
{
  if (folder.empty())
    return false;
  // The comparison runs over a copy of the folder list, so the lock is no longer held here.
  return std::ranges::any_of(TemplateFolders(), [&folder](const std::string& templateFolder) {
    return TextUtil::EqualsNoCase(templateFolder, folder);
  });
}

std::vector<std::string> CTemplateDictionary::TemplateFolders() const
{
  if (!m_context)
    return {};
  // The options sheet may replace the folder list during a scan, so it is copied under the lock.
  const std::shared_lock lock(m_mutex);
  return m_context->GetTemplateFolders();
}

std::uint32_t CTemplateDictionary::GetTemplatesParsed() const
{
  const std::shared_lock lock(m_mutex);
  return m_templatesParsed;
}

std::uint32_t CTemplateDictionary::GetTemplatesFailed() const
{
  const std::shared_lock lock(m_mutex);
  return m_templatesFailed;
}

void CTemplateDictionary::CountTemplateParsed()
{
  // An increment reads and writes, so a shared lock could lose counts when two threads add at
  // once.
  const std::unique_lock lock(m_mutex);
  ++m_templatesParsed;
}

void CTemplateDictionary::CountTemplateFailed()
{
  const std::unique_lock lock(m_mutex);
  ++m_templatesFailed;
}

void CTemplateDictionary::ResetCounts()
{
  const std::unique_lock lock(m_mutex);
  m_templatesParsed = 0;
  m_templatesFailed = 0;
}

void CTemplateDictionary::SetCompositeDocument(std::unique_ptr<XmlCursor> document)
{
  // The old document is moved out under the lock but destroyed only when the method returns, so
  // freeing a large tree does not hold up other threads.
  std::unique_ptr<XmlCursor> previous;
  {
    const std::unique_lock lock(m_mutex);
    previous = std::exchange(m_compositeDocument, std::move(document));
  }
}

bool CTemplateDictionary::HasCompositeDocument() const
{
  const std::shared_lock lock(m_mutex);
  return m_compositeDocument != nullptr;
}
