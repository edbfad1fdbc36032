#include "forms/scripts/CLuaScriptUtil.h"

#include "core/language/LoadResString.h"
#include "forms/scripts/CoordinateTexts.h"
#include "forms/scripts/LuaNativeCall.h"
#include "forms/scripts/LuaSandbox.h"

#include <initializer_list>
#include <lauxlib.h>
#include <lua.h>
#include <new>
#include <utility>

namespace {
std::string ErrorText(CoordinateText::Error error)
{
  return error == CoordinateText::kNoError ? std::string() : LoadResString(error);
}

// Sets the global `name` to a new table of the string fields.
void Publish(lua_State* state, const char* name,
             std::initializer_list<std::pair<const char*, const std::string*>> fields)
{
  if (state == nullptr)
    return;
  lua_createtable(state, 0, static_cast<int>(fields.size()));
  for (const auto& [key, value] : fields) {
    lua_pushlstring(state, value->data(), value->size());
    lua_setfield(state, -2, key);
  }
  lua_setglobal(state, name);
}

// The binding (LuaNativeCall.h). Objects that scripts make hold the utility itself; the reference
// objects (PushReference) point at one that lives outside the state. Both metatables are hidden from
// scripts, so a script cannot call the finaliser itself.
constexpr const char* kClassName = "CLuaScriptUtil ";
constexpr const char* kObjectMetatable = "CLuaScriptUtil object";
constexpr const char* kReferenceMetatable = "CLuaScriptUtil reference";

CLuaScriptUtil& ObjectOf(lua_State* state)
{
  if (void* object = luaL_testudata(state, 1, kObjectMetatable))
    return *static_cast<CLuaScriptUtil*>(object);
  return **static_cast<CLuaScriptUtil**>(luaL_checkudata(state, 1, kReferenceMetatable));
}

// CLuaScriptUtil () made by a script, its tables published in the calling state.
int MakeObject(lua_State* state)
{
  lua_State* main = LuaMainThread(state);
  void* memory = lua_newuserdata(state, sizeof(CLuaScriptUtil));
  new (memory) CLuaScriptUtil(main);
  luaL_setmetatable(state, kObjectMetatable);
  return 1;
}

int DestroyObject(lua_State* state)
{
  static_cast<CLuaScriptUtil*>(luaL_checkudata(state, 1, kObjectMetatable))->~CLuaScriptUtil();
  return 0;
}

// Pushes what the call answers, or raises its failure's text as a Lua error.
template <class Call>
int Answer(lua_State* state, Call call)
{
  return CallNative(state, [&] {
    const std::string answer = call();
    lua_pushlstring(state, answer.data(), answer.size());
    return 1;
  });
}

int ConvertGeodeticToMgrsMethod(lua_State* state)
{
  CLuaScriptUtil& util = ObjectOf(state);
  const char* latitude = luaL_checkstring(state, 2);
  const char* longitude = luaL_checkstring(state, 3);
  return Answer(state, [&] { return util.ConvertGeodeticToMGRS(latitude, longitude); });
}

int ConvertMgrsToGeodeticMethod(lua_State* state)
{
  CLuaScriptUtil& util = ObjectOf(state);
  const char* mgrs = luaL_checkstring(state, 2);
  return Answer(state, [&] { return util.ConvertMGRSToGeodetic(mgrs); });
}

int ConvertToDecimalDegreeMethod(lua_State* state)
{
  CLuaScriptUtil& util = ObjectOf(state);
  const char* text = luaL_checkstring(state, 2);
  return Answer(state, [&] { return util.ConvertToDecimalDegree(text); });
}

int ConvertToDegreeMinSecDirMethod(lua_State* state)
{
  CLuaScriptUtil& util = ObjectOf(state);
  const char* text = luaL_checkstring(state, 2);
  const auto kind = static_cast<int>(luaL_checkinteger(state, 3));
  return Answer(state, [&] { return util.ConvertToDegreeMinSecDir(text, kind); });
}

int GetErrMsgMethod(lua_State* state)
{
  CLuaScriptUtil& util = ObjectOf(state);
  return Answer(state, [&] { return util.GetErrMsg(); });
}
}  // namespace

