/*
 * Turns the bounds of a map area into ground lengths, tests these against the capture limit and
 * converts them into a frame for the image. The text functions write bounds and read number lists
 * with to_chars and from_chars, so a decimal comma in the process locale can't alter them.
 */
#include "drawing/images/MapCaptureArea.h"

#include "core/base/MapMath.h"
#include "geometry/kDgmScale.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace map_capture_area {

constexpr double kEarthRadiusKm = 6371.01;
constexpr double kAreaLimitFeet = 15000;

// "%f" of the value whatever the process locale is.
std::string FixedSix(double value)
{
  // The longest double in this format takes 317 characters: a sign, 309 digits, the point and six
  // decimals. The conversion therefore fits, and as it writes no terminator, the string is built
  // from the end pointer.
  char text[400];
  const auto written = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed, 6);
  return std::string(text, written.ptr);
}

}  // namespace map_capture_area

GroundSize MeasureGround(const MapBounds& bounds)
{
  using namespace map_capture_area;
  // Both lengths in km, then in metres.
  const double width = GreatCircleDistance(kEarthRadiusKm, bounds.south, bounds.west, bounds.south, bounds.east);
  const double height = GreatCircleDistance(kEarthRadiusKm, bounds.south, bounds.west, bounds.north, bounds.west);
  return {width * 1000, height * 1000};
}

bool IsWithinCaptureLimit(const GroundSize& size)
{
  // The limit is about 4572 m a side.
  const double feetPerMetre = kDgmScale::UnitRatio(kDgmScale::kMetre, kDgmScale::kFoot);
  return size.width * feetPerMetre < map_capture_area::kAreaLimitFeet &&
         size.height * feetPerMetre < map_capture_area::kAreaLimitFeet;
}

SRect CaptureFrame(const GroundSize& size, const kDgmScale& scale)
{
  // The y axis points up, hence the negative bottom. A frame of 100 by 60 units runs from (-50,
  // 30) to (50, -30) once centred.
  SRect frame(0, 0, scale.UnitsToLogical(size.width, kDgmScale::kMetre),
              -scale.UnitsToLogical(size.height, kDgmScale::kMetre));
  frame.CenterOn(SPoint(0, 0));
  return frame;
}

std::string MapBoundsText(const MapBounds& bounds)
{
  using map_capture_area::FixedSix;
  // The sixth decimal of a radian is about 6.4 m on the ground, so the text is coarser than the
  // bounds.
  return FixedSix(bounds.west) + "," + FixedSix(bounds.south) + "," + FixedSix(bounds.east) + "," +
         FixedSix(bounds.north);
}

std::optional<std::vector<double>> ReadNumberList(std::string_view text, std::size_t count)
{
  std::vector<double> numbers;
  std::size_t start = 0;
  // With <= a start at the very end still yields one last empty field, as after a trailing comma;
  // start then passes the size and the loop ends.
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    std::string_view field = text.substr(start, comma - start);
    start = comma + 1;
    while (!field.empty() && field.front() == ' ')
      field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ')
      field.remove_suffix(1);
    if (field.empty())
      continue;
    double value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The whole field must be consumed, so "1.5x" fails, and from_chars takes no leading plus
    // sign. A bad field rejects the list even behind enough numbers: "1,2,x" with count 2 gives
    // nothing.
    if (error != std::errc() || end != field.data() + field.size())
      return std::nullopt;
    numbers.push_back(value);
  }
  if (numbers.size() < count)
    return std::nullopt;
  numbers.resize(count);
  return numbers;
}
