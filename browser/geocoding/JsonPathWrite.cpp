/*
 * Builds and changes RapidJSON trees by slash-separated path. The path writers end in Set, which
 * creates the objects on the way and moves the finished value into place; generic values pass
 * through Converted first, and lists of pairs through ObjectOf or a loop over SetGeneric. Names
 * and texts are copied into the given allocator, so it must be the one of the target's document
 * and must live as long as the tree.
 */
#include "browser/geocoding/JsonPath.h"

#include <stdexcept>
#include <type_traits>

namespace JsonPath {
namespace {

rapidjson::Value NameValue(std::string_view name, Allocator& allocator)
{
  // This constructor copies the characters, so the caller's text may go away afterwards.
  return rapidjson::Value(name.data(), static_cast<rapidjson::SizeType>(name.size()), allocator);
}

rapidjson::Value Converted(const Generic& item, Allocator& allocator)
{
  return std::visit(
      [&allocator](const auto& value) -> rapidjson::Value {
        using Kind = std::decay_t<decltype(value)>;
        // Text needs the allocator and therefore its own branch; booleans and numbers are held in
        // the value itself.
        if constexpr (std::is_same_v<Kind, std::monostate>)
          return rapidjson::Value();
        else if constexpr (std::is_same_v<Kind, std::string>)
          return NameValue(value, allocator);
        else
          return rapidjson::Value(value);
      },
      item);
}

// The value of the object's member of that name, or null.
rapidjson::Value* MemberValue(rapidjson::Value& object, std::string_view name)
{
  // By index: the member iterators' comparisons are ambiguous to C++20 compilers.
  for (rapidjson::SizeType index = 0; index < object.MemberCount(); ++index) {
    auto& member = object.MemberBegin()[index];
    if (std::string_view(member.name.GetString(), member.name.GetStringLength()) == name)
      return &member.value;
  }
  return nullptr;
}

// An object holding each pair at its own path.
rapidjson::Value ObjectOf(const Properties& properties, Allocator& allocator)
{
  rapidjson::Value object(rapidjson::kObjectType);
  // Pairs apply in order: "a/b" and "a/c" share one object "a", and a repeated path keeps the last
  // value.
  for (const auto& [path, item] : properties)
    SetGeneric(object, path, item, allocator);
  return object;
}

}  // namespace

void Set(rapidjson::Value& target, std::string_view path, rapidjson::Value&& item, Allocator& allocator)
{
  if (path.empty())
    throw std::runtime_error("name cannot be empty in this context");
  rapidjson::Value* current = &target;
  while (true) {
    // Whatever stands in the way of the path is replaced: setting "a/b" in {"a":5} drops the 5 and
    // makes "a" an object.
    if (!current->IsObject())
      current->SetObject();
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    // "a/" has nothing below "a": the value goes to "a" itself.
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    rapidjson::Value* member = MemberValue(*current, head);
    if (!member) {
      // Adding a member can move the object's member array, so the pointer is taken only
      // afterwards, from the last slot, where the new member was appended.
      current->AddMember(NameValue(head, allocator), rapidjson::Value(), allocator);
      member = &(current->MemberEnd() - 1)->value;
    }
    // For "a/b" the first round finds or creates "a" and goes on with "b"; the second has no rest
    // and stores the item at "b", replacing an old value there.
    if (rest.empty()) {
      *member = std::move(item);
      return;
    }
    current = member;
    path = rest;
  }
}

void SetGeneric(rapidjson::Value& target, std::string_view path, const Generic& item, Allocator& allocator)
{
  Set(target, path, Converted(item, allocator), allocator);
}

void SetText(rapidjson::Value& target, std::string_view path, std::string_view text, Allocator& allocator)
{
  Set(target, path, NameValue(text, allocator), allocator);
}

void SetArray(rapidjson::Value& target, std::string_view path, const std::vector<Generic>& items, Allocator& allocator)
{
  // The array is finished before Set runs, so Set only moves it in and copies no elements.
  rapidjson::Value array(rapidjson::kArrayType);
  for (const Generic& item : items)
    array.PushBack(Converted(item, allocator), allocator);
  Set(target, path, std::move(array), allocator);
}

void SetObjectArray(rapidjson::Value& target, std::string_view path, const std::vector<Properties>& objects,
                    Allocator& allocator)
{
  rapidjson::Value array(rapidjson::kArrayType);
  for (const Properties& properties : objects)
    array.PushBack(ObjectOf(properties, allocator), allocator);
  Set(target, path, std::move(array), allocator);
}

void SetProperties(rapidjson::Value& target, std::string_view path, const Properties& properties, Allocator& allocator)
{
  if (!path.empty()) {
    Set(target, path, ObjectOf(properties, allocator), allocator);
    return;
  }
  // With an empty list the target still ends up as an object, and members it already had stay
  // unless a pair overwrites them.
  if (!target.IsObject())
    target.SetObject();
  for (const auto& [itemPath, item] : properties)
    SetGeneric(target, itemPath, item, allocator);
}

void AddMissing(rapidjson::Value& target, const Properties& properties, Allocator& allocator)
{
  if (!target.IsObject())
    target.SetObject();
  for (const auto& [path, item] : properties) {
    // The test runs against the target as it grows, so of two pairs named "a" the first is stored
    // and the second skipped.
    if (!target.HasMember(rapidjson::Value(rapidjson::StringRef(path.data(), path.size()))))
      SetGeneric(target, path, item, allocator);
  }
}

std::string PropertiesToText(const Properties& properties)
{
  // The document only supplies the allocator. It is declared before the object so that it outlives
  // it.
  rapidjson::Document document;
  const rapidjson::Value object = ObjectOf(properties, document.GetAllocator());
  return ToText(object);
}

}  // namespace JsonPath
