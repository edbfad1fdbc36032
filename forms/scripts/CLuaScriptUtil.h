#pragma once
// The coordinate conversions a casebook script calls (CoordinateTexts.h), taking and returning texts.
// Each keeps the parts of its result in a Lua global table of the state it was made for ("MGRS",
// "coordinates", "Lat" or "Long"; all values strings); without a state nothing is published. The table
// is made in a protected call on the thread a script calls from (a coroutine's own, not the main
// thread's), so that a Lua error there (the state out of memory) never jumps over C++ objects: it is
// thrown as std::runtime_error, which the binding raises in the calling script. Failures
// are the English texts of the language resource library; a text that must be a number and is not
// throws std::invalid_argument, which the script binding (Register) raises as a Lua error in the calling
// script.

#include <initializer_list>
#include <string>
#include <utility>

struct lua_State;

class CLuaScriptUtil {
public:
  explicit CLuaScriptUtil(lua_State* state = nullptr) : m_state(state) {}

  // The 1 m MGRS reference of the position in decimal degrees; "MGRS" gets gridzone, gridsquare,
  // easting, northing and error.
  std::string ConvertGeodeticToMGRS(const std::string& latitude, const std::string& longitude);
  // "latitude, longitude" in decimal degrees (", " after a failure); "coordinates" gets lat, long and
  // error.
  std::string ConvertMGRSToGeodetic(const std::string& mgrs);
  // The decimal degrees of a degree-minute-second text; the error text becomes its error (empty on
  // success).
  std::string ConvertToDecimalDegree(const std::string& text);
  // The degree-minute-second text of decimal degrees, kind 1 latitude or 2 longitude; "Lat" or "Long"
  // gets degree, min, sec, tenthofsec and dir.
  std::string ConvertToDegreeMinSecDir(const std::string& text, int kind);
  std::string GetErrMsg() const { return m_error; }

  // Makes the class known to scripts as "CLuaScriptUtil " (the name ends with a blank): calling it makes
  // an object for the calling state, with the five methods ("util:ConvertToDecimalDegree(text)").
  static void Register(lua_State* state);
  // Pushes an object of that class that refers to `util` (not a copy), for a state where Register ran;
  // `util` must outlive the state.
  static void PushReference(lua_State* state, CLuaScriptUtil& util);
  void SetState(lua_State* state) { m_state = state; }
  // The thread of the state a script calls from while it calls, where the tables are published; null
  // for the state's own thread.
  void SetCallingThread(lua_State* thread) { m_thread = thread; }
  void SetErrMsg(const std::string& error) { m_error = error; }

private:
  void Publish(const char* name, std::initializer_list<std::pair<const char*, const std::string*>> fields);

  std::string m_error;
  lua_State* m_state;
  lua_State* m_thread = nullptr;
};
