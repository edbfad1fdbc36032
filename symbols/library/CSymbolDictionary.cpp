// The symbol dictionary's life cycle and the user-list flags of its entries.

#include "symbols/library/CSymbolDictionary.h"

#include "core/base/Log.h"
#include "symbols/files/CSymbolConfig.h"
#include "symbols/library/CSymbolContext.h"
#include "symbols/library/SymbolDictSaveType.h"
#include "symbols/library/SymbolDictionaryLog.h"
#include "symbols/library/SymbolResult.h"
#include "symbols/records/CSymbolInfo.h"

#include <algorithm>

namespace {
// The form the dictionary saves itself in when modified.
constexpr int kDefaultSaveKind = SymbolUtil::kSaveComposite;
}  // namespace

CSymbolDictionary::CSymbolDictionary() = default;

CSymbolDictionary::~CSymbolDictionary()
{
  // A write that failed has been reported; trying it again on the way out would only fail again.
  if (IsModified() && !m_writeFailed)
    Save(kDefaultSaveKind);
}

long CSymbolDictionary::Initialize(std::shared_ptr<CSymbolContext> context)
{
  m_context = std::move(context);
  m_config = m_context ? m_context->GetConfig() : nullptr;
  if (m_config && m_config->GetDictInConvertMode())
    return SymbolUtil::kSymbolOk;
  return Load();
}

void CSymbolDictionary::Clear()
{
  m_symbolMap.clear();
  m_leftOut.clear();
  m_symbolTreeMap.clear();
  // Index 0 stays the default picture, which every user reads as "not loaded yet".
  m_pictures.Reset();
}

void CSymbolDictionary::Reset()
{
  Clear();
  ResetViewLevels();
  m_symbolsParsed = 0;
  m_filesParsed = 0;
  m_symbolsFailed = 0;
}

long CSymbolDictionary::Reload()
{
  // Changes that did not reach the files would be lost by reading them again, and a catalogue cleared
  // first would leave the browser empty: the catalogue stays in memory, modified, as it is.
  if (IsModified()) {
    if (const long saved = Save(kDefaultSaveKind); saved != SymbolUtil::kSymbolOk) {
      QLOG_SRC(kLogError, kSymbolDictionaryLogSource)
          << "Symbol catalogue not reloaded: its changes could not be saved (status " << saved
          << "); the catalogue in memory is kept";
      return saved;
    }
  }
  Clear();
  ResetViewLevels();
  return Load();
}

void CSymbolDictionary::ResetViewLevels()
{
  if (!m_context)
    return;
  m_context->SetDiagram(CSymbolContext::kAllLevels);
  m_context->SetLayer(CSymbolContext::kAllLevels);
  m_context->SetPrimaryGroup(CSymbolContext::kAllLevels);
}

bool CSymbolDictionary::IsModified() const
{
  return m_modified || std::ranges::any_of(m_symbolMap, [](const auto& entry) { return entry.second->IsModified(); });
}

long CSymbolDictionary::SetFlag(const std::string& path, const char* operation, void (CSymbolInfo::*set)(bool), bool on)
{
  const auto found = m_symbolMap.find(path);
  if (found == m_symbolMap.end()) {
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource) << operation << " failed because symbol was not found: " << path;
    return SymbolUtil::kSymbolNotFound;
  }
  (found->second.get()->*set)(on);
  return SymbolUtil::kSymbolOk;
}

long CSymbolDictionary::AddFavorite(const std::string& path)
{
  return SetFlag(path, "AddFavorite", &CSymbolInfo::SetFavorite, true);
}

long CSymbolDictionary::RemoveFavorite(const std::string& path)
{
  return SetFlag(path, "RemoveFavorite", &CSymbolInfo::SetFavorite, false);
}

long CSymbolDictionary::AddHidden(const std::string& path)
{
  return SetFlag(path, "AddHidden", &CSymbolInfo::SetHidden, true);
}

long CSymbolDictionary::RemoveHidden(const std::string& path)
{
  return SetFlag(path, "RemoveHidden", &CSymbolInfo::SetHidden, false);
}

long CSymbolDictionary::AddExcluded(const std::string& path)
{
  return SetFlag(path, "AddExcluded", &CSymbolInfo::SetExcluded, true);
}

long CSymbolDictionary::RemoveExcluded(const std::string& path)
{
  return SetFlag(path, "RemoveExcluded", &CSymbolInfo::SetExcluded, false);
}
