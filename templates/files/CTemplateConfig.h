#pragma once
// The options of the template library, kept in "TemplateConfig.xml" in the user folder: which
// aggregate views the template browser offers, how a template search matches, four dictionary
// switches, the tree view type and the lengths of the recent and frequent lists. Only the setters of
// what the user chooses in the browser mark it changed; a changed configuration is written when it is
// loaded again or destroyed.

#include "core/xml/LibraryConfig.h"

#include <bitset>
#include <string>

class XmlCursor;

class CTemplateConfig : public LibraryConfig {
public:
  // The aggregate views of the template browser, the browser's view numbers.
  enum TemplateAggregateViewType : int {
    kViewNone = 0,
    kViewAll = 1,
    kViewMatching = 2,
    kViewFavorite = 3,
    kViewRecent = 4,
    kViewFrequent = 5,
    kAggregateViewCount = 6,
  };
  // The tree view type is 0 or 1; what each shows is the tree control's business.
  enum TemplateTreeViewType : int { kTreeViewTypeCount = 2 };

  // The defaults only, bound to no file: nothing is read, and a save logs an error.
  CTemplateConfig();
  // The defaults, then the file "TemplateConfig.xml" in the folder (the user's application-data
  // folder when the folder is empty) is read.
  explicit CTemplateConfig(const std::string& folder);
  // Saves first when changed.
  ~CTemplateConfig() override;

  // 0 when the file was read, 4 when not; then a file holding the values held is written, and a file
  // that exists but does not parse is kept as "TemplateConfig.xml.bak" first.
  long Load();
  // Reads the options of a loaded document (see the file's rules in the source).
  void ParseConfig(XmlCursor& xml) override;
  // Writes the file; true when written. A failed write (which is logged) keeps the changed flag, so
  // that the next save tries again.
  bool Save() override;
  // Every option back to its default but developer mode; clears the changed flag.
  void SetDefaults();

  bool IsChanged() const { return HasUnsavedChanges(); }

  bool IsAggregateViewEnabled(TemplateAggregateViewType view) const;
  void SetAggregateViewType(TemplateAggregateViewType view, bool on);
  TemplateTreeViewType GetTreeViewType() const { return m_treeViewType; }
  void SetTreeViewType(TemplateTreeViewType type);
  int GetMaxRecentTemplates() const { return m_maxRecentTemplates; }
  void SetMaxRecentTemplates(int count);
  int GetMaxFrequentTemplates() const { return m_maxFrequentTemplates; }
  void SetMaxFrequentTemplates(int count);

  void SetMatchCase(bool on) { SetSearchOption(kMatchCase, on); }
  // The fourth search flag has no element in the file.
  bool GetSearchFlag4() const { return GetSearchOption(kSearchFlag4); }
  void SetSearchFlag4(bool on) { SetSearchOption(kSearchFlag4, on); }

  // The dictionary switches and developer mode do not mark the configuration changed.
  bool GetDictInConvertMode() const { return m_dictInConvertMode; }
  void SetDictInConvertMode(bool on) { m_dictInConvertMode = on; }
  bool GetDictFiltersBeforePrimary() const { return m_dictFiltersBeforePrimary; }
  void SetDictFiltersBeforePrimary(bool on) { m_dictFiltersBeforePrimary = on; }
  bool GetDictLogsVerbose() const { return m_dictLogsVerbose; }
  void SetDictLogsVerbose(bool on) { m_dictLogsVerbose = on; }
  bool GetDeveloperMode() const { return m_developerMode; }
  void SetDeveloperMode(bool on) { m_developerMode = on; }

private:
  void ReadAggregateViews(XmlCursor& xml);
  void ReadDictionaryOptions(XmlCursor& xml);
  void ReadMiscellaneousOptions(XmlCursor& xml);

  TemplateTreeViewType m_treeViewType{0};
  int m_maxRecentTemplates = 0;
  int m_maxFrequentTemplates = 0;
  std::bitset<kAggregateViewCount> m_aggregateViews;
  bool m_dictInConvertMode = false;
  bool m_dictFiltersBeforePrimary = false;
  bool m_dictLogsVerbose = false;
  bool m_developerMode = false;
};
