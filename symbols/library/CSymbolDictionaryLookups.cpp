// The look-ups of the symbol dictionary: by path, by file name, by ring neighbour, by layer and by
// domain, and the tree labels of an id path.

#include "core/base/Log.h"
#include "symbols/library/CSymbolContext.h"
#include "symbols/library/CSymbolDictionary.h"
#include "symbols/library/SymbolDictionaryLog.h"
#include "symbols/paths/SymbolUtil.h"
#include "symbols/records/CSymbolInfo.h"

#include <algorithm>

// Answers questions about the loaded catalogue from two maps: m_symbolMap, from full path to
// symbol record, and m_symbolTreeMap, from id path to label path. Only the look-ups by full path
// and by id path use a map key; the others scan the entries, so their cost grows with the
// catalogue. A single-symbol look-up that finds nothing returns null, which callers must test.
std::shared_ptr<CSymbolInfo> CSymbolDictionary::GetSymbolInfo(const std::string& path) const
{
  const auto found = m_symbolMap.find(path);
  return found == m_symbolMap.end() ? nullptr : found->second;
}

// A symbol listed under several paths has several entries; the first in map order is returned.
std::shared_ptr<CSymbolInfo> CSymbolDictionary::FindSymbolInfoByName(const std::string& name) const
{
  const auto found =
      std::ranges::find_if(m_symbolMap, [&name](const auto& entry) { return entry.second->GetSymbolName() == name; });
  return found == m_symbolMap.end() ? nullptr : found->second;
}

// The link must hold from both sides: if A names B as next, B is found only when it names A as
// previous. The scan does not stop at a match, so the last matching entry in map order is
// returned.
std::shared_ptr<CSymbolInfo> CSymbolDictionary::GetRingNext(const CSymbolInfo& info) const
{
  std::shared_ptr<CSymbolInfo> next;
  const std::string name = info.GetSymbolName();
  const std::string nextName = info.GetRingFileNext();
  for (const auto& [path, candidate] : m_symbolMap)
    if (candidate->GetSymbolName() == nextName && candidate->GetRingFilePrev() == name)
      next = candidate;
  return next;
}

std::shared_ptr<CSymbolInfo> CSymbolDictionary::GetRingPrev(const CSymbolInfo& info) const
{
  std::shared_ptr<CSymbolInfo> previous;
  const std::string name = info.GetSymbolName();
  const std::string previousName = info.GetRingFilePrev();
  for (const auto& [path, candidate] : m_symbolMap)
    if (candidate->GetSymbolName() == previousName && candidate->GetRingFileNext() == name)
      previous = candidate;
  return previous;
}

std::set<std::string> CSymbolDictionary::GetLayerNames() const
{
  std::set<std::string> layers;
  for (const auto& [path, info] : m_symbolMap)
    layers.insert(info->GetLayer());
  return layers;
}

std::vector<std::shared_ptr<CSymbolInfo>> CSymbolDictionary::GetSymbolsInLayer(const std::string& layer) const
{
  std::vector<std::shared_ptr<CSymbolInfo>> infos;
  for (const auto& [path, info] : m_symbolMap)
    if (info->GetLayer() == layer)
      infos.push_back(info);
  return infos;
}

// Lists the distinct children one level below the given path, in the order they are first met.
std::vector<std::string> CSymbolDictionary::GetSubDomains(const std::vector<std::shared_ptr<CSymbolInfo>>& infos,
                                                          const std::string& path, std::size_t first, std::size_t last)
{
  const std::string prefix = SymbolUtil::JoinLevels(path, first, last);
  std::vector<std::string> children;
  std::set<std::string> met;
  for (const auto& info : infos) {
    // With last 4, an entry of 4 domains has nothing below and is skipped, one of 5 yields its
    // leaf, and one of 6 yields a further domain.
    const std::size_t count = info->GetDomainCount();
    if (count <= last || info->GetDomainPath(first, last) != prefix)
      continue;
    std::string child = info->GetDomainPath(first, last + 1);
    // Level last + 1 is the leaf when it is the domain count: the child is the symbol itself, which a
    // ring-only symbol does not show.
    const bool ownPathOfRingOnly = last + 1 == count && info->IsRingOnly();
    // The insert runs before the ring-only test, so a hidden path counts as met too. It copies the
    // child, which leaves the original free to be moved.
    if (met.insert(child).second && !ownPathOfRingOnly)
      children.push_back(std::move(child));
  }
  return children;
}

void CSymbolDictionary::CollectPathsInDomain(const std::string& domainPath, std::vector<std::string>& paths) const
{
  // Without a context there is no view to match, and the caller's list stays as it was.
  if (!m_context)
    return;
  const std::vector<std::string> view = SymbolUtil::SplitLevels(domainPath);
  for (const auto& [path, info] : m_symbolMap)
    if (m_context->MatchesView(path, view))
      paths.push_back(path);
}

// The prefix is compared as plain text, not level by level: "Pipe" also takes "Pipes", and an
// empty prefix takes every path.
void CSymbolDictionary::CollectPathsWithGroupPrefix(const std::string& prefix, std::vector<std::string>& paths) const
{
  for (const auto& [path, info] : m_symbolMap)
    if (SymbolUtil::GetGroupPath(path).starts_with(prefix))
      paths.push_back(path);
}

// "A B\C" becomes "A_B|C". The change cannot be undone, since "A_B" and "A B" give the same key.
std::string CSymbolDictionary::PathToKey(const std::string& text)
{
  std::string key = text;
  std::ranges::replace(key, ' ', '_');
  std::ranges::replace(key, '\\', '|');
  return key;
}

// On failure the caller's vector is left untouched, so callers pass an empty one and test it
// afterwards. The tree files must be read before the symbol files whose ids are looked up here.
void CSymbolDictionary::GetSymbolTreeFromMap(const std::string& idPath, std::vector<std::string>& levels) const
{
  const auto found = m_symbolTreeMap.find(idPath);
  if (found == m_symbolTreeMap.end()) {
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource) << "Error: SymbolTreeMap lookup not found for: " << idPath;
    return;
  }
  if (found->second.empty()) {
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource) << "Error: SymbolTreeMap lookup empty for: " << idPath;
    return;
  }
  levels = SymbolUtil::SplitLevels(found->second);
}
