/*
 * Builds the scripts' class system inside a Lua state and ties it to the C++ script object. A Lua
 * chunk makes classes and instances; when an instance's class chain reaches CasebookScript, the
 * chunk calls back into C++, which stores a userdata holding a CasebookScriptWrapper in the
 * instance. Service calls go the other way: each service function finds that userdata through the
 * instance at argument 1, checks the remaining arguments and then runs the C++ method inside
 * CallNative. The userdata metatable has to be registered before the first instance is made,
 * because attaching and finding the native part both rely on it.
 */
#include "forms/scripts/CasebookScriptBindings.h"

#include "forms/scripts/CLuaScriptUtil.h"
#include "forms/scripts/CasebookScriptWrapper.h"
#include "forms/scripts/LuaNativeCall.h"
#include "forms/scripts/LuaSandbox.h"
#include "markup/XmlEscaped.h"

#include <lauxlib.h>
#include <lua.h>
#include <new>
#include <string>

namespace {
constexpr const char* kNativeMetatable = "CasebookScript native";
// Only the address is used, as a light userdata key, so it cannot collide with a string or number
// key that a script sets on its instance.
char g_nativeKey;

// Lua 5.2 aligns a userdata's block for its largest basic type only.
static_assert(alignof(CasebookScriptWrapper) <= alignof(void*));

// The classes, in Lua. The chunk gets the native maker and the services and defines "class" and
// "CasebookScript"; its tables of bases, makers and instance metatables are its own, out of the scripts'
// reach, and weak, so unused classes go.
constexpr const char* kClassChunk = R"lua(
local makeNative, services = ...
local globals, rawget, rawset, setmetatable, type, error, pairs = _G, rawget, rawset, setmetatable, type, error, pairs
local weak = {__mode = "k"}
local bases, natives, instanceMetas = setmetatable({}, weak), setmetatable({}, weak), setmetatable({}, weak)

local function find(class, key)
  repeat
    local value = rawget(class, key)
    if value ~= nil then return value end
    class = bases[class]
  until class == nil
  return nil
end

local function construct(class, ...)
  local object = setmetatable({}, instanceMetas[class])
  local c = class
  repeat
    if natives[c] then
      natives[c](object)
      break
    end
    c = bases[c]
  until c == nil
  local init = find(class, "__init")
  if init ~= nil then init(object, ...) end
  return object
end

local function newClass(name)
  local class = {}
  instanceMetas[class] = {__index = function(_, key) return find(class, key) end}
  setmetatable(class, {
    __index = function(_, key)
      local base = bases[class]
      if base ~= nil then return base[key] end
    end,
    __call = construct,
  })
  return class
end

function class(name)
  if type(name) ~= "string" then error("a class name must be a string", 2) end
  local made = newClass(name)
  globals[name] = made
  return function(base)
    if instanceMetas[base] == nil then error("the base of class " .. name .. " is not a class", 2) end
    bases[made] = base
  end
end

local script = newClass("CasebookScript")
for key, value in pairs(services) do rawset(script, key, value) end
script.__init = function(self, name) end
script.CasebookReady = function(self, zerurizFormName, formName) end
script.CasebookEventDispatch = function(self, event, zerurizFormName, formName, handler) end
script.FormReady = function(self, zerurizFormName, formName) end
script.FormPrint = function(self, zerurizFormName, formName) end
script.EventHandler = function(self, event, zerurizFormName, formName, itemName, handler) return "" end
natives[script] = makeNative
globals.CasebookScript = script
)lua";

// Gives the instance at 1 its native part.
int MakeNative(lua_State* state)
{
  luaL_checktype(state, 1, LUA_TTABLE);
  // The calling state may be a coroutine, which can be collected while the instance lives on, so
  // the wrapper is given the main thread instead.
  lua_State* main = LuaMainThread(state);
  void* memory = lua_newuserdata(state, sizeof(CasebookScriptWrapper));
  new (memory) CasebookScriptWrapper(main);
  // The metatable goes on only after the object is constructed; otherwise a collection could run
  // the destructor on raw memory.
  luaL_setmetatable(state, kNativeMetatable);
  // Pops the userdata into the instance table without running metamethods. From then on the table
  // keeps the wrapper alive.
  lua_rawsetp(state, 1, &g_nativeKey);
  return 0;
}

