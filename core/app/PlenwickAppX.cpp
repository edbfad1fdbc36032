#include "core/app/PlenwickAppX.h"

#include "core/seams/IStartupGlobals.h"

PlenwickAppX* GetPlenwickApp()
{
  return static_cast<PlenwickAppX*>(GetAppCommon());
}

PlenwickAppX::PlenwickAppX(ModuleHooks hooks) : CAppCommon(std::move(hooks)) {}

PlenwickAppX::~PlenwickAppX() = default;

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
  m_initialized = true;
  return true;
}

void PlenwickAppX::ReleaseControlInstance()
{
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
    m_initialized = false;
  }
  return CAppCommon::ExitInstance();
}
