#include "forms/scripts/LuaSandbox.h"

#include <cstdio>
#include <cstdlib>
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

namespace {
// What bounds one state; the allocator's user data, so the state carries it.
struct SandboxLimits {
  std::size_t used = 0;
  long long budget = kLuaInstructionBudget;
  long long remaining = kLuaInstructionBudget;
  int depth = 0;
};

// Instructions between two looks at the budget.
constexpr int kHookInterval = 10'000;

SandboxLimits& LimitsOf(lua_State* state)
{
  void* limits = nullptr;
  lua_getallocf(state, &limits);
  return *static_cast<SandboxLimits*>(limits);
}

// The C library's allocator, refusing what would take the state past its memory limit.
void* CappedAlloc(void* user, void* block, std::size_t oldSize, std::size_t newSize)
{
  auto& limits = *static_cast<SandboxLimits*>(user);
  // Without a block the old size is the kind of object Lua makes, not a size.
  const std::size_t held = block != nullptr ? oldSize : 0;
  if (newSize == 0) {
    std::free(block);
    limits.used -= held;
    return nullptr;
  }
  if (newSize > held && newSize - held > kLuaMemoryLimit - limits.used)
    return nullptr;
  void* moved = std::realloc(block, newSize);
  if (moved != nullptr)
    limits.used = limits.used - held + newSize;
  return moved;
}

// Counts the run's instructions. Past the budget the hook looks at every instruction of the running
// thread and of the main thread and raises the error again each time, so a script that catches it
// with pcall is stopped at its first instruction outside the pcall.
void CountInstructions(lua_State* state, lua_Debug*)
{
  SandboxLimits& limits = LimitsOf(state);
  limits.remaining -= kHookInterval;
  if (limits.remaining >= 0)
    return;
  lua_sethook(state, CountInstructions, LUA_MASKCOUNT, 1);
  lua_sethook(LuaMainThread(state), CountInstructions, LUA_MASKCOUNT, 1);
  luaL_error(state, "%s", kLuaBudgetExceeded);
}

// An error outside a protected call: the interpreter aborts after this returns.
int Panic(lua_State* state)
{
  const char* message = lua_tostring(state, -1);
  std::fprintf(stderr, "Lua error outside a protected call: %s\n", message != nullptr ? message : "?");
  return 0;
}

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
  SandboxLimits* limits = &LimitsOf(state);
  lua_close(state);
  delete limits;
}

LuaStatePtr NewSandboxedLuaState()
{
  auto* limits = new SandboxLimits;
  lua_State* made = lua_newstate(CappedAlloc, limits);
  if (made == nullptr) {
    delete limits;
    return nullptr;
  }
  LuaStatePtr state(made);
  lua_atpanic(made, Panic);
  lua_sethook(made, CountInstructions, LUA_MASKCOUNT, kHookInterval);
  lua_pushcfunction(state.get(), OpenSandbox);
  if (lua_pcall(state.get(), 0, 0, 0) != LUA_OK)
    return nullptr;
  return state;
}

namespace {
// Calls the loaded chunk when `status` says it loaded; the stack back at `base` afterwards.
bool CallLoadedChunk(lua_State* state, int base, int status, std::string& error)
{
  if (status != LUA_OK) {
    const char* message = lua_tostring(state, -1);
    error = message != nullptr ? message : "(error object is not a string)";
    lua_settop(state, base);
    return false;
  }
  const bool ran = CallLuaProtected(state, 0, LUA_MULTRET, error);
  lua_settop(state, base);
  return ran;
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

bool CallLuaProtected(lua_State* state, int arguments, int results, std::string& error)
{
  int status = LUA_OK;
  {
    const LuaRunScope run(state);
    status = lua_pcall(state, arguments, results, 0);
  }
  if (status == LUA_OK)
    return true;
  const char* message = lua_tostring(state, -1);
  error = message != nullptr ? message : "(error object is not a string)";
  lua_pop(state, 1);
  return false;
}

LuaRunScope::LuaRunScope(lua_State* state) : m_state(state)
{
  SandboxLimits& limits = LimitsOf(state);
  if (limits.depth++ != 0)
    return;
  limits.remaining = limits.budget;
  lua_sethook(state, CountInstructions, LUA_MASKCOUNT, kHookInterval);
}

LuaRunScope::~LuaRunScope()
{
  --LimitsOf(m_state).depth;
}

void SetLuaInstructionBudget(lua_State* state, long long instructions)
{
  LimitsOf(state).budget = instructions;
}

lua_State* LuaMainThread(lua_State* state)
{
  lua_rawgeti(state, LUA_REGISTRYINDEX, LUA_RIDX_MAINTHREAD);
  lua_State* main = lua_tothread(state, -1);
  lua_pop(state, 1);
  return main;
}
