#pragma once
// The base of the module object: owns the process-wide manager singletons, the background loader
// slots and the module's shared state, and runs the module-load and unload steps that do not depend on
// controls. Exactly one exists while the module is loaded; GetAppCommon() finds it.

#include "afx/WinTypes.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/settings/PersistentStringList.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

class CDocManagerEx;
class CFrameCommon;
class ICasebookDocument;
class IEditorFrame;
class CRegKey;
class LoaderThread;
class kVersionInfo;
struct CCommandLineInfo;
class wxWindow;

class CAppCommon {
public:
  explicit CAppCommon(ModuleHooks hooks);
  virtual ~CAppCommon();
  CAppCommon(const CAppCommon&) = delete;
  CAppCommon& operator=(const CAppCommon&) = delete;

  // Module load after construction: version record, log, HTTP and TLS libraries. Always succeeds.
  virtual bool InitInstance();
  // Module unload: saves the recent folders to their key (nothing while none is bound), frees the
  // language library, closes the key and clears the loader slots; returns 0.
  virtual int ExitInstance();

  // Opens the log in <user application data>/Hembrix/Moravel 6/ActiveX/logs (or under the temporary
  // folder when there is no application-data folder).
  bool InitLogging();
  // Loads the application globals unless they are loaded already; false (after a fatal record) when
  // they cannot load.
  bool InitGlobals();
  // The command-bar theme step: reads [User] Language; themes belong to the command-bar layer.
  bool InitXtp();
  void InitSymbolMgr();
  void InitSpellMgr();
  void InitTemplateMgr();
  // Reads the module's own version record out of its file; start-up logs it.
  virtual void LoadModuleVersionInfo();

  CConfigMgr* GetConfigMgr() const { return m_configMgr.get(); }
  ISymbolMgr* GetSymbolMgr() const { return m_symbolMgr.get(); }
  ITemplateMgr* GetTemplateMgr() const { return m_templateMgr.get(); }
  ISpellMgr* GetSpellMgr() const { return m_spellMgr.get(); }
  ILuaMgr* GetLuaMgr() const { return m_luaMgr.get(); }
  IWPDMgr* GetWPDMgr() const { return m_wpdMgr.get(); }
  ICasebookCloud* GetCasebookCloud() const { return m_casebookCloud.get(); }
  PersistentStringList* GetRecentFolderList() const { return m_recentFolders.get(); }
  // The document manager that start-up creates; null before (and in a module without one).
  CDocManagerEx* GetDocManager() const { return m_docManager.get(); }
  void SetDocManager(std::unique_ptr<CDocManagerEx> docManager);
  // Null before InitInstance.
  const kVersionInfo* GetVersionInfo() const { return m_versionInfo.get(); }
  // Constructed and never parsed.
  const CCommandLineInfo& GetCommandLineInfo() const { return *m_commandLineInfo; }
  const ModuleHooks& GetHooks() const { return m_hooks; }

  // The application name (the module's own until the globals rename it), the registry key the
  // globals give, and the help file.
  std::string GetAppName() const;
  const std::string& GetRegistryKey() const { return m_registryKey; }
  const std::string& GetHelpFilePath() const { return m_helpFilePath; }
  void SetHelpFilePath(std::string path) { m_helpFilePath = std::move(path); }

  // Loader slots. A slot stays set after its loader has finished, so later waits return at once.
  std::shared_ptr<LoaderThread> GetSymbolLoader() const { return m_symbolLoader; }
  std::shared_ptr<LoaderThread> GetTemplateLoader() const { return m_templateLoader; }
  std::shared_ptr<LoaderThread> GetThirdLoader() const { return m_thirdLoader; }
  void SetSymbolLoader(std::shared_ptr<LoaderThread> loader) { m_symbolLoader = std::move(loader); }
  void SetTemplateLoader(std::shared_ptr<LoaderThread> loader) { m_templateLoader = std::move(loader); }
  void SetThirdLoader(std::shared_ptr<LoaderThread> loader) { m_thirdLoader = std::move(loader); }
  // Waits for the symbol loader when there is one (the modal editor opens after it).
  void WaitForSymbolLoader() const;
  // Stops the template database rescan, then waits for the template loader, when there is one.
  void WaitForTemplateLoader() const;
  // Waits for the third loader when one was set.
  void WaitForThirdLoader() const;
  // The last control's release: waits for the third loader, the symbol loader, then stops the template
  // database rescan and waits for the template loader, each only when its slot is set.
  void WaitForLoaders() const;

