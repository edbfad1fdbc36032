/*
 * Works out where the symbol library reads and writes, as paths built from a program tree, a user
 * tree and a language code. Initialize runs the steps in dependency order: language and base
 * folders, configuration, symbol trees, sort table, then the user lists and the metrics. The
 * Determine methods fill the fields that are still empty and create the output folders, while the
 * path getters build their answers from those fields on each call. Folders the configuration names
 * replace the symbol folder fields whenever GetConfig runs. Loading the catalogue also weighs file
 * times to choose between the installed file and the user's copy.
 */
#include "symbols/library/CSymbolContext.h"

#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "core/globals/InstallFolders.h"
#include "core/language/LanguageFiles.h"
#include "symbols/files/CSymbolConfig.h"
#include "symbols/files/CSymbolSort.h"
#include "symbols/library/SymbolContextLog.h"
#include "symbols/records/CSymbolInfo.h"

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace {

// A folder or file below a tree. The installed names ("System", "Config", "Data", …) have one fixed
// spelling; the path is matched to what exists ignoring letter case, and stays as built where nothing
// does.
std::string Below(const std::string& root, std::initializer_list<std::string_view> parts)
{
  // An empty root gives a relative path: {"SymbolConfig.xml"} below "" is plain
  // "SymbolConfig.xml".
  std::filesystem::path path(root);
  for (const std::string_view part : parts)
    path /= part;
  return FileUtil::ResolvePathIgnoringCase(path.string());
}

// The input tree until the configuration names another: the program folder's symbols. The program
// folder stands for the folder of the module's file ($QUENDA_PROGRAM_DIR in tests).
std::string DefaultSymbolFolder()
{
  // With the program folder "/opt/app" this is "/opt/app/System/Symbols", in whatever letter case
  // the disk has it.
  return Below(DefaultProgramFolder(), {"System", "Symbols"});
}

// The output tree until the configuration names another: the same tree below the user's folder, which
// the user can always write, where an installed program folder is read-only. Without a user folder
// the program's tree stays the output.
std::string DefaultSymbolFolderOut(const std::string& userFolder)
{
  return userFolder.empty() ? DefaultSymbolFolder() : Below(userFolder, {"System", "Symbols"});
}

// When the file's contents were last written (modified) and when its status last changed, which
// installing or replacing it sets and copying its modification time along does not.
struct FileTimes {
  // Compared with the other file's statusChanged to tell which of the two came later.
  std::chrono::nanoseconds modified;
  std::chrono::nanoseconds statusChanged;
};

// Both times of the file, or nothing when stat fails, as it does for a file that does not exist.
// Callers use the empty answer as their test for existence.
std::optional<FileTimes> TimesOf(const std::string& path)
{
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0)
    return std::nullopt;
  // Joins the two parts into one count, so that times within the same second still compare
  // correctly: 5 s and 20 ns become 5000000020 ns.
  const auto nanoseconds = [](const timespec& time) {
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
  };
  return FileTimes{nanoseconds(status.st_mtim), nanoseconds(status.st_ctim)};
}

}  // namespace

// The collection set starts as an empty set, not as a null pointer; an empty set asks for no
// particular collection.
CSymbolContext::CSymbolContext()
    : m_view(kNamedViewLevels, kAllLevels), m_collectionSet(std::make_shared<std::set<std::string>>())
{}

CSymbolContext::~CSymbolContext() = default;

void CSymbolContext::Initialize(const std::string& language, const std::string& programFolder,
                                const std::string& dataFolder, const std::string& userFolder)
{
  // A language set before this call wins over the argument. An argument that is not accepted
  // leaves the field empty, and the next step then falls back to "en".
  if (m_language.empty())
    m_language = AcceptedLanguageCode(language);
  if (m_language.empty()) {
    m_language = "en";
    QLOG_SRC(kLogWarning, kSymbolContextLogSource) << "No language specified - using default language: " << m_language;
  }
  FillLibraryFolders(m_programFolder, m_dataFolder, m_userFolder, programFolder, dataFolder, userFolder);

  // Must come after the user folder is known, which the configuration is made with, and before
  // DetermineSymbolFolders, which fills only empty fields. That way a folder named by the
  // configuration takes precedence over the default.
  GetConfig();
  DetermineUserSymbolConfigFilepath();
  DetermineSymbolFolders();
  // The sort table is made from the configuration input folder, so the folders have to be settled
  // first.
  GetSort();
  // Each list receives this context as its ISymbolFileContext, through which it can ask for the
  // folders and for its own file path.
  for (CSymbolFilterDictionary* list : {&m_favorites, &m_hidden, &m_collectionsInactive, &m_excluded})
    list->Initialize(*this);
  DetermineSymbolMetricsFilepath();
  // The metrics are given their path directly, so it has to be worked out just before.
  m_metrics.Initialize(m_symbolMetricsFile);
}

