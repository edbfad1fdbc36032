#include "forms/scripts/CLuaScriptUtil.h"

#include "core/language/LoadResString.h"
#include "forms/scripts/CoordinateTexts.h"

#include <initializer_list>
#include <lua.h>
#include <luabind/luabind.hpp>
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
  luabind::open(state);
  luabind::module(state)[luabind::class_<CLuaScriptUtil>("CLuaScriptUtil ")
                             .def(luabind::constructor<lua_State*>())
                             .def("ConvertGeodeticToMGRS", &CLuaScriptUtil::ConvertGeodeticToMGRS)
                             .def("ConvertMGRSToGeodetic", &CLuaScriptUtil::ConvertMGRSToGeodetic)
                             .def("ConvertToDecimalDegree", &CLuaScriptUtil::ConvertToDecimalDegree)
                             .def("ConvertToDegreeMinSecDir", &CLuaScriptUtil::ConvertToDegreeMinSecDir)
                             .def("GetErrMsg", &CLuaScriptUtil::GetErrMsg)];
}
