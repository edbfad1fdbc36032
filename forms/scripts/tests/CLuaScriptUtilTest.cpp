// The coordinate conversions as scripts call them: results, the tables they publish and their errors.

#include "forms/scripts/CLuaScriptUtil.h"

#include "forms/scripts/LuaSandbox.h"
#include "tests/support/FakeStringTable.h"

#include <chrono>
#include <gtest/gtest.h>
#include <lauxlib.h>
#include <lua.h>
#include <stdexcept>
#include <string>

namespace {
// Checks the coordinate conversions both as direct calls and as calls from Lua scripts. A
// conversion returns its text and also publishes the parts as fields of a global table in the Lua
// state, which Field reads back together with their type. Error texts come from a fake string
// table, so a test can tell by number which error was chosen. The tests share the fixture's
// sandboxed state and the utility bound to it, while the script tests first register the class and
// let the script create its own object.
class ScriptUtil : public testing::Test {
protected:
  ScriptUtil()
  {
    // Each message carries its own number, so "error 259" in a result proves that string 259 was
    // looked up.
    for (UINT number : {250u, 251u, 252u, 253u, 254u, 255u, 256u, 257u, 258u, 259u})
      strings.Set(number, "error " + std::to_string(number));
  }
  // The field of the global table as "string:value", or its Lua type name when it is no string.
  std::string Field(const char* table, const char* key)
  {
    lua_getglobal(state.get(), table);
    if (!lua_istable(state.get(), -1)) {
      // The stack is balanced on both ways out: one value here, the table and its field at the
      // end.
      lua_pop(state.get(), 1);
      return "no table";
    }
    lua_getfield(state.get(), -1, key);
    // Tests the exact type, because lua_isstring also accepts numbers and would hide a part
    // published as a number.
    const std::string answer = lua_type(state.get(), -1) == LUA_TSTRING
                                   ? std::string("string:") + lua_tostring(state.get(), -1)
                                   : luaL_typename(state.get(), -1);
    lua_pop(state.get(), 2);
    return answer;
  }

