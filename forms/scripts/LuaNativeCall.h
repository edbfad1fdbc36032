#pragma once
// Calling C++ from a function bound into Lua. Lua raises its errors by a long jump, which must not
// cross C++ objects: a bound function reads and checks its arguments first, then runs the C++ part
// here, and a C++ exception becomes a Lua error in the calling script only once that part's objects
// are gone.

#include <cstring>
#include <exception>
#include <lauxlib.h>

// Runs the call, which answers the number of results it pushed; its exception's text (up to 200
// characters) is raised as a Lua error.
template <class Call>
int CallNative(lua_State* state, Call&& call)
{
  constexpr std::size_t kMaxRaisedText = 200;
  char failure[kMaxRaisedText + 1] = "";
  {
    try {
      return call();
    } catch (const std::exception& refusal) {
      std::strncpy(failure, refusal.what(), kMaxRaisedText);
    }
  }
  return luaL_error(state, "%s", failure);
}
