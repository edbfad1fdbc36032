#include "forms/scripts/LuaCountedCalls.h"

#include "forms/scripts/LuaSandbox.h"

#include <cstddef>
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

// Lua raises its errors by a long jump: only plain values live on the C stack of these functions.
namespace {
// string.rep(s, n [, sep]): the stock function (the closure's upvalue). Copies of text are bounded by
// the state's memory; copies of nothing are not, and are paid for first, one instruction each.
int Repeat(lua_State* state)
{
  std::size_t length = 0;
  std::size_t separatorLength = 0;
  luaL_checklstring(state, 1, &length);
  const lua_Integer copies = luaL_checkinteger(state, 2);
  luaL_optlstring(state, 3, "", &separatorLength);
  if (copies > 0 && length == 0 && separatorLength == 0)
    SpendLuaInstructions(state, copies);
  lua_pushvalue(state, lua_upvalueindex(1));
  lua_insert(state, 1);
  lua_call(state, lua_gettop(state) - 1, 1);
  return 1;
}

// The table's length as the script defines it (its __len), checked to be a table.
int CheckedLength(lua_State* state)
{
  luaL_checktype(state, 1, LUA_TTABLE);
  return luaL_len(state, 1);
}

// table.insert(t, [pos,] value), the elements from pos on moved up one.
int Insert(lua_State* state)
{
  const int end = CheckedLength(state) + 1;
  int position = end;
  switch (lua_gettop(state)) {
  case 2:
    break;
  case 3:
    position = luaL_checkint(state, 2);
    luaL_argcheck(state, 1 <= position && position <= end, 2, "position out of bounds");
    SpendLuaInstructions(state, static_cast<long long>(end) - position);
    for (int at = end; at > position; --at) {
      lua_rawgeti(state, 1, at - 1);
      lua_rawseti(state, 1, at);
    }
    break;
  default:
    return luaL_error(state, "wrong number of arguments to 'insert'");
  }
  lua_rawseti(state, 1, position);
  return 0;
}

// table.remove(t [, pos]): the element at pos (the last by default), those after it moved down one.
int Remove(lua_State* state)
{
  const int size = CheckedLength(state);
  int position = luaL_optint(state, 2, size);
  if (position != size)
    luaL_argcheck(state, 1 <= position && position <= size + 1, 1, "position out of bounds");
  if (position < size)
    SpendLuaInstructions(state, static_cast<long long>(size) - position);
  lua_rawgeti(state, 1, position);
  for (; position < size; ++position) {
    lua_rawgeti(state, 1, position + 1);
    lua_rawseti(state, 1, position);
  }
  lua_pushnil(state);
  lua_rawseti(state, 1, position);
  return 1;
}
}  // namespace

void OpenCountedLibraryCalls(lua_State* state)
{
  lua_getglobal(state, LUA_STRLIBNAME);
  lua_getfield(state, -1, "rep");
  lua_pushcclosure(state, Repeat, 1);
  lua_setfield(state, -2, "rep");
  lua_pop(state, 1);
  lua_getglobal(state, LUA_TABLIBNAME);
  lua_pushcfunction(state, Insert);
  lua_setfield(state, -2, "insert");
  lua_pushcfunction(state, Remove);
  lua_setfield(state, -2, "remove");
  lua_pop(state, 1);
}