void CSymbolContext::DetermineSymbolFolders()
{
  // Only an empty field takes the default, so a tree set earlier or named by the configuration
  // stays.
  if (m_symbolFolderIn.empty())
    m_symbolFolderIn = DefaultSymbolFolder();
  DetermineSymbolConfigFolderIn();
  if (m_symbolFolderOut.empty()) {
    // Without a user folder this is the program's own tree, and input and output are then the
    // same.
    m_symbolFolderOut = DefaultSymbolFolderOut(m_userFolder);
    FileUtil::EnsureDir(m_symbolFolderOut);
  }
  DetermineSymbolFoldersOut();
}

void CSymbolContext::DetermineSymbolConfigFolderIn()
{
  // The language is the last step, so this has to run again whenever the language or the input
  // tree changes. For "de" the folder ends in "Config/de".
  m_symbolConfigFolderIn = Below(m_symbolFolderIn, {"Config", m_language});
  QLOG_SRC(kLogInfo, kSymbolContextLogSource) << "SymbolFolderIn\t\t\t\t\t: " << m_symbolFolderIn;
  QLOG_SRC(kLogInfo, kSymbolContextLogSource)
      << "SymbolDataCanonicalFolderIn      : " << GetSymbolDataCanonicalFolderIn();
  QLOG_SRC(kLogInfo, kSymbolContextLogSource)
      << "SymbolDataCompositeFolderIn      : " << GetSymbolDataCompositeFolderIn();
  QLOG_SRC(kLogInfo, kSymbolContextLogSource)
      << "SymbolMetadataCanonicalFolderIn  : " << GetSymbolMetadataCanonicalFolderIn();
  QLOG_SRC(kLogInfo, kSymbolContextLogSource)
      << "SymbolMetadataCompositeFolderIn  : " << GetSymbolMetadataCompositeFolderIn();
}

void CSymbolContext::DetermineSymbolFoldersOut()
{
  // Recomputed on each call, which replaces a folder given earlier to SetSymbolConfigFolderOut.
  m_symbolConfigFolderOut = Below(m_symbolFolderOut, {"Config", m_language});
  FileUtil::EnsureDir(m_symbolConfigFolderOut);
  // The configuration may not be made yet when a setter calls this early; the output tree itself
  // then serves as the edit folder.
  const std::string configured = m_config ? m_config->GetSymbolMetedataEditFolder() : std::string();
  m_metadataEditFolder = configured.empty() ? m_symbolFolderOut : configured;
  FileUtil::EnsureDir(m_metadataEditFolder);
  // The data and metadata folders are derived from the output tree and the language, so a change
  // of either needs its own set of folders on disk.
  for (const std::string& folder :
       {m_symbolConfigFolderOut, GetSymbolDataCanonicalFolderOut(), GetSymbolDataCompositeFolderOut(),
        GetSymbolMetadataCanonicalFolderOut(), GetSymbolMetadataCompositeFolderOut(), GetMetadataEditFolder()})
    FileUtil::EnsureDir(folder);
  QLOG_SRC(kLogInfo, kSymbolContextLogSource) << "SymbolFolderOut\t\t\t\t  \t: " << m_symbolFolderOut;
  QLOG_SRC(kLogInfo, kSymbolContextLogSource)
      << "SymbolDataCanonicalFolderOut     : " << GetSymbolDataCanonicalFolderOut();
  QLOG_SRC(kLogInfo, kSymbolContextLogSource)
      << "SymbolDataCompositeFolderOut     : " << GetSymbolDataCompositeFolderOut();
  QLOG_SRC(kLogInfo, kSymbolContextLogSource)
      << "SymbolMetadataCanonicalFolderOut : " << GetSymbolMetadataCanonicalFolderOut();
  QLOG_SRC(kLogInfo, kSymbolContextLogSource)
      << "SymbolMetadataCompositeFolderOut : " << GetSymbolMetadataCompositeFolderOut();
}

void CSymbolContext::DetermineUserSymbolConfigFilepath()
{
  // A path set beforehand is kept; only an empty one gets the default in the user folder.
  if (m_userSymbolConfigFile.empty())
    m_userSymbolConfigFile = Below(m_userFolder, {"SymbolConfig.xml"});
  QLOG_SRC(kLogInfo, kSymbolContextLogSource) << "m_strUserSymbolConfigFilepath   : " << m_userSymbolConfigFile;
}

