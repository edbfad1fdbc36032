// Length texts of the diagram scale: parsing and stepping.
#include "afx/TextUtil.h"
#include "core/base/StringHelpers.h"
#include "core/language/LoadResString.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/ProfileAccess.h"
#include "geometry/kDgmScale.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

namespace {
constexpr int kParsedUnitDecimalFeet = 2;

// Only spaces and tabs are trimmed from the ends of a text; a line break would stay in it.
constexpr std::string_view kBlanks = " \t";

// The default position npos stands for "nothing found" and also lets the first hit win the
// comparison in FirstKeyword. The end lies one past the word, so the search for a second word can
// start there.
struct Keyword {
  std::size_t position = std::string::npos;
  std::size_t end = 0;
  std::int32_t unit = 0;
};

// The table word found at the smallest position from `from` on; an earlier row wins ties.
Keyword FirstKeyword(const std::string& upper, std::size_t from, const CKVSettings::WorldUnitTable& table)
{
  Keyword best;
  for (const auto& word : table) {
    const std::string& keyword = word->Keyword();
    // An empty word would match at the start of the search and beat the real units.
    if (keyword.empty())
      continue;
    const std::size_t at = upper.find(keyword, from);
    // The comparison is strict, so a later row replaces the best one only when its word starts
    // further left.
    if (at != std::string::npos && at < best.position)
      best = Keyword{at, at + keyword.size(), word->Unit()};
  }
  return best;
}

const CKVSettings& FixedSettings()
{
  // Built on the first call and kept until the program ends, so the table reference handed out by
  // FixedUnitWords stays valid.
  static const CKVSettings settings;
  return settings;
}

// Not owned: whoever sets it must keep the settings alive until another pointer or null is stored.
// Null selects the fixed words.
std::atomic<const CKVSettings*> gTypedSettings{nullptr};
}  // namespace

kDgmScale::UnitWords kDgmScale::FixedUnitWords()
{
  const CKVSettings& settings = FixedSettings();
  return UnitWords{settings.WorldUnits(), settings.PointWords()};
}

kDgmScale::UnitWords kDgmScale::TypedUnitWords()
{
  // Loaded once, so the null test and both word lists use the same settings even if another thread
  // stores a new pointer in between.
  const CKVSettings* settings = gTypedSettings.load();
  if (!settings)
    return FixedUnitWords();
  return UnitWords{settings->WorldUnits(), settings->PointWords()};
}

void kDgmScale::SetTypedUnitWords(const CKVSettings* settings)
{
  gTypedSettings.store(settings);
}

// Table words come first; point words are tried only if the table gives no unit. The text is
// upper-cased and the words are not, so they must be stored in upper case to match. A result of 0
// means no unit was named.
std::int32_t kDgmScale::FindUnitKeyword(std::string_view text, const UnitWords& words)
{
  const std::string upper = AsciiUpper(text);
  const Keyword first = FirstKeyword(upper, 0, words.table);
  if (first.unit != 0)
    return first.unit;
  for (const std::string& word : words.pointWords)
    if (!word.empty() && upper.find(word) != std::string::npos)
      return kPoint;
  return 0;
}

