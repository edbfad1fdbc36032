// URL and query texts as settings and servers write them, JSON with a path to look up, and the geocode
// services' answers as the tests' fixtures hold them, each after the byte that picks its reader.

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"

#include <string>

namespace seeds {
namespace {

// The geocode answer harness's first byte: Bing, MapQuest, ESRI candidates, ESRI description.
std::string Answer(char reader, const std::string& bytes)
{
  return std::string(1, reader) + bytes;
}

}  // namespace

void WriteGeoCodeSeeds()
{
  Put("url_text", "whole", "http://host:8080/a/b?x=1#f");
  Put("url_text", "no-scheme", "/seg/rest");
  Put("url_text", "blanks", "  https://h/p?q=a+b%41&k");
  Put("url_text", "scheme-only", "mailto:x");
  Put("url_text", "query", "a=1&b&=2&c=");
  Put("url_text", "bad-escape", "%G1%4");
  Put("url_text", "path", "/a//b/");

  Put("json_path", "member", "a\n{\"a\":5}");
  Put("json_path", "nested", "o/n\n{\"o\":{\"n\":[1,2,\"t\"]}}");
  Put("json_path", "empty-part", "o//x\n{\"o\":{\"\":{\"x\":true}}}");
  Put("json_path", "not-json", "a\n{");
  Put("json_path", "whole", "\n[1,{\"s\":\"text\"},null]");

  Put("geocode_answer", "bing-point",
      Answer(0,
             "<Response><ResourceSets><ResourceSet><Resources><Location><Point><Latitude>47.64</Latitude>"
             "<Longitude>-122.13</Longitude></Point></Location></Resources></ResourceSet></ResourceSets>"
             "</Response>"));
  Put("geocode_answer", "bing-no-point",
      Answer(0, "<Response><ResourceSets><ResourceSet><Resources/></ResourceSet></ResourceSets></Response>"));
  Put("geocode_answer", "mapquest-latlng",
      Answer(1,
             "<response><results><result><locations><location><latLng><lat>39.74</lat><lng>-104.99</lng>"
             "</latLng></location></locations></result></results></response>"));
  Put("geocode_answer", "mapquest-message",
      Answer(1, "<response><info><messages><message>Key is invalid</message></messages></info></response>"));
  Put("geocode_answer", "esri-candidates",
      Answer(2, R"({"candidates":[{"location":{"x":1,"y":2},"score":80},)"
                R"({"location":{"x":-117.19568,"y":34.05722},"score":95},{"location":{"x":5,"y":6},"score":95}]})"));
  Put("geocode_answer", "esri-no-location", Answer(2, R"({"candidates":[{"score":50,"x":1,"y":2},7]})"));
  Put("geocode_answer", "esri-latitude-90", Answer(2, R"({"candidates":[{"location":{"x":1,"y":90},"score":9}]})"));
  Put("geocode_answer", "esri-description",
      Answer(3, R"({"singleLineAddressField":{"name":"SingleLine","type":"esriFieldTypeString"}})"));
  Put("geocode_answer", "esri-description-name-unsafe", Answer(3, R"({"singleLineAddressField":{"name":"a&b"}})"));
}

}  // namespace seeds
