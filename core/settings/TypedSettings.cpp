/*
 * Turns profile texts into print box sizes in inches, form labels and lifetimes in seconds. A
 * label is looked for in the profile, then among the language strings, then in the built-in table.
 * SetSystemFormLabel relies on that order: it stores an empty value for the language's own label,
 * and GetSystemFormLabel passes over empty values.
 */
#include "core/settings/TypedSettings.h"

#include "core/base/StringHelpers.h"
#include "core/language/LanguageStringSource.h"
#include "core/settings/LengthText.h"
#include "core/settings/ProfileAccess.h"
#include "core/settings/TempFileNames.h"
#include "core/tables/ModuleConstants.h"

#include <algorithm>
#include <boost/algorithm/string/predicate.hpp>

namespace {

constexpr std::string_view kLabelSection = "SystemForm_Label";
constexpr std::string_view kOverflowKey = "NARRATIVE_HEADING_OVERFLOW";
constexpr std::string_view kNarrativeKey = "NARRATIVE_HEADING";

std::string LangString(std::string_view section, std::string_view key)
{
  return GetLanguageString(section, key, {});
}

double PrintBoxInches(std::string_view key, double fallback)
{
  // The "7.5 in" default applies when the key is absent; a stored "8" without a unit word gives
  // the fallback instead.
  const std::string text = IniReadString("TextOptimize", key, "7.5 in");
  // Has to start as none, because ParseLengthWithUnit leaves the unit alone when it finds no word.
  int unit = kPageUnitNone;
  double value = fallback;
  double parsed = 0.0;
  if (ParseLengthWithUnit(text, unit, parsed))
    value = unit == kPageUnitCentimetre ? parsed * 0.01 / 0.0254 : parsed;
  return std::max(value, 1.5);
}

}  // namespace

void GetPrintBoxSize(double& width, double& height)
{
  width = PrintBoxInches("PrtBoxWidth", 6.5);
  height = PrintBoxInches("PrtBoxHeight", 9.0);
}

std::string GetSystemFormLabel(std::string_view key)
{
  const std::string label = IniReadString(kLabelSection, key, nullptr);
  if (!label.empty())
    return label;
  if (key == kOverflowKey) {
    // A heading "NARRATIVE: " becomes "NARRATIVE (Continued):". The overflow key is matched
    // case-sensitively, unlike the keys of the built-in table.
    const std::string heading = IniReadString(kLabelSection, kNarrativeKey, nullptr);
    if (!heading.empty())
      return TrimTrailingChars(heading, " :") + " (Continued):";
  }
  // Tries the language string first.
  return GetDefaultSystemFormLabel(key);
}

std::string GetDefaultSystemFormLabel(std::string_view key)
{
  std::string label = LangString(kLabelSection, key);
  if (!label.empty())
    return label;
  // The report placeholders' labels are the built-in ones.
  for (const ReportPlaceholder& row : kReportPlaceholders)
    if (boost::algorithm::iequals(row.key, key))
      return std::string(row.label);
  return {};
}

void SetSystemFormLabel(std::string_view key, std::string_view text)
{
  // The empty view keeps the key in the file with an empty value; a null pointer would delete it.
  IniWriteString(kLabelSection, key, text == LangString(kLabelSection, key) ? std::string_view() : text);
}

std::int64_t GetTempFileLifetime(std::string_view key, std::int64_t defaultSeconds)
{
  // An absent key reads as an empty text, whose length is not six, so it gives the default too.
  return ParseLifetimeText(IniReadString("TempFiles", key, nullptr)).value_or(defaultSeconds);
}