// Runs as the "__gc" metamethod. It calls the destructor alone, since the block belongs to Lua,
// which frees it itself.
int DestroyNative(lua_State* state)
{
  static_cast<CasebookScriptWrapper*>(luaL_checkudata(state, 1, kNativeMetatable))->~CasebookScriptWrapper();
  return 0;
}

// luaL_error does not return, so the dereference is reached only with a native part present.
CasebookScriptWrapper& SelfOf(lua_State* state)
{
  CasebookScriptWrapper* script = NativeScriptOf(state, 1);
  if (script == nullptr)
    luaL_error(state, "a CasebookScript method was called on something that is no CasebookScript");
  return *script;
}

// A property number as the services take it: unsigned, the low 16 bits counting.
unsigned PropertyArg(lua_State* state, int index)
{
  // A value that is no number raises a Lua error. The services cut the result to a WORD, so 65553
  // (65536 + 17) means property 17.
  return static_cast<unsigned>(luaL_checkinteger(state, index));
}

// Arguments are checked before CallNative, while no local here needs a destructor, because a
// failed check leaves the function at once. The selector and handler pointers stay valid during
// the call since the strings remain on the Lua stack. The lambda returns the number of Lua
// results, here none. The other services follow the same order.
int EventRegister(lua_State* state)
{
  CasebookScriptWrapper& self = SelfOf(state);
  const char* selector = luaL_checkstring(state, 2);
  const auto event = static_cast<int>(luaL_checkinteger(state, 3));
  const char* handler = luaL_checkstring(state, 4);
  return CallNative(state, [&] {
    self.EventRegister(selector, event, handler);
    return 0;
  });
}

int CasebookItemGetProperty(lua_State* state)
{
  CasebookScriptWrapper& self = SelfOf(state);
  const char* selector = luaL_checkstring(state, 2);
  const unsigned property = PropertyArg(state, 3);
  return CallNative(state, [&] {
    self.CasebookItemGetProperty(selector, property);
    return 0;
  });
}

int CasebookItemGetFlag(lua_State* state)
{
  CasebookScriptWrapper& self = SelfOf(state);
  const char* selector = luaL_checkstring(state, 2);
  const char* flag = luaL_checkstring(state, 3);
  return CallNative(state, [&] {
    self.CasebookItemGetFlag(selector, flag);
    return 0;
  });
}

int CasebookItemSetProperty(lua_State* state)
{
  CasebookScriptWrapper& self = SelfOf(state);
  const char* selector = luaL_checkstring(state, 2);
  const unsigned property = PropertyArg(state, 3);
  std::size_t length = 0;
  // The length is taken along so that a value with embedded zero bytes arrives whole; a Lua number
  // is accepted and converted to text.
  const char* value = luaL_checklstring(state, 4, &length);
  return CallNative(state, [&] {
    self.CasebookItemSetProperty(selector, property, std::string(value, length));
    return 0;
  });
}

int CasebookItemSetFlag(lua_State* state)
{
  CasebookScriptWrapper& self = SelfOf(state);
  const char* selector = luaL_checkstring(state, 2);
  const char* flag = luaL_checkstring(state, 3);
  // A missing fourth argument is an error, but an explicit nil passes this check and switches the
  // flag off.
  luaL_checkany(state, 4);
  // Lua truth applies: only nil and false give false, so 0 and "" switch the flag on.
  const bool on = lua_toboolean(state, 4) != 0;
  return CallNative(state, [&] {
    self.CasebookItemSetFlag(selector, flag, on);
    return 0;
  });
}

int CasebookItemSetTextValue(lua_State* state)
{
  CasebookScriptWrapper& self = SelfOf(state);
  const char* selector = luaL_checkstring(state, 2);
  std::size_t length = 0;
  const char* text = luaL_checklstring(state, 3, &length);
  return CallNative(state, [&] {
    // The string is built inside the lambda, so a failed allocation is thrown within CallNative
    // and not directly into Lua's frames.
    self.CasebookItemSetTextValue(selector, std::string(text, length));
    return 0;
  });
}

