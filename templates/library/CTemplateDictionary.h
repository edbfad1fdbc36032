#pragma once
// The template catalogue in memory: one shared CTemplateInfo per template file, under the file's path
// lower-cased (letters of Windows-1252 as well as ASCII), the keys ordered by case-sensitive
// comparison, so two files whose paths differ only in case share one entry. Records enter through
// Insert; the template dialogs look them up and search them; the reports write the catalogue into the
// log. Besides the catalogue it keeps every collection and group a new record brought (the
// collections are never taken out while the dictionary lives), the library's context and
// configuration, and the counts of a folder scan.
//
// Threads. The loader, the rescan and the user-interface threads share one dictionary. One
// readers-writer lock guards the catalogue, the two sets, the counts and the composite document:
// - look-ups and reports take it shared and answer copies (vectors and sets of shared records, texts),
//   never references into the catalogue; the searches take it exclusively, as they store ranks;
// - every change takes it exclusively, and so does every change of a catalogued record's fields that
//   change after insertion (favourite, usage, search rank, image, marks): such fields are changed only
//   through the dictionary. A record handed out stays valid when its entry goes (shared ownership);
//   while other threads may change the catalogue, its holder reads only what is fixed at insertion
//   (paths, levels, label, description, keywords), unless it is itself the thread that changes the rest;
// - the lock is never held while the dictionary calls out (the file system, the database, the icon
//   maker, the context's files; the reports' log records aside): a long walk copies the records first
//   and works on the copy;
// - the update running flag is atomic and needs no lock: any thread may clear it to stop a rescan at
//   its next template; so is the stop request that StopUpdateThread makes of a thread not yet running.
// The context and its configuration are set once before the other threads start and only read after;
// the context's template folders aside, which the options sheet replaces while a rescan may be
// scanning them: they are replaced under the lock exclusively and read as a copy under it.
//
// The rescan thread (UpdateFromFileSystemThreadInit) works on the catalogue through the same lock and
// hands its results over in the catalogue and the database; its record has a lock of its own, never
// held while the thread is waited for. The dictionary's destructor waits for the thread before any
// member goes.

#include "core/app/LibraryLoaders.h"
#include "templates/files/TemplateFilterType.h"
#include "templates/library/TemplateIconList.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <string>
#include <vector>

class CTemplateConfig;
class CTemplateContext;
class CTemplateInfo;
class LoaderThread;
class SqliteDatabase;
class SqliteStatement;
class TemplateSaveStatements;
class XmlCursor;

class CTemplateDictionary {
public:
  using TemplateInfoPtr = std::shared_ptr<CTemplateInfo>;
  using TemplateVector = std::vector<TemplateInfoPtr>;
  using TemplateMap = std::map<std::string, TemplateInfoPtr>;
  // The icon of a template file in its stored text form; empty on failure.
  using IconMaker = std::function<std::string(const std::string& filePath)>;
  using Progress = std::function<void(int percent)>;

  // Empty, with a new icon list.
  CTemplateDictionary();
  // Stops the rescan thread and waits for it (StopUpdateThread), then clears the update running flag.
  virtual ~CTemplateDictionary();
  CTemplateDictionary(const CTemplateDictionary&) = delete;
  CTemplateDictionary& operator=(const CTemplateDictionary&) = delete;

  // Keeps the context (replacing an earlier one) and takes the configuration from it.
  void SetContext(std::shared_ptr<CTemplateContext> context);
  std::shared_ptr<CTemplateContext> GetContext() const { return m_context; }
  std::shared_ptr<CTemplateConfig> GetConfig() const { return m_config; }

