#pragma once
// The module object. Built when the module is loaded; its first control runs the heavy start-up once
// per process (Initialize), the release of its last control waits for the background loaders, and
// unload shuts the rest down.

#include "core/app/CAppCommon.h"
#include "core/language/ShowHelp.h"

#include <cstdint>
#include <string>

class PlenwickAppX : public CAppCommon {
public:
  explicit PlenwickAppX(ModuleHooks hooks);
  ~PlenwickAppX() override;

  // Shuts the imaging library down when start-up started it, gives help back to the source that was
  // installed before start-up, then the common unload steps.
  int ExitInstance() override;

  // The first control's start-up: globals, theme, visual manager, imaging, document manager, the
  // symbol loader, the spell manager, the template loader. Runs once: later calls return true at
  // once. From then on help (ShowHelp) opens the module's help file. False when the globals cannot load; the control
  // must then fail, and the next control tries again. Runs on the host's user-interface thread, without a lock.
  bool Initialize();

  // A control came into being after Initialize succeeded.
  void AddControlInstance() { ++m_instanceCount; }
  // A control went away: the last one waits for the background loaders and flushes the clipboard.
  void ReleaseControlInstance();

  std::int32_t GetInstanceCount() const { return m_instanceCount; }
  bool IsInitialized() const { return m_initialized; }
  // Help requests: a context (HELP_CONTEXT) or the contents (HELP_FINDER) open the help file of the
  // module (the globals' until SetHelpFilePath replaces it) in the user's viewer; every other command
  // is ignored.
  void WinHelp(DWORD data, UINT command);

  // The scope of the casebook XML export; the module leaves it empty.
  std::string GetExportScope() const { return m_exportScope; }

private:
  std::int32_t m_instanceCount = 0;
  bool m_initialized = false;
  std::string m_exportScope;
  // The help source that start-up replaced with the module's own.
  HelpFileSource m_previousHelpSource;
};

// The module object, or null while none exists.
PlenwickAppX* GetPlenwickApp();

// Replaces the module object's help file path with a copy of `name`; nothing without a module object.
void SetHelpFilePath(const std::string& name);
