/*
 * Reads members and typed values out of parsed JSON without RapidJSON's own type assertions.
 * Lookups turn an absent key, or a parent that is no object, into a shared null, which the As
 * functions then reject by throwing ConversionStopped.
 */
#include "exchange/mobile/MobileJsonValues.h"

namespace mobile_json {
namespace {

const rapidjson::Value& Null()
{
  // Static because Member hands it out by reference, so it must outlive the call.
  static const rapidjson::Value null;
  return null;
}

}  // namespace

const rapidjson::Value& Member(const rapidjson::Value& object, std::string_view key)
{
  if (!object.IsObject())
    return Null();
  const auto found = object.FindMember(rapidjson::Value(rapidjson::StringRef(key.data(), key.size())));
  return found == object.MemberEnd() ? Null() : found->value;
}

bool Has(const rapidjson::Value& object, std::string_view key)
{
  return object.IsObject() &&
         object.FindMember(rapidjson::Value(rapidjson::StringRef(key.data(), key.size()))) != object.MemberEnd();
}

const rapidjson::Value& AsObject(const rapidjson::Value& value)
{
  if (!value.IsObject())
    throw ConversionStopped(kNotAnObject);
  return value;
}

const rapidjson::Value& AsArray(const rapidjson::Value& value)
{
  if (!value.IsArray())
    throw ConversionStopped(kNotAnArray);
  return value;
}

std::string AsString(const rapidjson::Value& value)
{
  if (!value.IsString())
    throw ConversionStopped(kNotAString);
  // Built with the length, so a text holding a zero character is not cut short.
  return {value.GetString(), value.GetStringLength()};
}

}  // namespace mobile_json