  // The one way a loaded record enters the catalogue; always true. The record's modified time becomes
  // its file's last-write time (0 when the file cannot be queried). Under DictFiltersBeforePrimary a
  // record outside the primary domain is left out. A new file enters with its collection and group
  // added to the sets and its favourite mark and group sort weight from the context. The same file
  // (paths equal, case-sensitive) clears the missing mark of both records and, when its modified time
  // changed, the new record takes the entry's place as it stands; an unchanged file drops the new
  // record. The record that takes a changed file's place keeps what the catalogue knew of the file
  // beyond it: the entry's favourite mark, database id, use count and last use time, and the group
  // sort weight (from the context, the entry's without one); its collection and group join the sets. A
  // path that differs from the entry's only in case changes nothing.
  bool Insert(const TemplateInfoPtr& info);
  // Enters the record under its lower-cased file path; a key already present keeps its entry and
  // writes an error record.
  void Add(const TemplateInfoPtr& info);
  // Erases the entry of the key, lower-cased first; nothing when there is none.
  void RemoveEntry(const std::string& key);
  // Marks the catalogued record of the file favourite (in memory only): 0, or 24 with an error record
  // when the catalogue has no record of that path.
  long AddFavorite(const std::string& filePath);
  // The record of the file path in any letter case; empty when absent.
  TemplateInfoPtr GetTemplate(const std::string& filePath) const;
  TemplateInfoPtr GetTemplateInfo(const std::string& filePath) const { return GetTemplate(filePath); }
  // A copy of the record of the file path (any letter case), taken under the lock; empty when absent.
  // Who changes a record's fixed fields (label, description, group, keywords, icon) changes a copy and
  // hands it back through UpdateTemplate, which puts it in the entry's place: a thread that holds the
  // catalogued record (a rescan copying it) never sees it half changed.
  TemplateInfoPtr CopyTemplate(const std::string& filePath) const;
  // "<data folder>/System/Templates/Templates.db" of the context; empty without a context.
  std::string GetDatabasePath() const;
  bool IsLoaded() const;
  std::size_t GetCount() const;
  std::set<std::string> GetGroups() const;
  // Whether the folder is one of the context's template folders, letter case aside; false for "".
  bool IsTemplateFolder(const std::string& folder) const;

  // Searches and look-ups walk the catalogue in key order; results keep that order. Collections and
  // groups compare without regard to case unless said otherwise.
  //
  // The records of the collection (every collection when empty) and the group whose label or keywords
  // match the text: the smaller of the two match weights becomes each record's search rank. Without
  // matchCase the text is upper-cased once here.
  TemplateVector SearchTemplates(const std::string& text, const std::string& collection, const std::string& group,
                                 bool matchCase);
  // The same over every group of the collection.
  TemplateVector SearchTemplates(const std::string& text, const std::string& collection, bool matchCase);
  // Append the records of the group (and the collection).
  void GetTemplatesOfGroup(const std::string& group, TemplateVector& out) const;
  void GetTemplatesOfGroupAndCollection(const std::string& group, const std::string& collection,
                                        TemplateVector& out) const;
  // Appends the records the context places in the domain path's levels; nothing without a context.
  void GetTemplatesInDomain(const std::string& domainPath, TemplateVector& out) const;
  // The records with at least depth + 1 levels whose levels 0 to depth equal those of the path
  // (case-sensitive); none when the path has fewer levels.
  std::shared_ptr<TemplateVector> GetTemplatesUnderPath(const std::string& domainPath, std::size_t depth) const;
  std::shared_ptr<TemplateVector> GetTemplates() const;
  // Level 0, respectively level 1, of every record, as the records spell them.
  std::shared_ptr<std::set<std::string>> GetCollectionSet() const;
  std::set<std::string> GetDiagramSet() const;
  // The names of the groups set, as the set spells them, that are the group of a record of the
  // collection.
  std::set<std::string> GetGroupsOfCollection(const std::string& collection) const;
  // Whether some record's template path begins with the text (case-sensitive).
  bool HasTemplateUnder(const std::string& text) const;
  bool HasSpareMarks() const;
  // The file names (last path components) of the records with the spare mark.
  std::set<std::string> GetSpareMarkedFileNames() const;

  // The catalogue in the log at information severity, each report between its two banner lines, with
  // the log's record flags 1, 8, 6 and 7 off while it writes and the whole saved set back afterwards:
  // one delimited row per record; one short row per record (parent levels, name, file name); the
  // number of collections and the records of each (collections compared with regard to case); every
  // record's multi-line text.
  void LogCatalog() const;
  void LogCatalogBrief() const;
  void LogCollectionSummary() const;
  void LogVerbose() const;

  // The counts of the template files a scan read and of those that failed.
  std::uint32_t GetTemplatesParsed() const;
  std::uint32_t GetTemplatesFailed() const;
  void CountTemplateParsed();
  void CountTemplateFailed();
  void ResetCounts();

