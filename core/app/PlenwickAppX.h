#pragma once
// The module object. Built when the module is loaded; its first control runs the heavy start-up once
// per process (Initialize), the release of its last control waits for the background loaders, and
// unload shuts the rest down.

#include "core/app/CAppCommon.h"

#include <cstdint>
#include <string>

class PlenwickAppX : public CAppCommon {
public:
  explicit PlenwickAppX(ModuleHooks hooks);
  ~PlenwickAppX() override;

  // Shuts the imaging library down when start-up started it, then the common unload steps.
  int ExitInstance() override;

  // The first control's start-up: globals, theme, visual manager, imaging, document manager, the
  // symbol loader, the spell manager, the template loader. Runs once: later calls return true at
  // once. False when the globals cannot load; the control must then fail, and the next control tries
  // again. Runs on the host's user-interface thread, without a lock.
  bool Initialize();

  // A control came into being after Initialize succeeded.
  void AddControlInstance() { ++m_instanceCount; }
  // A control went away: the last one waits for the background loaders and flushes the clipboard.
  void ReleaseControlInstance();

  std::int32_t GetInstanceCount() const { return m_instanceCount; }
  bool IsInitialized() const { return m_initialized; }
  // Help requests: a context (HELP_CONTEXT) or the contents (HELP_FINDER) open the help file of the
  // globals in the user's viewer; every other command is ignored.
  void WinHelp(DWORD data, UINT command);

  // The scope of the casebook XML export; the module leaves it empty.
  std::string GetExportScope() const { return m_exportScope; }

private:
  std::int32_t m_instanceCount = 0;
  bool m_initialized = false;
  std::string m_exportScope;
};

// The module object, or null while none exists.
PlenwickAppX* GetPlenwickApp();
