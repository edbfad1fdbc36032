#include "forms/scripts/LuaSandbox.h"

#include "forms/scripts/LuaCountedCalls.h"
#include "forms/scripts/LuaStringMatch.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

namespace {
using Clock = std::chrono::steady_clock;

// What bounds one state; the allocator's user data, so the state carries it.
struct SandboxLimits {
  std::size_t used = 0;
  long long budget = kLuaInstructionBudget;
  long long remaining = kLuaInstructionBudget;
  std::chrono::milliseconds timeLimit = kLuaTimeLimit;
  Clock::time_point deadline;
  int depth = 0;
};

// Instructions between two looks at the budget and the deadline. Few, as one instruction may take
// milliseconds (comparing or joining strings of a hundred megabytes): a hundred of those still end
// well within a second of the deadline, and the look costs little against a hundred plain ones.
constexpr int kHookInterval = 100;
// What the hook is called for: counted instructions, and the return of every function, so that the
// deadline is looked at after each call of the C library however few instructions a loop of them takes.
constexpr int kHookMask = LUA_MASKCOUNT | LUA_MASKRET;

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

// Counts the run's instructions and looks at its deadline (StopLuaRun past either).
void CountInstructions(lua_State* state, lua_Debug* event)
{
  const SandboxLimits& limits = LimitsOf(state);
  // Outside a run (the program setting up the state) only the instructions count.
  if (limits.depth > 0 && Clock::now() > limits.deadline)
    StopLuaRun(state);
  if (event->event == LUA_HOOKCOUNT)
    SpendLuaInstructions(state, kHookInterval);
}

bool BudgetSpent(lua_State* state)
{
  return LimitsOf(state).remaining < 0;
}

// The message handler xpcall is given in place of the script's (its upvalue). Once the budget is spent
// the error passes through untouched: the interpreter runs message handlers with the instruction hook
// off, so a handler that loops then would never be stopped. Before that the script's handler runs
// under the hook like any other function.
int PassBudgetError(lua_State* state)
{
  if (BudgetSpent(state))
    return 1;
  lua_pushvalue(state, lua_upvalueindex(1));
  lua_insert(state, 1);
  lua_call(state, lua_gettop(state) - 1, 1);
  return 1;
}

int XpcallDone(lua_State* state)
{
  return lua_gettop(state);
}

// xpcall(f, handler, ...) of the base library (the closure's upvalue) with the handler wrapped in
// PassBudgetError. Called with a continuation, so that f may still yield as under the original.
int XpcallGuarded(lua_State* state)
{
  luaL_checkany(state, 2);
  lua_pushvalue(state, 2);
  lua_pushcclosure(state, PassBudgetError, 1);
  lua_replace(state, 2);
  lua_pushvalue(state, lua_upvalueindex(1));
  lua_insert(state, 1);
  lua_callk(state, lua_gettop(state) - 1, LUA_MULTRET, 0, XpcallDone);
  return XpcallDone(state);
}

// setmetatable(table, metatable) as the base library has it, refusing a metatable with a finaliser:
// the interpreter runs finalisers with the instruction hook off, also when the state is closed, so one
// that loops would hang the program. A finaliser added to the metatable later never runs, as the
// object is marked for finalisation only when its metatable is set.
int SetMetatableWithoutFinaliser(lua_State* state)
{
  const int kind = lua_type(state, 2);
  luaL_checktype(state, 1, LUA_TTABLE);
  luaL_argcheck(state, kind == LUA_TNIL || kind == LUA_TTABLE, 2, "nil or table expected");
  if (luaL_getmetafield(state, 1, "__metatable") != 0)
    return luaL_error(state, "cannot change a protected metatable");
  if (kind == LUA_TTABLE) {
    lua_pushliteral(state, "__gc");
    lua_rawget(state, 2);
    const bool finaliser = !lua_isnil(state, -1);
    lua_pop(state, 1);
    luaL_argcheck(state, !finaliser, 2, "a script's metatable cannot have a finaliser (__gc)");
  }
  lua_settop(state, 2);
  lua_setmetatable(state, 1);
  return 1;
}

// getmetatable(object) as the base library has it, except that the metatable of a userdata (an object
// the program made) stays the program's: a script gets its "__metatable" field or nil. A script that
// could reach it could put a finaliser of its own there, which the interpreter would run with the
// instruction hook off.
int GetMetatableOfScriptObjects(lua_State* state)
{
  luaL_checkany(state, 1);
  if (lua_getmetatable(state, 1) == 0) {
    lua_pushnil(state);
    return 1;
  }
  luaL_getmetafield(state, 1, "__metatable");
  if (lua_type(state, 1) == LUA_TUSERDATA && lua_gettop(state) == 2)
    lua_pushnil(state);
  return 1;
}

// Replaces the global function `name` by the C function with the original as its upvalue.
void WrapGlobal(lua_State* state, const char* name, lua_CFunction wrapper)
{
  lua_getglobal(state, name);
  lua_pushcclosure(state, wrapper, 1);
  lua_setglobal(state, name);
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
  WrapGlobal(state, "load", LoadTextOnly);
  lua_getglobal(state, "load");
  lua_setglobal(state, "loadstring");
  WrapGlobal(state, "xpcall", XpcallGuarded);
  lua_register(state, "setmetatable", SetMetatableWithoutFinaliser);
  lua_register(state, "getmetatable", GetMetatableOfScriptObjects);
  OpenBoundedStringMatching(state);
  OpenCountedLibraryCalls(state);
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
  lua_sethook(made, CountInstructions, kHookMask, kHookInterval);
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
  const int base = lua_gettop(state) - arguments - 1;
  int status = LUA_OK;
  {
    const LuaRunScope run(state);
    status = lua_pcall(state, arguments, results, 0);
  }
  if (status == LUA_OK && BudgetSpent(state)) {
    // The budget error was caught and the run ended before another instruction could raise it again
    // (as "return pcall(f)" does): the run was stopped all the same.
    lua_settop(state, base);
    error = kLuaBudgetExceeded;
    return false;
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
  limits.deadline = Clock::now() + limits.timeLimit;
  lua_sethook(state, CountInstructions, kHookMask, kHookInterval);
}

LuaRunScope::~LuaRunScope()
{
  --LimitsOf(m_state).depth;
}

void SetLuaInstructionBudget(lua_State* state, long long instructions)
{
  LimitsOf(state).budget = instructions;
}

void SetLuaTimeLimit(lua_State* state, std::chrono::milliseconds limit)
{
  LimitsOf(state).timeLimit = limit;
}

long long LuaInstructionsLeft(lua_State* state)
{
  return LimitsOf(state).remaining;
}

void SpendLuaInstructions(lua_State* state, long long instructions)
{
  SandboxLimits& limits = LimitsOf(state);
  limits.remaining -= instructions;
  if (limits.remaining < 0)
    StopLuaRun(state);
}

// Past the budget the hook looks at every instruction of the running thread and of the main thread and
// raises the error again each time, so a script that catches it with pcall is stopped at its first
// instruction outside the pcall.
int StopLuaRun(lua_State* state)
{
  SandboxLimits& limits = LimitsOf(state);
  if (limits.remaining >= 0)
    limits.remaining = -1;
  limits.deadline = Clock::time_point::min();
  lua_sethook(state, CountInstructions, kHookMask, 1);
  lua_sethook(LuaMainThread(state), CountInstructions, kHookMask, 1);
  return luaL_error(state, "%s", kLuaBudgetExceeded);
}

lua_State* LuaMainThread(lua_State* state)
{
  lua_rawgeti(state, LUA_REGISTRYINDEX, LUA_RIDX_MAINTHREAD);
  lua_State* main = lua_tothread(state, -1);
  lua_pop(state, 1);
  return main;
}
