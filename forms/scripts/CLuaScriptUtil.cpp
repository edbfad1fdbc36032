#include "forms/scripts/CLuaScriptUtil.h"

#include "core/language/LoadResString.h"
#include "forms/scripts/CoordinateTexts.h"
#include "forms/scripts/LuaNativeCall.h"
#include "forms/scripts/LuaSandbox.h"

#include <initializer_list>
#include <lauxlib.h>
#include <lua.h>
#include <new>
#include <stdexcept>
#include <utility>

namespace {
std::string ErrorText(CoordinateText::Error error)
{
  return error == CoordinateText::kNoError ? std::string() : LoadResString(error);
}

using Fields = std::initializer_list<std::pair<const char*, const std::string*>>;

// What PublishFields makes: the global `name` set to a new table of the string fields.
struct Publication {
  const char* name;
  Fields fields;
};

// Runs in protected mode with the publication as light userdata.
int PublishFields(lua_State* state)
{
  const auto& publication = *static_cast<const Publication*>(lua_touserdata(state, 1));
  lua_createtable(state, 0, static_cast<int>(publication.fields.size()));
  for (const auto& [key, value] : publication.fields) {
    lua_pushlstring(state, value->data(), value->size());
    lua_setfield(state, -2, key);
  }
  lua_setglobal(state, publication.name);
  return 0;
}

// Runs in protected mode with the text as light userdata; leaves it on the stack.
int PushText(lua_State* state)
{
  const auto& text = *static_cast<const std::string*>(lua_touserdata(state, 1));
  lua_pushlstring(state, text.data(), text.size());
  return 1;
}

// Calls the function with the data on the thread in protected mode, so that a Lua error (running out
// of memory) ends there instead of jumping over the C++ objects of the callers; it is thrown as an
// exception instead.
void CallProtected(lua_State* thread, lua_CFunction function, const void* data, int results)
{
  if (lua_checkstack(thread, 2) == 0)
    throw std::runtime_error("stack overflow");
  lua_pushcfunction(thread, function);
  lua_pushlightuserdata(thread, const_cast<void*>(data));
  if (lua_pcall(thread, 1, results, 0) == LUA_OK)
    return;
  const char* message = lua_tostring(thread, -1);
  std::runtime_error failure(message != nullptr ? message : "error in a Lua call");
  lua_pop(thread, 1);
  throw failure;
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

// Publishes on the calling thread for as long as it lives.
class CallingThread {
public:
  CallingThread(CLuaScriptUtil& util, lua_State* thread) : m_util(util) { m_util.SetCallingThread(thread); }
  ~CallingThread() { m_util.SetCallingThread(nullptr); }
  CallingThread(const CallingThread&) = delete;
  CallingThread& operator=(const CallingThread&) = delete;

private:
  CLuaScriptUtil& m_util;
};

// Pushes what the call of the utility answers, or raises its failure's text as a Lua error. The
// utility publishes on the calling thread: a coroutine's own stack when a coroutine calls.
template <class Call>
int Answer(lua_State* state, CLuaScriptUtil& util, Call call)
{
  return CallNative(state, [&] {
    const CallingThread calling(util, state);
    const std::string answer = call();
    CallProtected(state, PushText, &answer, 1);
    return 1;
  });
}

int ConvertGeodeticToMgrsMethod(lua_State* state)
{
  CLuaScriptUtil& util = ObjectOf(state);
  const char* latitude = luaL_checkstring(state, 2);
  const char* longitude = luaL_checkstring(state, 3);
  return Answer(state, util, [&] { return util.ConvertGeodeticToMGRS(latitude, longitude); });
}

int ConvertMgrsToGeodeticMethod(lua_State* state)
{
  CLuaScriptUtil& util = ObjectOf(state);
  const char* mgrs = luaL_checkstring(state, 2);
  return Answer(state, util, [&] { return util.ConvertMGRSToGeodetic(mgrs); });
}

int ConvertToDecimalDegreeMethod(lua_State* state)
{
  CLuaScriptUtil& util = ObjectOf(state);
  const char* text = luaL_checkstring(state, 2);
  return Answer(state, util, [&] { return util.ConvertToDecimalDegree(text); });
}

int ConvertToDegreeMinSecDirMethod(lua_State* state)
{
  CLuaScriptUtil& util = ObjectOf(state);
  const char* text = luaL_checkstring(state, 2);
  const auto kind = static_cast<int>(luaL_checkinteger(state, 3));
  return Answer(state, util, [&] { return util.ConvertToDegreeMinSecDir(text, kind); });
}

int GetErrMsgMethod(lua_State* state)
{
  CLuaScriptUtil& util = ObjectOf(state);
  return Answer(state, util, [&] { return util.GetErrMsg(); });
}
}  // namespace

std::string CLuaScriptUtil::ConvertGeodeticToMGRS(const std::string& latitude, const std::string& longitude)
{
  std::string mgrs;
  const std::string error = ErrorText(CoordinateText::GeodeticToMgrsText(latitude, longitude, mgrs));
  const CoordinateText::MgrsParts parts = CoordinateText::SplitMgrsText(mgrs);
  Publish("MGRS", {{"gridzone", &parts.gridZone},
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
  Publish("coordinates", {{"lat", &latitude}, {"long", &longitude}, {"error", &error}});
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
  Publish(kind == 1   ? "Lat"
          : kind == 2 ? "Long"
                      : "",
          {{"degree", &parts.degree},
           {"min", &parts.minutes},
           {"sec", &parts.seconds},
           {"tenthofsec", &parts.tenths},
           {"dir", &parts.direction}});
  return CoordinateText::JoinDms(parts);
}

void CLuaScriptUtil::Publish(const char* name, Fields fields)
{
  if (m_state == nullptr)
    return;
  const Publication publication{name, fields};
  CallProtected(m_thread != nullptr ? m_thread : m_state, PublishFields, &publication, 0);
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
