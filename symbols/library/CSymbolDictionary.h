#pragma once
// The symbol catalogue in memory: every catalogued symbol as a shared CSymbolInfo under its symbol
// path, the collections met, the symbols' pictures for the browser, the tree labels the canonical
// readers need, and the counters of a load. The readers add symbols through AddSymbols, which applies
// the user's lists and the library's duplicate rules; the browser and the symbol documents look
// symbols up. Filled on the loader thread, then used on the user-interface thread only.

#include "symbols/files/SymbolFilterType.h"
#include "symbols/library/SymbolPictureList.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CSymbol;
class CSymbolConfig;
class CSymbolContext;
class CSymbolInfo;
class SymbolElementTexts;
class XmlCursor;

class CSymbolDictionary {
public:
  using SymbolMap = std::map<std::string, std::shared_ptr<CSymbolInfo>>;

  // Empty, with the blank default picture at index 0.
  CSymbolDictionary();
  // Saves a modified catalogue first, unless a write of it has failed already.
  virtual ~CSymbolDictionary();
  CSymbolDictionary(const CSymbolDictionary&) = delete;
  CSymbolDictionary& operator=(const CSymbolDictionary&) = delete;

  // Keeps the context and its configuration; loads unless the configuration is in convert mode
  // (then 0 without loading). The load's status otherwise.
  long Initialize(std::shared_ptr<CSymbolContext> context);
  // Reads the catalogue files the configuration names: the composite file of the language, then the
  // canonical files with their tree files. Logs the statistics block; the composite reader's status,
  // or 9 when symbols failed while converting canonical files to a composite file.
  long Load();
  // The tree files, then every canonical symbol file, in the order an NTFS listing gives them.
  void ProcessSymbolMetadataCanonicalFiles();
  long ProcessSymbolMetadataCanonicalTreeFiles();
  // One tree file into the tree labels: 0, or 3 when it does not load.
  long LoadCanonicalSymbolTreeFile(const std::string& path);
  // One canonical symbol file into the dictionary: 0 or the status of the step that refused it.
  long LoadCanonicalSymbolFile(const std::string& path);
  // The record of the canonical file's "Symbol" element, the markup's current element.
  long ParseSymbolMetadataCanonicalNode(const std::shared_ptr<CSymbol>& symbol, const std::string& path);
  // The ring values of the current "Symbol" element's texts; 18 for inconsistent ones (nothing stored then).
  long ParseRingInfo(const std::shared_ptr<CSymbol>& symbol, const SymbolElementTexts& texts);
  // The symbol paths of the canonical file's "InstanceDefaults" and "InstanceList"; 14 for none.
  long ParseCanonicalSymbolPaths(std::vector<std::string>& paths);
  // Every "Symbol" of the loaded composite document; the status of the last one, 1 without "SymbolList".
  long ParseSymbolMetadataComposite();
  // The record of one composite "Symbol" element, the markup's current element; 0 or 16.
  long ParseSymbolMetadataCompositeNode(const std::shared_ptr<CSymbol>& symbol, const std::string& path);
  // The "SymbolPath" texts of the current composite "Symbol"; 14 for none.
  long ParseCompositeSymbolPathList(std::vector<std::string>& paths);
  // Collects the paths of the symbol just read and adds it under them.
  long ParseSymbolAttribues(const std::shared_ptr<CSymbol>& symbol);
  // The canonical files read while DictDeletesCanonical is on: deleted only once the composite file
  // that keeps their symbols has been written.
  const std::vector<std::string>& GetCanonicalFilesToDelete() const { return m_canonicalFilesToDelete; }
  // The clock that times a load; the steady clock when empty.
  using LoadClock = std::function<std::chrono::steady_clock::time_point()>;
  void SetLoadClock(LoadClock clock) { m_loadClock = std::move(clock); }
  // Writes the catalogue in the form the save type names (SymbolUtil::SymbolDictSaveType), dynamic
  // symbols left out: 0; 10 for another type; 4 when a file could not be written. A catalogue written
  // is no longer modified (its records keep their marks); one that was not stays modified. An empty
  // catalogue is not written (0).
  long Save(int saveType);
  // Save in the composite form.
  long SaveComposite();
  // One symbol under all its paths, from the record of the first: a "Symbol" element of the composite
  // document, or its own file when the record is marked modified. Empties the paths.
  long SaveSymbol(const std::shared_ptr<CSymbolInfo>& info, std::vector<std::string>& paths, int saveType);
  // Writes the composite document to the output tree's composite file; after a write that succeeded
  // the canonical files held back for it are deleted. 0 or 4.
  long SaveSymbolMetadataComposite(const std::shared_ptr<CSymbolInfo>& info);
  // A modified record as a single-symbol file with its paths as "DomainPath" elements. 0 or 4.
  long SaveCanonicalSymbol(const std::shared_ptr<CSymbolInfo>& info, const std::vector<std::string>& paths);
  // The output tree's composite folder and the record's Metadata name (in convert mode its file name's
  // stem and ".xml"); empty, with an error record, for a name that would leave that folder.
  std::string SingleSymbolFilePath(const CSymbolInfo& info) const;
  // The catalogue exported for the web diagram editor into the folder (SymbolJson::SaveAsCompositeJson):
  // true when every file was written. The dictionary does not change.
  bool SaveAsCompositeJson(const std::string& folder) const;
  // Empties the symbols and the tree labels; the pictures go back to the default alone.
  void Clear();
  // Clear, the diagram, layer and primary group of the view back to "ALL", the counters to 0.
  void Reset();
  // Saves when modified, clears, resets the view's lower levels and loads again; the load's status.
  // When the save fails the catalogue stays in memory, still modified, and the save's status comes back.
  long Reload();
  bool HasSymbols() const { return !m_symbolMap.empty(); }

