#include "attributes/ui/options/OptionLengths.h"

#include "attributes/ui/options/OptionsStore.h"
#include "core/language/LoadResString.h"
#include "geometry/kDgmScale.h"

#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

namespace option_lengths {

// Page lengths are held at 14400 logical units per inch, as the print code holds its margins.
constexpr std::int16_t kPageResolution = 14400;
// World lengths are parsed on the street defaults' scale.
constexpr double kWorldRatio = 20.0;
// Unit words written after a blank: inch, centimetre, foot, metre, points.
constexpr UINT kInchWord = 6655;
constexpr UINT kCentimetreWord = 6651;
constexpr UINT kFootWord = 6652;
constexpr UINT kMetreWord = 6650;
constexpr UINT kPointWord = 6659;
// The largest point size a text height may name.
constexpr int kLargestPointSize = 32767;

// The value with at most two decimals, trailing zeros dropped, in the classic locale (the text goes
// into app.ini).
std::string FormatDecimal(double value)
{
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out.setf(std::ios::fixed);
  out.precision(2);
  out << value;
  std::string text = out.str();
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
      text.pop_back();
  }
  return text == "-0" ? "0" : text;
}

// The text parsed on the scale with a bare number in the default unit, formatted in the display unit.
bool FormatOnScale(const kDgmScale& scale, std::string_view text, std::int32_t unit, UINT word, std::string& formatted)
{
  kDgmScale::ParsedLength parsed;
  if (!scale.ParseLength(0, text, unit, parsed, false, kDgmScale::TypedUnitWords()))
    return false;
  formatted = FormatDecimal(scale.LogicalToUnits(parsed.logical, unit)) + " " + LoadResString(word);
  return true;
}

}  // namespace option_lengths

using namespace option_lengths;

OptionLengths::OptionLengths(bool metric, int worldResolution) : m_metric(metric), m_worldResolution(worldResolution) {}

bool OptionLengths::FormatPageLength(std::string_view text, std::string& formatted) const
{
  const kDgmScale page(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, kPageResolution);
  return m_metric ? FormatOnScale(page, text, kDgmScale::kCentimetre, kCentimetreWord, formatted)
                  : FormatOnScale(page, text, kDgmScale::kInch, kInchWord, formatted);
}

bool OptionLengths::FormatWorldLength(std::string_view text, std::string& formatted) const
{
  const kDgmScale world(kDgmScale::kPageInch, kDgmScale::kFoot, kWorldRatio,
                        static_cast<std::int16_t>(m_worldResolution));
  return m_metric ? FormatOnScale(world, text, kDgmScale::kMetre, kMetreWord, formatted)
                  : FormatOnScale(world, text, kDgmScale::kFoot, kFootWord, formatted);
}

bool OptionLengths::FormatPointSize(std::string_view text, std::string& formatted) const
{
  const kDgmScale page(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, kPageResolution);
  std::string plain;
  return page.StepPointSizeText(0, text, formatted, plain, kLargestPointSize, kDgmScale::TypedUnitWords().pointWords);
}

std::string OptionLengths::ReadPageLength(const IOptionsStore& store, std::string_view section, std::string_view key,
                                          std::string_view defaultText) const
{
  const std::string stored = store.ReadString(section, key, defaultText);
  std::string shown;
  return !stored.empty() && FormatPageLength(stored, shown) ? shown : stored;
}

std::string OptionLengths::ReadWorldLength(const IOptionsStore& store, std::string_view section, std::string_view key,
                                           std::string_view defaultText) const
{
  const std::string stored = store.ReadString(section, key, defaultText);
  std::string shown;
  return !stored.empty() && FormatWorldLength(stored, shown) ? shown : stored;
}

std::string OptionLengths::ShowTextHeight(std::string_view stored) const
{
  std::string shown;
  if (FormatPointSize(stored, shown) || FormatPageLength(stored, shown))
    return shown;
  return std::string(stored);
}

void OptionLengths::WritePageLength(IOptionsStore& store, std::string_view section, std::string_view key,
                                    std::string_view text) const
{
  std::string formatted;
  if (FormatPageLength(text, formatted))
    store.Write(section, key, formatted);
}

void OptionLengths::WriteWorldLength(IOptionsStore& store, std::string_view section, std::string_view key,
                                     std::string_view text) const
{
  std::string formatted;
  if (FormatWorldLength(text, formatted))
    store.Write(section, key, formatted);
}

void OptionLengths::WriteTextHeight(IOptionsStore& store, std::string_view text, std::string_view section,
                                    std::string_view key) const
{
  if (text.empty())
    return;
  // A bare number is a point size: the unit word makes it one.
  std::string typed(text);
  if (kDgmScale::FindUnitKeyword(typed, kDgmScale::TypedUnitWords()) == 0 &&
      typed.find_first_of("0123456789") != std::string::npos)
    typed += " " + LoadResString(kPointWord);
  std::string formatted;
  if (FormatPointSize(typed, formatted) || FormatPageLength(typed, formatted))
    store.Write(section, key, formatted);
}
