// URL texts from settings and servers: the parser splits any text into parts of it, query decoding
// answers the bytes or nothing, encoding and decoding give the text back, and the path and query
// splitters pass on only what the text holds.

#include "browser/geocoding/UrlQuery.h"
#include "browser/geocoding/kUrlParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

namespace {

void Require(bool condition)
{
  if (!condition)
    std::abort();
}

// Every part is a piece of the URL; the path, when there is one, starts with "/".
void CheckParts(const std::string& url)
{
  const kUrlParser parser(url);
  Require(parser.GetUrl() == url);
  for (const std::string* part : {&parser.GetScheme(), &parser.GetHost(), &parser.GetPort(), &parser.GetPath(),
                                  &parser.GetQuery(), &parser.GetFragment()})
    Require(part->size() <= url.size() && url.find(*part) != std::string::npos);
  Require(parser.GetPath().empty() || parser.GetPath().front() == '/');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckParts(text);

  const std::string decoded = UrlQueryDecode(text);
  Require(decoded.size() <= text.size());
  Require(UrlQueryDecode(UrlQueryEncode(text)) == text);

  std::size_t segmentBytes = 0;
  for (const std::string& segment : SplitUrlPath(text))
    segmentBytes += segment.size() + 1;
  Require(segmentBytes <= text.size());

  std::vector<std::pair<std::string, std::string>> list;
  std::map<std::string, std::string> map;
  const int listed = SplitUrlQuery(list, text, false);
  Require(listed == static_cast<int>(list.size()));
  Require(SplitUrlQuery(map, text, false) == listed);
  Require(map.size() <= list.size());
  std::vector<std::pair<std::string, std::string>> strict;
  Require(SplitUrlQuery(strict, text, true) <= listed);
  for (const auto& [name, value] : strict)
    Require(!name.empty() && !value.empty());
  return 0;
}
