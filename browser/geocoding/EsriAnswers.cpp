// The JSON answers of an ESRI geocode server: its description and its address candidates.

#include "browser/geocoding/GeoCodeAnswers.h"
#include "browser/geocoding/JsonPath.h"
#include "core/base/Log.h"
#include "core/language/LoadResString.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

constexpr UINT kStrEsriBadResponse = 40814;
constexpr UINT kStrCapabilitiesError = 40848;
constexpr UINT kStrLocationParseError = 40849;
constexpr UINT kStrCandidateError = 40860;
constexpr UINT kStrNoCandidateFound = 40861;
constexpr UINT kStrNoCapabilitiesFile = 40862;
constexpr UINT kStrCapabilitiesStreamError = 40863;
constexpr int kCoordinateDigits = 17;

// The whole file, or nothing when it is not a regular file or cannot be read.
std::optional<std::string> ReadAnswerFile(const std::string& file)
{
  std::ifstream stream(file, std::ios::binary);
  if (!stream)
    return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  if (stream.bad())
    return std::nullopt;
  return text;
}

bool IsRegularFile(const std::string& file)
{
  std::error_code ignored;
  return std::filesystem::is_regular_file(file, ignored);
}

bool IsPlainParameterName(const std::string& name)
{
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-' ||
           c == '.';
  });
}

// "%.17g" in the C locale, whatever the process locale is.
std::string CoordinateText(double degrees)
{
  char text[64];
  const auto written =
      std::to_chars(std::begin(text), std::end(text), degrees, std::chars_format::general, kCoordinateDigits);
  return std::string(text, written.ptr);
}

// How the scan of the candidates ended.
enum class CandidateScan {
  kNoneTaken,  // no candidate scored above 0
  kTaken,      // the best candidate's location is in range
  kInvalid,    // a taken candidate had no location or one out of range
};

struct BestCandidate {
  CandidateScan state = CandidateScan::kNoneTaken;
  std::string latitude;
  std::string longitude;
};

// The first candidate of the highest score above 0. The invalid mark of a taken candidate stays even
// when a better one follows: the answer as a whole is not trusted.
BestCandidate ScanCandidates(const rapidjson::Value& candidates)
{
  BestCandidate best;
  bool invalid = false;
  double bestScore = 0.0;
  JsonPath::ForEachItem(candidates, [&](const rapidjson::Value& candidate, int) {
    if (!candidate.IsObject())
      return;
    const double score = JsonPath::GetDouble(candidate, "score", 0.0);
    if (!(score > bestScore))
      return;
    bestScore = score;
    const rapidjson::Value* point = nullptr;
    if (!JsonPath::GetObject(candidate, "location", point)) {
      point = &candidate;
      invalid = true;
    }
    const double x = JsonPath::GetDouble(*point, "x", 0.0);
    const double y = JsonPath::GetDouble(*point, "y", 0.0);
    best.longitude = CoordinateText(x);
    best.latitude = CoordinateText(y);
    // A latitude must lie strictly inside (-90, 90) and a longitude inside (-180, 180).
    if (!(y > -90.0 && y < 90.0) || !(x > -180.0 && x < 180.0))
      invalid = true;
    best.state = CandidateScan::kTaken;
  });
  if (invalid)
    best.state = CandidateScan::kInvalid;
  return best;
}

}  // namespace

bool ReadEsriAddressField(const std::string& file, std::string& name, std::string& error)
{
  if (!IsRegularFile(file)) {
    error = LoadResString(kStrNoCapabilitiesFile);
    return false;
  }
  const std::optional<std::string> text = ReadAnswerFile(file);
  if (!text) {
    error = LoadResString(kStrCapabilitiesStreamError);
    return false;
  }
  rapidjson::Document description;
  JsonPath::Parse(*text, description);
  const rapidjson::Value* field = nullptr;
  const rapidjson::Value* found =
      JsonPath::GetObject(description, "singleLineAddressField", field) ? JsonPath::Find(*field, "name") : nullptr;
  // The name goes into the request URL unescaped: only a plain parameter name is taken from the server.
  if (!found || !found->IsString() || !IsPlainParameterName(found->GetString())) {
    error = LoadResString(kStrCapabilitiesError);
    return false;
  }
  name = found->GetString();
  return true;
}

int ReadEsriLocation(const std::string& file, std::string& latitude, std::string& longitude, std::string& error)
{
  if (!IsRegularFile(file)) {
    QLOG(kLogError) << "Invalid Geocode Service Response Path:" << file;
    error = LoadResString(kStrEsriBadResponse);
    return 0;
  }
  const std::optional<std::string> text = ReadAnswerFile(file);
  if (!text) {
    error = LoadResString(kStrEsriBadResponse);
    return 0;
  }
  rapidjson::Document answer;
  if (!JsonPath::Parse(*text, answer)) {
    error = LoadResString(kStrLocationParseError);
    return 0;
  }
  const rapidjson::Value* candidates = JsonPath::Find(answer, "candidates");
  if (!candidates) {
    error = LoadResString(kStrCandidateError);
    return 0;
  }
  if (!candidates->IsArray() || candidates->Empty()) {
    error = LoadResString(kStrNoCandidateFound);
    return 0;
  }
  const BestCandidate best = ScanCandidates(*candidates);
  switch (best.state) {
  case CandidateScan::kInvalid:
    error = LoadResString(kStrCandidateError);
    return 0;
  case CandidateScan::kNoneTaken:
    error = LoadResString(kStrNoCandidateFound);
    return 0;
  case CandidateScan::kTaken:
    break;
  }
  latitude = best.latitude;
  longitude = best.longitude;
  return 1;
}
