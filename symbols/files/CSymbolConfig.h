#pragma once
// The user's settings of the symbol library, kept in "SymbolConfig.xml": the aggregate views the
// symbol tree offers, how a symbol search matches, which catalogue files the dictionary reads and
// writes, the tree view type, the lengths of the recent and frequent lists, developer mode and three
// folders. Only the setters of what the user chooses in the browser mark it modified; a modified
// configuration is written when it is loaded again or destroyed.

#include "core/xml/LibraryConfig.h"

#include <bitset>
#include <string>

class XmlCursor;

class CSymbolConfig : public LibraryConfig {
public:
  // The aggregate views of the symbol tree, the browser's view numbers.
  enum SymbolAggregateViewType : int {
    kViewNone = 0,
    kViewAll = 1,
    kViewMatching = 2,
    kViewFavorite = 3,
    kViewHidden = 4,
    kViewExcluded = 5,
    kViewRecent = 6,
    kViewFrequent = 7,
    kAggregateViewCount = 8,
  };
  // The tree view type is 0 or 1; what each shows is the tree control's business.
  enum SymbolTreeViewType : int { kTreeViewTypeCount = 2 };

  // The defaults only, bound to no file: its load fails with 3 and its save logs an error.
  CSymbolConfig();
  // The defaults, then the file "SymbolConfig.xml" in the folder (the user's application-data folder
  // when the folder is empty) is read.
  explicit CSymbolConfig(const std::string& folder);
  // Saves first when modified.
  ~CSymbolConfig() override;

  // 0 when the file was read, 3 when not; then a file holding the values held is written, and a file
  // that exists but does not parse is kept as "SymbolConfig.xml.bak" first.
  long Load();
  // Reads the options of a loaded document (see the file's rules in the source).
  void ParseConfig(XmlCursor& xml) override;
  // Writes the file; true when written. A failed write keeps the modified flag, so that the next save
  // tries again.
  bool Save() override;

  bool IsModified() const { return HasUnsavedChanges(); }

  bool GetAggregateViewType(SymbolAggregateViewType view) const;
  void SetAggregateViewType(SymbolAggregateViewType view, bool on);
  SymbolTreeViewType GetTreeViewType() const { return m_treeViewType; }
  void SetTreeViewType(SymbolTreeViewType type);
  int GetMaxRecentSymbols() const { return m_maxRecentSymbols; }
  void SetMaxRecentSymbols(int count);
  int GetMaxFrequentSymbols() const { return m_maxFrequentSymbols; }
  void SetMaxFrequentSymbols(int count);

  // Developer mode, the folders and the dictionary options do not mark the configuration modified.
  bool GetDeveloperMode() const { return m_developerMode; }
  void SetDeveloperMode(bool on) { m_developerMode = on; }
  std::string GetSymbolFolderIn() const { return m_symbolFolderIn; }
  void SetSymbolFolderIn(const std::string& folder) { m_symbolFolderIn = folder; }
  std::string GetSymbolFolderOut() const { return m_symbolFolderOut; }
  void SetSymbolFolderOut(const std::string& folder) { m_symbolFolderOut = folder; }
  std::string GetSymbolMetedataEditFolder() const { return m_metadataEditFolder; }
  void SetSymbolMetedataEditFolder(const std::string& folder) { m_metadataEditFolder = folder; }

  // The dictionary options, by their element names.
  enum DictOption : int {
    kDictInConvertMode,
    kDictReadsCanonical,
    kDictWritesCanonical,
    kDictDeletesCanonical,
    kDictFiltersBeforePrimary,
    kDictReadsComposite,
    kDictWritesComposite,
    kDictCompressesComposite,
    kDictLogsVerbose,
    kDictOptionCount,
  };
  bool GetDictOption(DictOption option) const { return m_dictOptions[option]; }
  void SetDictOption(DictOption option, bool on) { m_dictOptions[option] = on; }
  bool GetDictInConvertMode() const { return GetDictOption(kDictInConvertMode); }
  void SetDictInConvertMode(bool on) { SetDictOption(kDictInConvertMode, on); }
  bool GetDictReadsCanonical() const { return GetDictOption(kDictReadsCanonical); }
  void SetDictReadsCanonical(bool on) { SetDictOption(kDictReadsCanonical, on); }
  bool GetDictWritesCanonical() const { return GetDictOption(kDictWritesCanonical); }
  void SetDictWritesCanonical(bool on) { SetDictOption(kDictWritesCanonical, on); }
  bool GetDictDeletesCanonical() const { return GetDictOption(kDictDeletesCanonical); }
  void SetDictDeletesCanonical(bool on) { SetDictOption(kDictDeletesCanonical, on); }
  bool GetDictFiltersBeforePrimary() const { return GetDictOption(kDictFiltersBeforePrimary); }
  void SetDictFiltersBeforePrimary(bool on) { SetDictOption(kDictFiltersBeforePrimary, on); }
  bool GetDictReadsComposite() const { return GetDictOption(kDictReadsComposite); }
  void SetDictReadsComposite(bool on) { SetDictOption(kDictReadsComposite, on); }
  bool GetDictWritesComposite() const { return GetDictOption(kDictWritesComposite); }
  void SetDictWritesComposite(bool on) { SetDictOption(kDictWritesComposite, on); }
  bool GetDictCompressesComposite() const { return GetDictOption(kDictCompressesComposite); }
  void SetDictCompressesComposite(bool on) { SetDictOption(kDictCompressesComposite, on); }
  bool GetDictLogsVerbose() const { return GetDictOption(kDictLogsVerbose); }
  void SetDictLogsVerbose(bool on) { SetDictOption(kDictLogsVerbose, on); }

private:
  void ReadAggregateViews(XmlCursor& xml);
  void ReadDictionaryOptions(XmlCursor& xml);
  void ReadMiscellaneousOptions(XmlCursor& xml);

  SymbolTreeViewType m_treeViewType{0};
  int m_maxRecentSymbols = 24;
  int m_maxFrequentSymbols = 24;
  std::bitset<kAggregateViewCount> m_aggregateViews;
  std::string m_symbolFolderIn;
  std::string m_symbolFolderOut;
  std::bitset<kDictOptionCount> m_dictOptions;
  bool m_developerMode = false;
  std::string m_metadataEditFolder;
};
