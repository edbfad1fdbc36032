#pragma once
// What the casebook script manager binds into its Lua state, through Lua's C interface:
// - "class": Lua classes as the scripts declare them ("class 'CasebookLuaScript' (CasebookScript)",
//   then "function CasebookLuaScript:__init(name) ... end" and methods). A class is called to make an
//   instance, whose missing members come from the class and then its bases; "__init" runs with the
//   constructor's arguments.
// - the class "CasebookScript": its five callbacks with their defaults (nothing; EventHandler answers
//   ""), its eight services, and "__init" (the name is not kept). Every instance of it or of a class
//   derived from it gets a native part (CasebookScriptWrapper) as it is made, whatever its own
//   "__init" does.
// - "EscapeText", the class "CLuaScriptUtil " and the global "Util" (the manager's own utility).

struct lua_State;
class CLuaScriptUtil;
class CasebookScriptWrapper;

// Makes the names known to the state; false when the state ran out of memory.
bool RegisterScriptBindings(lua_State* state, CLuaScriptUtil& util);

// The native part of the script object at the stack index (a table made by CasebookScript or a class
// derived from it); null for anything else.
CasebookScriptWrapper* NativeScriptOf(lua_State* state, int index);
// The light key under which an instance holds its native part.
void* NativeScriptKey();