  // Adds the symbol under each of its paths. Paths outside the view (when the configuration filters
  // before the primary group), excluded paths and paths of inactive collections are left out. A path
  // already taken keeps its entry in convert mode (status 25 or 26 then, the last met counting) and
  // otherwise goes to the newer symbol when that has a metadata name.
  long AddSymbols(const std::shared_ptr<CSymbol>& symbol, const std::vector<std::string>& paths);
  // Inserts a ready entry unless its path is taken; answers whether the entry is modified, and marks
  // the dictionary modified when it is.
  bool InsertSymbolInfo(const std::shared_ptr<CSymbolInfo>& info);
  // The symbol's metadata name, else the canonical file being read, else the name a reader handed
  // over, else one made from the leaf name; the handed-over name is used up either way.
  std::string ResolveMetadataName(const CSymbolInfo& info);
  // Records, from the children of the markup's current element at every depth, each child's id path
  // (the parent's, "/" and its "id") with its label path (the parent's, "\" and its "label"); the
  // first label of an id path stays.
  void ReadTreeNodes(const std::string& parentIdPath, const std::string& parentLabelPath);
  // Records one id path with its label path unless the id path has one already.
  void AddSymbolTreeNode(const std::string& idPath, const std::string& labelPath);

  // Look-ups; none changes the dictionary.
  std::shared_ptr<CSymbolInfo> GetSymbolInfo(const std::string& path) const;
  // The first in path order whose symbol has that file name.
  std::shared_ptr<CSymbolInfo> FindSymbolInfoByName(const std::string& name) const;
  // The neighbour in the symbol's ring, when both sides name each other; the last in path order when
  // several do.
  std::shared_ptr<CSymbolInfo> GetRingNext(const CSymbolInfo& info) const;
  std::shared_ptr<CSymbolInfo> GetRingPrev(const CSymbolInfo& info) const;
  const SymbolMap& GetSymbolMap() const { return m_symbolMap; }
  const SymbolPictureList& GetPictures() const { return m_pictures; }
  SymbolPictureList& GetPictures() { return m_pictures; }
  // Level 1 of every path offered, left-out paths included; never emptied.
  const std::set<std::string>& GetCollectionNames() const { return m_collectionNames; }
  // The entries the loads since the last Clear left out (outside the view, excluded, of an inactive
  // collection); the composite file keeps them.
  const SymbolMap& GetLeftOut() const { return m_leftOut; }
  // Every path offered that was left out as excluded or of an inactive collection; never emptied.
  const std::set<std::string>& GetDroppedPaths() const { return m_droppedPaths; }
  std::set<std::string> GetLayerNames() const;
  std::vector<std::shared_ptr<CSymbolInfo>> GetSymbolsInLayer(const std::string& layer) const;
  // The distinct paths one level below the domain path's levels first to last among the entries, in
  // the order met; a ring-only symbol's own path is left out.
  static std::vector<std::string> GetSubDomains(const std::vector<std::shared_ptr<CSymbolInfo>>& infos,
                                                const std::string& path, std::size_t first, std::size_t last);
  // Appends the path of every symbol that the domain path, taken as a view, accepts.
  void CollectPathsInDomain(const std::string& domainPath, std::vector<std::string>& paths) const;
  // Appends the path of every symbol whose group path (level 4 to the leaf) starts with the prefix.
  void CollectPathsWithGroupPrefix(const std::string& prefix, std::vector<std::string>& paths) const;
  // Blanks as "_", backslashes as "|".
  static std::string PathToKey(const std::string& text);
  // Replaces the levels by the label path of the id path; an unknown or empty label path is logged
  // and leaves them as they were.
  void GetSymbolTreeFromMap(const std::string& idPath, std::vector<std::string>& levels) const;
  const std::map<std::string, std::string>& GetSymbolTreeMap() const { return m_symbolTreeMap; }
  // Set by the dictionary or by any of its symbols.
  bool IsModified() const;
  void SetModified(bool modified) { m_modified = modified; }