std::string CLuaScriptUtil::ConvertGeodeticToMGRS(const std::string& latitude, const std::string& longitude)
{
  std::string mgrs;
  const std::string error = ErrorText(CoordinateText::GeodeticToMgrsText(latitude, longitude, mgrs));
  const CoordinateText::MgrsParts parts = CoordinateText::SplitMgrsText(mgrs);
  Publish(m_state, "MGRS",
          {{"gridzone", &parts.gridZone},
           {"gridsquare", &parts.gridSquare},
           {"easting", &parts.easting},
           {"northing", &parts.northing},
           {"error", &error}});
  return mgrs;
}

std::string CLuaScriptUtil::ConvertMGRSToGeodetic(const std::string& mgrs)
{
  std::string latitude;
  std::string longitude;
  const std::string error = ErrorText(CoordinateText::MgrsToGeodeticText(mgrs, latitude, longitude));
  Publish(m_state, "coordinates", {{"lat", &latitude}, {"long", &longitude}, {"error", &error}});
  return latitude + ", " + longitude;
}

std::string CLuaScriptUtil::ConvertToDecimalDegree(const std::string& text)
{
  std::string decimal;
  m_error = ErrorText(CoordinateText::DmsToDecimalText(text, decimal));
  return decimal;
}

std::string CLuaScriptUtil::ConvertToDegreeMinSecDir(const std::string& text, int kind)
{
  const CoordinateText::DmsParts parts = CoordinateText::DecimalToDmsText(text, kind);
  Publish(m_state,
          kind == 1   ? "Lat"
          : kind == 2 ? "Long"
                      : "",
          {{"degree", &parts.degree},
           {"min", &parts.minutes},
           {"sec", &parts.seconds},
           {"tenthofsec", &parts.tenths},
           {"dir", &parts.direction}});
  return CoordinateText::JoinDms(parts);
}

void CLuaScriptUtil::Register(lua_State* state)
{
  // The methods, in the metatable of the objects scripts make.
  static const luaL_Reg kMethods[] = {
      {"ConvertGeodeticToMGRS", ConvertGeodeticToMgrsMethod},
      {"ConvertMGRSToGeodetic", ConvertMgrsToGeodeticMethod},
      {"ConvertToDecimalDegree", ConvertToDecimalDegreeMethod},
      {"ConvertToDegreeMinSecDir", ConvertToDegreeMinSecDirMethod},
      {"GetErrMsg", GetErrMsgMethod},
      {nullptr, nullptr},
  };
  for (const char* metatable : {kObjectMetatable, kReferenceMetatable}) {
    luaL_newmetatable(state, metatable);
    luaL_newlib(state, kMethods);
    lua_setfield(state, -2, "__index");
    lua_pushboolean(state, 0);
    lua_setfield(state, -2, "__metatable");
    lua_pop(state, 1);
  }
  luaL_getmetatable(state, kObjectMetatable);
  lua_pushcfunction(state, DestroyObject);
  lua_setfield(state, -2, "__gc");
  lua_pop(state, 1);
  // The class: a table that makes an object when called.
  lua_newtable(state);
  lua_newtable(state);
  lua_pushcfunction(state, MakeObject);
  lua_setfield(state, -2, "__call");
  lua_setmetatable(state, -2);
  lua_setglobal(state, kClassName);
}

void CLuaScriptUtil::PushReference(lua_State* state, CLuaScriptUtil& util)
{
  *static_cast<CLuaScriptUtil**>(lua_newuserdata(state, sizeof(CLuaScriptUtil*))) = &util;
  luaL_setmetatable(state, kReferenceMetatable);
}
