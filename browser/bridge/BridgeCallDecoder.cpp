/*
 * Decodes one JSON message from the bridge into a BridgeCall, or returns nothing and a reason.
 * DecodeBridgeCall checks the size, parses, checks the outer members and hands each argument to
 * DecodeValue, which calls itself once more for the elements of an array or the properties of an
 * object. The first failure at either level rejects the whole message, so a caller never gets a
 * partial call. Strings are passed around as views into the parsed document and copied into the
 * result before that document is destroyed.
 */
#include "browser/bridge/BridgeCallDecoder.h"

#include <algorithm>
#include <array>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <utility>
#include <vector>

namespace {
using Json = rapidjson::Value;

// The match is exact and case-sensitive; a name outside this table rejects the message.
constexpr std::array<std::pair<std::string_view, CefV8Kind>, 8> kKinds = {{
    {"undefined", CefV8Kind::Undefined},
    {"null", CefV8Kind::Null},
    {"boolean", CefV8Kind::Bool},
    {"number", CefV8Kind::Number},
    {"string", CefV8Kind::String},
    {"array", CefV8Kind::Array},
    {"object", CefV8Kind::Object},
    {"function", CefV8Kind::Function},
}};

std::string_view Text(const Json& value)
{
  return {value.GetString(), value.GetStringLength()};
}

// The member's string, or nothing when it is missing or not a string.
std::optional<std::string_view> StringMember(const Json& object, const char* name)
{
  const auto member = object.FindMember(name);
  if (member == object.MemberEnd() || !member->value.IsString())
    return std::nullopt;
  return Text(member->value);
}

// A value's kind and its string, boolean and number, without content. `deep` lets arrays and objects
// keep their elements and properties, one level down.
std::optional<CefV8Value> DecodeValue(const Json& encoded, bool deep, std::string& reason)
{
  // Must come first: the member lookups below are only allowed on a JSON object.
  if (!encoded.IsObject()) {
    reason = "a value is not an object";
    return std::nullopt;
  }
  // Both members are required for every kind, even for undefined, null and boolean, which make no
  // use of the text.
  const auto kindName = StringMember(encoded, "k");
  const auto text = StringMember(encoded, "s");
  if (!kindName || !text) {
    reason = "a value lacks its kind or its text";
    return std::nullopt;
  }
  const auto kind = std::find_if(kKinds.begin(), kKinds.end(), [&](const auto& k) { return k.first == *kindName; });
  if (kind == kKinds.end()) {
    reason = "a value has an unknown kind";
    return std::nullopt;
  }
  switch (kind->second) {
  case CefV8Kind::Undefined:
    return CefV8Value::CreateUndefined();
  case CefV8Kind::Null:
    return CefV8Value::CreateNull();
  case CefV8Kind::Bool: {
    const auto flag = encoded.FindMember("b");
    if (flag == encoded.MemberEnd() || !flag->value.IsBool()) {
      reason = "a boolean lacks its value";
      return std::nullopt;
    }
    return CefV8Value::CreateBool(flag->value.GetBool());
  }
  case CefV8Kind::Number: {
    // Unlike a boolean, a number without a usable "n" is accepted: {"k":"number","s":"NaN"}
    // becomes 0.0 with the text "NaN".
    const auto number = encoded.FindMember("n");
    return CefV8Value::CreateDouble(
        number != encoded.MemberEnd() && number->value.IsNumber() ? number->value.GetDouble() : 0.0,
        std::string(*text));
  }
  case CefV8Kind::String:
    return CefV8Value::CreateString(std::string(*text));
  case CefV8Kind::Function:
    // The name is what `register` decides on; a function without one is anonymous.
    return CefV8Value::CreateFunction(std::string(*text), std::string(StringMember(encoded, "fn").value_or("")));
  case CefV8Kind::Array: {
    std::vector<CefV8Value> elements;
    const auto items = encoded.FindMember("e");
    // With `deep` false, "e" is not even looked at, so an array inside an array argument keeps its
    // text but has no elements. A missing "e" also gives an empty array.
    if (deep && items != encoded.MemberEnd()) {
      // Checked before anything is reserved or decoded, so the message cannot choose how much is
      // allocated. A list of exactly the maximum length passes.
      if (!items->value.IsArray() || items->value.Size() > kMaxBridgeElements) {
        reason = "an array's elements are not a list of the allowed length";
        return std::nullopt;
      }
      elements.reserve(items->value.Size());
      for (const Json& item : items->value.GetArray()) {
        // Passing false stops the descent here, which limits the recursion to two levels however
        // deep the JSON goes. On failure the inner call has already set the reason.
        auto element = DecodeValue(item, false, reason);
        if (!element)
          return std::nullopt;
        elements.push_back(std::move(*element));
      }
    }
    return CefV8Value::CreateArray(std::move(elements), std::string(*text));
  }
  case CefV8Kind::Object: {
    std::vector<std::pair<std::string, CefV8Value>> properties;
    const auto members = encoded.FindMember("p");
    if (deep && members != encoded.MemberEnd()) {
      if (!members->value.IsObject() || members->value.MemberCount() > kMaxBridgeProperties) {
        reason = "an object's properties are not a map of the allowed size";
        return std::nullopt;
      }
      for (const auto& member : members->value.GetObject()) {
        auto property = DecodeValue(member.value, false, reason);
        if (!property)
          return std::nullopt;
        // Properties keep the message's order, and a repeated name is appended again, not merged.
        properties.emplace_back(std::string(Text(member.name)), std::move(*property));
      }
    }
    return CefV8Value::CreateObject(std::string(*text), std::move(properties));
  }
  }
  // Reached only if kKinds gains a kind that the switch has no case for.
  reason = "a value has an unknown kind";
  return std::nullopt;
}
}  // namespace

// `reason` is written only on failure; after a success it still holds whatever the caller had in
// it.
std::optional<BridgeCall> DecodeBridgeCall(std::string_view text, std::string& reason)
{
  // Tested before parsing, so an oversized message costs no parsing work or memory.
  if (text.size() > kMaxBridgeMessageBytes) {
    reason = "the message is too long";
    return std::nullopt;
  }
  rapidjson::Document document;
  // Iterative, so that deep nesting cannot exhaust the stack; texts must be valid UTF-8.
  document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
  if (document.HasParseError()) {
    reason = std::string("the message is not valid JSON: ") + rapidjson::GetParseError_En(document.GetParseError());
    return std::nullopt;
  }
  if (!document.IsObject()) {
    reason = "the message is not an object";
    return std::nullopt;
  }
  const auto extension = StringMember(document, "x");
  const auto function = StringMember(document, "f");
  // HasMember goes first because operator[] must not be used with a name the object lacks.
  const Json* const arguments = document.HasMember("a") ? &document["a"] : nullptr;
  if (!extension || !function || arguments == nullptr || !arguments->IsArray()) {
    reason = "the message lacks its extension, function or arguments";
    return std::nullopt;
  }
  if (arguments->Size() > kMaxBridgeArguments) {
    reason = "the message has too many arguments";
    return std::nullopt;
  }
  // The names are copied here because the views point into `document`, which ends with this
  // function.
  BridgeCall call{std::string(*extension), std::string(*function), {}};
  call.arguments.reserve(arguments->Size());
  for (const Json& encoded : arguments->GetArray()) {
    // Only the arguments themselves are decoded with `deep` set, so their direct elements and
    // properties are the last level kept.
    auto argument = DecodeValue(encoded, true, reason);
    if (!argument)
      return std::nullopt;
    call.arguments.push_back(std::move(*argument));
  }
  return call;
}
