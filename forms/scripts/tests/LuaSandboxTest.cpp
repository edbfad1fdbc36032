// The sandboxed state against scripts written to escape its instruction budget (message handlers and
// finalisers, which the interpreter runs with its hook off, and patterns that backtrack inside the
// string matcher), and the string functions it matches with, compared with the stock library's.

#include "forms/scripts/LuaSandbox.h"

#include "tests/support/ChildWithDeadline.h"

#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
#include <string>

namespace {
// Small enough to stop a script within a second, large enough for every case that must run.
constexpr long long kTestBudget = 5'000'000;
// The watchdog of each hostile script: far beyond what the budget takes even on a loaded machine.
constexpr std::chrono::seconds kDeadline(120);

// A null state is handed on instead of asserted here, because gtest's fatal assertions need a
// function returning void; callers check it themselves.
LuaStatePtr BudgetedState()
{
  LuaStatePtr state = NewSandboxedLuaState();
  if (state != nullptr)
    SetLuaInstructionBudget(state.get(), kTestBudget);
  return state;
}

// The global as text, "nil" when it is none.
std::string Global(lua_State* state, const char* name)
{
  // lua_tostring gives null for booleans, tables and functions, so those read as "nil" too. The
  // text is copied before the pop because Lua guarantees the pointer only while the value is on
  // the stack.
  lua_getglobal(state, name);
  const char* value = lua_tostring(state, -1);
  std::string text = value != nullptr ? value : "nil";
  lua_pop(state, 1);
  return text;
}

// After a stopped script the state runs the next one with a fresh budget.
void ExpectUsable(lua_State* state)
{
  // The sum is 1000 * 1001 / 2 = 500500. A budget left exhausted by the previous run would stop
  // this loop.
  std::string error;
  EXPECT_TRUE(RunLuaChunk(state, "answer = 0 for i = 1, 1000 do answer = answer + i end", "After", error)) << error;
  EXPECT_EQ(Global(state, "answer"), "500500");
}

struct HostileCase {
  const char* name;
  const char* script;
};

class HostileScript : public testing::TestWithParam<HostileCase> {};

// A stopped script must leave three things behind: the budget error, an unchanged stack and a
// state that runs the next chunk.
TEST_P(HostileScript, IsStoppedWithTheBudgetErrorAndTheStateStaysUsable)
{
  // The child process keeps a script that is not stopped from hanging the whole test run. The
  // lambda needs no capture because GetParam is static.
  RunInChildWithin(kDeadline, [] {
    LuaStatePtr state = BudgetedState();
    ASSERT_TRUE(state != nullptr);
    // Taken before the run, so that a message or function left on the stack by the error path
    // shows up below.
    const int depth = lua_gettop(state.get());
    std::string error;
    EXPECT_FALSE(RunLuaChunk(state.get(), GetParam().script, "Hostile", error));
    // Searched for rather than compared, since the message may carry a position or other text
    // around it.
    EXPECT_NE(error.find(kLuaBudgetExceeded), std::string::npos) << error;
    EXPECT_EQ(lua_gettop(state.get()), depth);
    ExpectUsable(state.get());
    // Closing inside the lambda puts the closing of the state under the deadline as well.
    state.reset();
  });
}

// The pattern cases stay inside one C call, where the interpreter counts no instructions. In 3000
// letters without a b, '.-.-.-b' can be split in about 3.4e12 ways over all starts, and the twenty
// 'a*' items in about 4e15 ways from the first start alone. The plain search has 2,000,000 starts,
// each with 2,000,000 equal bytes before the mismatch. The handler cases need the budget to hold
// inside a message handler, and the pcall cases need a caught budget error not to buy more time.
const HostileCase kHostileCases[] = {
    {"PlainLoop", "while true do end"},
    {"LoopCaughtByPcall", "while true do pcall(function() while true do end end) end"},
    {"XpcallWhoseHandlerLoops", "xpcall(function() while true do end end, function() while true do end end)"},
    {"HandlerThatLoopsAfterTheBudgetError",
     "xpcall(function() while true do end end, function(m) if tostring(m):find('too long', 1, true) then "
     "while true do end end return m end)"},
    {"HandlerThatLoopsOnAnOrdinaryError", "xpcall(function() error('x') end, function() while true do end end)"},
    {"XpcallReturnedAtOnce", "return xpcall(function() while true do end end, function(m) return m end)"},
    {"XpcallInACoroutine",
     "coroutine.wrap(function() xpcall(function() while true do end end, function() while true do end end) end)()"},
    {"StarredItemsBeforeAMissingEnd", "string.find(string.rep('a', 40), string.rep('a*', 20) .. 'b')"},
    {"LazyDotsThroughFind", "string.find(string.rep('a', 3000), '.-.-.-b')"},
    {"LazyDotsThroughMatch", "string.match(string.rep('a', 3000), '.-.-.-b')"},
    {"LazyDotsThroughGmatch", "for m in string.gmatch(string.rep('a', 3000), '.-.-.-b') do end"},
    {"LazyDotsThroughGsub", "string.gsub(string.rep('a', 3000), '.-.-.-b', '')"},
    {"LazyDotsAsAMethod", "local s = string.rep('a', 3000) s:match('.-.-.-b')"},
    {"MatcherCaughtByPcall", "pcall(string.find, string.rep('a', 3000), '.-.-.-b') while true do end"},
    {"PlainSearchOfALongText", "local s = string.rep('a', 4000000) s:find(string.rep('a', 2000000) .. 'b', 1, true)"},
};

// gtest accepts only unique names of letters, digits and underscores here, so a new case needs a
// name without blanks or dashes.
INSTANTIATE_TEST_SUITE_P(Cases, HostileScript, testing::ValuesIn(kHostileCases),
                         [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

// Scripts whose time goes into single instructions or calls of the C library rather than into many
// instructions: each is stopped within its run's time limit and a second, with the budget error. The
// texts are a few megabytes and the tables a few hundred thousand entries, so that one call stays far
// inside the second on a loaded machine and under the sanitizers: what is tested is that the limit is looked at between such calls.
constexpr std::chrono::milliseconds kTestTimeLimit(1'000);
// Text of blanks, 2^power bytes, made by doubling (string.rep of it would take from the budget).
std::string Blanks(int power)
{
  // Blanks(22) makes 4,194,304 bytes in 22 steps. The text is a local of the chunk, so the rest of
  // the script has to be appended to the same chunk to see it.
  return "local s = ' ' for i = 1, " + std::to_string(power) + " do s = s .. s end ";
}
// The table is empty but claims 2,147,483,646 entries, so inserting or removing at position 1
// would shift that many inside one call. It has to stay defined above kSlowCallCases, whose
// initialiser reads it.
const std::string kLyingLength = "local t = setmetatable({}, {__len = function() return 2147483646 end}) ";

// The script is a std::string, not a pointer as in HostileCase, because several cases are put
// together when the program starts.
struct SlowCallCase {
  const char* name;
  std::string script;
};

class SlowCallScript : public testing::TestWithParam<SlowCallCase> {};

TEST_P(SlowCallScript, IsStoppedWithinTheTimeLimitWithTheBudgetError)
{
  RunInChildWithin(kDeadline, [] {
    LuaStatePtr state = NewSandboxedLuaState();
    ASSERT_TRUE(state != nullptr);
    SetLuaInstructionBudget(state.get(), kTestBudget);
    // Both limits are active and both report kLuaBudgetExceeded, so a case passes whichever of
    // them is reached first.
    SetLuaTimeLimit(state.get(), kTestTimeLimit);
    std::string error;
    // Started after the state is set up, so only the run itself is measured.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(RunLuaChunk(state.get(), GetParam().script, "Slow", error));
    const auto took = std::chrono::steady_clock::now() - start;
    // Printed for passing cases too, which shows how close each comes to the bound when a limit or
    // a text size is changed.
    std::printf("%s: %.2f s, %s\n", GetParam().name, std::chrono::duration<double>(took).count(), error.c_str());
    EXPECT_NE(error.find(kLuaBudgetExceeded), std::string::npos) << error;
    // The second on top of the limit is for the one call in progress when the time runs out: the
    // clock can only be looked at once that call returns or reaches a check.
    EXPECT_LT(took, kTestTimeLimit + std::chrono::seconds(1));
    // Where the time limit did the stopping, this also shows that time is counted afresh for each
    // run, since the previous run has used up its second.
    ExpectUsable(state.get());
  });
}

// The rep cases produce nothing, so no memory limit would end them, only the count of
// 2,147,483,647 rounds. The reader never returns nil, so load keeps asking for another 2 MiB
// piece. In the equality case, s:sub(2) .. ' ' has the same bytes as s but is another object; Lua
// does not intern long strings, so each comparison has to walk all 4 MiB.
const SlowCallCase kSlowCallCases[] = {
    {"RepOfAnEmptyString", "string.rep('', 2147483647)"},
    {"RepOfAnEmptyStringWithAnEmptySeparator", "string.rep('', 2147483647, '')"},
    {"RepOfNothingAsAMethodInALoop", "while true do (''):rep(1000000) end"},
    {"InsertUnderALyingLength", kLyingLength + "table.insert(t, 1, 'x')"},
    {"RemoveUnderALyingLength", kLyingLength + "table.remove(t, 1)"},
    {"LoadOfBlanksInALoop", Blanks(22) + "while true do load(s) end"},
    {"LoadFromAReaderThatNeverEnds", Blanks(21) + "load(function() return s end)"},
    {"ConcatOfAMillionStringsInALoop",
     "local t = {} for i = 1, 1000000 do t[i] = 'x' end while true do table.concat(t) end"},
    {"SortOfAHundredThousandNumbersInALoop",
     "local t = {} for i = 1, 100000 do t[i] = (i * 7919) % 1000003 end "
     "while true do table.sort(t, nil) table.sort(t, function(a, b) return a > b end) end"},
    {"FullCollectionsOfManyLiveTables",
     "local t = {} for i = 1, 200000 do t[i] = {} end while true do collectgarbage() end"},
    {"UpperOfALongStringInALoop", Blanks(22) + "while true do s:upper() end"},
    {"FormatOfALongStringInALoop", Blanks(22) + "while true do string.format('%s', s) end"},
    {"TonumberOfBlanksInALoop", Blanks(22) + "while true do tonumber(s) end"},
    {"EqualityOfTwoLongStrings",
     Blanks(22) + "local other = s:sub(2) .. ' ' while true do local same = s == other end"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SlowCallScript, testing::ValuesIn(kSlowCallCases),
                         [](const testing::TestParamInfo<SlowCallCase>& info) { return info.param.name; });

// Shares HostileCase but expects the opposite outcome: these scripts must end without the budget
// error.
class FinaliserScript : public testing::TestWithParam<HostileCase> {};

// A finaliser runs with the hook off, during a collection or when the state closes: a script may not
// set one, and one added after the metatable was set never runs.
TEST_P(FinaliserScript, IsRefusedAndClosingTheStateEnds)
{
  RunInChildWithin(kDeadline, [] {
    LuaStatePtr state = BudgetedState();
    ASSERT_TRUE(state != nullptr);
    std::string error;
    // The result is ignored on purpose: the cases that pass __gc to setmetatable fail there, while
    // the one that adds it later runs to its end.
    RunLuaChunk(state.get(), GetParam().script, "Hostile", error);
    // The budget text here would mean that a looping finaliser had been started and then stopped,
    // not that it was kept from running.
    EXPECT_EQ(error.find(kLuaBudgetExceeded), std::string::npos) << error;
    ExpectUsable(state.get());
    // Collects what the script left unreachable, such as the tables of the earlier loop, while the
    // deadline still applies.
    EXPECT_TRUE(RunLuaChunk(state.get(), "collectgarbage()", "Collect", error)) << error;
    // Closing a Lua state runs the finalisers still pending, which is where the table held by the
    // global "kept" would loop.
    state.reset();
  });
}

// The cases differ in when a finaliser would run: at an explicit collection, at some later one, or
// only at closing, because a global keeps the table alive until then.
const HostileCase kFinaliserCases[] = {
    {"LoopsWhenCollected", "setmetatable({}, {__gc = function() while true do end end}) collectgarbage()"},
    {"AThousandLeftToTheCollector",
     "for i = 1, 1000 do setmetatable({}, {__gc = function() while true do end end}) end"},
    {"LoopsWhenTheStateCloses", "kept = setmetatable({}, {__gc = function() while true do end end})"},
    {"AddedAfterTheMetatable",
     "local meta = {} kept = setmetatable({}, meta) meta.__gc = function() while true do end end collectgarbage()"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FinaliserScript, testing::ValuesIn(kFinaliserCases),
                         [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

TEST(LuaSandbox, SetmetatableAndGetmetatableStillWorkOnTables)
{
  LuaStatePtr state = BudgetedState();
  ASSERT_TRUE(state != nullptr);
  std::string error;
  // Even a harmless function such as print is refused, because the check goes by the presence of
  // the field and not by what it does.
  EXPECT_FALSE(RunLuaChunk(state.get(), "setmetatable({}, {__gc = print})", "Refused", error));
  // The leading ":1:" shows that the error names the script's own line, as an argument error of
  // the stock function does.
  EXPECT_NE(error.find(":1: bad argument #2 to 'setmetatable' (a script's metatable cannot have a finaliser (__gc))"),
            std::string::npos)
      << error;
  // The protected metatable has to be refused by setmetatable and has to show its __metatable
  // value through getmetatable, as in plain Lua. Strings still give their metatable, whose __index
  // is the string table.
  ASSERT_TRUE(RunLuaChunk(state.get(),
                          "local t = setmetatable({}, {__index = {x = 5}}) result = t.x "
                          "setmetatable(t, nil) result = result .. tostring(t.x) "
                          "local p = setmetatable({}, {__metatable = 'mine'}) "
                          "local ok, message = pcall(setmetatable, p, {}) result = result .. ' ' .. message "
                          "result = result .. ' ' .. getmetatable(p) .. ' ' .. tostring(getmetatable('').__index == "
                          "string) .. ' ' .. tostring(getmetatable(t)) .. ' ' .. tostring(getmetatable(1))",
                          "Kept", error))
      << error;
  // In order: t.x through __index is 5, and nil once the metatable is removed; then the refusal,
  // the value 'mine', the string check, and nil for a table and a number without a metatable.
  EXPECT_EQ(Global(state.get(), "result"), "5nil cannot change a protected metatable mine true nil nil");
}

// A script that could get this table could call or replace the program's own __gc, so getmetatable
// answers nil although the object has a metatable.
TEST(LuaSandbox, TheMetatableOfAnObjectOfTheProgramIsOutOfReach)
{
  LuaStatePtr state = BudgetedState();
  ASSERT_TRUE(state != nullptr);
  // An object as a binding makes one, its metatable with a finaliser and without "__metatable".
  lua_newuserdata(state.get(), 1);
  luaL_newmetatable(state.get(), "Probe object");
  lua_pushcfunction(state.get(), [](lua_State*) { return 0; });
  // Set before lua_setmetatable, because Lua marks an object for finalisation only if the field is
  // there at that moment.
  lua_setfield(state.get(), -2, "__gc");
  lua_setmetatable(state.get(), -2);
  // Pops the object, which leaves the stack as it was before lua_newuserdata; the global now keeps
  // it alive.
  lua_setglobal(state.get(), "native");
  std::string error;
  ASSERT_TRUE(RunLuaChunk(state.get(), "result = tostring(getmetatable(native))", "Reach", error)) << error;
  EXPECT_EQ(Global(state.get(), "result"), "nil");
}

// Yielding out of a protected call works only if the C function was written with a continuation,
// so a replacement for xpcall can lose this without failing in ordinary use.
TEST(LuaSandbox, XpcallStillCallsTheHandlerAndYields)
{
  LuaStatePtr state = BudgetedState();
  ASSERT_TRUE(state != nullptr);
  std::string error;
  // Level 0 keeps the position out of the message, giving "handled late". Then co(4) passes 4
  // through xpcall to the yield, which hands it back; co(10) resumes with 10, adds 1, and
  // select(2, ...) drops the leading true to leave 11.
  ASSERT_TRUE(RunLuaChunk(state.get(),
                          "local ok, message = xpcall(function() error('late', 0) end, function(m) return 'handled ' "
                          ".. m end) result = tostring(ok) .. ' ' .. message "
                          "local co = coroutine.wrap(function(a) return xpcall(function(x) return coroutine.yield(x) "
                          "+ 1 end, print, a) end) "
                          "result = result .. ' ' .. co(4) .. ' ' .. select(2, co(10))",
                          "Handled", error))
      << error;
  EXPECT_EQ(Global(state.get(), "result"), "false handled late 4 11");
}

// The string functions give what the stock library gives, errors included.
struct MatchingCase {
  // Holds no expected value: the stock library computes it when the test runs, so the comparison
  // follows whichever Lua is linked.
  const char* name;
  const char* expression;
};

class StringMatching : public testing::TestWithParam<MatchingCase> {};

// The results of the expression, or its error, as "ok|type:value|…" or "error|string:message".
std::string Describe(lua_State* state, const std::string& expression, bool budgeted)
{
  // The type is written with each value so that the number 5 and the string '5' differ, and
  // select('#', ...) counts trailing nils that the length operator could miss. The inner pcall
  // turns an error of the expression into a result to be compared.
  const std::string chunk =
      "local function describe(ok, ...)\n"
      "  local parts = {ok and 'ok' or 'error'}\n"
      "  for i = 1, select('#', ...) do\n"
      "    local v = select(i, ...)\n"
      "    parts[#parts + 1] = type(v) .. ':' .. tostring(v)\n"
      "  end\n"
      "  return table.concat(parts, '|')\n"
      "end\n"
      "return describe(pcall(function() return " +
      expression + " end))";
  // Both states get the same chunk name and text, so positions inside error messages agree and
  // whole messages can be compared.
  if (luaL_loadbufferx(state, chunk.data(), chunk.size(), "Case", "t") != LUA_OK)
    return std::string("load failed: ") + lua_tostring(state, -1);
  std::string error;
  // Only a failure of the describing code itself gets here, since the expression's own errors are
  // caught inside the chunk. The sandboxed state goes through CallLuaProtected, the stock one
  // through plain lua_pcall.
  if (budgeted ? !CallLuaProtected(state, 0, 1, error) : lua_pcall(state, 0, 1, 0) != LUA_OK)
    return "run failed: " + (budgeted ? error : std::string(lua_tostring(state, -1)));
  std::string described = lua_tostring(state, -1);
  lua_pop(state, 1);
  return described;
}

// Uses two separate states, so nothing the sandbox changes in its libraries can reach the one that
// supplies the expected text.
void ExpectAsInTheStockLibrary(const std::string& expression)
{
  const LuaStatePtr sandboxed = BudgetedState();
  ASSERT_TRUE(sandboxed != nullptr);
  // A plain pointer, so it has to be closed by hand; the expected text is a std::string of its own
  // and outlives the state.
  lua_State* stock = luaL_newstate();
  ASSERT_TRUE(stock != nullptr);
  luaL_openlibs(stock);
  const std::string expected = Describe(stock, expression, false);
  lua_close(stock);
  EXPECT_EQ(Describe(sandboxed.get(), expression, true), expected) << expression;
}

TEST_P(StringMatching, GivesWhatTheStockLibraryGives)
{
  ExpectAsInTheStockLibrary(GetParam().expression);
}

// Many cases sit on either side of an edge. In 'hello', with five characters, an empty pattern is
// found from position 6 but not from 7, and a start of -100 is moved to 1. Thirty-two captures are
// accepted and thirty-three refused. For gmatch a leading caret is an ordinary character, so '^.'
// takes '^a' and then '^b'. Replacing 'x*' in 'abc' hits the four empty places and gives
// '-a-b-c-'. The malformed patterns compare the wording of the error.
const MatchingCase kMatchingCases[] = {
    {"FindPlainText", "string.find('hello world', 'o w')"},
    {"FindPlainFlag", "string.find('a.b.c', '.', 3, true)"},
    {"FindPattern", "string.find('hello', 'l+')"},
    {"FindFromTheEnd", "string.find('hello', 'l', -2)"},
    {"FindFromFarBeforeTheStart", "string.find('hello', 'h', -100)"},
    {"FindEmptyAtTheEnd", "string.find('hello', '', 6)"},
    {"FindBeyondTheEnd", "string.find('hello', '', 7)"},
    {"FindGivesCaptures", "string.find('hello', '(l)(l)')"},
    {"FindPositionCaptures", "string.find('hello', '()ll()')"},
    {"FindAnchored", "string.find('hello', '^el')"},
    {"MatchKeyAndValue", "string.match('key = value', '(%w+)%s*=%s*(%w+)')"},
    {"MatchTrim", "string.match('  some text  ', '^%s*(.-)%s*$')"},
    {"MatchDate", "string.match('2024-05-03', '(%d+)-(%d+)-(%d+)')"},
    {"MatchAnchoredMiss", "string.match('abc', '^b')"},
    {"MatchAtTheEnd", "string.match('abc', 'c$')"},
    {"DollarInsideIsItself", "string.match('a$b', '$b')"},
    {"MatchEscapedParenthesis", "string.match('THE (quick) fox', '%((%a+)%)')"},
    {"MatchBalanced", "string.match('f(a(b)c)d', '%b()')"},
    {"MatchBalancedQuotes", "string.match([[say 'hi' now]], [[%b'']])"},
    {"MatchBalancedUnclosed", "string.match('f(a(b', '%b()')"},
    {"MatchFrontier", "string.match('THE (quick) fox', '%f[%a]%a+', 5)"},
    {"MatchFrontierAtTheEnd", "string.match('word', '%f[%z]')"},
    {"MatchBackReference", "string.match('abcabc', '(abc)%1')"},
    {"MatchQuotedText", "string.match([[x = \"a\" .. 'b']], [[([\"'])(.-)%1]])"},
    {"MatchPositionBackReference", "string.match('aa', '()%1')"},
    {"SetWithClosingBracketFirst", "string.match('a-z]', '[]]')"},
    {"SetOfClassAndCharacter", "string.match('x9_9y', '[%d_]+')"},
    {"NegatedSetOfClass", "string.match('ABCdef', '[^%l]+')"},
    {"SetWithEscapedDash", "string.match('a-b', '[a%-]+')"},
    {"SetWithRange", "string.match('hello42', '[a-z]+')"},
    {"SetWithDashAtTheEnd", "string.match('--x', '[x-]+')"},
    {"UpperClassIsTheComplement", "string.match('abc 123', '%D+')"},
    {"EveryClass", "string.gsub('aZ9 _.\\1', '[%a%c%d%g%l%p%s%u%w%x]', '#')"},
    {"LazyAndGreedy", "string.match('hello', '.-l') .. string.match('hello', '.*l')"},
    {"OptionalItem", "string.match('color colour', 'colou?r', 2)"},
    {"EmptySubject", "string.match('', 'a*')"},
    {"PositionAtTheEnd", "string.match('abc', '()', 4)"},
    {"NoCapturesGiveTheMatch", "string.match('abc', 'b')"},
    {"MethodCall", "('x'):rep(3):find('xx')"},
    {"GmatchPairs",
     "(function() local t = {} for k, v in string.gmatch('a=1, b=2', '(%w+)=(%w+)') do t[#t + 1] = k .. v end "
     "return table.concat(t, ',') end)()"},
    {"GmatchEmptyMatches",
     "(function() local t = {} for w in ('abc de'):gmatch('%a*') do t[#t + 1] = '[' .. w .. ']' end "
     "return table.concat(t) end)()"},
    {"GmatchCaretIsItself",
     "(function() local t = {} for w in ('^a^b'):gmatch('^.') do t[#t + 1] = w end return table.concat(t, ',') "
     "end)()"},
    {"GsubText", "string.gsub('hello world', 'o', '0')"},
    {"GsubCaptureInTheTemplate", "string.gsub('hello world', '(%w+)', '<%1>')"},
    {"GsubEmptyPattern", "string.gsub('hello', '', '-')"},
    {"GsubWholeMatchAndLimit", "string.gsub('abc', '%w', '%0%0', 2)"},
    {"GsubNegativeLimit", "string.gsub('abc', '%w', '.', -1)"},
    {"GsubTable", "string.gsub('hello world', '%w+', {hello = 'HI'})"},
    {"GsubFunction", "string.gsub('1 2 3', '%d', function(d) return d * 2 end)"},
    {"GsubFunctionKeepsOnFalse", "string.gsub('abc', '%w', function(c) return c == 'b' and 'B' end)"},
    {"GsubPercent", "string.gsub('abc', 'b', '%%')"},
    {"GsubNumberTemplate", "string.gsub('abc', 'b', 5)"},
    {"GsubAnchored", "string.gsub('aaa', '^a', 'X')"},
    {"GsubPositionCapture", "string.gsub('abc', '()b', '%1')"},
    {"GsubEmptyMatchesBetween", "string.gsub('abc', 'x*', '-')"},
    {"GsubInvalidPercent", "string.gsub('abc', 'b', '%x')"},
    {"GsubPercentAtTheEnd", "string.gsub('abc', 'b', 'x%')"},
    {"GsubInvalidReplacementKind", "string.gsub('abc', 'b', false)"},
    {"GsubInvalidReplacementValue", "string.gsub('abc', 'b', function() return {} end)"},
    {"GsubCaptureIndexTooHigh", "string.gsub('abc', '(b)', '%2')"},
    {"PatternEndsWithPercent", "string.match('a', 'a%')"},
    {"SetNeverClosed", "string.match('q', '[a-')"},
    {"UnfinishedCapture", "string.match('a', '(a')"},
    {"ClosingWithoutOpening", "string.match('a', 'a)')"},
    {"BackReferenceToNothing", "string.match('aa', '(a)%2')"},
    {"BackReferenceToAnOpenCapture", "string.match('aa', '(a%1)')"},
    {"FrontierWithoutSet", "string.match('a', '%fa')"},
    {"BalanceWithoutArguments", "string.match('a', '%b(')"},
    {"TooManyCaptures", "string.match(string.rep('a', 40), string.rep('(a)', 33))"},
    {"ThirtyTwoCaptures", "select('#', string.match(string.rep('a', 40), string.rep('(a)', 32)))"},
    {"EmbeddedZero", "string.find('a\\0b', '\\0b')"},
    {"NotAString", "string.find({}, 'a')"},
};

INSTANTIATE_TEST_SUITE_P(Cases, StringMatching, testing::ValuesIn(kMatchingCases),
                         [](const testing::TestParamInfo<MatchingCase>& info) { return info.param.name; });

// Covers string.rep, table.insert and table.remove, whose loops have to be limited without
// changing what they return for ordinary arguments.
class CountedCall : public testing::TestWithParam<MatchingCase> {};

TEST_P(CountedCall, GivesWhatTheStockLibraryGives)
{
  ExpectAsInTheStockLibrary(GetParam().expression);
}

// For two entries, insert accepts position 3, just past the end, and refuses 4 and 0; remove gives
// nil for 3 and an error for 5. With a __len of 2 the appended value has to land in t[3], so the
// length must be asked through the metamethod and not read from the raw table.
const MatchingCase kCountedCases[] = {
    {"Rep", "string.rep('ab', 3)"},
    {"RepWithASeparator", "string.rep('ab', 3, '-')"},
    {"RepAsAMethod", "('x'):rep(2)"},
    {"RepNone", "string.rep('x', 0)"},
    {"RepNegative", "string.rep('x', -5, ',')"},
    {"RepWithoutACount", "string.rep('x')"},
    {"RepOfATable", "string.rep({}, 2)"},
    {"InsertAtTheEnd", "(function() local t = {1, 2} table.insert(t, 3) return table.concat(t, ',') end)()"},
    {"InsertAtTheStart", "(function() local t = {1, 2} table.insert(t, 1, 0) return table.concat(t, ',') end)()"},
    {"InsertJustPastTheEnd", "(function() local t = {1, 2} table.insert(t, 3, 9) return table.concat(t, ',') end)()"},
    {"InsertOutOfBounds", "table.insert({1, 2}, 4, 9)"},
    {"InsertAtZero", "table.insert({1, 2}, 0, 9)"},
    {"InsertWithoutAValue", "table.insert({1, 2})"},
    {"InsertWithTooMany", "table.insert({1, 2}, 1, 2, 3)"},
    {"InsertIntoAString", "table.insert('abc', 1)"},
    {"InsertUnderALength",
     "(function() local t = setmetatable({}, {__len = function() return 2 end}) "
     "table.insert(t, 'x') return t[3] end)()"},
    {"RemoveTheLast", "(function() local t = {1, 2, 3} return table.remove(t), table.concat(t, ',') end)()"},
    {"RemoveTheFirst", "(function() local t = {1, 2, 3} return table.remove(t, 1), table.concat(t, ',') end)()"},
    {"RemoveFromAnEmptyTable", "table.remove({})"},
    {"RemoveJustPastTheEnd", "table.remove({1, 2}, 3)"},
    {"RemoveOutOfBounds", "table.remove({1, 2}, 5)"},
    {"RemoveFromANumber", "table.remove(5)"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CountedCall, testing::ValuesIn(kCountedCases),
                         [](const testing::TestParamInfo<MatchingCase>& info) { return info.param.name; });

}  // namespace
