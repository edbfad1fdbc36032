// The application's Lua engine: its sandboxed state, the bound functions and what a run answers.

#include "forms/scripts/CLuaMgr.h"

#include "forms/scripts/CEmbeddedScript.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <lua.h>
#include <string>
#include <vector>

namespace {
using Messages = std::vector<std::string>;

// Drives one Lua manager per test through small scripts and reads back what they leave in globals,
// in the log and in the return value. The constructor initializes the manager, so test bodies
// start with a live state whose log already holds the success record. Result runs a text and hands
// back one global, and most checks of the sandbox and the bound functions go through it. The state
// lives as long as the fixture, so globals set by one script are still there for the next script
// of the same test.
class LuaEngine : public testing::Test {
protected:
  LuaEngine() { manager.Initialize(); }

  // Runs the text as the script "Probe" and answers the global "result" as text ("nil" when none).
  std::string Result(const std::string& text)
  {
    lua_State* state = manager.Qry_State();
    // Clears what an earlier call left in the shared state; without this a script that sets
    // nothing would answer the previous result.
    lua_pushnil(state);
    lua_setglobal(state, "result");
    EXPECT_TRUE(manager.RunScript(CEmbeddedScript(1, "Probe", text))) << text;
    lua_getglobal(state, "result");
    // lua_tostring turns numbers into text but gives null for booleans, tables and nil, which is
    // why scripts that may produce those wrap them in tostring. The pointer belongs to the value
    // on the stack, so it is copied before the pop.
    const char* value = lua_tostring(state, -1);
    const std::string answer = value != nullptr ? value : "nil";
    lua_pop(state, 1);
    return answer;
  }

