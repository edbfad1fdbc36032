/*
 * Reads values out of a RapidJSON tree by slash-separated path. The path getters go through Find,
 * which walks down one member per path part, and then check the kind of what it reached, so a
 * missing member and a wrong kind both end in the caller's fallback. The member getters look up a
 * single name with FindNamedMember instead and never split it. Pointers handed out point into the
 * caller's tree, so they last only while that tree is alive and unchanged.
 */
#include "browser/geocoding/JsonPath.h"

#include <cmath>
#include <exception>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <utility>

namespace JsonPath {
namespace {

// The path's first member name and the rest below it.
std::pair<std::string_view, std::string_view> SplitHead(std::string_view path)
{
  // "a/b/c" splits into "a" and "b/c". "a/" splits into "a" and an empty rest, so it reads the
  // same value as "a", while "/a" starts with the member whose name is empty.
  const std::size_t slash = path.find('/');
  if (slash == std::string_view::npos)
    return {path, {}};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

rapidjson::Value::ConstMemberIterator FindNamedMember(const rapidjson::Value& object, std::string_view name)
{
  // The key only refers to the bytes of the name, which is enough for the length of the lookup.
  // The size is passed along because a string_view need not end in a zero byte.
  const rapidjson::Value key(rapidjson::StringRef(name.data(), name.size()));
  return object.FindMember(key);
}

// True, with `found` set, when the value at the path is of the kind `is` asks for.
bool FindOfKind(const rapidjson::Value& value, std::string_view path, bool (rapidjson::Value::*is)() const,
                const rapidjson::Value*& found)
{
  // On failure `found` keeps its old value, so a caller may set a default before asking.
  const rapidjson::Value* candidate = Find(value, path);
  if (!candidate || !(candidate->*is)())
    return false;
  found = candidate;
  return true;
}

}  // namespace

bool Parse(std::string_view text, rapidjson::Document& document)
{
  try {
    // The iterative parser keeps deep nesting off the stack: the text comes from outside.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    // After a syntax error the document becomes null, so a later Find with a non-empty path
    // answers null and the getters fall back without a separate check.
    if (document.HasParseError())
      document.SetNull();
    return true;
  } catch (const std::exception&) {
    document.SetNull();
    return false;
  }
}

const rapidjson::Value* Find(const rapidjson::Value& value, std::string_view path)
{
  const rapidjson::Value* current = &value;
  while (!path.empty()) {
    // FindMember may only be called on an object, so this test has to come first. It also ends the
    // walk when a path goes on below a number, a text or an array: "a/b" finds nothing in {"a":5}.
    if (!current->IsObject())
      return nullptr;
    const auto [head, rest] = SplitHead(path);
    const auto member = FindNamedMember(*current, head);
    if (member == current->MemberEnd())
      return nullptr;
    current = &member->value;
    path = rest;
  }
  return current;
}

rapidjson::Value* Find(rapidjson::Value& value, std::string_view path)
{
  // Casting the const away is sound because the caller passed the tree in as modifiable.
  return const_cast<rapidjson::Value*>(Find(std::as_const(value), path));
}

int ForEachItem(const rapidjson::Value& array, const ItemCall& call)
{
  if (!array.IsArray())
    return -1;
  int index = 0;
  for (const auto& item : array.GetArray())
    call(item, index++);
  return index;
}

int ForEach(const rapidjson::Value& value, std::string_view path, const ItemCall& call)
{
  const rapidjson::Value* found = Find(value, path);
  return found ? ForEachItem(*found, call) : -1;
}

bool GetBool(const rapidjson::Value& value, std::string_view path, bool fallback)
{
  const rapidjson::Value* found = Find(value, path);
  return found && found->IsBool() ? found->GetBool() : fallback;
}

double GetDouble(const rapidjson::Value& value, std::string_view path, double fallback)
{
  const rapidjson::Value* found = Find(value, path);
  return found && found->IsNumber() ? found->GetDouble() : fallback;
}

int GetInt(const rapidjson::Value& value, std::string_view path, int fallback)
{
  // 5 passes IsInt, but 5.0 is stored as a double and 3000000000 exceeds 32 bits, so both give the
  // fallback.
  const rapidjson::Value* found = Find(value, path);
  return found && found->IsInt() ? found->GetInt() : fallback;
}

unsigned GetUint(const rapidjson::Value& value, std::string_view path, unsigned fallback)
{
  const rapidjson::Value* found = Find(value, path);
  return found && found->IsUint() ? found->GetUint() : fallback;
}

std::string GetString(const rapidjson::Value& value, std::string_view path, std::string_view fallback)
{
  const rapidjson::Value* found = Find(value, path);
  if (found && found->IsString())
    return std::string(found->GetString(), found->GetStringLength());
  return std::string(fallback);
}

std::size_t GetStringLength(const rapidjson::Value& value, std::string_view path)
{
  const rapidjson::Value* found = Find(value, path);
  return found && found->IsString() ? found->GetStringLength() : 0;
}

bool GetObject(const rapidjson::Value& value, std::string_view path, const rapidjson::Value*& found)
{
  return FindOfKind(value, path, &rapidjson::Value::IsObject, found);
}

bool GetArray(const rapidjson::Value& value, std::string_view path, const rapidjson::Value*& found)
{
  return FindOfKind(value, path, &rapidjson::Value::IsArray, found);
}

bool Take(rapidjson::Value& value, std::string_view path, rapidjson::Value& taken)
{
  rapidjson::Value* found = Find(value, path);
  if (!found)
    return false;
  // RapidJSON's move assignment leaves null behind.
  taken = std::move(*found);
  // The member itself stays in its object, so a later Find on the same path returns a null value,
  // not a null pointer. Text, arrays and objects moved out still use the memory of the source
  // document's allocator, which must outlive `taken`.
  return true;
}

std::string ToText(const rapidjson::Value& document)
{
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  document.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

bool MemberBool(const rapidjson::Value& object, std::string_view name, bool fallback)
{
  if (!object.IsObject())
    return fallback;
  // The name is looked up whole: "a/b" means one member with a slash in its name, not a path.
  const auto member = FindNamedMember(object, name);
  return member != object.MemberEnd() && member->value.IsBool() ? member->value.GetBool() : fallback;
}

double MemberDouble(const rapidjson::Value& object, std::string_view name, double fallback)
{
  if (!object.IsObject())
    return fallback;
  const auto member = FindNamedMember(object, name);
  return member != object.MemberEnd() && member->value.IsNumber() ? member->value.GetDouble() : fallback;
}

std::int64_t MemberInt64(const rapidjson::Value& object, std::string_view name, std::int64_t fallback)
{
  if (!object.IsObject())
    return fallback;
  const auto member = FindNamedMember(object, name);
  if (member == object.MemberEnd())
    return fallback;
  const rapidjson::Value& value = member->value;
  // Integers are tested first because going through a double would lose digits above 2^53. An
  // unsigned number beyond the signed range is neither an int64 nor a double here and gets the
  // fallback.
  if (value.IsInt64())
    return value.GetInt64();
  // A double is cut towards zero; one beyond the 64-bit range has no integer to give.
  constexpr double kInt64Bound = 9223372036854775808.0;
  // The bounds differ because -2^63 fits into 64 bits and 2^63 does not. Checking before the cast
  // matters, since converting an out-of-range double is undefined behaviour. -2.9 gives -2.
  if (value.IsDouble() && std::isfinite(value.GetDouble()) && std::trunc(value.GetDouble()) < kInt64Bound &&
      std::trunc(value.GetDouble()) >= -kInt64Bound)
    return static_cast<std::int64_t>(value.GetDouble());
  return fallback;
}

std::string MemberString(const rapidjson::Value& object, std::string_view name, std::string_view fallback)
{
  if (!object.IsObject())
    return std::string(fallback);
  const auto member = FindNamedMember(object, name);
  if (member != object.MemberEnd() && member->value.IsString())
    return std::string(member->value.GetString(), member->value.GetStringLength());
  return std::string(fallback);
}

std::string SpiritToText(const rapidjson::Value& value)
{
  return ToText(value);
}

}  // namespace JsonPath
