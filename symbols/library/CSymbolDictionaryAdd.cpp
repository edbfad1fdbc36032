// How symbols enter the symbol dictionary: the filters, the user's lists, the metadata name and the
// duplicate rules of AddSymbols, and the tree labels the canonical readers collect.

#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "markup/XmlCursor.h"
#include "symbols/files/CSymbolConfig.h"
#include "symbols/library/CSymbolContext.h"
#include "symbols/library/CSymbolDictionary.h"
#include "symbols/library/SymbolDictionaryLog.h"
#include "symbols/library/SymbolResult.h"
#include "symbols/paths/SymbolUtil.h"
#include "symbols/records/CSymbolInfo.h"

#include <utility>

namespace {

// The lists of a dictionary that has no context yet: all empty.
const CSymbolContext& NoContext()
{
  static const CSymbolContext context;
  return context;
}

}  // namespace

long CSymbolDictionary::AddSymbols(const std::shared_ptr<CSymbol>& symbol, const std::vector<std::string>& paths)
{
  ++m_symbolsParsed;
  long result = SymbolUtil::kSymbolOk;
  const CSymbolContext& context = m_context ? *m_context : NoContext();
  const bool filterBeforePrimary = m_config && m_config->GetDictFiltersBeforePrimary();
  for (const std::string& path : paths) {
    if (filterBeforePrimary && !context.MatchesView(path)) {
      KeepLeftOut(std::make_shared<CSymbolInfo>(symbol, path));
      continue;
    }
    auto info = std::make_shared<CSymbolInfo>(symbol, path);
    info->UpdateExcluded(context);
    info->UpdateInactive(context);
    // The collection counts as met even when its symbols are left out.
    m_collectionNames.insert(SymbolUtil::GetCollection(path));
    if (info->IsExcluded() || info->IsInactive()) {
      m_droppedPaths.insert(path);
      KeepLeftOut(info);
      continue;
    }
    info->UpdateFavorite(context);
    info->SetMetadata(ResolveMetadataName(*info));
    info->UpdateHidden(context);
    info->UpdateUsage(context);
    // A description that only repeats the name says nothing; it is dropped for every path of the symbol.
    if (symbol && symbol->GetDescription() == info->GetLeafName())
      symbol->SetDescription("");
    info->UpdateDomainSortWeights(context);
    const auto [existing, inserted] = m_symbolMap.emplace(path, info);
    if (inserted)
      continue;
    if (const long duplicate = InsertOverExisting(info, existing); duplicate != SymbolUtil::kSymbolOk)
      result = duplicate;
  }
  // A symbol left out under every path still needs its metadata name in the composite file.
  if (symbol && symbol->GetMetadata().empty())
    for (const std::string& path : paths)
      if (const auto kept = m_leftOut.find(path); kept != m_leftOut.end() && kept->second->GetSymbol() == symbol) {
        kept->second->SetMetadata(ResolveMetadataName(*kept->second));
        break;
      }
  return result;
}

void CSymbolDictionary::KeepLeftOut(const std::shared_ptr<CSymbolInfo>& info)
{
  m_leftOut[info->GetSymbolPath()] = info;
}

long CSymbolDictionary::InsertOverExisting(const std::shared_ptr<CSymbolInfo>& info, SymbolMap::iterator existing)
{
  const std::string& path = info->GetSymbolPath();
  // Converting canonical files to a composite file: the first symbol at a path is the one kept.
  if (m_config && m_config->GetDictReadsCanonical() && m_config->GetDictWritesComposite()) {
    ++m_symbolsFailed;
    if (existing->second->GetSymbolPath() == path) {
      QLOG_SRC(kLogError, kSymbolDictionaryLogSource)
          << "SymbolPath: " << path << " duplicated between: " << existing->second->GetMetadata()
          << " and: " << info->GetMetadata();
      return SymbolUtil::kSymbolPathDuplicated;
    }
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource) << "Error inserting: " << path;
    return SymbolUtil::kSymbolInsertFailed;
  }
  // Otherwise a later symbol replaces an earlier one, unless it cannot say where it came from.
  if (info->GetMetadata().empty()) {
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource)
        << "Error inserting SymbolPath: " << path << " from: " << info->GetSymbolName();
    if (existing->second->IsValid())
      QLOG_SRC(kLogInfo, kSymbolDictionaryLogSource) << "SymbolPath duplicated in: " << existing->second->GetMetadata();
    return SymbolUtil::kSymbolOk;
  }
  existing->second = info;
  return SymbolUtil::kSymbolOk;
}

bool CSymbolDictionary::InsertSymbolInfo(const std::shared_ptr<CSymbolInfo>& info)
{
  m_symbolMap.emplace(info->GetSymbolPath(), info);
  const bool modified = info->IsModified();
  if (modified)
    m_modified = true;
  return modified;
}

std::string CSymbolDictionary::ResolveMetadataName(const CSymbolInfo& info)
{
  std::string name = info.GetMetadata();
  if (name.empty())
    name = FileUtil::GetFileName(m_currentCanonicalFile);
  if (name.empty())
    name = m_currentMetadataName;
  if (name.empty())
    name = SymbolUtil::MakeMetadataName(info.GetLeafName(), info.GetSymbolName());
  // A reader's name serves one symbol only.
  m_currentMetadataName.clear();
  return name;
}

// Tree files nest nodes to any depth. The walk keeps the paths of the elements it has entered on a
// stack rather than recursing, so a file nested ever so deep cannot exhaust the call stack.
void CSymbolDictionary::ReadTreeNodes(const std::string& parentIdPath, const std::string& parentLabelPath)
{
  if (!m_markup || !m_markup->Enter())
    return;
  std::vector<std::pair<std::string, std::string>> parents{{parentIdPath, parentLabelPath}};
  for (;;) {
    if (!m_markup->FindNext()) {
      // The children of this element are done: back to its own level.
      m_markup->Leave();
      parents.pop_back();
      if (parents.empty())
        return;
      continue;
    }
    std::string idPath = parents.back().first + "/" + m_markup->Attribute("id");
    std::string labelPath = parents.back().second + "\\" + m_markup->Attribute("label");
    AddSymbolTreeNode(idPath, labelPath);
    if (m_markup->Enter())
      parents.emplace_back(std::move(idPath), std::move(labelPath));
  }
}

void CSymbolDictionary::AddSymbolTreeNode(const std::string& idPath, const std::string& labelPath)
{
  m_symbolTreeMap.emplace(idPath, labelPath);
}