  // Loading. Initialize keeps the context (SetContext), the icon maker and the auto-update flag; the
  // data folder is not used. Under DictInConvertMode it loads nothing and answers 0, else Load's result.
  long Initialize(std::shared_ptr<CTemplateContext> context, const std::string& dataFolder, int autoUpdate,
                  IconMaker iconMaker);
  // In context state 1 the cache first, then the folders when the catalogue is still empty. With a
  // progress function the rescan runs on the calling thread and the function hears 100 once: 0.
  // Without one, under the auto-update flag and while no rescan runs, the rescan thread starts: 0, also
  // when a thread record is kept already (a warning); 1 when the thread could not be started.
  long Load(const Progress& progress);
  // Reads the template file, enters it and saves the catalogued record on one connection: that record,
  // or null (with an error record) when the file could not be read.
  TemplateInfoPtr AddTemplate(const std::string& filePath);
  // ClearContents, the context's primary diagram and group "ALL", both counts 0.
  void Clear();
  // 0 and nothing while a rescan runs; else Clear and Load's result.
  long Reload(const Progress& progress);

  // The cache "Templates.db" at GetDatabasePath(): a Template row per record with its keywords in
  // TemplateKeyword and its icon in TemplateImage (both cascading when the row goes), the rescan's
  // Settings and the unused ConvertedTemplates. Values reach SQL only through bound parameters. Each
  // operation opens and closes its own connection unless it is given one; none raises. The loader's
  // connection waits long for a lock held elsewhere, the rescan's and those of the user-interface
  // thread's operations (RemoveTemplate, UpdateTemplate, UpdateTemplateMetrics, AddTemplate) about a
  // second (TemplateCache::CacheUse).
  //
  // Creates each of the five tables that the database lacks.
  void VerifyDBExists(SqliteDatabase& db);
  // Deletes every Template row (the keyword and image rows go with them), on the given connection or
  // on one of its own.
  void ClearDB(SqliteDatabase* db);
  // Enters every cached record through Insert, after making "<user folder>/Templates"; a database
  // failure keeps the records entered before it. A file that is no database or a damaged one is
  // healed (HealDamagedCache).
  void LoadFromDB();
  // Writes the record in one transaction: inserted when its id is 0 (the new id stored in it),
  // updated by id otherwise; its image row when it has an image; its keywords replaced. The
  // connection's lock wait becomes 1000 ms for good. A failure rolls the whole save back (logged).
  // Within a transaction the caller holds, the save is a part of it that a failure rolls back alone.
  void SaveToDB(TemplateInfoPtr info, SqliteDatabase* db);
  // The same with statements kept on the connection for the saves after it.
  void SaveToDB(TemplateInfoPtr info, TemplateSaveStatements& statements, SqliteDatabase& db);
  // Deletes the template's row, its file and its entry: 0; 1 after a failure (nothing deleted but what
  // was already gone), also for a file that is no ".pwdt" file below a template folder; 24 for a path
  // the catalogue does not hold.
  long RemoveTemplate(const std::string& filePath);
  // Enters the record again as Insert does, in the place of the file's entry (one step: the catalogue
  // never lacks the file meanwhile), and saves it; always 0.
  long UpdateTemplate(TemplateInfoPtr info);
  // The record's icon in its stored text form, read under the lock: the rescan sets the icons of the
  // records it walks.
  std::string GetTemplateImage(const TemplateInfoPtr& info) const;
  // Gives the record the icon under the lock and saves the record (SaveToDB); nothing for null.
  void SetTemplateImage(const TemplateInfoPtr& info, std::string image);
  // Counts one use of the catalogued record and writes its use count and last use time to its row:
  // 0, or 24 when the catalogue has no record of the path.
  long UpdateTemplateMetrics(const std::string& filePath);
  void UpdateTemplateMetrics(const TemplateInfoPtr& info);

  // The folder scan. One runs in the process at a time: a call while another runs returns at once.
  // It marks every catalogued record missing, hands each ".pwdt" file (any case) of the context's
  // folders and the folders below them to Insert, counts the parsed and failed files and logs the
  // statistics block (and the three catalogue reports under DictLogsVerbose).
  void LoadFromFileSystem();
  // Scans one folder and everything below it; nothing for a path that is no folder.
  void ProcessCanonicalTemplateFolder(const std::string& folder);
  // Counts the file parsed, reads it and inserts the record; a failure is logged and gives null.
  TemplateInfoPtr LoadCanonicalTemplateFile(const std::string& filePath);
  // A new record from the template file's header metadata (the file opened for reading only), its
  // file path set after the metadata; null, logged and counted failed, for a file that cannot be read,
  // is no template or carries no well-formed metadata.
  virtual TemplateInfoPtr LoadTemplateFromFile(const std::string& filePath);
  // The file the scan is reading; empty between files.
  std::string GetCurrentFile() const;
  // The statistics lines of a scan: 38 plus signs, the parsed, failed and loaded counts, the load time
  // in seconds and the two rates per second (plain double divisions of the whole milliseconds, so 0
  // ms gives infinity or not-a-number), 38 plus signs.
  static std::vector<std::string> ScanStatistics(std::uint32_t parsed, std::uint32_t failed, std::size_t loaded,
                                                 double elapsedMs);

