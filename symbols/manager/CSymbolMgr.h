#pragma once
// The one object through which the rest of the system reaches the symbol library: it owns the
// catalogue in memory, the symbol context (folders, view, user lists, usage metrics, configuration)
// and a default configuration. The module object makes it at load; the symbol loader thread
// initialises it (context, then catalogue); afterwards the browser, the shapes and the options pages
// use it on the user-interface thread. Nothing is locked: the interface waits for the loader thread.

#include "core/seams/libraries/ISymbolMgr.h"
#include "symbols/files/SymbolFilterType.h"
#include "symbols/library/CSymbolDictionary.h"
#include "symbols/paths/SymbolTreeItemMap.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CSymbolConfig;
class CSymbolContext;
class CSymbolInfo;

class CSymbolMgr : public ISymbolMgr {
public:
  // An empty catalogue and a context that knows no folder yet.
  CSymbolMgr();
  ~CSymbolMgr() override;
  CSymbolMgr(const CSymbolMgr&) = delete;
  CSymbolMgr& operator=(const CSymbolMgr&) = delete;

  // Logs "BEGIN" every time and "END" the first time, when it marks the engine created.
  void CreateEngine() override;
  // Unless the catalogue already holds symbols: the engine, the context's folders, lists and metrics,
  // then the catalogue. 0 or the catalogue's load status (logged twice, as an error and as a message).
  std::int32_t Initialize(const std::string& language, const std::string& programFolder, const std::string& dataFolder,
                          const std::string& userFolder) override;
  // The catalogue loaded with the context; a failure is logged at 13 and at 7.
  long InitializeCache();
  // Back to the state after construction: an empty catalogue, fresh context and configuration, both
  // flags off. Initialize must follow before the library is used again.
  void Reset();
  bool IsLoaded() const { return m_dictionary.HasSymbols(); }
  long ReloadDictionary() { return m_dictionary.Reload(); }
  bool IsEngineCreated() const { return m_engineCreated; }
  // Writes the modified catalogue, then the context's lists and metrics, then the configuration, and
  // lets the catalogue go: a second call and the destructors find nothing to write.
  void Shutdown() override;

  CSymbolDictionary& GetDictionary() { return m_dictionary; }
  const CSymbolDictionary& GetDictionary() const { return m_dictionary; }
  const std::shared_ptr<CSymbolContext>& GetContext() const { return m_context; }
  // The context's configuration, made and loaded on first use.
  std::shared_ptr<CSymbolConfig> GetConfig();
  // The symbol's file in the canonical data input folder; empty for an empty info, and for a file name
  // that would leave that folder.
  std::string GetCanonicalSymbolFilePath(const CSymbolInfo& info) const;

  // The view's levels. Each stores the value and marks the context changed only when it differs from
  // the current one. "VXR" as application and an empty diagram are stored as "ALL".
  void SetApplication(const std::string& application) override;
  void SetDiagram(const std::string& diagram);
  void SetLayer(const std::string& layer);
  void SetPrimaryGroup(const std::string& group);
  bool IsContextChanged() const { return m_contextChanged; }
  // Re-filters the catalogue against the view when it changed since the last time.
  void ApplyContextChange();

  // A user-list or usage change: first the context's lists and metrics, then the entries' flags. The
  // dictionary's status.
  long UpdateFilter(const std::shared_ptr<CSymbolInfo>& info, SymbolUtil::SymbolFilterOperation operation,
                    SymbolUtil::SymbolFilterType type);
  // The same for every distinct symbol path behind the tree's caret item, once each.
  long UpdateFilter(const ISymbolTree& tree, SymbolUtil::SymbolFilterOperation operation,
                    SymbolUtil::SymbolFilterType type, const SymbolTreeItemMap& map);
  static void CollectTreeItemPaths(SymbolTreeItem item, const SymbolTreeItemMap& map, std::set<std::string>& paths);
  // The valid catalogue entries behind the caret item, in map order; paths not loaded are passed over.
  void GetTreeItemSymbols(const ISymbolTree& tree, const SymbolTreeItemMap& map,
                          std::vector<std::shared_ptr<CSymbolInfo>>& infos) const;
  std::shared_ptr<std::vector<std::shared_ptr<CSymbolInfo>>> MakeTreeItemSymbols(const ISymbolTree& tree,
                                                                                 const SymbolTreeItemMap& map) const;
  // One use of the symbol: in the context's metrics and in the entry.
  void RecordUse(const std::shared_ptr<CSymbolInfo>& info);

  bool Qry_CatalogueTexts(const std::string& symbolPath, CatalogueTexts& texts) const override;
  bool Qry_SymbolName(const std::string& key, std::string& name) const override;
  // The document of the catalogue entry at the symbol path (DiagramUtil::GetSymbolDocument); false
  // with the reader's text, or with a text naming the path when the catalogue has no entry there.
  bool Qry_SymbolDocument(const std::string& key, std::shared_ptr<ICasebookDocument>& document,
                          std::string& error) const override;

private:
  // A fresh context whose three user lists keep only names the library knows.
  void MakeContext();
  // Whether a user-list name is written to its file: a symbol the catalogue holds and that is not
  // dynamic, or one the last load offered and left out as excluded or of an inactive collection.
  bool KeepsListName(const std::string& name) const;
  // Stores the level through the setter when it differs.
  template <class Get, class Set>
  void SetViewLevel(const std::string& value, Get get, Set set);

  CSymbolDictionary m_dictionary;
  bool m_engineCreated = false;
  bool m_contextChanged = true;
  std::shared_ptr<CSymbolContext> m_context;
  std::shared_ptr<CSymbolConfig> m_defaultConfig;
};
