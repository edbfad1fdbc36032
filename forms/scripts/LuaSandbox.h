#pragma once
// The Lua states the system runs scripts in. Scripts come with zerurizs made elsewhere, so a state
// holds only the base, string, table, math, bit32 and coroutine libraries: no os, io, package or debug
// library (so no require or module), no dofile or loadfile, and load and loadstring take text chunks
// only (a precompiled chunk could break the interpreter's memory safety).
//
// A state is also bounded, so that a script cannot hang or exhaust the program that runs it: it may
// allocate at most kLuaMemoryLimit bytes (a larger request fails with Lua's memory error), and a run
// through CallLuaProtected may execute at most the state's instruction budget (kLuaInstructionBudget
// unless set) and last at most its time limit (kLuaTimeLimit unless set) before it is stopped with the
// error kLuaBudgetExceeded. Runs nested in a run (a script calling a bound function that calls Lua
// again) share the outer run's budget and deadline. Single instructions and calls of the C library can
// take long on long strings and large tables, so the deadline is looked at after the return of every
// function as well as between instructions, and the library functions that repeat work a number of
// times the script chooses pay for it from the budget first (LuaCountedCalls.h).
//
// The interpreter turns its instruction hook off inside message handlers and finalisers, and never
// reaches it inside the C library, so the state keeps scripts from running there unbounded: xpcall's
// handler is not called once the budget is spent (the budget error passes through it untouched),
// setmetatable refuses a metatable with a finaliser ("__gc"), getmetatable gives no script the
// metatable of a userdata (where the program's finalisers are), and the string library's find, match,
// gmatch and gsub match with a matcher that takes its steps from the budget (LuaStringMatch.h).

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

struct lua_State;

struct LuaStateCloser {
  void operator()(lua_State* state) const;
};
using LuaStatePtr = std::unique_ptr<lua_State, LuaStateCloser>;

constexpr std::size_t kLuaMemoryLimit = std::size_t{256} << 20;
constexpr long long kLuaInstructionBudget = 200'000'000;
// A backstop for the time the instruction budget cannot see (calls of the C library, instructions on
// long strings); generous, as allowed work near the memory limit slows down on a loaded machine.
constexpr std::chrono::milliseconds kLuaTimeLimit{15'000};
constexpr const char* kLuaBudgetExceeded = "the script was stopped: it ran too long";

// A new sandboxed state with the auxiliary library's allocator and panic handler; null when Lua
// cannot make one.
LuaStatePtr NewSandboxedLuaState();

// Loads the text as a chunk named `chunkName`, or the file (text chunks only), and calls it in protected
// mode with no arguments. True when it ran; false on a load or run error, with Lua's message in `error`.
// Either way the stack is left as it was: results and message are popped.
bool RunLuaChunk(lua_State* state, const std::string& text, const std::string& chunkName, std::string& error);
bool RunLuaFile(lua_State* state, const std::string& path, std::string& error);

// Calls the function below its `arguments` on the stack as lua_pcall does, under the state's instruction
// budget (a fresh one for the outermost run). True with the results on the stack; false with Lua's
// message in `error` and nothing left of the call on the stack.
bool CallLuaProtected(lua_State* state, int arguments, int results, std::string& error);
// Marks a run on a state made by NewSandboxedLuaState for as long as it lives: the outermost one starts
// a fresh instruction budget, nested ones share it. For callers that call lua_pcall themselves.
class LuaRunScope {
public:
  explicit LuaRunScope(lua_State* state);
  ~LuaRunScope();
  LuaRunScope(const LuaRunScope&) = delete;
  LuaRunScope& operator=(const LuaRunScope&) = delete;

private:
  lua_State* m_state;
};

// The state's main thread, which outlives every coroutine: what objects made in Lua keep.
lua_State* LuaMainThread(lua_State* state);

// The instruction budget of each outermost run on a state made by NewSandboxedLuaState.
void SetLuaInstructionBudget(lua_State* state, long long instructions);
// The time each outermost run on such a state may take.
void SetLuaTimeLimit(lua_State* state, std::chrono::milliseconds limit);

// For C functions bound into a state made by NewSandboxedLuaState that work on a script's behalf: the
// instructions left to the run, and taking some of them. Past the budget SpendLuaInstructions stops the
// run as the instruction hook does, raising kLuaBudgetExceeded (a long jump: only Lua values may be
// alive on the C stack then); StopLuaRun does so at once (it never returns; its result lets a bound
// function end with `return StopLuaRun(state);`, as with luaL_error).
long long LuaInstructionsLeft(lua_State* state);
void SpendLuaInstructions(lua_State* state, long long instructions);
int StopLuaRun(lua_State* state);
