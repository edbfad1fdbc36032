/*
 * Builds script values and reads their contents back. The factories go through one private helper
 * or start from a default value, then fill in just the fields their kind uses, leaving the rest at
 * the defaults. Lookups by index or key return references and fall back to one shared undefined
 * value, so a handler can read an absent argument without checking first.
 */
#include "web/CefV8Value.h"

#include <charconv>

namespace {
// Static because the lookups return references, which must outlive the call even on a miss.
const CefV8Value& Undefined()
{
  static const CefV8Value undefined;
  return undefined;
}
}  // namespace

CefV8Value CefV8Value::OfKind(CefV8Kind kind, std::string text)
{
  CefV8Value value;
  value.m_kind = kind;
  value.m_text = std::move(text);
  return value;
}

CefV8Value CefV8Value::CreateNull()
{
  return OfKind(CefV8Kind::Null, "null");
}

CefV8Value CefV8Value::CreateBool(bool flag)
{
  // The flag is stored beside the text because GetBoolValue reads only the flag: a string "true"
  // still yields false there.
  CefV8Value value = OfKind(CefV8Kind::Bool, flag ? "true" : "false");
  value.m_bool = flag;
  return value;
}

CefV8Value CefV8Value::CreateDouble(double number, std::string text)
{
  CefV8Value value;
  value.m_kind = CefV8Kind::Number;
  value.m_number = number;
  // Without a given text, 0.5 becomes "0.5"; 32 characters hold the shortest form of every double.
  // Equality compares the text too, so 1 written as "1.0" differs from 1 written as "1".
  if (text.empty()) {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    text.assign(digits, result.ptr);
  }
  value.m_text = std::move(text);
  return value;
}

CefV8Value CefV8Value::CreateString(std::string text)
{
  return OfKind(CefV8Kind::String, std::move(text));
}

CefV8Value CefV8Value::CreateArray(std::vector<CefV8Value> elements, std::string text)
{
  CefV8Value value = OfKind(CefV8Kind::Array, std::move(text));
  value.m_elements = std::move(elements);
  return value;
}

CefV8Value CefV8Value::CreateObject(std::string text, std::vector<std::pair<std::string, CefV8Value>> properties)
{
  CefV8Value value = OfKind(CefV8Kind::Object, std::move(text));
  value.m_properties = std::move(properties);
  return value;
}

CefV8Value CefV8Value::CreateFunction(std::string text, std::string name)
{
  CefV8Value value = OfKind(CefV8Kind::Function, std::move(text));
  value.m_functionName = std::move(name);
  return value;
}

const CefV8Value& CefV8Value::GetValue(std::size_t index) const
{
  // Kinds other than arrays have no elements, so every index on them gives undefined.
  return index < m_elements.size() ? m_elements[index] : Undefined();
}

const CefV8Value& CefV8Value::GetValue(std::string_view key) const
{
  const CefV8Value* property = FindProperty(key);
  return property ? *property : Undefined();
}

const CefV8Value* CefV8Value::FindProperty(std::string_view key) const
{
  // With duplicate names the first one wins.
  for (const auto& [name, value] : m_properties)
    if (name == key)
      return &value;
  return nullptr;
}
