// JSON from servers read through path lookups: the input's first line is a path, the rest the JSON
// text. Parsing answers true and leaves a value or null; a lookup finds nothing or a value inside the
// document, and every getter answers without failing.

#include "browser/geocoding/JsonPath.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Require(bool condition)
{
  if (!condition)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t lineEnd = input.find('\n');
  const std::string path = lineEnd == std::string::npos ? std::string() : input.substr(0, lineEnd);
  const std::string json = lineEnd == std::string::npos ? input : input.substr(lineEnd + 1);

  rapidjson::Document document;
  Require(JsonPath::Parse(json, document));
  const rapidjson::Value* found = JsonPath::Find(document, path);
  if (path.empty())
    Require(found == &document);
  if (document.IsNull())
    Require(found == nullptr || path.empty());

  int items = 0;
  const int counted = JsonPath::ForEach(document, path, [&items](const rapidjson::Value&, int index) {
    Require(index == items);
    ++items;
  });
  Require(counted == (found && found->IsArray() ? items : -1));

  const std::string text = JsonPath::GetString(document, path, "fallback");
  Require(found && found->IsString() ? text.size() == JsonPath::GetStringLength(document, path) : text == "fallback");
  JsonPath::GetDouble(document, path, 0.0);
  JsonPath::GetInt(document, path, 0);
  JsonPath::GetUint(document, path, 0);
  JsonPath::GetBool(document, path, false);
  rapidjson::Value taken;
  Require(JsonPath::Take(document, path, taken) == (found != nullptr));
  return 0;
}