  // Template metadata XML and the field array of the dialogs: 0 collection, 1 diagram, 2 group,
  // 3 file name, 4 description, 5 label, 6 on the keywords.
  //
  // The fixed default text when every field is empty (keywords aside); otherwise the elements from
  // fields 0 to 5 ("Unspecified" for an empty level) and a KeywordList of the keywords (one empty
  // Keyword without any).
  static std::string BuildTemplateMetadata(const std::vector<std::string>& fields, std::vector<std::string> keywords);
  // Seven empty fields, then those the text holds, the keywords from slot 6 on; a text that is not XML
  // leaves the array as it was.
  static void ParseTemplateMetadata(const std::string& metadata, std::vector<std::string>& fields);
  // Rewrites the metadata in the header of a current (156) template file, the default text for an
  // empty one; the document data after the header stay byte for byte. Failures are logged only.
  static void InjectMetadataIntoTemplateFile(std::string filePath, std::string metadata);

  // Reads every Template of the composite document's TemplateList into a new record (not entered):
  // the last one's result, 0 without any; 1 when the list is missing.
  long ParseTemplateMetadataComposite();
  // Reads the Template element at the document's child position: 0; 1 for a missing or empty child
  // (logged); 14 when it cannot be entered. The record's template path becomes
  // "\collection\diagram\group\file stem".
  static long ParseTemplateMetadataCompositeNode(XmlCursor& document, const TemplateInfoPtr& info,
                                                 const std::string& path);
  // Adds the Keyword texts of the KeywordList among the current element's children; false once no
  // further Keyword is found.
  static bool ParseKeywordList(XmlCursor& document, const TemplateInfoPtr& info);

  // The metadata document of the last folder scan (null before one); the dictionary owns it.
  void SetCompositeDocument(std::unique_ptr<XmlCursor> document);
  bool HasCompositeDocument() const;

  // Set while a rescan runs; clearing it (ResetStopFlag, from any thread) stops the rescan before its
  // next template.
  bool IsUpdateRunning() const { return m_updateRunning.load() != 0; }
  void SetUpdateRunning() { m_updateRunning.store(1); }
  void ResetStopFlag() { m_updateRunning.store(0); }

  // The rescan: brings the cache in step with the folders. Skipped while the database's Settings stamp
  // is at most 500 s old; otherwise stamps the start, scans the folders, then walks the catalogue in
  // key order: a record the scan missed loses its row (not its entry), one without an image gets the
  // icon maker's and is saved; the walk ends early once the update running flag is cleared. The stamp
  // goes back to 0 at the end. The rows of vanished files go in one transaction. The connection waits
  // only briefly for a cache another process holds locked. The flag is cleared and the connection
  // closed on every way out; a standard exception is logged ("UpdateFromFileSystem failed: ") and keeps
  // the stamp. Nothing runs while the rescan thread is being stopped.
  void UpdateFromFileSystem();
  // Starts the rescan thread unless a thread record is kept; a thread that cannot be started is logged
  // and leaves no record.
  void UpdateFromFileSystemThreadInit();
  // The thread's body: 0, or 1 without a dictionary; an exception that reaches it is logged with errno.
  static unsigned UpdateFromFileSystemThreadProc(CTemplateDictionary* dictionary);
  // Asks the rescan thread to stop (at its next template, or before it starts) and waits for it, then
  // forgets its record; at once without one.
  void StopUpdateThread();
  // Whether a thread record is kept (it stays after the thread has ended, until StopUpdateThread).
  bool HasUpdateThread() const;
  // How the rescan thread is started (the tests make it fail).
  void SetThreadStarter(LoaderStarter starter);

