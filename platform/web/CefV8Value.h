#pragma once
// A script value as a page hands it to a native function of the bridge. Pages post their arguments as
// text, so a value keeps what the handlers decide on: its kind, its string value (what the script's
// String() gives), its boolean and number, and one level of content: an array's elements and an
// object's own properties, each of those as kind and values only.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class CefV8Kind { Undefined, Null, Bool, Number, String, Array, Object, Function };

class CefV8Value {
public:
  CefV8Value() = default;
  static CefV8Value CreateUndefined() { return CefV8Value(); }
  static CefV8Value CreateNull();
  static CefV8Value CreateBool(bool value);
  // A number with its string value as the page wrote it (the shortest form when none is given).
  static CefV8Value CreateDouble(double value, std::string text = {});
  static CefV8Value CreateString(std::string value);
  // An array with its elements and its string value (the elements joined by commas in a page).
  static CefV8Value CreateArray(std::vector<CefV8Value> elements, std::string text = {});
  // An object whose string value is `text` ("[object Object]" for a plain one, the text of a String
  // object that carries properties).
  static CefV8Value CreateObject(std::string text, std::vector<std::pair<std::string, CefV8Value>> properties);
  // A function with its source text and its name ("" for an anonymous one).
  static CefV8Value CreateFunction(std::string text, std::string name = {});

  CefV8Kind GetKind() const { return m_kind; }
  bool IsUndefined() const { return m_kind == CefV8Kind::Undefined; }
  bool IsNull() const { return m_kind == CefV8Kind::Null; }
  bool IsBool() const { return m_kind == CefV8Kind::Bool; }
  bool IsDouble() const { return m_kind == CefV8Kind::Number; }
  bool IsString() const { return m_kind == CefV8Kind::String; }
  bool IsArray() const { return m_kind == CefV8Kind::Array; }
  bool IsObject() const { return m_kind == CefV8Kind::Object; }
  bool IsFunction() const { return m_kind == CefV8Kind::Function; }

  bool GetBoolValue() const { return m_bool; }
  double GetDoubleValue() const { return m_number; }
  const std::string& GetStringValue() const { return m_text; }
  // A function's name; "" for any other kind.
  const std::string& GetFunctionName() const { return m_functionName; }

  std::size_t GetArrayLength() const { return m_elements.size(); }
  // The element at `index`; undefined beyond the end.
  const CefV8Value& GetValue(std::size_t index) const;
  bool HasValue(std::string_view key) const { return FindProperty(key) != nullptr; }
  // The own property `key`; undefined when the object has none.
  const CefV8Value& GetValue(std::string_view key) const;

  bool operator==(const CefV8Value&) const = default;

private:
  static CefV8Value OfKind(CefV8Kind kind, std::string text);
  const CefV8Value* FindProperty(std::string_view key) const;

  CefV8Kind m_kind = CefV8Kind::Undefined;
  bool m_bool = false;
  double m_number = 0.0;
  std::string m_text = "undefined";
  std::string m_functionName;
  std::vector<CefV8Value> m_elements;
  std::vector<std::pair<std::string, CefV8Value>> m_properties;
};

using CefV8ValueList = std::vector<CefV8Value>;