int CasebookItemSetCombo(lua_State* state)
{
  CasebookScriptWrapper& self = SelfOf(state);
  const char* selector = luaL_checkstring(state, 2);
  const char* code = luaL_checkstring(state, 3);
  return CallNative(state, [&] {
    self.CasebookItemSetCombo(selector, code);
    return 0;
  });
}

int CasebookItemEmpty(lua_State* state)
{
  CasebookScriptWrapper& self = SelfOf(state);
  const char* selector = luaL_checkstring(state, 2);
  return CallNative(state, [&] {
    self.CasebookItemEmpty(selector);
    return 0;
  });
}

// A plain function, not a method: the text is argument 1 and no script object is needed.
int EscapeText(lua_State* state)
{
  std::size_t length = 0;
  const char* text = luaL_checklstring(state, 1, &length);
  return CallNative(state, [&] {
    const std::string escaped = markup::XmlEscaped({text, length});
    // Lua copies the bytes, so the local string may end with the lambda.
    lua_pushlstring(state, escaped.data(), escaped.size());
    return 1;
  });
}

// Registers everything; run in protected mode with the utility as light argument 1.
int Register(lua_State* state)
{
  auto* util = static_cast<CLuaScriptUtil*>(lua_touserdata(state, 1));
  luaL_newmetatable(state, kNativeMetatable);
  lua_pushcfunction(state, DestroyNative);
  // Has to be set before the first userdata gets this metatable: Lua marks an object for
  // finalization only if "__gc" is present at that moment.
  lua_setfield(state, -2, "__gc");
  // With "__metatable" set to false, a script's getmetatable on the userdata answers false instead
  // of this table.
  lua_pushboolean(state, 0);
  lua_setfield(state, -2, "__metatable");
  lua_pop(state, 1);

  // The chunk copies these entries into the CasebookScript class under the same names; the null
  // row ends the list.
  static const luaL_Reg kServices[] = {
      {"EventRegister", EventRegister},
      {"CasebookItemGetProperty", CasebookItemGetProperty},
      {"CasebookItemGetFlag", CasebookItemGetFlag},
      {"CasebookItemSetProperty", CasebookItemSetProperty},
      {"CasebookItemSetFlag", CasebookItemSetFlag},
      {"CasebookItemSetTextValue", CasebookItemSetTextValue},
      {"CasebookItemSetCombo", CasebookItemSetCombo},
      {"CasebookItemEmpty", CasebookItemEmpty},
      {nullptr, nullptr},
  };
  // Mode "t" accepts source text only. If loading fails, an error message lies where the function
  // should be, and the lua_call below then raises an error that ends the protected call.
  luaL_loadbufferx(state, kClassChunk, std::char_traits<char>::length(kClassChunk), "=CasebookScript", "t");
  lua_pushcfunction(state, MakeNative);
  luaL_newlib(state, kServices);
  // The two arguments fill the chunk's "..." in order: the native maker, then the services table.
  lua_call(state, 2, 0);

  lua_pushcfunction(state, EscapeText);
  lua_setglobal(state, "EscapeText");
  CLuaScriptUtil::Register(state);
  CLuaScriptUtil::PushReference(state, *util);
  lua_setglobal(state, "Util");
  return 0;
}
}  // namespace

bool RegisterScriptBindings(lua_State* state, CLuaScriptUtil& util)
{
  // Neither push allocates in Lua 5.2, so running out of memory shows up inside the protected
  // call, where it becomes a return code.
  lua_pushcfunction(state, Register);
  lua_pushlightuserdata(state, &util);
  if (lua_pcall(state, 1, 0, 0) == LUA_OK)
    return true;
  // Drops the error message, so the stack has its former height on both paths.
  lua_pop(state, 1);
  return false;
}

CasebookScriptWrapper* NativeScriptOf(lua_State* state, int index)
{
  if (lua_type(state, index) != LUA_TTABLE)
    return nullptr;
  // Raw access skips the instance's "__index" function, so only a native part stored in this very
  // table counts. A class table has none and yields null.
  lua_rawgetp(state, lua_absindex(state, index), &g_nativeKey);
  auto* script = static_cast<CasebookScriptWrapper*>(luaL_testudata(state, -1, kNativeMetatable));
  lua_pop(state, 1);
  return script;
}

void* NativeScriptKey()
{
  return &g_nativeKey;
}
