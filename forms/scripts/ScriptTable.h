#pragma once
// The Lua tables the casebook script manager builds from XML: its constant tables and the results of
// the item queries ("resultset"). A fragment's top-level elements become entries in document order:
// one with data sets table[name] to the data (a later one of the same name wins); any other becomes a
// subtable at the next array index (1, 2, 3 ...) with an entry per child element, the child's data as
// a string, or a Lua boolean (true only for the data "true") when the child's attribute type is
// "boolean".
//
// And the validation reply a script hands back: any root element with the children "msg" and
// "result".

#include <string>
#include <string_view>
#include <vector>

class XmlCursor;
struct lua_State;

struct ScriptTable {
  struct Field {
    std::string name;
    std::string text;
    bool isBoolean = false;
  };
  std::vector<std::pair<std::string, std::string>> strings;
  std::vector<std::vector<Field>> rows;
};

// The table of the fragment's top-level elements, read from the document's start; the cursor is reset.
ScriptTable ReadScriptTable(XmlCursor& fragment);
// Sets the global `name` of the state to a new table of the entries, replacing its previous value.
// Built in protected mode: false, with nothing changed, when the state runs out of memory.
bool PublishScriptTable(lua_State* state, const ScriptTable& table, const std::string& name);

// Puts the cursor on the first element of the path (names joined by "/") under the document's root,
// whatever the root's name; false when there is none.
bool FindUnderRoot(XmlCursor& xml, std::string_view path);

// What a validation reply says. A well-formed reply sets `message` to the data of the root's child
// "msg" (empty without one) and answers the leading decimal number of the child "result" (0 without
// one or without a number); a reply that is not well-formed (also an empty one) answers 0 and leaves
// `message` as it was.
int ReadValidationReply(std::string_view reply, std::string& message);
