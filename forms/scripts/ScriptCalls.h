#pragma once
// How the system calls into a casebook's scripts. Every call runs in protected mode under the state's
// instruction budget (LuaSandbox.h), and fails the two ways the scripts' binding reports failures:
// luabind::error for a Lua error, luabind::cast_failed for a result of the wrong kind. Either way the
// failure's message is left on top of the state's stack for whoever catches it (GuardScriptCall).

#include <luabind/error.hpp>
#include <string>
#include <variant>
#include <vector>

struct lua_State;
class CasebookScriptWrapper;

// One argument: a Lua number, string or boolean.
using ScriptArg = std::variant<int, std::string, bool>;

// Calls the method of that name on the object the registry reference holds, with the object and the
// arguments. With `text` non-null the result must be a string (a number counts as its text) and is
// stored there; otherwise results are dropped. Throws as above.
void CallScriptMethod(lua_State* state, int objectRef, const char* method, const std::vector<ScriptArg>& args,
                      std::string* text);

// What "InstanciateScript" answered: nil (no object), or a script object with registry references to it and
// to its native part, which the caller owns.
struct MadeScript {
  CasebookScriptWrapper* script = nullptr;
  int objectRef = -2;  // LUA_NOREF
  int nativeRef = -2;
};
// Calls the global function "InstanciateScript" with the zeruriz name. A result that is neither nil nor
// a script object throws luabind::cast_failed; a Lua error (also a missing function) luabind::error.
MadeScript CallInstanciateScript(lua_State* state, const std::string& zerurizName);

// Logs a failure of the call at ERR as "Error: luabind::error exception. Error message from Lua is: "
// or "Error: cast_failed exception. Error message from Lua is: " followed by the message on top of the
// state's stack, which it pops. True when the call ran.
void LogScriptFailure(const char* kind, lua_State* state);

template <class Call>
bool GuardScriptCall(Call&& call)
{
  try {
    call();
    return true;
  } catch (const luabind::error& failure) {
    LogScriptFailure("luabind::error", failure.state());
  } catch (const luabind::cast_failed& failure) {
    LogScriptFailure("cast_failed", failure.state());
  }
  return false;
}
