/*
 * Turns XML into Lua globals, and validation replies into a number and a message. ReadScriptTable
 * copies a fragment into a plain ScriptTable, which PublishScriptTable hands by pointer to
 * BuildTable inside lua_pcall, so reading XML and touching Lua stay separate steps.
 * ReadValidationReply looks up its two elements with FindUnderRoot, whose reset makes their order
 * in the reply irrelevant.
 */
#include "forms/scripts/ScriptTable.h"

#include "forms/scripts/ScriptTexts.h"
#include "markup/XmlCursor.h"

#include <lua.h>

namespace {
// Pushes the table; run by lua_pcall, as every push may raise Lua's memory error.
int BuildTable(lua_State* state)
{
  const auto& table = *static_cast<const ScriptTable*>(lua_touserdata(state, 1));
  lua_createtable(state, static_cast<int>(table.rows.size()), static_cast<int>(table.strings.size()));
  for (const auto& [key, text] : table.strings) {
    lua_pushlstring(state, text.data(), text.size());
    lua_setfield(state, -2, key.c_str());
  }
  int index = 0;
  for (const auto& row : table.rows) {
    lua_createtable(state, 0, static_cast<int>(row.size()));
    for (const ScriptTable::Field& field : row) {
      if (field.isBoolean)
        lua_pushboolean(state, field.text == "true");
      else
        lua_pushlstring(state, field.text.data(), field.text.size());
      lua_setfield(state, -2, field.name.c_str());
    }
    lua_rawseti(state, -2, ++index);
  }
  // The global is set last, so an error while the table is being filled leaves its old value in
  // place.
  lua_setglobal(state, static_cast<const char*>(lua_touserdata(state, 2)));
  return 0;
}
}  // namespace

bool FindUnderRoot(XmlCursor& xml, std::string_view path)
{
  xml.Reset();
  if (!xml.FindNext())
    return false;
  // The root's own name goes in front: with a root named r, the path "msg" is searched as
  // "/r/msg".
  const std::string rootPath = "/" + xml.Name() + "/";
  return xml.FindPath(rootPath + std::string(path));
}

ScriptTable ReadScriptTable(XmlCursor& fragment)
{
  ScriptTable table;
  fragment.Reset();
  while (fragment.FindNext()) {
    const std::string data = fragment.Data();
    // Data decides first: the children of an element that has data are not read.
    if (!data.empty()) {
      table.strings.emplace_back(fragment.Name(), data);
      continue;
    }
    std::vector<ScriptTable::Field> row;
    while (fragment.FindChild())
      row.push_back({fragment.ChildName(), fragment.ChildData(), fragment.ChildAttribute("type") == "boolean"});
    table.rows.push_back(std::move(row));
  }
  fragment.Reset();
  return table;
}

bool PublishScriptTable(lua_State* state, const ScriptTable& table, const std::string& name)
{
  if (state == nullptr)
    return false;
  lua_pushcfunction(state, BuildTable);
  lua_pushlightuserdata(state, const_cast<ScriptTable*>(&table));
  lua_pushlightuserdata(state, const_cast<char*>(name.c_str()));
  if (lua_pcall(state, 2, 0, 0) == LUA_OK)
    return true;
  // The error message is dropped, which leaves the stack as it was.
  lua_pop(state, 1);
  return false;
}

int ReadValidationReply(std::string_view reply, std::string& message)
{
  XmlCursor xml;
  if (!xml.Parse(reply))
    return 0;
  message = FindUnderRoot(xml, "msg") ? xml.Data() : std::string();
  return FindUnderRoot(xml, "result") ? ScriptTexts::LeadingInt(xml.Data()) : 0;
}
