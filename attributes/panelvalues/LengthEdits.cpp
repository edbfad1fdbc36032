#include "attributes/panelvalues/LengthEdits.h"

#include "attributes/panelvalues/PanelTexts.h"
#include "core/base/MathUtil.h"
#include "core/base/StringHelpers.h"
#include "geometry/kDgmScale.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// The largest point size the text height takes.
constexpr int kLargestPointSize = 72;
// Twentieths of a point in a point.
constexpr double kTwipsPerPoint = 20.0;

// The parsed length of the text, or nothing usable; negative lengths read as 0.
bool ParseTyped(const kDgmScale& scale, int step, std::string_view text, int defaultUnit,
                kDgmScale::ParsedLength& parsed)
{
  return scale.ParseLength(step, text, defaultUnit, parsed, true, kDgmScale::TypedUnitWords());
}

// A step-0 text that holds nothing: accepted, the edit left as it is.
EditDecision AcceptedBlank(std::string_view text)
{
  EditDecision decision;
  decision.usable = true;
  decision.shown = std::string(text);
  return decision;
}

// The stepped count of a dimension edit: the leading integer moved by the spin.
long SteppedCount(long value, int step)
{
  if (step == 1)
    return value + 1;
  if (step == 2)
    return value - 1;
  return value;
}

}  // namespace

bool IsBlankText(std::string_view text)
{
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

EditDecision DecideLengthEdit(const kDgmScale& scale, int step, std::string_view text, int defaultUnit,
                              const std::string& current)
{
  if (step == 0 && IsBlankText(text))
    return AcceptedBlank(text);
  EditDecision decision;
  kDgmScale::ParsedLength parsed;
  if (!ParseTyped(scale, step, text, defaultUnit, parsed))
    return decision;
  decision.usable = true;
  decision.shown = parsed.displayText;
  decision.value = parsed.logical;
  decision.send = parsed.displayText != current;
  return decision;
}

EditDecision DecideHalfLengthEdit(const kDgmScale& scale, int step, std::string_view text, int defaultUnit,
                                  const std::string& current)
{
  EditDecision decision = DecideLengthEdit(scale, step, text, defaultUnit, current);
  // The element is twice the half the edit shows (64-bit: a long half stays exact).
  decision.value =
      static_cast<int>(std::clamp<std::int64_t>(2 * static_cast<std::int64_t>(decision.value), INT32_MIN, INT32_MAX));
  return decision;
}

EditDecision DecideTextHeight(const kDgmScale& scale, int step, std::string_view text, int bigUnit,
                              const std::string& current)
{
  if (step == 0 && IsBlankText(text))
    return AcceptedBlank(text);
  EditDecision decision;
  std::string display;
  std::string plain;
  if (scale.StepPointSizeText(step, text, display, plain, kLargestPointSize, kDgmScale::TypedUnitWords().pointWords)) {
    decision.usable = true;
    decision.shown = display;
    decision.send = display != current;
    decision.valueText = "TWIPS";
    decision.value = RoundToInt(std::strtod(plain.c_str(), nullptr) * kTwipsPerPoint);
    return decision;
  }
  kDgmScale::ParsedLength parsed;
  if (!ParseTyped(scale, step, text, bigUnit, parsed))
    return decision;
  decision.usable = true;
  // A text needs some height: below 2 logical units it is the smallest one.
  decision.value = parsed.logical < 2 ? 1 : parsed.logical;
  decision.send = parsed.displayText != current;
  decision.valueText = "LU";
  decision.shown = scale.FormatLength(decision.value);
  return decision;
}

EditDecision DecideDimension(const kDgmScale& scale, int step, std::string_view text, const std::string& key,
                             const std::string& measurements, int bigUnit)
{
  if (step == 0 && IsBlankText(text))
    return AcceptedBlank(text);
  EditDecision decision;
  decision.shown = std::string(text);
  if (key == "_rotation_") {
    decision.usable = true;
    decision.value = static_cast<int>(SteppedCount(LeadingInteger(text), step));
    // The angle is stored as a 16-bit number of degrees: compare what would be stored.
    decision.send =
        static_cast<std::int16_t>(decision.value) != static_cast<std::int16_t>(MeasuredDegrees(measurements));
    return decision;
  }
  if (key == "_rows_" || key == "_pitch_") {
    decision.usable = true;
    long value = SteppedCount(LeadingInteger(text), step);
    // At least one row; a pitch is a rise of 0 to 12 in 12 (only the rise is typed).
    value = key == "_rows_" ? std::max(value, 1L) : std::clamp(value, 0L, 12L);
    decision.value = static_cast<int>(value);
    decision.send = value != LeadingInteger(GetKeyValue(measurements, key, ""));
    return decision;
  }
  kDgmScale::ParsedLength parsed;
  if (!ParseTyped(scale, step, text, bigUnit, parsed))
    return decision;
  decision.usable = true;
  decision.value = parsed.logical;
  const std::string current =
      scale.FormatLength(static_cast<double>(LeadingInteger(GetKeyValue(measurements, key, "0"))));
  decision.send = parsed.displayText != current;
  return decision;
}
