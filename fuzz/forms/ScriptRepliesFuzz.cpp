// What a casebook's scripts hand back as XML: any bytes read as a validation reply, and as a fragment
// of elements turned into a Lua table of a sandboxed state (the tables the script manager publishes).

#include "forms/scripts/LuaSandbox.h"
#include "forms/scripts/ScriptTable.h"
#include "markup/XmlCursor.h"

#include <cstddef>
#include <cstdint>
#include <lua.h>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static const LuaStatePtr state = NewSandboxedLuaState();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string message = "kept";
  ReadValidationReply(text, message);
  XmlCursor fragment;
  if (fragment.AddMarkup(text)) {
    PublishScriptTable(state.get(), ReadScriptTable(fragment), "resultset");
    lua_pushnil(state.get());
    lua_setglobal(state.get(), "resultset");
    lua_gc(state.get(), LUA_GCCOLLECT, 0);
  }
  return 0;
}
