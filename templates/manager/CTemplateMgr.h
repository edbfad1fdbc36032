#pragma once
// The template library's entry point for the whole process: it owns the one template catalogue,
// holds the library's context, starts the library on the template loader thread (Initialize) and
// serves the template trees and the primary-domain choice. The core reaches the catalogue through
// GetDictionary (its seam); the library's own users through GetTemplateDictionary.
//
// Initialize runs on the loader thread, everything else on the user-interface thread; the dictionary
// guards the catalogue (CTemplateDictionary.h). Destroying the manager destroys the dictionary, which
// waits for a running rescan first.

#include "core/seams/libraries/ITemplateMgr.h"
#include "templates/files/TemplateFilterType.h"
#include "templates/manager/TemplateDictionaryAdapter.h"
#include "templates/paths/TemplateTreeItemMap.h"

#include <memory>
#include <string>
#include <vector>

class CTemplateConfig;
class CTemplateContext;
class CTemplateDictionary;
class CTemplateInfo;

class CTemplateMgr : public ITemplateMgr {
public:
  using TemplateInfoPtr = std::shared_ptr<CTemplateInfo>;
  using TemplateVector = std::vector<TemplateInfoPtr>;

  // An empty dictionary and an empty context.
  CTemplateMgr();
  ~CTemplateMgr() override;
  CTemplateMgr(const CTemplateMgr&) = delete;
  CTemplateMgr& operator=(const CTemplateMgr&) = delete;

  // The context's state becomes 1 (loading) when it is 0.
  void MarkLoading() override;
  // 0 at once when the catalogue holds templates; else initialises the context with the folders, the
  // language and the program, data and user folders, sets its state to 1 and answers InitializeCache.
  std::int32_t Initialize(const std::vector<std::string>& templateFolders, const std::string& languageCode,
                          const std::string& programFolder, const std::string& dataFolder,
                          const std::string& userFolder, int autoUpdateCache, const IconCallback& getIcon) override;
  // The dictionary's initialisation; a result other than 0 is logged at severities 13 and 7.
  long InitializeCache(const std::string& dataFolder, int autoUpdateCache, const IconCallback& getIcon);
  // The catalogue behind the core's seam; never null.
  ITemplateDictionary* GetDictionary() override { return &m_seam; }
  CTemplateDictionary& GetTemplateDictionary() { return *m_dictionary; }
  std::shared_ptr<CTemplateContext> GetContext() const { return m_context; }
  std::shared_ptr<CTemplateConfig> GetConfig() const;
  bool IsLoaded() const;
  // The dictionary's reload without a progress function.
  void Reload();
  // Empties the dictionary; a new empty context replaces the manager's (the dictionary keeps its own).
  void Reset();

  // A text other (case counts) than the context's primary diagram or group is set there and marks the
  // primary domain changed; ApplyPrimaryDomain then brings the records' in-domain marks up to date.
  void SetPrimaryDiagram(const std::string& diagram);
  void SetPrimaryGroup(const std::string& group);
  void ApplyPrimaryDomain();

  // The context's filter list, then the dictionary's records: the dictionary's result.
  long UpdateFilter(const TemplateInfoPtr& info, TemplateUtil::TemplateFilterOperation operation,
                    TemplateUtil::TemplateFilterType type);
  // The same for the names behind the tree's selected item (a catalogued file path reaches the
  // context as its template path).
  void UpdateFilter(const ITemplateTree& tree, TemplateUtil::TemplateFilterOperation operation,
                    TemplateUtil::TemplateFilterType type, const TemplateTreeItemMap& items);
  // The catalogued, valid records named by the entries of the tree's selected item.
  std::shared_ptr<TemplateVector> GetSelectedTemplates(const ITemplateTree& tree,
                                                       const TemplateTreeItemMap& items) const;
  void GetSelectedTemplates(const ITemplateTree& tree, const TemplateTreeItemMap& items, TemplateVector& out) const;

private:
  std::unique_ptr<CTemplateDictionary> m_dictionary;
  bool m_primaryDomainChanged = true;
  std::shared_ptr<CTemplateContext> m_context;
  // Refers to the dictionary, so it goes first.
  TemplateDictionaryAdapter m_seam;
};
