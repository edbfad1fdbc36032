// What the symbol browser does through the manager: the view's levels, the user lists and uses, and
// the symbols behind a tree item.

#include "core/base/Log.h"
#include "symbols/library/CSymbolContext.h"
#include "symbols/manager/CSymbolMgr.h"
#include "symbols/records/CSymbolInfo.h"

// Takes the context's getter and setter as member pointers, so the four levels share one
// comparison. The argument is compared as given, before the setter maps it: with "ALL" stored,
// "VXR" as application counts as different, is stored as "ALL", and marks the context changed.
template <class Get, class Set>
void CSymbolMgr::SetViewLevel(const std::string& value, Get get, Set set)
{
  if (((*m_context).*get)() == value)
    return;
  ((*m_context).*set)(value);
  m_contextChanged = true;
}

void CSymbolMgr::SetApplication(const std::string& application)
{
  SetViewLevel(application, &CSymbolContext::GetApplication, &CSymbolContext::SetApplication);
}

void CSymbolMgr::SetDiagram(const std::string& diagram)
{
  SetViewLevel(diagram, &CSymbolContext::GetDiagram, &CSymbolContext::SetDiagram);
}

void CSymbolMgr::SetLayer(const std::string& layer)
{
  SetViewLevel(layer, &CSymbolContext::GetLayer, &CSymbolContext::SetLayer);
}

void CSymbolMgr::SetPrimaryGroup(const std::string& group)
{
  SetViewLevel(group, &CSymbolContext::GetPrimaryGroup, &CSymbolContext::SetPrimaryGroup);
}

void CSymbolMgr::ApplyContextChange()
{
  // The flag starts true, so the first call on a new manager filters even when no level was set.
  if (!m_contextChanged)
    return;
  m_dictionary.ApplyFilter();
  m_contextChanged = false;
}

// The info is dereferenced for both calls and must not be null. Only the dictionary's status
// reaches the caller.
long CSymbolMgr::UpdateFilter(const std::shared_ptr<CSymbolInfo>& info, SymbolUtil::SymbolFilterOperation operation,
                              SymbolUtil::SymbolFilterType type)
{
  // The lists first: a reload that lifting an exclusion causes reads them.
  m_context->UpdateFilter(*info, operation, type);
  return m_dictionary.UpdateFilter(*info, operation, type);
}

long CSymbolMgr::UpdateFilter(const ISymbolTree& tree, SymbolUtil::SymbolFilterOperation operation,
                              SymbolUtil::SymbolFilterType type, const SymbolTreeItemMap& map)
{
  // A set, because one symbol may stand several times below an item and must count as one use.
  std::set<std::string> paths;
  CollectTreeItemPaths(tree.GetCaretItem(), map, paths);
  m_context->UpdateFilter(paths, operation, type);
  return m_dictionary.UpdateFilter(paths, operation, type);
}

void CSymbolMgr::CollectTreeItemPaths(SymbolTreeItem item, const SymbolTreeItemMap& map, std::set<std::string>& paths)
{
  // An item without entries gives an empty range and leaves the set as it was. Paths are added to
  // what the set already holds.
  const auto [first, last] = map.equal_range(item);
  for (auto entry = first; entry != last; ++entry)
    paths.insert(entry->second.symbolPath);
}

// Appends without clearing the vector. Unlike CollectTreeItemPaths it keeps duplicates, so a
// symbol entered twice under the item comes out twice.
void CSymbolMgr::GetTreeItemSymbols(const ISymbolTree& tree, const SymbolTreeItemMap& map,
                                    std::vector<std::shared_ptr<CSymbolInfo>>& infos) const
{
  const auto [first, last] = map.equal_range(tree.GetCaretItem());
  for (auto entry = first; entry != last; ++entry)
    if (std::shared_ptr<CSymbolInfo> info = m_dictionary.GetSymbolInfo(entry->second.symbolPath);
        info && info->IsValid())
      infos.push_back(std::move(info));
}

std::shared_ptr<std::vector<std::shared_ptr<CSymbolInfo>>> CSymbolMgr::MakeTreeItemSymbols(
    const ISymbolTree& tree, const SymbolTreeItemMap& map) const
{
  auto infos = std::make_shared<std::vector<std::shared_ptr<CSymbolInfo>>>();
  GetTreeItemSymbols(tree, map, *infos);
  return infos;
}

// Context and entry each keep their own count and time, so both must be told or they drift apart.
void CSymbolMgr::RecordUse(const std::shared_ptr<CSymbolInfo>& info)
{
  m_context->RecordSymbolUse(info->GetSymbolPath());
  info->MarkUsed();
}