bool kDgmScale::ParseLength(int step, std::string_view text, std::int32_t defaultUnit, ParsedLength& out,
                            bool clampAtZero, const UnitWords& words) const
{
  // Cleared before the first return, so a failed parse leaves logical at 0 and both texts empty.
  // The unit may already be filled in by then.
  out = ParsedLength{};
  const std::string trimmed = TextUtil::Trim(text, kBlanks);
  if (trimmed.empty() || trimmed.find_first_of("0123456789") == std::string_view::npos)
    return false;
  // Remembered so that a real zero can be told from text that could not be read: "0" passes, while
  // "abc5" reads as 0 but holds a 5 and is refused below.
  const bool nonZeroDigit = trimmed.find_first_of("123456789") != std::string_view::npos;
  const std::string upper = AsciiUpper(trimmed);

  const Keyword first = FirstKeyword(upper, 0, words.table);
  const bool found = first.position != std::string::npos;
  out.unit = found ? first.unit : defaultUnit;

  double value = 0.0;
  std::int32_t unit = 0;
  if (!found) {
    if (defaultUnit == 0)
      return false;
    // Two bare numbers under a foot default are feet and inches: "10 6" gives 10 + 6 / 12 = 10.5.
    // The text is already trimmed, so a space found here lies between characters.
    const std::size_t blank = upper.find(' ');
    if (defaultUnit == kFoot && blank != std::string::npos)
      value = AtofClassic(std::string_view(upper).substr(0, blank)) +
              AtofClassic(std::string_view(upper).substr(blank)) / 12.0;
    else
      value = AtofClassic(upper);
    unit = defaultUnit;
  } else {
    // The first word sets the unit of the whole sum. In 10' 6" the foot mark is at 2, so "10" is
    // read before it, and the 6 between the two marks is turned into feet and added: 10.5. Words
    // after the second are ignored.
    value = first.position == 0 ? 0.0 : AtofClassic(std::string_view(upper).substr(0, first.position));
    unit = first.unit;
    // A second part needs at least two more characters, a digit and its mark. The word must also
    // start beyond first.end, or there would be no number between the two words.
    if (first.end + 1 < upper.size()) {
      const Keyword second = FirstKeyword(upper, first.end, words.table);
      if (second.position != std::string::npos && second.position > first.end)
        value += AtofClassic(std::string_view(upper).substr(first.end, second.position - first.end)) *
                 UnitRatio(second.unit, unit);
    }
  }
  if (value == 0.0 && nonZeroDigit)
    return false;

  const bool pointsAtActualSize = Qry_IsActualSize() && unit == kPoint;
  // Stepping works in the unit of the text, before conversion to world units. Steps 1 and 2 go to
  // the next whole number up or down: 2.5 becomes 3 or 2. Other values, such as the 0 of the plain
  // parsers, leave it unchanged.
  switch (step) {
  case 1:
    value = std::floor(value + 1.0);
    break;
  case 2:
    value = std::ceil(value - 1.0);
    break;
  case 3:
    // Feet step by whole inches unless decimal feet are set. The extra 0.001 absorbs rounding
    // error from the division by 12: 10' 11" gives floor(131 + 1.001) = 132 inches, so 11', even
    // if the product came out slightly below 131.
    if (unit == kFoot)
      value = GetUnitTypeSetting() == kParsedUnitDecimalFeet ? value + 0.1 : std::floor(value * 12.0 + 1.001) / 12.0;
    else if (unit == kMetre)
      value += 0.01;
    else if (pointsAtActualSize)
      value += 0.1;
    else
      value = std::floor(value + 1.001);
    break;
  case 4:
    // The mirror of step 3: 11' gives ceil(132 - 1.001) = 131 inches, so 10' 11".
    if (unit == kFoot)
      value = GetUnitTypeSetting() == kParsedUnitDecimalFeet ? value - 0.1 : std::ceil(value * 12.0 - 1.001) / 12.0;
    else if (unit == kMetre)
      value -= 0.01;
    else if (pointsAtActualSize)
      value -= 0.1;
    else
      value = std::ceil(value - 1.001);
    break;
  case 5:
    // Moves to the next tenth instead of adding one: 1.25 gives (12 + 1) / 10 = 1.3, and step 6
    // gives (13 - 1) / 10 = 1.2.
    value = (std::floor(value * 10.0) + 1.0) / 10.0;
    break;
  case 6:
    value = (std::ceil(value * 10.0) - 1.0) / 10.0;
    break;
  default:
    break;
  }
  // Clamping follows the step, so stepping down from a small length also stops at 0.
  if (clampAtZero && value < 0.0)
    value = 0.0;
  // A bare number without a default unit has already been refused, so this catches a table word
  // whose own unit is 0.
  if (unit == 0)
    return false;

  if (pointsAtActualSize) {
    out.displayText = FormatPoints(value, true);
    out.plainText = FormatPoints(value, false);
    out.logical = WorldToLogical(value * UnitRatio(kPoint, m_worldUnit));
    return true;
  }
  const double world = unit == m_worldUnit ? value : value * UnitRatio(unit, m_worldUnit);
  // The display follows the unit typed, not the scale's: "2 M 50 CM" on a foot scale is stored as
  // about 8.2 feet but shown as 2.5 m.
  const bool metric = unit == kMetre || unit == kCentimetre;
  out.logical = WorldToLogical(world);
  out.displayText = FormatWorldValue(world, metric, true, 1);
  out.plainText = FormatWorldValue(world, metric, false, 1);
  return true;
}

bool kDgmScale::ParseLengthText(std::string_view text, int& logical, bool clampAtZero) const
{
  // The logical value is copied on failure too, so the caller's number becomes 0 and must not be
  // used as a kept default.
  ParsedLength parsed;
  const bool ok = ParseLength(0, text, kFoot, parsed, clampAtZero, TypedUnitWords());
  logical = parsed.logical;
  return ok;
}

