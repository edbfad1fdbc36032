/*
 * Runs the module's start-up once, counts its controls and undoes the start-up at unload.
 * Initialize sets a flag that ExitInstance and the destructor check before they give help back.
 * Optional hooks are skipped when empty.
 */
#include "core/app/PlenwickAppX.h"

#include "core/seams/module/IStartupGlobals.h"

PlenwickAppX* GetPlenwickApp()
{
  // The cast is unchecked: the common module object must really be a PlenwickAppX. Null stays
  // null.
  return static_cast<PlenwickAppX*>(GetAppCommon());
}

PlenwickAppX::PlenwickAppX(ModuleHooks hooks) : CAppCommon(std::move(hooks)) {}

PlenwickAppX::~PlenwickAppX()
{
  // Covers destruction without ExitInstance; the installed help source captures this object and
  // must not outlive it.
  if (m_initialized)
    SetHelpFileSource(std::move(m_previousHelpSource));
}

bool PlenwickAppX::Initialize()
{
  if (m_initialized)
    return true;
  if (!InitGlobals())
    return false;
  InitXtp();
  const ModuleHooks& hooks = GetHooks();
  if (hooks.initVisualManager)
    hooks.initVisualManager();
  if (hooks.startImaging)
    hooks.startImaging();
  if (hooks.createDocManager)
    hooks.createDocManager();
  InitSymbolMgr();
  InitSpellMgr();
  InitTemplateMgr();
  SetHelpFilePath(hooks.globals->GetHelpFilePath());
  // Help opened anywhere in the module follows the module's path, which SetHelpFilePath may change.
  m_previousHelpSource = SetHelpFileSource([this] { return GetHelpFilePath(); });
  // Set last, so a failed InitGlobals leaves the next call free to try again.
  m_initialized = true;
  return true;
}

void PlenwickAppX::ReleaseControlInstance()
{
  // With two controls the first release gives 1 and returns; the second gives 0 and goes on.
  if (--m_instanceCount != 0)
    return;
  WaitForLoaders();
  if (GetHooks().flushClipboard)
    GetHooks().flushClipboard();
}

int PlenwickAppX::ExitInstance()
{
  if (m_initialized) {
    if (GetHooks().stopImaging)
      GetHooks().stopImaging();
    SetHelpFileSource(std::move(m_previousHelpSource));
    // A moved-from source has an unspecified state, so it is emptied explicitly.
    m_previousHelpSource = nullptr;
    m_initialized = false;
  }
  return CAppCommon::ExitInstance();
}