void CSymbolContext::DetermineSymbolMetricsFilepath()
{
  if (m_symbolMetricsFile.empty())
    m_symbolMetricsFile = Below(m_userFolder, {"SymbolMetrics.xml"});
  QLOG_SRC(kLogInfo, kSymbolContextLogSource) << "SymbolMetricsFilepath   : " << m_symbolMetricsFile;
}

std::shared_ptr<CSymbolConfig> CSymbolContext::GetConfig()
{
  if (!m_config)
    m_config = std::make_shared<CSymbolConfig>(m_userFolder);
  // Only the two tree fields change here. The folders derived from them and stored in fields
  // follow when DetermineSymbolFolders runs.
  if (const std::string in = m_config->GetSymbolFolderIn(); !in.empty())
    m_symbolFolderIn = in;
  if (const std::string out = m_config->GetSymbolFolderOut(); !out.empty())
    m_symbolFolderOut = out;
  return m_config;
}

std::shared_ptr<CSymbolSort> CSymbolContext::GetSort()
{
  // Made once and kept, so the configuration input folder must be set before the first call.
  if (!m_sort)
    m_sort = std::make_shared<CSymbolSort>(*this);
  return m_sort;
}

int CSymbolContext::GetSortWeight(const std::string& domainPath) const
{
  // Being const, this does not make the table; GetSort has to have run for a real weight.
  return m_sort ? m_sort->GetSortWeight(domainPath) : -1;
}

bool CSymbolContext::GetMatchCase() const
{
  return m_config && m_config->GetMatchCase();
}

void CSymbolContext::SetMatchWord(bool on)
{
  if (m_config)
    m_config->SetMatchWord(on);
}

void CSymbolContext::SetLanguage(const std::string& language)
{
  // An invalid code keeps the language the library has.
  if (const std::string accepted = AcceptedLanguageCode(language); !accepted.empty())
    m_language = accepted;
  // The two trees are already set and stay; what moves are the folders that end in the language,
  // such as "Config/en" to "Config/de". The output ones are created.
  DetermineSymbolFolders();
}

void CSymbolContext::SetSymbolFolderIn(const std::string& folder)
{
  // Lasts until the next GetConfig call if the configuration names an input folder of its own.
  m_symbolFolderIn = folder;
  DetermineSymbolConfigFolderIn();
}

void CSymbolContext::SetSymbolFolderOut(const std::string& folder)
{
  m_symbolFolderOut = folder;
  // The tree comes first, then the folders below it.
  FileUtil::EnsureDir(m_symbolFolderOut);
  DetermineSymbolFoldersOut();
}

void CSymbolContext::SetSymbolConfigFolderOut(const std::string& folder)
{
  m_symbolConfigFolderOut = folder;
  FileUtil::EnsureDir(m_symbolConfigFolderOut);
}

std::string CSymbolContext::GetMetadataEditFolder() const
{
  // Asked on each call, so a changed configuration takes effect without working the folders out
  // again.
  const std::string configured = m_config ? m_config->GetSymbolMetedataEditFolder() : std::string();
  return configured.empty() ? m_metadataEditFolder : configured;
}

void CSymbolContext::SetMetadataEditFolder(const std::string& folder)
{
  // Sets the fallback only: while the configuration names an edit folder, the getter keeps
  // answering that one.
  m_metadataEditFolder = folder;
  FileUtil::EnsureDir(m_metadataEditFolder);
}

std::string CSymbolContext::GetSymbolDataCanonicalFolderIn() const
{
  // Symbol data has no language step, unlike the metadata folders, because one set serves each
  // language.
  return Below(m_symbolFolderIn, {"Data", "Canonical"});
}

std::string CSymbolContext::GetSymbolDataCanonicalFolderOut() const
{
  return Below(m_symbolFolderOut, {"Data", "Canonical"});
}

std::string CSymbolContext::GetSymbolDataCompositeFolderIn() const
{
  return Below(m_symbolFolderIn, {"Data", "Composite"});
}

std::string CSymbolContext::GetSymbolDataCompositeFolderOut() const
{
  return Below(m_symbolFolderOut, {"Data", "Composite"});
}

std::string CSymbolContext::GetSymbolMetadataCanonicalFolderIn() const
{
  return Below(m_symbolFolderIn, {"Metadata", "Canonical", m_language});
}

std::string CSymbolContext::GetSymbolMetadataCanonicalFolderOut() const
{
  return Below(m_symbolFolderOut, {"Metadata", "Canonical", m_language});
}

std::string CSymbolContext::GetSymbolMetadataCompositeFolderIn() const
{
  return Below(m_symbolFolderIn, {"Metadata", "Composite", m_language});
}