bool kDgmScale::ParseLengthTextInvariant(std::string_view text, int& logical, bool clampAtZero) const
{
  // Uses the fixed words, so the result does not change with SetTypedUnitWords.
  ParsedLength parsed;
  const bool ok = ParseLength(0, text, kFoot, parsed, clampAtZero, FixedUnitWords());
  logical = parsed.logical;
  return ok;
}

int kDgmScale::GetLengthSetting(std::string_view section, std::string_view key, std::string_view defaultText,
                                int defaultLogical) const
{
  const std::string text = IniReadString(section, key, defaultText);
  if (text.empty())
    return defaultLogical;
  ParsedLength parsed;
  // With default unit 0 a bare number such as "12" is refused and defaultLogical is returned.
  // Negative lengths become 0. The default text goes through the same parse, so it needs a unit as
  // well.
  return ParseLength(0, text, 0, parsed, true, FixedUnitWords()) ? parsed.logical : defaultLogical;
}

// The fields are left, top, right, bottom and line width, with inches as the default unit.
// Positive margins move the edges inward; top is lowered because y grows upward.
std::uint16_t kDgmScale::ParseMarginList(std::string_view text, SRect& rect, std::uint16_t width) const
{
  const UnitWords words = TypedUnitWords();
  for (int field = 0; field < 5 && !text.empty(); ++field) {
    const std::size_t comma = text.find(',');
    ParsedLength parsed;
    // A field that cannot be read leaves its edge or the width as it was, but still uses up its
    // place in the list.
    if (ParseLength(0, text.substr(0, comma), kInch, parsed, false, words)) {
      switch (field) {
      case 0:
        rect.left += parsed.logical;
        break;
      case 1:
        rect.top -= parsed.logical;
        break;
      case 2:
        rect.right -= parsed.logical;
        break;
      case 3:
        rect.bottom += parsed.logical;
        break;
      default:
        width = static_cast<std::uint16_t>(parsed.logical);
        break;
      }
    }
    if (comma == std::string_view::npos)
      break;
    text.remove_prefix(comma + 1);
  }
  // Applied even when the list is empty, using the width passed in: width 4 moves each edge inward
  // by 2. An odd width loses its half unit, so 167 gives 83.
  const int half = width / 2;
  rect.left += half;
  rect.top -= half;
  rect.right -= half;
  rect.bottom += half;
  return width;
}

bool kDgmScale::StepPointSizeText(int step, std::string_view text, std::string& displayText, std::string& plainText,
                                  int largest, const std::vector<std::string>& pointWords) const
{
  const std::string upper = AsciiUpper(TextUtil::Trim(text, kBlanks));
  std::size_t wordAt = std::string::npos;
  // The first word in list order that occurs decides where the number ends, not the leftmost one.
  // When none occurs, both output texts are left untouched.
  for (const std::string& word : pointWords)
    if (!word.empty() && (wordAt = upper.find(word)) != std::string::npos)
      break;
  if (wordAt == std::string::npos)
    return false;
  const std::string number = upper.substr(0, wordAt);
  std::string formatted;
  // Tenths are kept only at actual size and when the text has a decimal point. Otherwise the size
  // is read as an integer, and "10.5 pt" counts as 10.
  if (Qry_IsActualSize() && upper.find('.') != std::string::npos) {
    double size = wordAt == 0 ? 0.0 : AtofClassic(number);
    const double steps[] = {0.0, 1.0, -1.0, 0.1, -0.1};
    if (step >= 1 && step <= 4)
      size += steps[step];
    // Limited after the step, so stepping down from 4 stays at 4. A whole result drops its
    // decimal: "11.0 pt" stepped up becomes "12".
    size = std::min<double>(std::max(size, 4.0), largest);
    formatted = FormatFixed(size, size == std::floor(size) ? 0 : 1) + " ";
  } else {
    // A text that starts with the point word has no number and reads as 0, which the lower limit
    // raises to 4.
    long long size = std::strtoll(number.c_str(), nullptr, 10);
    if (step == 2 || step == 4)
      --size;
    else if (step == 1 || step == 3)
      ++size;
    size = std::min<long long>(std::max<long long>(size, 4), largest);
    formatted = std::to_string(size) + " ";
  }
  displayText = formatted + LoadResString(6659);
  plainText = formatted;
  // Removes the blank that separates the number from the unit in the display text.
  plainText.pop_back();
  return true;
}
