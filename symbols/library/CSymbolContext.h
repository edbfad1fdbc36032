#pragma once
// The symbol library's environment: where every file of the library lives (the input tree shipped with
// the program, the writable output tree, the per-user files), the language the catalogue is read in,
// and the view the user looks at (application, collection, diagram, layer, primary group, further
// groups). It owns the four user lists and the usage metrics, and makes the configuration and the
// group sort table on first use. Filled on the symbol loader thread, then used on the user-interface
// thread only; nothing is locked.

#include "symbols/files/CDomainPathMetricDictionary.h"
#include "symbols/files/CSymbolFilterDictionary.h"
#include "symbols/files/ISymbolFileContext.h"
#include "symbols/files/SymbolFilterType.h"
#include "symbols/paths/SymbolUtil.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CSymbolConfig;
class CSymbolInfo;
class CSymbolSort;

class CSymbolContext : public ISymbolFileContext {
public:
  // The wildcard of a view level and of a symbol level.
  static constexpr const char* kAllLevels = "ALL";
  // The view always has the named levels, application to primary group.
  static constexpr std::size_t kNamedViewLevels = 5;

  // No folders yet; a view of five "ALL" levels; empty lists and metrics; no configuration or sort table.
  CSymbolContext();
  // The lists and the metrics save themselves when modified.
  ~CSymbolContext() override;
  CSymbolContext(const CSymbolContext&) = delete;
  CSymbolContext& operator=(const CSymbolContext&) = delete;

  // Fills the language and the folders that are still empty (the folders given, else the platform's),
  // creates the user folder, makes the configuration, works out the library's folders, makes the sort
  // table and loads the four lists and the metrics. A second call keeps what is set and recomputes
  // only the two configuration folders and the metadata edit folder.
  void Initialize(const std::string& language, const std::string& programFolder, const std::string& dataFolder,
                  const std::string& userFolder);
  // Fills the two symbol folders when empty (in: the program folder's "System/Symbols"; out: the same
  // below the user folder) and works out the rest.
  void DetermineSymbolFolders();
  // The configuration input folder: the input tree, "Config" and the language. Creates nothing.
  void DetermineSymbolConfigFolderIn();
  // The configuration output folder and the metadata edit folder, recomputed; creates the output folders.
  void DetermineSymbolFoldersOut();
  void DetermineUserSymbolConfigFilepath();
  void DetermineSymbolMetricsFilepath();

  // Made with the user folder on the first call. The configuration's input and output folders, when
  // set, replace the symbol folders on every call.
  std::shared_ptr<CSymbolConfig> GetConfig();
  // Made on the first call from this context's configuration input folder and language.
  std::shared_ptr<CSymbolSort> GetSort();
  // The sort table's weight of the domain path; -1 when unknown or when there is no sort table yet.
  virtual int GetSortWeight(const std::string& domainPath) const;
  // False when there is no configuration yet.
  bool GetMatchCase() const;
  // Marks the configuration modified; nothing when there is none yet.
  void SetMatchWord(bool on);

  // The folder and file fields. Each getter answers a copy.
  std::string GetLanguage() const override { return m_language; }
  // Stores the language lower-cased and works the folders out again.
  void SetLanguage(const std::string& language);
  std::string GetProgramFolder() const { return m_programFolder; }
  std::string GetDataFolder() const { return m_dataFolder; }
  std::string GetUserFolder() const override { return m_userFolder; }
  std::string GetSymbolFolderIn() const { return m_symbolFolderIn; }
  void SetSymbolFolderIn(const std::string& folder);
  std::string GetSymbolFolderOut() const { return m_symbolFolderOut; }
  // Creates the folder.
  void SetSymbolFolderOut(const std::string& folder);
  std::string GetSymbolConfigFolderIn() const { return m_symbolConfigFolderIn; }
  void SetSymbolConfigFolderIn(const std::string& folder) { m_symbolConfigFolderIn = folder; }
  std::string GetSymbolConfigFolderOut() const { return m_symbolConfigFolderOut; }
  // Creates the folder.
  void SetSymbolConfigFolderOut(const std::string& folder);
  // The configuration's metadata edit folder when it names one, else the field.
  std::string GetMetadataEditFolder() const;
  // Creates the folder.
  void SetMetadataEditFolder(const std::string& folder);
  std::string GetFavoritesFilepath() const { return m_favoritesFile; }
  void SetFavoritesFilepath(const std::string& path) { m_favoritesFile = path; }
  std::string GetHiddenFilepath() const { return m_hiddenFile; }
  void SetHiddenFilepath(const std::string& path) { m_hiddenFile = path; }
  std::string GetCollectionInactiveFilepath() const { return m_collectionInactiveFile; }
  void SetCollectionInactiveFilepath(const std::string& path) { m_collectionInactiveFile = path; }
  std::string GetExcludedFilepath() const { return m_excludedFile; }
  void SetExcludedFilepath(const std::string& path) { m_excludedFile = path; }
  std::string GetUserSymbolConfigFilepath() const { return m_userSymbolConfigFile; }
  void SetUserSymbolConfigFilepath(const std::string& path) { m_userSymbolConfigFile = path; }
  std::string GetSymbolMetricsFilepath() const { return m_symbolMetricsFile; }
  void SetSymbolMetricsFilepath(const std::string& path) { m_symbolMetricsFile = path; }

