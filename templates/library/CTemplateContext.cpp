/*
 * Works out where the template library keeps its files and makes the configuration and the sort on
 * first use. Initialize runs the steps in a fixed order, because later ones read what earlier ones
 * stored: folders and language first, then the configuration, the paths built from them, and last
 * the sort, favourites and metrics that load from those paths. The setters for language and system
 * folder repeat only the path steps that follow from them.
 */
#include "templates/library/CTemplateContext.h"

#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "core/globals/InstallFolders.h"
#include "core/language/LanguageFiles.h"
#include "templates/files/CTemplateConfig.h"
#include "templates/files/CTemplateSort.h"

#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <string_view>

namespace {

constexpr const char* kDefaultLanguage = "en";

// A folder or file below a folder, joined as a file-system path.
std::string Below(const std::string& root, std::initializer_list<std::string_view> parts)
{
  // For example, root "data" with "Config" and "en" gives data/Config/en. An empty root gives a
  // relative path, so the base folders have to be filled in first.
  std::filesystem::path path(root);
  for (const std::string_view part : parts)
    path /= part;
  return path.string();
}

// The folder, created on disk with its missing parents.
std::string MadeFolder(const std::string& folder)
{
  FileUtil::EnsureDir(folder);
  return folder;
}

}  // namespace

// The primary domain starts as three "ALL" levels. The collection filter starts as an empty set,
// not as null, while the configuration and the sort stay null until first asked for.
CTemplateContext::CTemplateContext()
    : m_primary(kPrimaryLevels, kAllLevels), m_collectionFilter(std::make_shared<std::set<std::string>>())
{}

CTemplateContext::~CTemplateContext() = default;

void CTemplateContext::Initialize(const std::vector<std::string>& templateFolders, const std::string& language,
                                  const std::string& programFolder, const std::string& dataFolder,
                                  const std::string& userFolder)
{
  SetTemplateFolders(templateFolders);
  // A language that was set before Initialize wins over the argument.
  if (m_language.empty())
    m_language = AcceptedLanguageCode(language);
  if (m_language.empty()) {
    m_language = kDefaultLanguage;
    QLOG(kLogWarning) << "No language specified - using default language: " << m_language;
  }
  // The first three arguments are filled in, the last three are the caller's suggestions.
  // Everything below builds on these folders.
  FillLibraryFolders(m_programFolder, m_dataFolder, m_userFolder, programFolder, dataFolder, userFolder);

  // Has to come after the user folder is known and before the template folders, since the
  // configuration decides on convert mode.
  GetConfig();
  DetermineUserTemplateConfigFilepath();
  DetermineTemplateFolders();
  // The sort is made once and kept, so it must wait until the language and the configuration input
  // folder are settled.
  GetSort();
  m_favorites.Initialize(*this);
  DetermineTemplateMetricsFilepath();
  m_metrics.Initialize(m_metricsFile);
}

void CTemplateContext::DetermineTemplateFolders()
{
  if (m_templateFolders.empty())
    m_templateFolders.push_back(Below(m_dataFolder, {"System", "Templates"}));
  // Runs after the default folder was added, because convert mode takes the first template folder
  // as its base. Both configuration folders are worked out anew on each run, replacing any set by
  // hand, while a system templates folder already set stays.
  DetermineTemplateConfigFolderIn();
  if (m_systemTemplatesFolder.empty())
    m_systemTemplatesFolder = MadeFolder(Below(m_dataFolder, {"System", "Templates"}));
  DetermineTemplateConfigFolderOut();
}

void CTemplateContext::DetermineTemplateConfigFolderIn()
{
  // Looks at m_config directly, so that asking for a path does not create a configuration; without
  // one the data folder is the base. With template folder "T" and language "en", convert mode
  // gives T/Config/en.
  const bool convertMode = m_config && m_config->GetDictInConvertMode() && !m_templateFolders.empty();
  m_configFolderIn = Below(convertMode ? m_templateFolders.front() : m_dataFolder, {"Config", m_language});
  QLOG(kLogInfo) << "TemplateConfigFolderIn: " << m_configFolderIn;
}

void CTemplateContext::DetermineTemplateConfigFolderOut()
{
  m_configFolderOut = MadeFolder(Below(m_dataFolder, {"Config", m_language}));
}

void CTemplateContext::DetermineUserTemplateConfigFilepath()
{
  if (m_userConfigFile.empty())
    m_userConfigFile = Below(m_userFolder, {"TemplateConfig.xml"});
  QLOG(kLogInfo) << "m_strUserTemplateConfigFilepath   : " << m_userConfigFile;
}

void CTemplateContext::DetermineTemplateMetricsFilepath()
{
  if (m_metricsFile.empty())
    m_metricsFile = Below(m_userFolder, {"TemplateMetrics.xml"});
  QLOG(kLogInfo) << "TemplateMetricsFilepath   : " << m_metricsFile;
}

std::shared_ptr<CTemplateConfig> CTemplateContext::GetConfig()
{
  // The user folder is passed only when the object is made. A call before Initialize, also through
  // GetMatchCase or SetMatchCase, would make it with the folder still empty and keep it.
  if (!m_config)
    m_config = std::make_shared<CTemplateConfig>(m_userFolder);
  return m_config;
}

std::shared_ptr<CTemplateSort> CTemplateContext::GetSort()
{
  if (!m_sort)
    m_sort = std::make_shared<CTemplateSort>(*this);
  return m_sort;
}

void CTemplateContext::SetLanguage(const std::string& language)
{
  // Unlike Initialize, this replaces a language already set.
  m_language = AcceptedLanguageCode(language);
  if (m_language.empty()) {
    m_language = kDefaultLanguage;
    QLOG(kLogWarning) << "No language specified - using default language: " << m_language;
  }
  DetermineTemplateFolders();
}

void CTemplateContext::SetSystemTemplatesFolder(const std::string& folder)
{
  m_systemTemplatesFolder = MadeFolder(folder);
  // This overwrites a folder given to SetTemplateConfigFolderOut, so call that one afterwards.
  DetermineTemplateConfigFolderOut();
}

void CTemplateContext::SetTemplateConfigFolderOut(const std::string& folder)
{
  m_configFolderOut = MadeFolder(folder);
}

int CTemplateContext::GetSortWeight(const std::string& domainPath) const
{
  // Being const, this does not make the sort; until GetSort has run, every path answers -1.
  return m_sort ? m_sort->GetSortWeight(domainPath) : -1;
}

bool CTemplateContext::GetMatchCase()
{
  return GetConfig()->GetMatchCase();
}

void CTemplateContext::SetMatchCase(bool on)
{
  GetConfig()->SetMatchCase(on);
}

std::string CTemplateContext::ToString() const
{
  // One copy for all three lines: reading the levels one by one could mix values from before and
  // after a change by another thread.
  const std::vector<std::string> primary = PrimaryLevels();
  return "\nTemplate Context\n- Collection    : " + primary[0] + "\n- Diagram       : " + primary[1] +
         "\n- Primary Group : " + primary[2];
}

std::ostream& operator<<(std::ostream& out, const CTemplateContext& context)
{
  return out << context.ToString();
}
