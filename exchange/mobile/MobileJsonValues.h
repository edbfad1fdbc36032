#pragma once
// Reading the device's JSON values the way the casebook XML conversion needs them: a value read
// directly as an object, an array or a string stops the conversion when it has another JSON type, with
// one of our own type-error texts (RapidJSON reports none), and an element name from the device stops
// it when it is not a valid XML name.

#include <rapidjson/document.h>
#include <stdexcept>
#include <string>
#include <string_view>

namespace mobile_json {

inline constexpr const char* kNotAnObject = "value is not an object";
inline constexpr const char* kNotAnArray = "value is not an array";
inline constexpr const char* kNotAString = "value is not a string";

// Stops the conversion; its text becomes the caller's error text.
class ConversionStopped : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// An entry that is no JSON stops the conversion with a record of its own.
class NotJson : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The member of an object, null when absent (a missing key reads like a JSON null).
const rapidjson::Value& Member(const rapidjson::Value& object, std::string_view key);
bool Has(const rapidjson::Value& object, std::string_view key);

// The value read directly: another JSON type stops the conversion with the type-error text.
const rapidjson::Value& AsObject(const rapidjson::Value& value);
const rapidjson::Value& AsArray(const rapidjson::Value& value);
std::string AsString(const rapidjson::Value& value);

}  // namespace mobile_json