  // Paths derived from the fields on every call.
  std::string GetSymbolDataCanonicalFolderIn() const;
  std::string GetSymbolDataCanonicalFolderOut() const;
  std::string GetSymbolDataCompositeFolderIn() const;
  std::string GetSymbolDataCompositeFolderOut() const;
  std::string GetSymbolMetadataCanonicalFolderIn() const;
  std::string GetSymbolMetadataCanonicalFolderOut() const;
  std::string GetSymbolMetadataCompositeFolderIn() const;
  std::string GetSymbolMetadataCompositeFolderOut() const;
  // The compound symbol data file "SymbolData.cfa" of the input and of the output tree.
  std::string GetSymbolDataFilePath() const;
  std::string GetSymbolDataFilePathOut() const;
  // The composite metadata file "SymbolMetadata_<language>.xml" of the input and of the output tree.
  std::string GetSymbolMetadataFilePath() const;
  std::string GetSymbolMetadataFilePathOut() const;
  // The composite file a load reads: the user's copy in the default output tree when there is one,
  // unless the input tree's file was installed after the copy was written; else the input tree's.
  std::string GetSymbolMetadataFilePathToLoad() const;
  // The symbol's metadata file in the input tree.
  std::string GetInfoMetadataFilePath(const CSymbolInfo& info) const;

  // What the library's own files ask.
  std::string GetConfigInFolder() const override { return m_symbolConfigFolderIn; }
  std::string GetFilterPath(SymbolUtil::SymbolFilterType type) const override;
  void SetFilterPath(SymbolUtil::SymbolFilterType type, const std::string& path) override;

  // The view, level by level.
  std::string GetApplication() const { return m_view[SymbolUtil::kApplication]; }
  // "VXR" stands for every application and is stored as "ALL".
  void SetApplication(const std::string& application);
  std::string GetDiagram() const { return m_view[SymbolUtil::kDiagram]; }
  // An empty diagram is stored as "ALL".
  void SetDiagram(const std::string& diagram);
  std::string GetLayer() const { return m_view[SymbolUtil::kLayer]; }
  void SetLayer(const std::string& layer) { m_view[SymbolUtil::kLayer] = layer; }
  std::string GetPrimaryGroup() const { return m_view[SymbolUtil::kPrimaryGroup]; }
  void SetPrimaryGroup(const std::string& group) { m_view[SymbolUtil::kPrimaryGroup] = group; }
  // The whole view; levels past the primary group are the groups below it. A view of fewer than five
  // levels is filled up with "ALL".
  const std::vector<std::string>& GetViewLevels() const { return m_view; }
  void SetViewLevels(std::vector<std::string> levels);
  std::size_t GetViewDepth() const { return m_view.size() - 1; }
  std::string GetViewPath() const;
  // Levels first to last joined with "\"; empty unless first <= last < level count.
  std::string JoinViewLevels(std::size_t first, std::size_t last) const;
  // Appends levels first to last; nothing unless first <= last < level count.
  void CopyViewLevels(std::size_t first, std::size_t last, std::vector<std::string>& out) const;
  bool IsViewEmpty() const;
  // The collections a symbol must belong to when the set is not empty (and the configuration filters
  // before the primary group).
  const std::shared_ptr<std::set<std::string>>& GetCollectionSet() const { return m_collectionSet; }
  void SetCollectionSet(const std::set<std::string>& collections);

  // Whether a symbol of these levels belongs to a view of those: "ALL" on either side agrees at levels
  // 2 to 4 (and 0 when the configuration filters before the primary group), level 1 is tested against
  // the collection set only under that option, further levels must be equal; only the levels both have
  // take part. No levels on either side: no.
  bool MatchLevels(const std::vector<std::string>& symbolLevels, const std::vector<std::string>& viewLevels) const;
  virtual bool MatchesView(const std::string& symbolPath) const;
  bool MatchesView(const std::string& symbolPath, const std::vector<std::string>& viewLevels) const;
  bool MatchesView(const std::vector<std::string>& symbolLevels) const;