  // Upkeep.
  //
  // Clears the catalogued record's favourite mark (in memory): 0, or 24 with an error record.
  long RemoveFavorite(const std::string& filePath);
  // Favourites: add or remove the mark of each named record; recent and frequent: adding counts a
  // use of each (UpdateTemplateMetrics), removing does nothing; other lists nothing. A name is a
  // catalogued file path, else the template path of every record that has it. The record form names
  // the record's file path. Always 0.
  long UpdateFilter(const std::set<std::string>& names, TemplateUtil::TemplateFilterOperation operation,
                    TemplateUtil::TemplateFilterType type);
  long UpdateFilter(const TemplateInfoPtr& info, TemplateUtil::TemplateFilterOperation operation,
                    TemplateUtil::TemplateFilterType type);
  // Empties the catalogue and the groups (the collections stay), sets the parsed count to 0, makes a
  // new icon list and deletes every Template row.
  void ClearContents();
  // Erases the entries of the records under the domain path (database untouched).
  void RemoveDomain(const std::string& domainPath);
  // Sets the spare mark of every record.
  void MarkAllTemplates();
  // The smallest match weight of the text against the record's label, keywords and (when asked) its
  // collection becomes its search rank: true; false and no change without a match.
  bool MatchSearchText(const std::string& text, const TemplateInfoPtr& info, bool matchCollection, bool matchCase);
  // Every record's in-current-domain mark from the context's primary domain.
  void UpdateDomainVisibility();
  // The context's template folders, unless the list is empty.
  void SetTemplateFolders(std::vector<std::string> folders);
  // Counts one use of the record (in memory).
  void RecordUseOf(const TemplateInfoPtr& info);
  // For a catalogued file: its collection, diagram, group, label and description read again from the
  // file; an unknown record is added. Always true.
  bool RefreshTemplate(TemplateInfoPtr info);

private:
  // A cache file that is no database or a damaged one: moved aside (TemplateCache::MoveAside), the
  // tables made again in a new file, and every catalogued record's row id and icon forgotten, so the
  // next rescan's walk makes each icon and row again. False when the file could not be moved.
  bool HealDamagedCache(const std::string& why);
  // The rescan's walk over a copy of the catalogue after its scan, on the rescan's connection.
  void WalkAfterScan(SqliteDatabase& db, SqliteStatement& erase);
  // Sets or clears the catalogued record's favourite mark: 0, or 24 with "<operation> failed because
  // template was not found: ".
  long MarkFavorite(const std::string& filePath, bool favorite, const char* operation);
  // The file paths a filter name stands for: itself when catalogued, else those of the records whose
  // template path it is, else itself.
  std::vector<std::string> FilePathsNamed(const std::string& name) const;
  // The smallest match weight of the upper-cased (unless matchCase) text against label, keywords and
  // (when asked) collection; INT_MAX for none.
  static int MatchWeight(const CTemplateInfo& info, const std::string& searchText, bool matchCollection,
                         bool matchCase);
  // A failure's text; "Unknown exception" when it has none.
  static std::string FailureText(const std::exception& failure);
  // A copy of the context's template folders, taken under the lock; none without a context.
  std::vector<std::string> TemplateFolders() const;
  // Insert's work; with `replace` the file's entry goes first, under the same lock.
  void Enter(const TemplateInfoPtr& info, bool replace);
  // SaveToDB on a connection of its own, opened for the call; a failure is logged under the operation's
  // name.
  void SaveOnItsOwn(const TemplateInfoPtr& info, const char* operation);
  // Callers hold the lock (exclusively for the changes).
  TemplateInfoPtr FindLocked(const std::string& filePath) const;
  // True when the key was free.
  bool AddLocked(const TemplateInfoPtr& info);
  // The records of the collection (every one when empty) and of the group (every one when null) that
  // match the text, with their ranks stored.
  TemplateVector SearchLocked(const std::string& text, const std::string& collection, const std::string* group,
                              bool matchCase);

  // One report: the start banner, the header when there is one, a row per record, the end banner.
  void WriteRows(const char* start, const char* header, const char* end,
                 std::string (*row)(const CTemplateInfo&)) const;

  mutable std::shared_mutex m_mutex;
  TemplateMap m_catalogue;
  std::set<std::string> m_collections;
  std::set<std::string> m_groups;
  std::unique_ptr<TemplateIconList> m_iconList;
  std::shared_ptr<CTemplateContext> m_context;
  std::shared_ptr<CTemplateConfig> m_config;
  std::uint32_t m_templatesParsed = 0;
  std::uint32_t m_templatesFailed = 0;
  std::unique_ptr<XmlCursor> m_compositeDocument;
  std::string m_currentFile;
  std::atomic<int> m_updateRunning{0};
  // Set by StopUpdateThread while it stops the rescan thread: a rescan that had not started yet does not.
  std::atomic<bool> m_stopRequested{false};
  std::atomic<int> m_autoUpdate{0};
  // Guards the icon maker, the rescan thread's record and its starter.
  mutable std::mutex m_threadMutex;
  IconMaker m_iconMaker;
  std::shared_ptr<LoaderThread> m_updateThread;
  LoaderStarter m_startThread = StartLoaderThread;
};
