// The XML answers of Bing and MapQuest.

#include "browser/geocoding/GeoCodeAnswers.h"
#include "core/base/Log.h"
#include "core/language/LoadResString.h"
#include "markup/XmlCursor.h"

#include <initializer_list>

namespace {

constexpr UINT kStrUnknownBingError = 40775;
constexpr UINT kStrUnknownMapQuestError = 40776;
constexpr UINT kStrMapQuestNoLocation = 40779;
constexpr UINT kStrNoLocationFound = 40861;

// Finds and enters each element in turn from the document's top; false at the first one missing, so
// that nothing is read at a level the answer did not reach.
bool EnterPath(XmlCursor& xml, std::initializer_list<const char*> names)
{
  xml.Reset();
  for (const char* name : names) {
    if (!xml.FindNext(name) || !xml.Enter())
      return false;
  }
  return true;
}

// The text of the next element of that name among the entered element's children; empty when absent.
std::string NextElementText(XmlCursor& xml, const char* name)
{
  return xml.FindNext(name) ? xml.Data() : std::string();
}

}  // namespace

int ReadBingLocation(const std::string& file, std::string& latitude, std::string& longitude, std::string& error)
{
  XmlCursor xml;
  if (!xml.Load(file)) {
    QLOG(kLogError) << "Unknow Bing server error";
    error = LoadResString(kStrUnknownBingError);
    return 0;
  }
  std::string readLatitude;
  std::string readLongitude;
  if (EnterPath(xml, {"Response", "ResourceSets", "ResourceSet", "Resources", "Location", "Point"})) {
    readLatitude = NextElementText(xml, "Latitude");
    readLongitude = NextElementText(xml, "Longitude");
  }
  // An answer without a point found nothing: the caller must not place a map at an empty position.
  if (readLatitude.empty() || readLongitude.empty()) {
    error = LoadResString(kStrNoLocationFound);
    return 0;
  }
  latitude = readLatitude;
  longitude = readLongitude;
  return 1;
}

int ReadMapQuestLocation(const std::string& file, std::string& latitude, std::string& longitude, std::string& error)
{
  XmlCursor xml;
  if (!xml.Load(file)) {
    QLOG(kLogError) << "Unknow MapQuest server error";
    error = LoadResString(kStrUnknownMapQuestError);
    return 0;
  }
  if (EnterPath(xml, {"response", "results", "result", "locations", "location", "latLng"})) {
    std::string readLatitude = NextElementText(xml, "lat");
    std::string readLongitude = NextElementText(xml, "lng");
    if (!readLatitude.empty() && !readLongitude.empty()) {
      latitude = readLatitude;
      longitude = readLongitude;
      return 1;
    }
  }
  // An empty message would leave the user without a word: the general text says more.
  if (EnterPath(xml, {"response", "info", "messages"}) && xml.FindNext("message") && !xml.Data().empty()) {
    error = xml.Data();
    return 0;
  }
  QLOG(kLogError) << "See file: " << file << " for error description";
  error = LoadResString(kStrMapQuestNoLocation);
  return 0;
}