  // The user lists, by symbol path (inactive collections by collection name).
  long AddFavorite(const std::string& path) { return m_favorites.AddFilter(path); }
  long RemoveFavorite(const std::string& path) { return m_favorites.RemoveFilter(path); }
  virtual bool IsFavorite(const std::string& path) const { return m_favorites.HasFilter(path); }
  long AddHidden(const std::string& path) { return m_hidden.AddFilter(path); }
  long RemoveHidden(const std::string& path) { return m_hidden.RemoveFilter(path); }
  virtual bool IsHidden(const std::string& path) const { return m_hidden.HasFilter(path); }
  long AddExcluded(const std::string& path) { return m_excluded.AddFilter(path); }
  long RemoveExcluded(const std::string& path) { return m_excluded.RemoveFilter(path); }
  virtual bool IsExcluded(const std::string& path) const { return m_excluded.HasFilter(path); }
  long AddCollectionInactive(const std::string& name) { return m_collectionsInactive.AddFilter(name); }
  long RemoveCollectionInactive(const std::string& name) { return m_collectionsInactive.RemoveFilter(name); }
  bool IsCollectionInactive(const std::string& name) const { return m_collectionsInactive.HasFilter(name); }
  // Whether the path's collection level is on the inactive list.
  virtual bool IsPathCollectionInactive(const std::string& path) const;
  // The options dialog keeps and edits the list itself.
  CSymbolFilterDictionary& GetCollectionInactiveList() { return m_collectionsInactive; }
  const CSymbolFilterDictionary& GetFavoritesList() const { return m_favorites; }
  const CSymbolFilterDictionary& GetHiddenList() const { return m_hidden; }
  const CSymbolFilterDictionary& GetExcludedList() const { return m_excluded; }
  const CDomainPathMetricDictionary& GetMetrics() const { return m_metrics; }

  // The test a name must pass to be written to the favourites, hidden or excluded list file.
  void SetUserListSaveTest(const CSymbolFilterDictionary::SaveTest& test);
  // Writes what is modified now, in this order: the four lists, the usage metrics, the configuration
  // (when made). Their destructors then find nothing to write.
  void SaveModified();

  // The usage metrics of a symbol path; 0 when there is none.
  virtual std::uint32_t GetLastUseTime(const std::string& path) const;
  virtual std::uint32_t GetUseCount(const std::string& path) const;
  // Last use now and one use more.
  void RecordSymbolUse(const std::string& path);
  // Recent: last use now; frequent: one use more; any other list: nothing.
  void UpdateMetric(const std::string& path, SymbolUtil::SymbolFilterType type);
  // One change of a user list or of the metrics for the info's path: hiding also takes the path off
  // the favourites, excluding off the favourites and the hidden list. Removing from the recent or the
  // frequent list is refused with an error record.
  void UpdateFilter(const CSymbolInfo& info, SymbolUtil::SymbolFilterOperation operation,
                    SymbolUtil::SymbolFilterType type);
  // The same for every path of the set, in set order; a refusal is logged once per call.
  void UpdateFilter(const std::set<std::string>& paths, SymbolUtil::SymbolFilterOperation operation,
                    SymbolUtil::SymbolFilterType type);

  // "Symbol Context" and the view's levels, one labelled line each, every line led by a line feed.
  std::string ToString() const;

private:
  // Applies one change to one path; false when the operation is refused for the list.
  bool ApplyFilter(const std::string& path, SymbolUtil::SymbolFilterOperation operation,
                   SymbolUtil::SymbolFilterType type);
  void LogRefusedRemoval(SymbolUtil::SymbolFilterType type) const;

  std::string m_language;
  std::string m_programFolder;
  std::string m_dataFolder;
  std::string m_userFolder;
  std::string m_symbolFolderIn;
  std::string m_symbolFolderOut;
  std::string m_symbolConfigFolderIn;
  std::string m_symbolConfigFolderOut;
  std::string m_metadataEditFolder;
  std::string m_favoritesFile;
  std::string m_hiddenFile;
  std::string m_collectionInactiveFile;
  std::string m_excludedFile;
  std::string m_userSymbolConfigFile;
  std::string m_symbolMetricsFile;
  std::vector<std::string> m_view;
  std::shared_ptr<std::set<std::string>> m_collectionSet;
  CSymbolFilterDictionary m_favorites{SymbolUtil::kFilterFavorites};
  CSymbolFilterDictionary m_hidden{SymbolUtil::kFilterHidden};
  CSymbolFilterDictionary m_collectionsInactive{SymbolUtil::kFilterCollectionsInactive};
  CSymbolFilterDictionary m_excluded{SymbolUtil::kFilterExcluded};
  CDomainPathMetricDictionary m_metrics;
  std::shared_ptr<CSymbolConfig> m_config;
  std::shared_ptr<CSymbolSort> m_sort;
};

// Writes ToString.
std::ostream& operator<<(std::ostream& out, const CSymbolContext& context);