  // Declared before the manager so that it is already capturing when the constructor body calls
  // Initialize, whose record the first test expects.
  LogCapture log;
  CLuaMgr manager;
};

TEST_F(LuaEngine, InitializeLogsAndBindsTheThreeFunctions)
{
  EXPECT_EQ(LogMessages(log.Text(), "INF "), Messages{"Successfully initialized Lua"});
  EXPECT_EQ(Result("result = type(LogLua) .. type(LogMsg) .. type(GetZerurizFieldValue)"), "functionfunctionfunction");
  lua_State* first = manager.Qry_State();
  // A second Initialize must keep the state, or pointers handed out earlier would no longer match
  // the manager's.
  manager.Initialize();
  // Compared as plain addresses: the state is an opaque type that the test printer cannot look into.
  EXPECT_EQ(static_cast<const void*>(manager.Qry_State()), static_cast<const void*>(first)) << "one state per manager";
}

TEST_F(LuaEngine, TheStateIsASandbox)
{
  struct Case {
    const char* label;
    const char* script;
    const char* result;
  };
  // The library case joins one answer per call: "A" from upper, "12" from concat, 2 from
  // floor(2.5), 2 from band(6, 3) and 7 from unpack, giving "A12227". Binary chunks are refused
  // even when the script itself passes mode 'b' or 'bt', so the mode argument cannot widen what
  // load accepts.
  const Case cases[] = {
      {"no os, io, package or debug", "result = tostring(os) .. tostring(io) .. tostring(package) .. tostring(debug)",
       "nilnilnilnil"},
      {"no require or module", "result = tostring(require) .. tostring(module)", "nilnil"},
      {"no dofile or loadfile", "result = tostring(dofile) .. tostring(loadfile)", "nilnil"},
      {"load takes text", "result = load('return 6 * 7')()", "42"},
      {"loadstring takes text", "result = loadstring('return 1')()", "1"},
      {"load refuses a binary chunk",
       "local f = function() return 1 end; local g, message = load(string.dump(f)); result = tostring(g) .. ' ' .. "
       "message",
       "nil attempt to load a binary chunk (mode is 't')"},
      {"load refuses a binary chunk by any mode",
       "local g = load(string.dump(function() end), 'x', 'b'); result = tostring(g)", "nil"},
      {"load keeps its environment argument", "result = load('return answer', 'x', 'bt', {answer = 5})()", "5"},
      {"the allowed libraries",
       "result = string.upper('a') .. table.concat({1, 2}) .. math.floor(2.5) .. "
       "bit32.band(6, 3) .. unpack({7})",
       "A12227"},
      {"coroutines", "result = coroutine.wrap(function() coroutine.yield(3) end)()", "3"},
  };
  for (const Case& test : cases)
    EXPECT_EQ(Result(test.script), test.result) << test.label;
}

TEST_F(LuaEngine, LogLuaWritesAtTheSeverityWithTheScriptAsSource)
{
  // Severity 13 lands in the ERR records and 11 in the WRN records. Arguments after the message
  // are ignored.
  Result("LogLua(13, 'from the script', 'unused', 4)");
  Result("LogLua(11, 'warned')");
  const std::string text = log.Text();
  EXPECT_EQ(LogMessages(text, "ERR "), Messages{"from the script"});
  EXPECT_EQ(LogMessages(text, "WRN "), Messages{"warned"});
  EXPECT_NE(text.find("(Probe:0)] from the script"), std::string::npos) << text;
}

TEST_F(LuaEngine, LogLuaRefusesASeverityOutsideTheLog)
{
  // A bad severity, whether a number out of range or a text, makes the whole run fail and so
  // answers false.
  EXPECT_FALSE(manager.RunScript(CEmbeddedScript(1, "Probe", "LogLua(15, 'x')")));
  EXPECT_FALSE(manager.RunScript(CEmbeddedScript(1, "Probe", "LogLua('high', 'x')")));
}

TEST_F(LuaEngine, LogMsgWritesTheLastArgument)
{
  // The four calls cover several arguments, a number written as text, and a table and an empty
  // call, which both log an empty message rather than fail.
  Result("LogMsg('first', 'last')");
  Result("LogMsg(12)");
  Result("LogMsg({})");
  Result("LogMsg()");
  EXPECT_EQ(LogMessages(log.Text(), "INF "),
            (Messages{"Successfully initialized Lua", "Log message from Lua: last", "Log message from Lua: 12",
                      "Log message from Lua: ", "Log message from Lua: "}));
}

TEST_F(LuaEngine, GetZerurizFieldValueAnswersTheTestField)
{
  EXPECT_EQ(Result("result = GetZerurizFieldValue('Test')"), "Response");
  EXPECT_EQ(Result("result = '[' .. GetZerurizFieldValue(5) .. ']'"), "[]");
  EXPECT_EQ(Result("result = tostring(GetZerurizFieldValue())"), "nil");
  EXPECT_EQ(Result("result = tostring(GetZerurizFieldValue({}))"), "nil");
  const std::string text = log.Text();
  // Of the four calls just the one with 5 is logged: it is taken as a field name that is not found
  // and answers an empty text. No argument or a table answers nil without a record.
  EXPECT_EQ(LogMessages(text, "ERR "),
            Messages{"The Lua script (Probe) requested a FieldName (5) that did not exist on the current form"});
  EXPECT_NE(text.find("(Probe:0)] The Lua script"), std::string::npos);
}

TEST_F(LuaEngine, ARunAnswersWhetherTheScriptRan)
{
  const TempFolder folder;
  WriteWholeFile(folder / "Good.lua", "ran = 'good'\n");
  WriteWholeFile(folder / "Broken.lua", "ran = = 1\n");
  WriteWholeFile(folder / "Raises.lua", "error('stop here')\n");
  // The name is what the manager reports after the run, even when the run failed. The error is a
  // part of the single ERR record expected, and empty means that none may be written.
  struct Case {
    const char* label;
    bool ran;
    std::string name;
    std::string error;
    // Kept as a callable so that the run happens inside the loop, after the case's own log capture
    // and stack depth are in place.
    std::function<bool()> run;
  };
  const Case cases[] = {
      {"a file that runs", true, "Good", "", [&] { return manager.RunScriptFromFile((folder / "Good.lua").string()); }},
      {"a file that does not load", false, "Broken", "Broken.lua:1: unexpected symbol near '='",
       [&] { return manager.RunScriptFromFile((folder / "Broken.lua").string()); }},
      {"a file that raises", false, "Raises", "Raises.lua:1: stop here",
       [&] { return manager.RunScriptFromFile((folder / "Raises.lua").string()); }},
      {"a missing file", false, "Gone", "Unable to execute missing Lua script: " + (folder / "Gone.lua").string(),
       [&] { return manager.RunScriptFromFile((folder / "Gone.lua").string()); }},
      {"a text that runs", true, "Text", "", [&] { return manager.RunScript(CEmbeddedScript(1, "Text", "x = 1")); }},
      {"a text that raises", false, "Text", "stop",
       [&] { return manager.RunScript(CEmbeddedScript(1, "Text", "error('stop', 0)")); }},
      {"an empty script", false, "Empty", "Unable to execute empty Lua script: Empty",
       [&] { return manager.RunScript(CEmbeddedScript(1, "Empty", "")); }},
      {"an empty text runs its file", true, "Good", "",
       [&] {
         // With an empty text the manager falls back to the script's path. The "Empty" case above
         // has no path either and is therefore an error.
         CEmbeddedScript script(1, "Good", "");
         script.SetPath((folder / "Good.lua").string());
         return manager.RunScript(script);
       }},
      {"another language", false, "Other", "Cannot execute script - Expecting ScriptLang: 1 but received ScriptLang: 2",
       [&] { return manager.RunScript(CEmbeddedScript(2, "Other", "x = 1")); }},
  };
  for (const Case& test : cases) {
    const LogCapture caseLog;
    // Taken before the run because the manager may leave nothing behind on the Lua stack, also on
    // its failing paths; leftovers would pile up over many runs.
    const int depth = lua_gettop(manager.Qry_State());
    EXPECT_EQ(test.run(), test.ran) << test.label;
    EXPECT_EQ(manager.GetScriptName(), test.name) << test.label;
    EXPECT_EQ(lua_gettop(manager.Qry_State()), depth) << test.label << ": the stack is left as it was";
    const Messages errors = LogMessages(caseLog.Text(), "ERR ");
    if (test.error.empty())
      EXPECT_TRUE(errors.empty()) << test.label;
    else {
      // Must stop the test here, since the next line reads the first record and there may be none.
      ASSERT_EQ(errors.size(), 1u) << test.label;
      EXPECT_NE(errors[0].find(test.error), std::string::npos) << test.label << ": " << errors[0];
    }
  }
}

// Uses no fixture, because the fixture would already have called Initialize.
TEST(LuaEngineWithoutState, RunsNothingBeforeInitialize)
{
  CLuaMgr manager;
  EXPECT_TRUE(manager.Qry_State() == nullptr);
  EXPECT_EQ(manager.GetScriptName(), "");
  EXPECT_FALSE(manager.RunScript(CEmbeddedScript(1, "Early", "x = 1")));
  // The name is taken over before the run is refused, so it tells which script was last asked for,
  // not which last ran.
  EXPECT_EQ(manager.GetScriptName(), "Early");
}
}  // namespace
