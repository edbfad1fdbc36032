/*
 * Makes calls from C++ into a casebook's Lua scripts and copies the answers back. A caller passes
 * a pointer to its request as light userdata to RunProtected, which runs the matching protected
 * function under a LuaRunScope and gives back the stack height from before the call. The caller
 * reads its answers from the slots above that height and drops them with lua_settop, so a
 * successful call leaves the stack as it was. A failed one leaves a single message, which
 * LogScriptFailure reads and pops.
 */
#include "forms/scripts/ScriptCalls.h"

#include "core/base/Log.h"
#include "forms/scripts/CasebookScriptBindings.h"
#include "forms/scripts/CasebookScriptWrapper.h"
#include "forms/scripts/LuaSandbox.h"

#include <lauxlib.h>
#include <lua.h>
#include <typeinfo>

// The calls push their arguments and take their results inside protected functions, since any push
// may raise Lua's memory error. Each protected function answers (true, results...) or, when the result
// is of the wrong kind, (false, message).
namespace {
// Borrows what it points to: it lives on CallScriptMethod's frame, which outlasts the protected
// call.
struct MethodCall {
  int objectRef;
  const char* method;
  const std::vector<ScriptArg>* args;
  bool wantsText;
};

void PushArg(lua_State* state, const ScriptArg& arg)
{
  if (const int* number = std::get_if<int>(&arg))
    lua_pushinteger(state, *number);
  else if (const std::string* text = std::get_if<std::string>(&arg))
    lua_pushlstring(state, text->data(), text->size());
  else
    lua_pushboolean(state, std::get<bool>(arg));
}

// Holds no C++ object with a destructor, because a Lua error may jump out of it without unwinding.
int InvokeMethod(lua_State* state)
{
  const auto& call = *static_cast<const MethodCall*>(lua_touserdata(state, 1));
  lua_settop(state, 0);
  // Room for true, the object, the method and the object again as self, plus the arguments: two
  // arguments need 6 slots.
  luaL_checkstack(state, static_cast<int>(call.args->size()) + 4, "too many arguments");
  lua_pushboolean(state, 1);
  lua_rawgeti(state, LUA_REGISTRYINDEX, call.objectRef);
  lua_getfield(state, 2, call.method);
  lua_pushvalue(state, 2);
  for (const ScriptArg& arg : *call.args)
    PushArg(state, arg);
  lua_call(state, static_cast<int>(call.args->size()) + 1, 1);
  lua_remove(state, 2);
  if (!call.wantsText || lua_type(state, 2) == LUA_TSTRING)
    return 2;
  // lua_tostring turns the number in the slot into a string here, where a memory error is still
  // caught; CallScriptMethod can then read it without allocating.
  if (lua_type(state, 2) == LUA_TNUMBER) {
    lua_tostring(state, 2);
    return 2;
  }
  lua_pushboolean(state, 0);
  lua_pushfstring(state, "the %s method answered a %s where a string was expected", call.method,
                  luaL_typename(state, 2));
  return 2;
}

int InvokeInstanciateScript(lua_State* state)
{
  const auto* name = static_cast<const std::string*>(lua_touserdata(state, 1));
  lua_settop(state, 0);
  lua_getglobal(state, "InstanciateScript");
  lua_pushlstring(state, name->data(), name->size());
  lua_call(state, 1, 1);
  if (lua_isnil(state, 1)) {
    lua_pushboolean(state, 1);
    return 1;
  }
  CasebookScriptWrapper* script = NativeScriptOf(state, 1);
  if (script == nullptr) {
    lua_pushboolean(state, 0);
    lua_pushfstring(state, "InstanciateScript answered a %s that is no CasebookScript", luaL_typename(state, 1));
    return 2;
  }
  lua_pushboolean(state, 1);
  lua_pushvalue(state, 1);
  // luaL_ref pops the copy before the number is pushed, so the answers stay in order while the
  // object remains in slot 1.
  lua_pushinteger(state, luaL_ref(state, LUA_REGISTRYINDEX));
  // The native part gets its own reference, which keeps it alive even if the object's table loses
  // the entry.
  lua_rawgetp(state, 1, NativeScriptKey());
  lua_pushinteger(state, luaL_ref(state, LUA_REGISTRYINDEX));
  lua_pushlightuserdata(state, script);
  return 4;
}

// Runs the protected function with its one light argument and `results` results (2 or 4, or 1 for a
// nil script); a Lua error throws luabind::error, an answer (false, message) luabind::cast_failed,
// each with the message on top. On success the answers follow the leading true at `base` + 1.
int RunProtected(lua_State* state, lua_CFunction function, void* argument)
{
  const int base = lua_gettop(state);
  lua_pushcfunction(state, function);
  lua_pushlightuserdata(state, argument);
  int status = LUA_OK;
  {
    const LuaRunScope run(state);
    status = lua_pcall(state, 1, LUA_MULTRET, 0);
  }
  if (status != LUA_OK)
    throw luabind::error(state);
  if (!lua_toboolean(state, base + 1)) {
    lua_remove(state, base + 1);
    throw luabind::cast_failed(state, luabind::type_id(typeid(CasebookScriptWrapper)));
  }
  return base;
}
}  // namespace

void CallScriptMethod(lua_State* state, int objectRef, const char* method, const std::vector<ScriptArg>& args,
                      std::string* text)
{
  MethodCall call{objectRef, method, &args, text != nullptr};
  const int base = RunProtected(state, InvokeMethod, &call);
  if (text != nullptr) {
    std::size_t length = 0;
    const char* answer = lua_tolstring(state, base + 2, &length);
    text->assign(answer, length);
  }
  lua_settop(state, base);
}

MadeScript CallInstanciateScript(lua_State* state, const std::string& zerurizName)
{
  const int base = RunProtected(state, InvokeInstanciateScript, const_cast<std::string*>(&zerurizName));
  MadeScript made;
  // Four answers mean a script object; nil leaves only true, and `made` keeps its null script and
  // LUA_NOREF references.
  if (lua_gettop(state) == base + 4) {
    made.objectRef = static_cast<int>(lua_tointeger(state, base + 2));
    made.nativeRef = static_cast<int>(lua_tointeger(state, base + 3));
    made.script = static_cast<CasebookScriptWrapper*>(lua_touserdata(state, base + 4));
  }
  lua_settop(state, base);
  return made;
}

void LogScriptFailure(const char* kind, lua_State* state)
{
  const char* message = lua_tostring(state, -1);
  QLOG(kLogError) << "Error: " << kind << " exception. Error message from Lua is: " << (message ? message : "");
  lua_pop(state, 1);
}
