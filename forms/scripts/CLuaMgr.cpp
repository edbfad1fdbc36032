#include "forms/scripts/CLuaMgr.h"

#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "forms/scripts/CEmbeddedScript.h"

#include <lauxlib.h>
#include <lua.h>
#include <luabind/luabind.hpp>

// The bound functions run inside Lua's protected calls, and Lua raises its errors by a long jump: each
// reads and checks its arguments before it makes any C++ object and calls Lua again only after those
// objects are gone.
namespace {
CLuaMgr& ManagerOf(lua_State* state)
{
  return *static_cast<CLuaMgr*>(lua_touserdata(state, lua_upvalueindex(1)));
}

void LogLuaText(CLuaMgr& manager, int severity, const char* text, std::size_t length)
{
  LogWithSource(severity, manager.GetScriptName(), std::string(text, length));
}

// LogLua(severity, text [, text, integer]): the text at the severity (0 to 14), the current script
// name as its source; the last two arguments are accepted and not used.
int LogLua(lua_State* state)
{
  const lua_Integer severity = luaL_checkinteger(state, 1);
  luaL_argcheck(state, severity >= kLogTiming && severity <= kLogFatal, 1, "severity out of range");
  std::size_t length = 0;
  const char* text = luaL_checklstring(state, 2, &length);
  LogLuaText(ManagerOf(state), static_cast<int>(severity), text, length);
  return 0;
}

void LogMsgText(const char* text, std::size_t length)
{
  QLOG(kLogInfo) << "Log message from Lua: " << std::string_view(text, length);
}

// LogMsg(...): the last argument as text at INF; empty when it is no text or number.
int LogMsg(lua_State* state)
{
  std::size_t length = 0;
  const char* text = lua_gettop(state) > 0 ? lua_tolstring(state, -1, &length) : nullptr;
  LogMsgText(text != nullptr ? text : "", text != nullptr ? length : 0);
  return 0;
}

// True for the one field this engine knows; logs the missing field otherwise.
bool KnowsField(CLuaMgr& manager, const char* name, std::size_t length)
{
  const std::string field(name, length);
  if (field == "Test")
    return true;
  LogWithSource(kLogError, manager.GetScriptName(),
                "The Lua script (" + manager.GetScriptName() + ") requested a FieldName (" + field +
                    ") that did not exist on the current form");
  return false;
}

// GetZerurizFieldValue(name): "Response" for "Test", else "" (logged); nil without a text or number.
int GetZerurizFieldValue(lua_State* state)
{
  const int type = lua_type(state, 1);
  if (type != LUA_TSTRING && type != LUA_TNUMBER) {
    lua_pushnil(state);
    return 1;
  }
  std::size_t length = 0;
  const char* name = lua_tolstring(state, 1, &length);
  if (KnowsField(ManagerOf(state), name, length))
    lua_pushliteral(state, "Response");
  else
    lua_pushliteral(state, "");
  return 1;
}

void Bind(lua_State* state, CLuaMgr& manager, const char* name, lua_CFunction function)
{
  lua_pushlightuserdata(state, &manager);
  lua_pushcclosure(state, function, 1);
  lua_setglobal(state, name);
}
}  // namespace

void LogWithSource(int severity, const std::string& source, const std::string& text)
{
  Log::PushScope("Lua", source.c_str(), 0);
  Log::Instance().Write(severity, source, text);
  Log::PopScope();
}

void CLuaMgr::Initialize()
{
  if (m_state != nullptr)
    return;
  m_state = NewSandboxedLuaState();
  if (m_state == nullptr) {
    QLOG(kLogFatal) << "Unable to open Lua libraries!";
    return;
  }
  QLOG(kLogInfo) << "Successfully initialized Lua";
  luabind::open(m_state.get());
  Bind(m_state.get(), *this, "LogLua", LogLua);
  Bind(m_state.get(), *this, "LogMsg", LogMsg);
  Bind(m_state.get(), *this, "GetZerurizFieldValue", GetZerurizFieldValue);
}

bool CLuaMgr::Failed(const std::string& error) const
{
  LogWithSource(kLogError, m_scriptName, error);
  return false;
}

bool CLuaMgr::RunScriptFromFile(const std::string& path)
{
  m_scriptName = FileUtil::GetFileStem(path);
  if (!FileUtil::IsFile(path))
    return Failed("Unable to execute missing Lua script: " + path);
  if (m_state == nullptr)
    return Failed("Unable to execute Lua script before Lua is initialized: " + path);
  std::string error;
  return RunLuaFile(m_state.get(), path, error) || Failed(error);
}

bool CLuaMgr::RunScript(const CEmbeddedScript& script)
{
  m_scriptName = script.GetName();
  if (script.GetLanguage() != CEmbeddedScript::kScriptLangLua)
    return Failed("Cannot execute script - Expecting ScriptLang: " + std::to_string(CEmbeddedScript::kScriptLangLua) +
                  " but received ScriptLang: " + std::to_string(script.GetLanguage()));
  const std::string text = script.GetText();
  if (text.empty() && script.GetPath().empty())
    return Failed("Unable to execute empty Lua script: " + m_scriptName);
  if (m_state == nullptr)
    return Failed("Unable to execute Lua script before Lua is initialized: " + m_scriptName);
  std::string error;
  const bool ran =
      text.empty() ? RunLuaFile(m_state.get(), script.GetPath(), error) : RunLuaChunk(m_state.get(), text, text, error);
  return ran || Failed(error);
}
