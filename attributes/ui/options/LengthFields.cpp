#include "attributes/ui/options/LengthFields.h"

#include "core/base/StringHelpers.h"
#include "core/language/LoadResString.h"
#include "core/language/MessageTexts.h"
#include "geometry/kDgmScale.h"

#include <cmath>
#include <cstdint>
#include <span>

namespace length_fields {

constexpr std::int16_t kFieldPageResolution = 14400;
constexpr double kFieldWorldRatio = 20.0;
constexpr std::int16_t kFieldWorldResolution = 762;
constexpr UINT kFieldRangeMessage = 5801;
constexpr UINT kFieldInchMark = 6656;
constexpr UINT kFieldCentimetreWord = 6651;
// A value this close to a positive whole number is shown without decimals.
constexpr double kWholeTolerance = 0.05;
// Step modes of the scale's parser: the next whole unit, the next tenth of the unit.
constexpr int kCommitStep = 0;
constexpr int kWholeUp = 1;
constexpr int kWholeDown = 2;
constexpr int kTenthUp = 5;
constexpr int kTenthDown = 6;

struct Row {
  UINT control;
  LengthLimits limits;
};

// Inches and centimetres; the caption is the string of the control's number.
constexpr Row kPageRows[] = {
    {4085, {0.0, 8.0, 0.0, 20.0, 4085}}, {4086, {0.0, 8.0, 0.0, 20.0, 4086}},  {4087, {0.0, 8.0, 0.0, 20.0, 4087}},
    {4006, {0.0, 8.0, 0.0, 20.0, 4006}}, {4089, {1.5, 12.0, 4.0, 30.0, 4089}}, {4090, {1.5, 12.0, 4.0, 30.0, 4090}},
    {4091, {1.5, 8.0, 4.0, 20.0, 4091}}, {4092, {1.5, 8.0, 4.0, 20.0, 4092}},  {4093, {0.0, 1.0, 0.0, 3.0, 4093}},
};

// Feet and metres; 40576 has no caption string.
constexpr Row kWorldRows[] = {
    {4100, {3.0, 50.0, 1.0, 20.0, 4100}},   {4102, {1.0, 50.0, 0.3, 20.0, 4102}},
    {4101, {1.0, 50.0, 0.3, 20.0, 4101}},   {40578, {1.0, 50.0, 0.3, 20.0, 40578}},
    {40574, {1.0, 50.0, 0.3, 20.0, 40574}}, {4103, {1.0, 20.0, 0.3, 7.0, 4103}},
    {40576, {1.0, 20.0, 1.0, 10.0, 0}},
};

// The unit of the family that a bare number means and that values are shown in.
std::int32_t DisplayUnit(LengthFamily family, bool metric)
{
  if (family == LengthFamily::kPage)
    return metric ? kDgmScale::kCentimetre : kDgmScale::kInch;
  return metric ? kDgmScale::kMetre : kDgmScale::kFoot;
}

// The number parser of the scale reads "inf" and "nan" as numbers (a NaN then becomes 0); a field
// treats a text naming them as one that does not parse.
bool NamesNoNumber(std::string_view text)
{
  const std::string upper = AsciiUpper(text);
  return upper.find("INF") != std::string::npos || upper.find("NAN") != std::string::npos;
}

// The typed text as a logical value of the family's scale, stepped as `step` says; negative values
// count as 0. False when the text does not parse.
bool ParseField(LengthFamily family, std::string_view text, bool metric, int step, int& logical)
{
  logical = 0;
  if (NamesNoNumber(text))
    return false;
  kDgmScale::ParsedLength parsed;
  if (!LengthFieldScale(family).ParseLength(step, text, DisplayUnit(family, metric), parsed, true,
                                            kDgmScale::TypedUnitWords()))
    return false;
  logical = parsed.logical;
  return true;
}

// Inches with the inch mark, centimetres with a blank and the unit word: the whole number when the
// value lies within 0.05 of a positive one, else one decimal.
std::string FormatPageValue(double value, bool metric)
{
  const double whole = std::round(value);
  const bool showWhole = whole > 0.0 && std::fabs(value - whole) < kWholeTolerance;
  const std::string number = showWhole ? FormatFixed(whole, 0) : FormatFixed(value, 1);
  return metric ? number + " " + LoadResString(kFieldCentimetreWord) : number + LoadResString(kFieldInchMark);
}

// A limit of the row as a length of the unit system.
std::string FormatLimit(LengthFamily family, double value, bool metric)
{
  if (family == LengthFamily::kPage)
    return FormatPageValue(value, metric);
  const kDgmScale& scale = LengthFieldScale(family);
  return scale.FormatLogical(scale.UnitsToLogical(value, DisplayUnit(family, metric)), metric);
}

// Clamps the logical value to the control's row; true when it lay outside.
bool Clamp(LengthFamily family, UINT control, int& logical, const kDgmScale& scale, bool metric, std::string* message)
{
  const std::optional<LengthLimits> row = FindLengthLimits(family, control);
  if (!row)
    return false;
  // The limits of the unit the field shows, compared on the scale's own grid: a limit typed as the
  // field shows it (20 cm is not a whole number of grid steps) lands on the limit, never a hair past.
  const std::int32_t unit = DisplayUnit(family, metric);
  const double low = metric ? row->metricLow : row->imperialLow;
  const double high = metric ? row->metricHigh : row->imperialHigh;
  const int lowest = scale.UnitsToLogical(low, unit);
  const int highest = scale.UnitsToLogical(high, unit);
  if (logical >= lowest && logical <= highest)
    return false;
  if (message != nullptr)
    *message = FormatNumberedMessage(kFieldRangeMessage,
                                     {row->caption != 0 ? LoadResString(row->caption) : std::string(),
                                      FormatLimit(family, low, metric), FormatLimit(family, high, metric)});
  logical = logical < lowest ? lowest : highest;
  return true;
}

}  // namespace length_fields

