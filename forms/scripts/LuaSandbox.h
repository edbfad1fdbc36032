#pragma once
// The Lua states the system runs scripts in. Scripts come with zerurizs made elsewhere, so a state
// holds only the base, string, table, math, bit32 and coroutine libraries: no os, io, package or debug
// library (so no require or module), no dofile or loadfile, and load and loadstring take text chunks
// only (a precompiled chunk could break the interpreter's memory safety).

#include <memory>
#include <string>

struct lua_State;

struct LuaStateCloser {
  void operator()(lua_State* state) const;
};
using LuaStatePtr = std::unique_ptr<lua_State, LuaStateCloser>;

// A new sandboxed state with the auxiliary library's allocator and panic handler; null when Lua
// cannot make one.
LuaStatePtr NewSandboxedLuaState();

// Loads the text as a chunk named `chunkName`, or the file (text chunks only), and calls it in protected
// mode with no arguments. True when it ran; false on a load or run error, with Lua's message in `error`.
// Either way the stack is left as it was: results and message are popped.
bool RunLuaChunk(lua_State* state, const std::string& text, const std::string& chunkName, std::string& error);
bool RunLuaFile(lua_State* state, const std::string& path, std::string& error);
