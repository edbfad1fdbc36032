#include "core/app/CAppCommon.h"

#include "core/app/CCommandLineInfo.h"
#include "core/app/LoaderThread.h"
#include "core/app/ModuleAppName.h"
#include "core/base/GlobalUtil.h"
#include "core/base/Log.h"
#include "core/base/ProductIdentity.h"
#include "core/documents/CDocManagerEx.h"
#include "core/files/FileUtil.h"
#include "core/files/kVersionInfo.h"
#include "core/globals/CConfigMgr.h"
#include "core/seams/libraries/ISpellMgr.h"
#include "core/seams/libraries/ISymbolMgr.h"
#include "core/seams/libraries/ITemplateMgr.h"
#include "core/seams/module/ICasebookCloud.h"
#include "core/seams/module/ILuaMgr.h"
#include "core/seams/module/IStartupGlobals.h"
#include "core/seams/module/IWPDMgr.h"
#include "core/settings/PersistentStringList.h"
#include "registry/CRegKey.h"

#include <boost/filesystem/path.hpp>
#include <boost/locale/generator.hpp>
#include <curl/curl.h>
#include <exception>
#include <filesystem>
#include <locale>

namespace {

CAppCommon* g_appCommon = nullptr;

template <class T>
std::unique_ptr<T> Make(const ModuleHooks::Factory<T>& factory)
{
  return factory ? factory() : nullptr;
}

}  // namespace

CAppCommon* GetAppCommon()
{
  return g_appCommon;
}

CAppCommon::CAppCommon(ModuleHooks hooks) : m_hooks(std::move(hooks))
{
  g_appCommon = this;
  SetModuleAppName(kShortProductName);

  m_configMgr = Make(m_hooks.makeConfigMgr);
  m_symbolMgr = Make(m_hooks.makeSymbolMgr);
  m_templateMgr = Make(m_hooks.makeTemplateMgr);
  m_spellMgr = Make(m_hooks.makeSpellMgr);
  m_luaMgr = Make(m_hooks.makeLuaMgr);
  m_wpdMgr = Make(m_hooks.makeWPDMgr);
  m_commandLineInfo = std::make_unique<CCommandLineInfo>();
  m_recentFolders = Make(m_hooks.makeRecentFolders);
  m_casebookCloud = Make(m_hooks.makeCasebookCloud);

  // Texts and paths follow the user's locale from here on.
  std::locale::global(boost::locale::generator()(""));
  boost::filesystem::path::imbue(std::locale());
}

void CAppCommon::SetDocManager(std::unique_ptr<CDocManagerEx> docManager)
{
  m_docManager = std::move(docManager);
}

CAppCommon::~CAppCommon()
{
  if (m_curlInitialized)
    curl_global_cleanup();
  // A loader still running (a control outlived the module) must end before its manager goes.
  for (const auto& loader : {m_thirdLoader, m_symbolLoader, m_templateLoader})
    if (loader)
      loader->Wait();
  for (const auto& loader : m_retiredLoaders)
    loader->Wait();
  if (g_appCommon == this)
    g_appCommon = nullptr;
}

bool CAppCommon::InitInstance()
{
  LoadModuleVersionInfo();
  InitLogging();
  const std::string dashes(80, '-');
  QLOG(kLogInfo) << "VersionInfo: \n" << dashes << '\n' << m_versionInfo->Dump() << dashes;
  m_curlInitialized = curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK;
  if (m_hooks.initOpenSslLocks)
    m_hooks.initOpenSslLocks();
  QLOG(kLogInfo) << "InitInstance complete";
  return true;
}

void CAppCommon::LoadModuleVersionInfo()
{
  m_versionInfo = std::make_unique<kVersionInfo>(GlobalUtil::GetModuleFilePath());
}

