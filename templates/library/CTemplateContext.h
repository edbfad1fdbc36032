#pragma once
// The template library's environment: where every file of the library lives (template folders, the
// system templates folder, the configuration input and output folders, the user's configuration,
// favourites and metrics files), the language, the primary domain the user works in with its
// collection filter, the favourites, the usage metrics, the configuration and the sort weights.
// Filled once on the template loader thread, then read by the other threads; it has no lock of its
// own. Domain paths join levels with "\"; folders and files are joined as file-system paths.

#include "symbols/files/CDomainPathMetricDictionary.h"
#include "templates/files/CTemplateFilterDictionary.h"
#include "templates/files/TemplateFilterType.h"
#include "templates/paths/TemplateTreeItemMap.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class CTemplateConfig;
class CTemplateInfo;
class CTemplateSort;

class CTemplateContext {
public:
  // The wildcard of a domain level.
  static constexpr const char* kAllLevels = "ALL";
  // The primary domain's levels: collection, diagram, group.
  static constexpr std::size_t kPrimaryLevels = 3;

  CTemplateContext();
  // The favourites and the metrics write their files when changed.
  virtual ~CTemplateContext();
  CTemplateContext(const CTemplateContext&) = delete;
  CTemplateContext& operator=(const CTemplateContext&) = delete;

  // Folders, language (a code core accepts; else "en" with a warning), program, data and user folders
  // where still empty (the given ones, else the platform's; the user folder is created), the
  // configuration, the user configuration path, the template folders, the sort, the favourites and
  // the metrics, in this order.
  void Initialize(const std::vector<std::string>& templateFolders, const std::string& language,
                  const std::string& programFolder, const std::string& dataFolder, const std::string& userFolder);
  // An empty folder list becomes "<data>/System/Templates"; then the configuration input folder, the
  // system templates folder (created when first set) and the configuration output folder.
  void DetermineTemplateFolders();
  // "<base>/Config/<language>", the base being the first template folder in convert mode, else the
  // data folder. Creates nothing.
  void DetermineTemplateConfigFolderIn();
  // "<data>/Config/<language>", created.
  void DetermineTemplateConfigFolderOut();
  // Both keep a path already set.
  void DetermineUserTemplateConfigFilepath();
  void DetermineTemplateMetricsFilepath();

  void SetTemplateFolders(const std::vector<std::string>& folders) { m_templateFolders = folders; }
  const std::vector<std::string>& GetTemplateFolders() const { return m_templateFolders; }
  int GetState() const { return m_state; }
  void SetState(int state) { m_state = state; }

  // Made on the first call, from the user folder's configuration file.
  std::shared_ptr<CTemplateConfig> GetConfig();
  // Made on the first call, from this context's configuration input folder and language.
  std::shared_ptr<CTemplateSort> GetSort();

  // Each getter answers a copy.
  std::string GetLanguage() const { return m_language; }
  // Stores the code lower-cased ("en" with a warning for no code or one core refuses) and works the
  // folders out again.
  void SetLanguage(const std::string& language);
  std::string GetProgramFolder() const { return m_programFolder; }
  std::string GetDataFolder() const { return m_dataFolder; }
  std::string GetUserFolder() const { return m_userFolder; }
  std::string GetSystemTemplatesFolder() const { return m_systemTemplatesFolder; }
  // Creates the folder and works the configuration output folder out again.
  void SetSystemTemplatesFolder(const std::string& folder);
  std::string GetTemplateConfigFolderIn() const { return m_configFolderIn; }
  void SetTemplateConfigFolderIn(const std::string& folder) { m_configFolderIn = folder; }
  std::string GetTemplateConfigFolderOut() const { return m_configFolderOut; }
  // Creates the folder.
  void SetTemplateConfigFolderOut(const std::string& folder);
  std::string GetFavoritesFilepath() const { return m_favoritesFile; }
  void SetFavoritesFilepath(const std::string& path) { m_favoritesFile = path; }
  std::string GetUserTemplateConfigFilepath() const { return m_userConfigFile; }
  void SetUserTemplateConfigFilepath(const std::string& path) { m_userConfigFile = path; }
  std::string GetTemplateMetricsFilepath() const { return m_metricsFile; }
  void SetTemplateMetricsFilepath(const std::string& path) { m_metricsFile = path; }

  // The primary domain. An empty diagram is stored as "ALL"; the group is stored as it comes.
  std::string GetPrimaryDiagram() const { return PrimaryLevels()[1]; }
  void SetPrimaryDiagram(const std::string& diagram);
  std::string GetPrimaryGroup() const { return PrimaryLevels()[2]; }
  void SetPrimaryGroup(const std::string& group);
  std::size_t GetPrimaryDomainLastIndex() const { return m_primary.size() - 1; }
  std::string GetPrimaryDomainPath() const;
  // Appends levels first to last; nothing unless first <= last < level count.
  void GetPrimaryDomainLevels(std::size_t first, std::size_t last, std::vector<std::string>& out) const;
  bool IsPrimaryDomainEmpty() const;
  const std::shared_ptr<std::set<std::string>>& GetCollectionFilter() const { return m_collectionFilter; }
  void SetCollectionFilter(const std::set<std::string>& collections);