std::string CSymbolContext::GetSymbolMetadataCompositeFolderOut() const
{
  return Below(m_symbolFolderOut, {"Metadata", "Composite", m_language});
}

std::string CSymbolContext::GetSymbolDataFilePath() const
{
  return Below(GetSymbolDataCompositeFolderIn(), {"SymbolData.cfa"});
}

std::string CSymbolContext::GetSymbolDataFilePathOut() const
{
  return Below(GetSymbolDataCompositeFolderOut(), {"SymbolData.cfa"});
}

std::string CSymbolContext::GetSymbolMetadataFilePath() const
{
  // For "de" the path ends in "Metadata/Composite/de/SymbolMetadata_de.xml"; the language appears
  // both as folder and in the file name.
  return Below(GetSymbolMetadataCompositeFolderIn(), {"SymbolMetadata_" + m_language + ".xml"});
}

std::string CSymbolContext::GetSymbolMetadataFilePathOut() const
{
  return Below(GetSymbolMetadataCompositeFolderOut(), {"SymbolMetadata_" + m_language + ".xml"});
}

std::string CSymbolContext::GetSymbolMetadataFilePathToLoad() const
{
  // Both paths are needed up front: without a user folder the default output tree is the input's
  // default, the two can be equal, and there is no separate copy to weigh.
  const std::string installed = GetSymbolMetadataFilePath();
  const std::string copy = GetSymbolMetadataFilePathOut();
  // Only the default output tree holds the user's copy; an output tree the configuration names is
  // a conversion's target, never read back.
  if (m_symbolFolderOut != DefaultSymbolFolderOut(m_userFolder) || copy == installed)
    return installed;
  const std::optional<FileTimes> written = TimesOf(copy);
  if (!written)
    return installed;
  // A catalogue installed after the copy was written (a new version of the program) replaces it.
  const std::optional<FileTimes> installedAt = TimesOf(installed);
  // Compares the installed file's status change, not its modification time, which an installer may
  // carry over from the build. A copy written at 100 s loses to a file installed at 200 s even if
  // that file's contents date from 50 s. Equal times, or an installed file that cannot be
  // examined, leave the copy in use.
  if (installedAt && installedAt->statusChanged > written->modified) {
    QLOG_SRC(kLogInfo, kSymbolContextLogSource)
        << "The installed symbol catalogue is newer than the user's copy, which is not read: " << copy;
    return installed;
  }
  return copy;
}

std::string CSymbolContext::GetInfoMetadataFilePath(const CSymbolInfo& info) const
{
  // The value comes from a catalogue file, with either separator. Its "." and ".." steps are left
  // out, so that the path stays inside the input tree.
  std::vector<std::string> parts;
  // Dot steps are dropped, not resolved: "A\..\b.xml" becomes "A/b.xml" below the input tree, not
  // "b.xml".
  FileUtil::SplitPath(info.GetMetadata(), parts);
  std::filesystem::path path(m_symbolFolderIn);
  for (const std::string& part : parts)
    if (part != "." && part != "..")
      path /= part;
  return FileUtil::ResolvePathIgnoringCase(path.string());
}

std::string CSymbolContext::GetFilterPath(SymbolUtil::SymbolFilterType type) const
{
  switch (type) {
  case SymbolUtil::kFilterFavorites:
    return m_favoritesFile;
  case SymbolUtil::kFilterHidden:
    return m_hiddenFile;
  case SymbolUtil::kFilterExcluded:
    return m_excludedFile;
  case SymbolUtil::kFilterCollectionsInactive:
    return m_collectionInactiveFile;
  // Recent and frequent use live in the metrics file, so these types have no list file and answer
  // an empty path.
  case SymbolUtil::kFilterRecent:
  case SymbolUtil::kFilterFrequent:
  case SymbolUtil::kFilterNone:
    break;
  }
  return {};
}

void CSymbolContext::SetFilterPath(SymbolUtil::SymbolFilterType type, const std::string& path)
{
  switch (type) {
  case SymbolUtil::kFilterFavorites:
    m_favoritesFile = path;
    return;
  case SymbolUtil::kFilterHidden:
    m_hiddenFile = path;
    return;
  case SymbolUtil::kFilterExcluded:
    m_excludedFile = path;
    return;
  case SymbolUtil::kFilterCollectionsInactive:
    m_collectionInactiveFile = path;
    return;
  // Nothing is stored for these types, matching the empty path GetFilterPath answers for them.
  case SymbolUtil::kFilterRecent:
  case SymbolUtil::kFilterFrequent:
  case SymbolUtil::kFilterNone:
    return;
  }
}