  // The editor frame in modal state: set only when none is set, cleared only by that frame.
  CFrameCommon* GetModalFrame() const { return m_modalFrame; }
  void SetModalFrame(CFrameCommon* frame) { m_modalFrame = frame; }
  // Frames asked to close while another close is in progress, oldest first.
  void AddFramePendingClose(CFrameCommon* frame) { m_framesPendingClose.push_back(frame); }
  std::list<CFrameCommon*> GetFramesPendingClose() const { return m_framesPendingClose; }
  // Takes the oldest pending frame off the list; null when none waits.
  CFrameCommon* TakeFramePendingClose();
  // The open modeless colour dialog, or null.
  wxWindow* GetColorDialogWindow() const { return m_colorDialogWindow; }
  void SetColorDialogWindow(wxWindow* window) { m_colorDialogWindow = window; }
  // The text the map view reads; the module leaves it empty.
  std::string GetMapText() const { return m_mapText; }

  // The main window of the user-interface thread: frames set it when they become active and clear
  // it when they go away. Null when there is none.
  IEditorFrame* GetMainWindow() const { return m_mainWindow; }
  void SetMainWindow(IEditorFrame* window) { m_mainWindow = window; }
  // The main window when it is an editor frame; null (logged) otherwise.
  IEditorFrame* GetActiveFrame() const;
  // The casebook of the active frame; null (logged when the frame has none).
  ICasebookDocument* GetActiveFrameDocument() const;

  // Opens a casebook in an editor frame: a casebook XML file (checked first) or a workbook file to
  // import, either may be empty. An idle untitled document is reused with its frame; otherwise a new
  // document and frame are made. Refusals and failures are reported by message box only.
  void OpenNewDocument(const std::string& workbookFile, const std::string& casebookXmlFile);

  // Message boxes of the whole module. While [Visual] MessageDisplay is off nothing is shown and the
  // Ask forms return the default answer of the type's buttons; a caller's help id is never passed on.
  void ShowMessage(const std::string& text, UINT type);
  void ShowMessageId(UINT stringNumber, UINT type);
  int AskMessage(const std::string& text, UINT type);
  int AskMessageId(UINT stringNumber, UINT type);

  // Command 40150 (F9 in the editor): the maintenance console of the configuration manager's
  // settings; nothing before the managers exist.
  void OnMaintenanceCommand();

  // The three most recently used folders, newest first, each ending in a separator. Adding refuses
  // (false) an empty text, a folder that does not exist and one already listed under any spelling.
  virtual bool AddRecentFolder(const std::string& folder);
  virtual PersistentStringList GetRecentFolders() const;
  // Binds the recent folders to the registry key Software\<registry key>\RecentFolders of the
  // current user and loads them. Start-up does not call it: the list lives in memory only.
  bool InitRegistry();

  // Writes the command-exception log when a command-exception code is set, and echoes the messages
  // on standard error when asked and standard error is a terminal.
  virtual void WriteCmdExceptionLog(const std::vector<std::string>& messages, bool echoToConsole);
  std::int32_t GetCmdExceptionCode() const { return m_cmdExceptionCode; }
  void SetCmdExceptionCode(std::int32_t code) { m_cmdExceptionCode = code; }
  const std::string& GetCmdExceptionLogFile() const { return m_cmdExceptionLogFile; }
  void SetCmdExceptionLogFile(std::string file) { m_cmdExceptionLogFile = std::move(file); }

private:
  ModuleHooks m_hooks;
  bool m_curlInitialized = false;
  std::string m_registryKey;
  std::string m_helpFilePath;

  // Loaders that unload took out of their slots: kept, never destroyed before the managers they use.
  std::vector<std::shared_ptr<LoaderThread>> m_retiredLoaders;

  CFrameCommon* m_modalFrame = nullptr;
  std::shared_ptr<LoaderThread> m_symbolLoader;
  std::shared_ptr<LoaderThread> m_templateLoader;
  std::shared_ptr<LoaderThread> m_thirdLoader;
  std::unique_ptr<CConfigMgr> m_configMgr;
  std::unique_ptr<ISymbolMgr> m_symbolMgr;
  std::unique_ptr<ITemplateMgr> m_templateMgr;
  std::unique_ptr<ISpellMgr> m_spellMgr;
  std::unique_ptr<ILuaMgr> m_luaMgr;
  std::unique_ptr<IWPDMgr> m_wpdMgr;
  std::unique_ptr<CCommandLineInfo> m_commandLineInfo;
  std::unique_ptr<kVersionInfo> m_versionInfo;
  std::list<CFrameCommon*> m_framesPendingClose;
  wxWindow* m_colorDialogWindow = nullptr;
  std::string m_mapText;
  std::unique_ptr<PersistentStringList> m_recentFolders;
  std::shared_ptr<CRegKey> m_recentFoldersKey;
  std::int32_t m_cmdExceptionCode = 0;
  IEditorFrame* m_mainWindow = nullptr;
  std::string m_cmdExceptionLogFile;
  std::unique_ptr<ICasebookCloud> m_casebookCloud;
  std::unique_ptr<CDocManagerEx> m_docManager;
};

// The module object, or null while none exists.
CAppCommon* GetAppCommon();