  // Whether a path of these levels lies in a domain of those: exact texts, "ALL" on either side
  // agrees at levels 1 and 2, and under DictFiltersBeforePrimary the path's collection must be "ALL"
  // or in a non-empty collection filter. Only levels both have take part; the label and the domain's
  // collection are never compared. No levels on either side: no.
  bool MatchDomain(const std::vector<std::string>& pathLevels, const std::vector<std::string>& domainLevels) const;
  bool IsInPrimaryDomain(const std::string& domainPath) const;
  bool IsInPrimaryDomain(const std::vector<std::string>& pathLevels) const;
  bool IsInDomain(const std::string& domainPath, const std::vector<std::string>& domainLevels) const;

  bool IsFavorite(const std::string& templatePath) const { return m_favorites.Contains(templatePath); }
  long AddFavorite(const std::string& templatePath) { return m_favorites.Add(templatePath); }
  long RemoveFavorite(const std::string& templatePath) { return m_favorites.Remove(templatePath); }
  const CTemplateFilterDictionary& GetFavorites() const { return m_favorites; }
  // Favourites: add (operation 0) or remove; recent and frequent come from the metrics, so adding
  // changes nothing and removing is refused with an error record; other lists change nothing.
  void UpdateFilter(const std::set<std::string>& templatePaths, TemplateUtil::TemplateFilterOperation operation,
                    TemplateUtil::TemplateFilterType type);
  void UpdateFilter(const CTemplateInfo& info, TemplateUtil::TemplateFilterOperation operation,
                    TemplateUtil::TemplateFilterType type);

  // The metric under "<template path>\UseCount" and "…\LastUseTime"; 0 when none.
  std::uint32_t GetUseCount(const std::string& templatePath) const;
  std::uint32_t GetLastUseTime(const std::string& templatePath) const;
  CDomainPathMetricDictionary& GetMetrics() { return m_metrics; }
  // The sort's weight of the domain path; -1 when it has none or there is no sort yet.
  int GetSortWeight(const std::string& domainPath) const;
  // The configuration's search option (made on first use).
  bool GetMatchCase();
  void SetMatchCase(bool on);

  // Aggregate view 3 fills the favourites, 4 and 5 the metric tree; other views nothing. Returns 0.
  long PopulateTree(ITemplateTree& tree, const std::string& searchText, std::size_t first, std::size_t last,
                    const std::string& rootText, int view, TemplateTreeItemMap& items);
  // Kind 4 (recent): the "LastUseTime" metrics, at most MaxRecentTemplates; kind 5 (frequent): the
  // "UseCount" metrics, at most MaxFrequentTemplates; largest values first, each key as a chain of
  // items. 9 with the warning "STATUS_DICT_EMPTY" when there are none, else 0. The search text is
  // not used.
  long PopulateTemplateMetricTree(ITemplateTree& tree, const std::string& searchText, std::size_t first,
                                  std::size_t last, const std::string& rootText, int kind, TemplateTreeItemMap& items);

  // "Template Context" and the primary levels, each line led by a line break.
  std::string ToString() const;

private:
  void ApplyFilter(const std::string& templatePath, TemplateUtil::TemplateFilterOperation operation,
                   TemplateUtil::TemplateFilterType type);
  bool FiltersBeforePrimary() const;

  std::vector<std::string> m_templateFolders;
  int m_state = 0;
  std::string m_language;
  std::string m_programFolder;
  std::string m_dataFolder;
  std::string m_userFolder;
  std::string m_systemTemplatesFolder;
  std::string m_configFolderIn;
  std::string m_configFolderOut;
  std::string m_favoritesFile;
  std::string m_userConfigFile;
  std::string m_metricsFile;
  // A copy of the primary domain's levels, taken under its lock.
  std::vector<std::string> PrimaryLevels() const;

  // The main thread sets the primary domain while a background rescan matches templates against it.
  mutable std::mutex m_primaryMutex;
  std::vector<std::string> m_primary;
  std::shared_ptr<std::set<std::string>> m_collectionFilter;
  CTemplateFilterDictionary m_favorites{TemplateUtil::kFilterFavorites};
  CDomainPathMetricDictionary m_metrics;
  std::shared_ptr<CTemplateConfig> m_config;
  std::shared_ptr<CTemplateSort> m_sort;
};

// Writes ToString.
std::ostream& operator<<(std::ostream& out, const CTemplateContext& context);
