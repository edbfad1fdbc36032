#pragma once
// The application-wide Lua engine: made at module load, it holds no state until Initialize makes a
// sandboxed one (LuaSandbox.h) with the functions "LogLua", "LogMsg" and "GetZerurizFieldValue". The
// current script name, set by each run, is what those functions report as their source.

#include "core/seams/module/ILuaMgr.h"
#include "forms/scripts/LuaSandbox.h"

#include <string>

class CEmbeddedScript;

class CLuaMgr : public ILuaMgr {
public:
  CLuaMgr() = default;
  ~CLuaMgr() override = default;
  CLuaMgr(const CLuaMgr&) = delete;
  CLuaMgr& operator=(const CLuaMgr&) = delete;

  // Makes the state and binds the functions; logs "Successfully initialized Lua", or at FTL "Unable
  // to open Lua libraries!" when no state can be made. Once per manager: a second call does nothing.
  void Initialize();
  // Runs the file, its name (without folder and extension) becoming the current script name. True
  // when it ran; false, with the reason logged at ERR, for a missing file, a load error or a run error
  // (and without a state).
  bool RunScriptFromFile(const std::string& path);
  // Runs the script's text, or its file when the text is empty, its name becoming the current script
  // name. True when it ran; false, logged at ERR, for a language other than Lua, a script without text
  // or path, a load error or a run error (and without a state).
  bool RunScript(const CEmbeddedScript& script);
  std::string GetScriptName() const { return m_scriptName; }
  // The state; null before Initialize.
  lua_State* Qry_State() const { return m_state.get(); }

private:
  // Logs a Lua failure at ERR with the script's name as the record's source.
  bool Failed(const std::string& error) const;

  LuaStatePtr m_state;
  std::string m_scriptName;
};

// Writes the text to the log at the severity with the name as the record's source (its scope); the
// record is written when the severity and source pass the log's gates.
void LogWithSource(int severity, const std::string& source, const std::string& text);