using namespace length_fields;

std::optional<LengthLimits> FindLengthLimits(LengthFamily family, UINT control)
{
  for (const Row& row :
       family == LengthFamily::kPage ? std::span<const Row>(kPageRows) : std::span<const Row>(kWorldRows))
    if (row.control == control)
      return row.limits;
  return std::nullopt;
}

const kDgmScale& LengthFieldScale(LengthFamily family)
{
  static const kDgmScale page(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, kFieldPageResolution);
  static const kDgmScale world(kDgmScale::kPageInch, kDgmScale::kFoot, kFieldWorldRatio, kFieldWorldResolution);
  return family == LengthFamily::kPage ? page : world;
}

std::string FormatFieldLength(LengthFamily family, int logical, bool metric)
{
  const kDgmScale& scale = LengthFieldScale(family);
  if (family == LengthFamily::kPage)
    return FormatPageValue(scale.LogicalToUnits(logical, DisplayUnit(family, metric)), metric);
  return scale.FormatLogical(logical, metric);
}

int CheckLengthLimits(UINT control, int logical, const kDgmScale& scale, bool metric, std::string* message)
{
  Clamp(LengthFamily::kPage, control, logical, scale, metric, message);
  return logical;
}

int CheckFeetLimits(UINT control, int logical, const kDgmScale& scale, bool metric, std::string* message)
{
  Clamp(LengthFamily::kWorld, control, logical, scale, metric, message);
  return logical;
}

LengthCommit CommitLengthText(LengthFamily family, UINT control, std::string_view text, bool metric, bool wantMessage)
{
  LengthCommit commit;
  int logical = 0;
  const bool parsed = ParseField(family, text, metric, kCommitStep, logical);
  const bool clamped =
      Clamp(family, control, logical, LengthFieldScale(family), metric, wantMessage ? &commit.message : nullptr);
  commit.accepted = parsed && !clamped;
  commit.text = commit.accepted ? FormatFieldLength(family, logical, metric) : std::string(text);
  return commit;
}

std::string StepLengthText(LengthFamily family, UINT control, std::string_view text, bool metric, bool up)
{
  const int step = family == LengthFamily::kPage ? (up ? kTenthUp : kTenthDown) : (up ? kWholeUp : kWholeDown);
  int logical = 0;
  ParseField(family, text, metric, step, logical);
  Clamp(family, control, logical, LengthFieldScale(family), metric, nullptr);
  return FormatFieldLength(family, logical, metric);
}
