// The symbol library manager's life: construction, the start-up the loader thread runs, reset and
// the explicit save at module exit, and the look-ups the rest of the system makes through its seam.

#include "symbols/manager/CSymbolMgr.h"

#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "symbols/files/CSymbolConfig.h"
#include "symbols/library/CSymbolContext.h"
#include "symbols/library/SymbolResult.h"
#include "symbols/manager/SymbolMgrLog.h"
#include "symbols/records/CSymbolInfo.h"

#include <filesystem>

CSymbolMgr::CSymbolMgr() : m_defaultConfig(std::make_shared<CSymbolConfig>())
{
  MakeContext();
}

CSymbolMgr::~CSymbolMgr()
{
  // The default configuration, then the context; the catalogue goes last and writes itself when it
  // is still modified. The lists are written while the catalogue their save test asks is whole.
  m_defaultConfig.reset();
  m_context->SaveModified();
  m_context.reset();
}

void CSymbolMgr::MakeContext()
{
  m_context = std::make_shared<CSymbolContext>();
  m_context->SetUserListSaveTest([this](const std::string& name) { return KeepsListName(name); });
}

bool CSymbolMgr::KeepsListName(const std::string& name) const
{
  const std::shared_ptr<CSymbolInfo> info = m_dictionary.GetSymbolInfo(name);
  if (info)
    return !info->IsDynamic();
  // A symbol the load left out because of the user's own lists keeps its marks for the next session.
  return m_dictionary.GetDroppedPaths().contains(name);
}

void CSymbolMgr::CreateEngine()
{
  QLOG_SRC(kLogInfo, kSymbolMgrLogSource) << "BEGIN";
  if (m_engineCreated)
    return;
  m_engineCreated = true;
  QLOG_SRC(kLogInfo, kSymbolMgrLogSource) << "END";
}

std::int32_t CSymbolMgr::Initialize(const std::string& language, const std::string& programFolder,
                                    const std::string& dataFolder, const std::string& userFolder)
{
  QLOG_SRC(kLogInfo, kSymbolMgrLogSource) << "BEGIN";
  if (m_dictionary.HasSymbols())
    return SymbolUtil::kSymbolOk;
  CreateEngine();
  m_context->Initialize(language, programFolder, dataFolder, userFolder);
  const long status = InitializeCache();
  QLOG_SRC(kLogInfo, kSymbolMgrLogSource) << "END - hResult: " << status;
  return static_cast<std::int32_t>(status);
}

long CSymbolMgr::InitializeCache()
{
  const long status = m_dictionary.Initialize(m_context);
  if (status == SymbolUtil::kSymbolOk)
    return status;
  QLOG_SRC(kLogError, kSymbolMgrLogSource) << "Initialization of SymbolDictionary failed: " << status;
  QLOG_SRC(kLogMessageBox, kSymbolMgrLogSource) << "Initialization of SymbolDictionary failed: " << status;
  return status;
}

void CSymbolMgr::Reset()
{
  m_engineCreated = false;
  m_contextChanged = false;
  m_dictionary.Reset();
  MakeContext();
  m_defaultConfig = std::make_shared<CSymbolConfig>();
}

void CSymbolMgr::Shutdown()
{
  if (m_dictionary.IsModified())
    m_dictionary.SaveComposite();
  m_context->SaveModified();
  // The catalogue is not used after exit; letting it go leaves its destructor nothing to write, also
  // for records that stay marked modified.
  m_dictionary.Clear();
  m_dictionary.SetModified(false);
}

std::shared_ptr<CSymbolConfig> CSymbolMgr::GetConfig()
{
  return m_context->GetConfig();
}

std::string CSymbolMgr::GetCanonicalSymbolFilePath(const CSymbolInfo& info) const
{
  if (info.IsEmpty())
    return {};
  // The file name comes from catalogue files: a name that is a path of its own is refused.
  const std::string name = info.GetSymbolName();
  const std::string folder = m_context->GetSymbolDataCanonicalFolderIn();
  const std::string path = (std::filesystem::path(folder) / name).string();
  if (name.find_first_of("/\\") != std::string::npos || name == "." || name == ".." ||
      !FileUtil::IsBelowFolder(folder, path))
  {
    QLOG_SRC(kLogError, kSymbolMgrLogSource)
        << "Refused symbol file name: \"" << name << "\" for symbol: " << info.GetSymbolPath();
    return {};
  }
  return path;
}

bool CSymbolMgr::Qry_CatalogueTexts(const std::string& symbolPath, CatalogueTexts& texts) const
{
  const std::shared_ptr<CSymbolInfo> info = m_dictionary.GetSymbolInfo(symbolPath);
  if (!info || !info->GetSymbol())
    return false;
  texts.symbolText = info->GetSymbolText();
  texts.propBarProfName = info->GetSymbol()->GetPropBarProfName();
  texts.propBarLabelText = info->GetSymbol()->GetPropBarLabelText();
  return true;
}

bool CSymbolMgr::Qry_SymbolName(const std::string& key, std::string& name) const
{
  const std::shared_ptr<CSymbolInfo> info = m_dictionary.GetSymbolInfo(key);
  if (!info)
    return false;
  name = info->GetSymbolName();
  return true;
}
