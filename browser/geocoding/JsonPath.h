#pragma once
// JSON values addressed by a path of member names separated by "/", so that callers need not walk
// objects level by level, and a few generic values turned into JSON. The part before the first "/"
// names a member of the current object, the rest (possibly empty) is the path below it. Reading an
// empty path means the value itself; writing refuses it, while an empty part inside a path is an empty
// member name. Documents are UTF-8 with RapidJSON's pool allocator.
//
// The reading operations never throw; the writing ones make the target an object when it is not one
// and throw for an empty path.

#include <cstdint>
#include <functional>
#include <rapidjson/document.h>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace JsonPath {

using Allocator = rapidjson::Document::AllocatorType;
// A value the writing operations convert: empty (null), boolean, 32-bit signed and unsigned integer,
// double or text.
using Generic = std::variant<std::monostate, bool, std::int32_t, std::uint32_t, double, std::string>;
// Pairs of a path and a value, in order.
using Properties = std::vector<std::pair<std::string, Generic>>;
using ItemCall = std::function<void(const rapidjson::Value& item, int index)>;

// Reading.

// True unless the parser itself failed (out of memory); a text that is not JSON leaves the document
// null and still answers true.
bool Parse(std::string_view text, rapidjson::Document& document);
// The value at the path, or null when there is none.
const rapidjson::Value* Find(const rapidjson::Value& value, std::string_view path);
rapidjson::Value* Find(rapidjson::Value& value, std::string_view path);
// Calls `call` for every element of the array in order; the number of elements, -1 for no array.
int ForEachItem(const rapidjson::Value& array, const ItemCall& call);
// ForEachItem on the value at the path; -1 when the path finds nothing.
int ForEach(const rapidjson::Value& value, std::string_view path, const ItemCall& call);
bool GetBool(const rapidjson::Value& value, std::string_view path, bool fallback);
// Integers are converted.
double GetDouble(const rapidjson::Value& value, std::string_view path, double fallback);
// The stored integer when the number is one that fits; a number stored as a double gives the fallback.
int GetInt(const rapidjson::Value& value, std::string_view path, int fallback);
unsigned GetUint(const rapidjson::Value& value, std::string_view path, unsigned fallback);
std::string GetString(const rapidjson::Value& value, std::string_view path, std::string_view fallback);
// 0 when the value at the path is no string.
std::size_t GetStringLength(const rapidjson::Value& value, std::string_view path);
// True, with `found` pointing at it, when the value at the path is an object (an array).
bool GetObject(const rapidjson::Value& value, std::string_view path, const rapidjson::Value*& found);
bool GetArray(const rapidjson::Value& value, std::string_view path, const rapidjson::Value*& found);
// Moves the value at the path into `taken`, leaving null in its place; false when nothing is there.
bool Take(rapidjson::Value& value, std::string_view path, rapidjson::Value& taken);
// The compact JSON text: no blanks, no line breaks.
std::string ToText(const rapidjson::Value& document);

// Writing, each with the allocator of the target's document.

// Moves `item` in at the path, creating the missing objects on the way. Throws std::runtime_error
// "name cannot be empty in this context" for an empty path; "a/" stores at the member "a".
void Set(rapidjson::Value& target, std::string_view path, rapidjson::Value&& item, Allocator& allocator);
void SetGeneric(rapidjson::Value& target, std::string_view path, const Generic& item, Allocator& allocator);
void SetText(rapidjson::Value& target, std::string_view path, std::string_view text, Allocator& allocator);
// An array of the converted values, in order.
void SetArray(rapidjson::Value& target, std::string_view path, const std::vector<Generic>& items, Allocator& allocator);
// An array of objects, one for each property list.
void SetObjectArray(rapidjson::Value& target, std::string_view path, const std::vector<Properties>& objects,
                    Allocator& allocator);
// An empty path stores every pair into the target itself, each at its own path; otherwise an object
// built from the pairs goes to the path.
void SetProperties(rapidjson::Value& target, std::string_view path, const Properties& properties, Allocator& allocator);
// Stores, each at its own path, only the pairs whose whole path is not the name of a member of the
// target.
void AddMissing(rapidjson::Value& target, const Properties& properties, Allocator& allocator);
// The compact JSON text of an object built from the pairs.
std::string PropertiesToText(const Properties& properties);

// Member getters: the member's value when `object` is an object holding the member with a fitting
// kind, else the fallback. MemberDouble also takes integers; MemberInt64 also takes a double, cut to
// an integer when it lies in range.
bool MemberBool(const rapidjson::Value& object, std::string_view name, bool fallback);
double MemberDouble(const rapidjson::Value& object, std::string_view name, double fallback);
std::int64_t MemberInt64(const rapidjson::Value& object, std::string_view name, std::int64_t fallback);
std::string MemberString(const rapidjson::Value& object, std::string_view name, std::string_view fallback);
// The value's text as the member getters' callers write it: compact JSON.
std::string SpiritToText(const rapidjson::Value& value);

}  // namespace JsonPath