  // The user-list flags of a loaded entry; 23, with an error record, for a path not loaded. Neither
  // marks the dictionary modified.
  long AddFavorite(const std::string& path);
  long RemoveFavorite(const std::string& path);
  long AddHidden(const std::string& path);
  long RemoveHidden(const std::string& path);
  long AddExcluded(const std::string& path);
  long RemoveExcluded(const std::string& path);

  // One use of the symbol at the path, now: 0, or 23 with an error record when the path is not loaded.
  long UpdateSymbolMetrics(const std::string& path);
  // One use of an entry in hand.
  static void UpdateSymbolMetrics(CSymbolInfo& info);
  // A change of a user list or of the usage for each path: a favourite added or removed; hiding also
  // takes the favourite mark, excluding takes the favourite and hidden marks (the context's list hides
  // the symbol); recent and frequent count a use; removing from those does nothing. Lifting
  // exclusions loads the catalogue again and answers the load's status; otherwise 0. A path not
  // loaded is logged and passed over.
  long UpdateFilter(const std::set<std::string>& paths, SymbolUtil::SymbolFilterOperation operation,
                    SymbolUtil::SymbolFilterType type);
  // The same for one entry; lifting its exclusion reloads the dictionary (Reload's status).
  long UpdateFilter(CSymbolInfo& info, SymbolUtil::SymbolFilterOperation operation, SymbolUtil::SymbolFilterType type);
  // Every entry not excluded notes whether the context's view takes its path.
  void ApplyFilter();
  // Ranks the entry's name, its best keyword and (with includeDomain) its first matching group level
  // against the text; stores the best rank and answers true, or false when nothing matches. Without
  // matchCase the caller passes the text upper-cased.
  bool MatchSearchText(const std::string& text, CSymbolInfo& info, bool includeDomain, bool matchCase) const;
  // Erases every entry the domain path, taken as a view, takes (also among those the load left out);
  // modified when a loaded one went.
  void RemoveSymbolsUnderDomain(const std::string& domainPath);
  // Takes the hidden mark off every entry under the domain path, or whose group path starts with the text.
  void UnhideDomain(const std::string& domainPath);
  void UnhideByPrefix(const std::string& prefix);
  void RemoveDynamicSymbols();
  // Every record marked modified and the dictionary modified: the next save rewrites everything.
  void MarkAllModified();

