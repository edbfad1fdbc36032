#pragma once
// The string library's find, match, gmatch and gsub for sandboxed states: the same calls and results,
// matched by the step-counting matcher (LuaPattern.h) under the run's instruction budget, so that a
// backtracking pattern is stopped with kLuaBudgetExceeded like an endless loop. The plain search of
// find takes from the budget too.

struct lua_State;

// Replaces the four functions in the state's string table (which the strings' metatable shares, so
// method calls such as s:find(p) are bounded too). The state must come from NewSandboxedLuaState.
void OpenBoundedStringMatching(lua_State* state);