bool CAppCommon::InitLogging()
{
  Log::Instance().SetDefaultLevels();
  // Without a per-user folder the log opens no file and says so; never one in the temporary folder.
  const std::string base = FileUtil::GetUserAppDataFolder();
  const std::filesystem::path folder = base.empty() ? std::filesystem::path()
                                                    : std::filesystem::path(base) / kMakerFolderWord /
                                                          (std::string(kProductName) + " " + kMajorVersion) /
                                                          kInstallKind / "logs";
  Log::Instance().Init(folder.string());
  QLOG(kLogInfo) << "Log initialization complete";
  return true;
}

bool CAppCommon::InitGlobals()
{
  IStartupGlobals* globals = m_hooks.globals.get();
  if (globals && globals->IsLoaded())
    return true;
  if (!globals || !globals->LoadGlobals(GetVersionInfo())) {
    QLOG(kLogFatal) << "Unable to initialize global variables - Exiting...";
    return false;
  }
  const std::string product = globals->GetProductName();
  SetModuleAppName(product);
  m_registryKey = std::string(kMakerFolderWord) + "\\" + product + "\\" + kInstallKind;
  return true;
}

bool CAppCommon::InitXtp()
{
  if (m_hooks.globals)
    m_hooks.globals->ReadUserLanguage();
  return true;
}

void CAppCommon::InitSymbolMgr()
{
  if (m_hooks.initSymbolMgr)
    m_hooks.initSymbolMgr(*this);
}

void CAppCommon::InitSpellMgr()
{
  if (!m_spellMgr || !m_hooks.globals)
    return;
  const IStartupGlobals& globals = *m_hooks.globals;
  // Runs while the first control is made: a spelling engine that fails to start must not take the host
  // down with it. Spell checking then stays off (the manager answers every word correct).
  try {
    m_spellMgr->InitEngine(globals.GetProgramFolder(), globals.GetDataFolder(), globals.GetUserFolder(),
                           globals.GetLanguageCode());
  } catch (const std::exception& error) {
    QLOG(kLogException) << "Exception thrown while starting spell checking: " << error.what();
  } catch (...) {
    QLOG(kLogException) << "Exception thrown while starting spell checking";
  }
}

void CAppCommon::InitTemplateMgr()
{
  if (m_hooks.initTemplateMgr)
    m_hooks.initTemplateMgr(*this);
}

int CAppCommon::ExitInstance()
{
  // The symbol library writes what it changed while the log and the settings are still there. Its
  // loader ended at the last control's release; waiting again costs nothing and makes sure.
  if (m_symbolMgr) {
    WaitForSymbolLoader();
    m_symbolMgr->Shutdown();
  }
  // Writes nothing while the list is bound to no key.
  if (m_recentFolders)
    m_recentFolders->SaveToRegistry();
  if (m_hooks.globals)
    m_hooks.globals->UnloadResourceLibrary();
  if (m_recentFoldersKey)
    m_recentFoldersKey->Close();
  // The loaders ended at the last control's release; unload does not wait for them again.
  for (auto* slot : {&m_symbolLoader, &m_templateLoader, &m_thirdLoader})
    if (*slot)
      m_retiredLoaders.push_back(std::move(*slot));
  return 0;
}

std::string CAppCommon::GetAppName() const
{
  return GetModuleAppName();
}

void CAppCommon::WaitForSymbolLoader() const
{
  if (m_symbolLoader)
    m_symbolLoader->Wait();
}

void CAppCommon::WaitForTemplateLoader() const
{
  if (!m_templateLoader)
    return;
  // The rescan thread the template library may have started must end before its loader is waited for.
  if (m_templateMgr)
    if (ITemplateDictionary* dictionary = m_templateMgr->GetDictionary())
      dictionary->StopUpdateThread();
  m_templateLoader->Wait();
}

void CAppCommon::WaitForThirdLoader() const
{
  if (m_thirdLoader)
    m_thirdLoader->Wait();
}

void CAppCommon::WaitForLoaders() const
{
  WaitForThirdLoader();
  WaitForSymbolLoader();
  WaitForTemplateLoader();
}

CFrameCommon* CAppCommon::TakeFramePendingClose()
{
  if (m_framesPendingClose.empty())
    return nullptr;
  CFrameCommon* frame = m_framesPendingClose.front();
  m_framesPendingClose.pop_front();
  return frame;
}
