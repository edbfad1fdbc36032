#include "forms/scripts/LuaSandbox.h"

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

namespace {
// load(chunk [, chunkname [, mode [, env]]]) of the base library with the mode always "t"; the
// original load is the closure's upvalue. Only Lua values sit on the C stack here, so Lua's errors
// may unwind it.
int LoadTextOnly(lua_State* state)
{
  const int given = lua_gettop(state);
  lua_pushvalue(state, lua_upvalueindex(1));
  lua_pushvalue(state, 1);
  if (given >= 2)
    lua_pushvalue(state, 2);
  else
    lua_pushnil(state);
  lua_pushliteral(state, "t");
  int arguments = 3;
  if (given >= 4) {
    lua_pushvalue(state, 4);
    ++arguments;
  }
  lua_call(state, arguments, LUA_MULTRET);
  return lua_gettop(state) - given;
}

// Opens the allowed libraries and takes away what reaches files or precompiled code. Called in
// protected mode, as opening may raise a memory error.
int OpenSandbox(lua_State* state)
{
  static const luaL_Reg kLibraries[] = {
      {"_G", luaopen_base},
      {LUA_TABLIBNAME, luaopen_table},
      {LUA_STRLIBNAME, luaopen_string},
      {LUA_MATHLIBNAME, luaopen_math},
      {LUA_BITLIBNAME, luaopen_bit32},
      {LUA_COLIBNAME, luaopen_coroutine},
  };
  for (const luaL_Reg& library : kLibraries) {
    luaL_requiref(state, library.name, library.func, 1);
    lua_pop(state, 1);
  }
  for (const char* removed : {"dofile", "loadfile", "require", "module"}) {
    lua_pushnil(state);
    lua_setglobal(state, removed);
  }
  lua_getglobal(state, "load");
  lua_pushcclosure(state, LoadTextOnly, 1);
  lua_pushvalue(state, -1);
  lua_setglobal(state, "load");
  lua_setglobal(state, "loadstring");
  return 0;
}
}  // namespace

void LuaStateCloser::operator()(lua_State* state) const
{
  lua_close(state);
}

LuaStatePtr NewSandboxedLuaState()
{
  LuaStatePtr state(luaL_newstate());
  if (state == nullptr)
    return nullptr;
  lua_pushcfunction(state.get(), OpenSandbox);
  if (lua_pcall(state.get(), 0, 0, 0) != LUA_OK)
    return nullptr;
  return state;
}

namespace {
// Calls the loaded chunk when `status` says it loaded; the stack back at `base` afterwards.
bool CallLoadedChunk(lua_State* state, int base, int status, std::string& error)
{
  if (status == LUA_OK)
    status = lua_pcall(state, 0, LUA_MULTRET, 0);
  if (status != LUA_OK) {
    const char* message = lua_tostring(state, -1);
    error = message != nullptr ? message : "(error object is not a string)";
  }
  lua_settop(state, base);
  return status == LUA_OK;
}
}  // namespace

bool RunLuaChunk(lua_State* state, const std::string& text, const std::string& chunkName, std::string& error)
{
  const int base = lua_gettop(state);
  return CallLoadedChunk(state, base, luaL_loadbufferx(state, text.data(), text.size(), chunkName.c_str(), "t"), error);
}

bool RunLuaFile(lua_State* state, const std::string& path, std::string& error)
{
  const int base = lua_gettop(state);
  return CallLoadedChunk(state, base, luaL_loadfilex(state, path.c_str(), "t"), error);
}