  // The catalogue in the log at information severity, each listing framed by its opening and
  // closing line, with the log's record flags 1, 6, 7 and 8 off while it is written: one full row per
  // symbol; one short row per symbol (the levels, the leaf, the metadata name); the number of
  // collections and of symbols in each; every record's labelled text.
  void LogCatalog() const;
  void LogCatalogBrief() const;
  void LogCollectionSummary() const;
  void LogVerbose() const;

  // What the readers and writers work with.
  const std::shared_ptr<CSymbolContext>& GetContext() const { return m_context; }
  const std::shared_ptr<CSymbolConfig>& GetConfig() const { return m_config; }
  const std::shared_ptr<XmlCursor>& GetMarkup() const { return m_markup; }
  void SetMarkup(std::shared_ptr<XmlCursor> markup) { m_markup = std::move(markup); }
  bool IsReadingCanonical() const { return m_readingCanonical; }
  void SetReadingCanonical(bool reading) { m_readingCanonical = reading; }
  std::int32_t GetSymbolsParsed() const { return m_symbolsParsed; }
  std::int32_t GetFilesParsed() const { return m_filesParsed; }
  void CountFileParsed() { ++m_filesParsed; }
  std::int32_t GetSymbolsFailed() const { return m_symbolsFailed; }
  void CountSymbolFailed() { ++m_symbolsFailed; }
  const std::string& GetCurrentCanonicalFile() const { return m_currentCanonicalFile; }
  void SetCurrentCanonicalFile(const std::string& path) { m_currentCanonicalFile = path; }
  const std::string& GetCurrentMetadataName() const { return m_currentMetadataName; }
  void SetCurrentMetadataName(const std::string& name) { m_currentMetadataName = name; }

private:
  // One path's change of a user list or of the usage (not lifting an exclusion).
  void ApplyListChange(const std::string& path, SymbolUtil::SymbolFilterOperation operation,
                       SymbolUtil::SymbolFilterType type);
  // The entry at the path, or an error record naming the operation and 23.
  long SetFlag(const std::string& path, const char* operation, void (CSymbolInfo::*set)(bool), bool on);
  // The diagram, layer and primary group of the context's view back to "ALL".
  void ResetViewLevels();
  // The keywords of the current "Symbol" element's "KeywordList"; the cursor stays after it.
  void ReadKeywords(CSymbol& symbol);
  // The statistics block of a load that took the milliseconds.
  void LogLoadStatistics(long long milliseconds) const;
  // Keeps an entry the load left out (outside the view, excluded, of an inactive collection) for the
  // composite file: a save writes the whole catalogue, not only what this user is shown.
  void KeepLeftOut(const std::shared_ptr<CSymbolInfo>& info);
  // A second symbol for a taken path; the status of a duplicate in convert mode, else 0.
  long InsertOverExisting(const std::shared_ptr<CSymbolInfo>& info, SymbolMap::iterator existing);

  SymbolMap m_symbolMap;
  std::set<std::string> m_collectionNames;
  std::set<std::string> m_droppedPaths;
  SymbolMap m_leftOut;
  SymbolPictureList m_pictures;
  std::shared_ptr<CSymbolContext> m_context;
  std::shared_ptr<CSymbolConfig> m_config;
  bool m_modified = false;
  // A catalogue file could not be written: reported once, not tried again on the way out.
  bool m_writeFailed = false;
  bool m_readingCanonical = false;
  std::int32_t m_symbolsParsed = 0;
  std::int32_t m_filesParsed = 0;
  std::int32_t m_symbolsFailed = 0;
  std::shared_ptr<XmlCursor> m_markup;
  std::map<std::string, std::string> m_symbolTreeMap;
  std::string m_currentCanonicalFile;
  std::string m_currentMetadataName;
  std::vector<std::string> m_canonicalFilesToDelete;
  LoadClock m_loadClock;
};
