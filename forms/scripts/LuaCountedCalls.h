#pragma once
// The library functions whose one call repeats its work a number of times the script chooses, beyond
// what the state's memory bounds, for sandboxed states: string.rep of nothing and table.insert and
// table.remove take that number from the run's instruction budget before they start, so that a call
// cannot hold the program for seconds on a count (string.rep('', 2^31 - 1) copies nothing two billion
// times) or on a table whose __len lies (insert and remove shift every element up to the length it
// answers). Otherwise they give what the stock ones give.

struct lua_State;

// Replaces the functions in the state's string and table tables (string.rep also as the strings'
// method). The state must come from NewSandboxedLuaState.
void OpenCountedLibraryCalls(lua_State* state);