  FakeStringTable strings;
  // Declared before the utility, which takes the raw pointer from it; members are destroyed in
  // reverse order, so the state also outlives the utility.
  LuaStatePtr state = NewSandboxedLuaState();
  CLuaScriptUtil util{state.get()};
};

TEST_F(ScriptUtil, DecimalDegreesSetTheErrorText)
{
  EXPECT_EQ(util.ConvertToDecimalDegree("95 10 0 N"), "");
  EXPECT_EQ(util.GetErrMsg(), "error 259");
  // 37 + 46/60 + 29.7/3600 is 37.774917 at six decimals. The success also clears the error text
  // left by the call before.
  EXPECT_EQ(util.ConvertToDecimalDegree("37 46 29.7 N"), "37.774917");
  EXPECT_EQ(util.GetErrMsg(), "");
  // The incomplete text sets error 256, and the valid conversion after it must leave that text
  // standing.
  util.ConvertToDecimalDegree("37 46 N");
  util.ConvertToDegreeMinSecDir("1.5", 1);
  EXPECT_EQ(util.GetErrMsg(), "error 256") << "only the decimal conversion changes it";
}

TEST_F(ScriptUtil, DegreeMinuteSecondTextsPublishTheirPartsAsStrings)
{
  // The fraction 0.8688 gives 52.128 minutes, and 0.128 of a minute gives 7.68 seconds, rounded to
  // 07.7. The degrees keep their minus sign although the direction already says S.
  EXPECT_EQ(util.ConvertToDegreeMinSecDir("-33.8688", 1), "-33 52 07.7 S");
  EXPECT_EQ(Field("Lat", "degree"), "string:-33");
  EXPECT_EQ(Field("Lat", "min"), "string:52");
  EXPECT_EQ(Field("Lat", "sec"), "string:07");
  EXPECT_EQ(Field("Lat", "tenthofsec"), "string:.7");
  EXPECT_EQ(Field("Lat", "dir"), "string:S");
  // With 2 as the second argument the same number is a longitude: three digits for the degrees, W
  // for negative, and the parts go to "Long" instead of "Lat".
  EXPECT_EQ(util.ConvertToDegreeMinSecDir("-33.8688", 2), "-033 52 07.7 W");
  EXPECT_EQ(Field("Long", "degree"), "string:-033");
  EXPECT_EQ(Field("Long", "dir"), "string:W");
  EXPECT_THROW(util.ConvertToDegreeMinSecDir("12", 1), std::invalid_argument);
}

TEST_F(ScriptUtil, MgrsConversionsPublishTheirParts)
{
  const std::string mgrs = util.ConvertGeodeticToMGRS("38.8895", "-77.0352");
  // Stops the test if the text is short, because the substr calls below throw for a start past its
  // end. The 15 characters are 3 for the zone, 2 for the square and 5 each for easting and
  // northing.
  ASSERT_EQ(mgrs.size(), 15u);
  EXPECT_EQ(Field("MGRS", "gridzone"), "string:" + mgrs.substr(0, 3));
  EXPECT_EQ(Field("MGRS", "gridsquare"), "string:" + mgrs.substr(3, 2));
  EXPECT_EQ(Field("MGRS", "easting"), "string:" + mgrs.substr(5, 5));
  EXPECT_EQ(Field("MGRS", "northing"), "string:" + mgrs.substr(10, 5));
  EXPECT_EQ(Field("MGRS", "error"), "string:");
  const std::string position = util.ConvertMGRSToGeodetic(mgrs);
  // The 7 skips the "string:" that Field puts in front.
  EXPECT_EQ(position, Field("coordinates", "lat").substr(7) + ", " + Field("coordinates", "long").substr(7));
  EXPECT_EQ(util.ConvertGeodeticToMGRS("91", "0"), "");
  EXPECT_EQ(Field("MGRS", "error"), "string:error 259");
  // A failed conversion empties the parts, so a script cannot read those of the earlier success by
  // mistake.
  EXPECT_EQ(Field("MGRS", "gridzone"), "string:");
  // Latitude and longitude are both empty on failure, which leaves just the separator of the
  // joined text.
  EXPECT_EQ(util.ConvertMGRSToGeodetic(std::string(80, 'Q')), ", ");
  EXPECT_EQ(Field("coordinates", "error"), "string:error 251");
}

TEST_F(ScriptUtil, WithoutAStateNothingIsPublished)
{
  CLuaScriptUtil alone;
  EXPECT_EQ(alone.ConvertToDegreeMinSecDir("37.4917", 1), "37 29 30.1 N");
  alone.ConvertGeodeticToMGRS("38.8895", "-77.0352");
  EXPECT_EQ(Field("Lat", "degree"), "no table");
  EXPECT_EQ(Field("MGRS", "gridzone"), "no table");
}

TEST_F(ScriptUtil, ScriptsMakeTheirOwnAndATextThatIsNoNumberRaisesALuaError)
{
  CLuaScriptUtil::Register(state.get());
  // The registered name ends in a space, so the script cannot write it as an identifier and has to
  // index _G. The pcall shows that the C++ exception for '12' arrives as a Lua error that the
  // script can catch.
  const char* script =
      "local util = _G['CLuaScriptUtil ']()\n"
      "text = util:ConvertToDegreeMinSecDir('37.4917', 1)\n"
      "decimal = util:ConvertToDecimalDegree('37 46 29.7 N')\n"
      "local ok = pcall(function() util:ConvertToDegreeMinSecDir('12', 1) end)\n"
      "raised = tostring(not ok)\n";
  std::string error;
  ASSERT_TRUE(RunLuaChunk(state.get(), script, "probe", error)) << error;
  lua_getglobal(state.get(), "text");
  EXPECT_STREQ(lua_tostring(state.get(), -1), "37 29 30.1 N");
  lua_getglobal(state.get(), "decimal");
  EXPECT_STREQ(lua_tostring(state.get(), -1), "37.774917");
  lua_getglobal(state.get(), "raised");
  EXPECT_STREQ(lua_tostring(state.get(), -1), "true");
  lua_pop(state.get(), 3);
  EXPECT_EQ(Field("Lat", "dir"), "string:N") << "published in the calling state";
}

TEST_F(ScriptUtil, ACoroutineNearTheMemoryCapGetsTheTablesOrACatchableError)
{
  CLuaScriptUtil::Register(state.get());
  // The coroutine fills the state's memory up to the last few bytes, then converts: the tables are
  // made on its own stack, and running out of memory there is an error of the coroutine alone.
  // Filling the memory is what is tested, not its time: on a loaded machine or under the sanitizers it
  // takes longer than a form's script may.
  SetLuaTimeLimit(state.get(), std::chrono::minutes(2));
  // The fill tries blocks from 4 MiB down to one byte, halving after each out-of-memory error, so
  // very little is left at the end. The appended count makes the strings differ; Lua shares equal
  // short strings, which would then take no new memory. The hoard is dropped and collected before
  // the outcome is judged and the second conversion runs, since both need memory themselves.
  const char* script =
      "local util = _G['CLuaScriptUtil ']()\n"
      "hoard = {}\n"
      "local function fill()\n"
      "  local size = 2 ^ 22\n"
      "  while size >= 1 do\n"
      "    pcall(function() while true do hoard[#hoard + 1] = string.rep('x', size) .. #hoard end end)\n"
      "    size = size / 2\n"
      "  end\n"
      "end\n"
      "local convert = coroutine.create(function()\n"
      "  fill()\n"
      "  local text = util:ConvertGeodeticToMGRS('38.8895', '-77.0352')\n"
      "  return text, MGRS.gridzone\n"
      "end)\n"
      "local ok, text, zone = coroutine.resume(convert)\n"
      "hoard = nil\n"
      "collectgarbage()\n"
      "first = ok and (#text == 15 and zone == text:sub(1, 3) and 'published' or 'wrong') or tostring(text)\n"
      "local again = coroutine.wrap(function() util:ConvertToDegreeMinSecDir('37.4917', 1) return Lat.dir end)\n"
      "second = again()\n";
  const int depth = lua_gettop(state.get());
  std::string error;
  ASSERT_TRUE(RunLuaChunk(state.get(), script, "probe", error)) << error;
  EXPECT_EQ(lua_gettop(state.get()), depth) << "the main thread's stack is left as it was";
  lua_getglobal(state.get(), "first");
  const std::string first = lua_tostring(state.get(), -1);
  lua_pop(state.get(), 1);
  // Either outcome is right, as it depends on how many bytes the fill left. The value "wrong"
  // would mean that the call succeeded with a text and a table that disagree.
  EXPECT_TRUE(first == "published" || first.find("not enough memory") != std::string::npos) << first;
  EXPECT_EQ(Field("Lat", "dir"), "string:N") << "once memory is free again the coroutine publishes";
  lua_getglobal(state.get(), "second");
  EXPECT_STREQ(lua_tostring(state.get(), -1), "N");
  lua_pop(state.get(), 1);
}
}  // namespace
