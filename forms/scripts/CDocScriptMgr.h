#pragma once
// A casebook's script manager. It owns a sandboxed Lua state (LuaSandbox.h) of its own, loads the
// shared scripts "utility.lua" and "framework.lua" and the zeruriz's "Script" folder into it, asks the
// scripts' "InstanciateScript" for the casebook's script object and delivers the casebook's form events
// to that object. The busy flag and each item's ScriptEventInProgress bit guard against re-entry on the
// one thread the casebook's windows run on: an event raised while a delivery runs is dropped. Without a
// state every operation does nothing (CasebookScriptEnsureReady answers true); without a script object
// the deliveries answer empty texts and 0.

#include "afx/WinTypes.h"
#include "core/seams/casebook/IDocScriptMgr.h"
#include "forms/scripts/CLuaScriptUtil.h"
#include "forms/scripts/LuaSandbox.h"

#include <memory>
#include <string>

class CCasebookDoc;
class ICasebookDocument;
class CasebookScriptWrapper;
class XmlCursor;

class CDocScriptMgr : public IDocScriptMgr {
public:
  // The run-time state bit of an item whose event is being delivered.
  static constexpr DWORD kScriptEventInProgress = 0x200000;
  // Event numbers.
  static constexpr int kEventValidate = 3;
  static constexpr int kEventGetTable = 8;

  // Makes the state and binds the scripts' names; logs "Successfully initialized Lua", or at FTL
  // "Unable to open Lua libraries!" and stays without a state.
  explicit CDocScriptMgr(ICasebookDocument& document);
  ~CDocScriptMgr() override;
  CDocScriptMgr(const CDocScriptMgr&) = delete;
  CDocScriptMgr& operator=(const CDocScriptMgr&) = delete;

  // Announce-only with a script object: the readiness announcement again, unless busy. Otherwise the
  // full load: the constants, the script text run as one chunk (its own errors unreported), the debug
  // copy, "InstanciateScript" called with the zeruriz name (its failure logged, the previous object
  // kept; nil clears it) and the announcement. True when a script object exists.
  bool CasebookScriptEnsureReady(const std::string& zerurizName, const std::string& scriptFolder,
                                 bool announceOnly) override;

  // The script events, under the busy guard.
  std::string Exec_ScriptEvent(int eventNumber, std::shared_ptr<kParentResources> form, IShape& item,
                               const std::string& handlerName) override;
  // The validate event (3): the reply's "result" (0 for a malformed or empty reply, which leaves the
  // message alone) and its "msg" (empty without one).
  int Qry_ValidateItem(std::shared_ptr<kParentResources> form, IShape& item, const std::string& handlerName,
                       std::string& message);
  int Qry_ValidateItem(std::shared_ptr<kParentResources> form, IShape& item, const std::string& handlerName) override;
  // The gettable event (8): the table name in the handler's place, item 0 named "GetTable"; the reply
  // as it came, well-formed or not.
  std::string Qry_Table(std::shared_ptr<kParentResources> form, const std::string& tableName);
  // Qry_Table with the form of the asking item (the casebook form that holds it; none when not found).
  std::string GetTableXml(IFormItem* askingItem, const std::string& tableName) override;
  // FormReady, FormPrint, each setting busy; CasebookManagement (event 101 to every form with a handler)
  // does not.
  void Ntfy_FormReady(const std::shared_ptr<kParentResources>& form);
  void Ntfy_FormPrint(const std::shared_ptr<kParentResources>& form);
  void Ntfy_CasebookManagement();
  // "FormReady", "FormPrint" and "CasebookManagement" by name; other names are ignored.
  void Exec_SendEvent(const std::string& eventName, std::shared_ptr<kParentResources> form) override;
  // The page's FormPrint as it is prepared for output.
  void Exec_RunPageScripts(std::shared_ptr<kParentResources> form) override;

  // The script folder, when it exists, and the debug copy, when it reads, opened with the desktop's
  // program (the path as one argument, no shell).
  void Exec_OpenScriptFolder() override;
  void Exec_EditDebugScript() override;
  // Loads and runs the text in the state; false (logged at ERR) on a load or run error.
  bool Exec_RunString(const std::string& text);

  // Sets the global to the table of the fragment's top-level elements (ScriptTable.h).
  void Exec_SetXmlTable(XmlCursor& fragment, const std::string& globalName);
  // "prop", "flag", "event", "log" and "val", every value a Lua string.
  void Exec_RegisterConstants();
  // utility.lua and framework.lua of the system script folder, then the folder's files whose names do not
  // begin with "_", by name without regard to case; each read as CEmbeddedScript reads it.
  std::string Qry_ScriptText(const std::string& scriptFolder) const;
  // Writes the text, its class declaration made plain Lua, to a new debug copy in the work folder.
  void Exec_WriteDebugCopy(const std::string& text);

  lua_State* Qry_State() const { return m_state.get(); }
  CasebookScriptWrapper* Qry_Script() const { return m_script; }
  CLuaScriptUtil& Qry_Util() { return m_util; }
  const std::string& Qry_ScriptFolder() const { return m_scriptFolder; }
  const std::string& Qry_DebugCopyPath() const { return m_debugCopyPath; }
  bool Qry_Busy() const { return m_busy; }

private:
  // Makes the object the script object (null: none), keeping registry references to it and its native
  // part while it is, and letting go of the previous one.
  void Exec_AdoptScript(CasebookScriptWrapper* script, int objectRef, int nativeRef);
  bool Ready() const { return m_state != nullptr && m_script != nullptr; }

  LuaStatePtr m_state;
  CasebookScriptWrapper* m_script = nullptr;
  int m_scriptRef = -2;  // LUA_NOREF
  int m_nativeRef = -2;
  std::string m_scriptFolder;
  std::string m_debugCopyPath;
  CCasebookDoc* m_document;
  CLuaScriptUtil m_util;
  bool m_busy = false;
};
