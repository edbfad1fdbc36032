/*
 * Carries the points of a station line into an editable grid and back, converting between logical
 * units and the text a user types. Load fills the grid from the line; SaveToStationLine parses the
 * rows through ParseStation and ParseDistance, checks them, and replaces the line's points once no
 * row has been refused. Both use the page's increment state: a station typed as N+M is multiplied
 * out with m_increment, so ExchangeIncrement has to take a newly typed increment before the rows
 * are saved. ImportRawFile goes past the grid straight into the line and then loads the grid
 * again.
 */
#include "measure/stations/StationPointsPage.h"

#include "afx/MessageBox.h"
#include "core/app/CAppCommon.h"
#include "core/language/LoadResString.h"
#include "core/language/MessageTexts.h"
#include "geometry/kDgmScale.h"
#include "shapes/stations/FmMarker.h"
#include "shapes/stations/kStationLn.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>

namespace {
constexpr UINT kRightText = 5586;  // "Right (%c)": its first word marks the right side
constexpr UINT kStationTooLarge = 5592;
constexpr UINT kDistanceTooLarge = 5593;
constexpr UINT kNoDirection = 5594;
constexpr char kIncrementRange[] = "Please enter an integer between 0 and 1000.";
constexpr double kInchesPerFoot = 12.0;

std::string_view Trimmed(std::string_view text)
{
  // Blanks alone are cut, so a tab stays. The result is a view into the caller's text and must not
  // outlive it.
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos)
    return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// The number at the start of the text, read up to the first character that cannot continue it
// (a leading "+" allowed); 0 when the text starts with none.
double LeadingNumber(std::string_view text)
{
  // std::from_chars takes a leading minus but no plus, so "+5" would read as 0 without this.
  if (text.starts_with('+'))
    text.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() ? value : 0.0;
}

void ShowMessage(const std::string& text)
{
  // Without an application object the message is dropped, but the callers still refuse the input.
  if (CAppCommon* app = GetAppCommon())
    app->ShowMessage(text, MB_OK | MB_ICONEXCLAMATION);
}

// The first word of the right side's text: "Right".
std::string RightWord()
{
  const std::string text = LoadResString(kRightText);
  return text.substr(0, text.find(' '));
}

std::int64_t Magnitude(std::int64_t value)
{
  return value < 0 ? -value : value;
}
}  // namespace

// The line and the scale are kept by reference and must outlive the page. Load still has to be
// called to bring the line's points into the grid.
StationPointsPage::StationPointsPage(kStationLn& line, const kDgmScale& scale, bool metric)
    : m_line(line), m_scale(scale), m_metric(metric), m_increment(line.Qry_Increment()), m_grid(metric)
{}

void StationPointsPage::Load()
{
  m_increment = m_line.Qry_Increment();
  std::vector<std::string> sides;
  m_line.Qry_SideTexts(sides);
  m_grid.SetChoices(sides);
  // Load runs again after an import, so the old rows go first or the points would be listed twice.
  m_grid.DeleteAllRows();
  for (const auto& point : m_line.Qry_StationPoints()) {
    // The cells hold the forms the user types: no unit words, so they read back as they show.
    std::string station;
    m_line.FormatStation(station, point->Qry_Station(), m_scale, m_metric, false);
    std::string side;
    if (sides.size() >= 2)
      side = point->Qry_Offset() > 0 ? sides[0] : sides[1];
    // Magnitude works in 64 bits because the smallest 32-bit offset has the magnitude 2147483648,
    // one more than a 32-bit value holds; the cap brings it back into range before the cast.
    const std::int32_t offset = static_cast<std::int32_t>(
        std::min<std::int64_t>(Magnitude(point->Qry_Offset()), std::numeric_limits<std::int32_t>::max()));
    m_grid.AddRow(
        {point->GetId(), point->GetDescription(), station, side, FormatFmDistance(offset, m_scale, m_metric, false)});
  }
  if (m_grid.Qry_RowCount() == 0)
    m_grid.AddNewRow();
}

bool StationPointsPage::ExchangeIncrement(const std::string& text)
{
  const std::string_view trimmed = Trimmed(text);
  unsigned value = 0;
  // Parsing into an unsigned value refuses a sign, and comparing `end` with the end of the text
  // refuses trailing characters, so "-5", "+5" and "12x" all fail. The limit of 1000 keeps the
  // later cast to WORD exact.
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size() || value > kLargestIncrement) {
    ShowMessage(kIncrementRange);
    return false;
  }
  m_increment = static_cast<WORD>(value);
  return true;
}

double StationPointsPage::ParseDistance(const std::string& text, std::int32_t unitKind) const
{
  const std::string_view trimmed = Trimmed(text);
  if (trimmed.empty())
    return 0.0;
  if (m_metric)
    return LeadingNumber(trimmed) * kDgmScale::UnitRatio(kDgmScale::kMetre, unitKind);
  // Feet, and inches after the first blank.
  double feet = 0.0;
  // The first blank splits feet from inches: "5 6" gives 5 + 6 / 12 = 5.5 feet, while "5.5"
  // without a blank is read as feet alone.
  const auto blank = trimmed.find(' ');
  if (blank == std::string_view::npos) {
    feet = LeadingNumber(trimmed);
  } else {
    const std::string_view inches = Trimmed(trimmed.substr(blank + 1));
    feet = LeadingNumber(trimmed.substr(0, blank)) + LeadingNumber(inches) / kInchesPerFoot;
  }
  return feet * kDgmScale::UnitRatio(kDgmScale::kFoot, unitKind);
}

int StationPointsPage::ParseStation(const std::string& text) const
{
  std::string_view trimmed = Trimmed(text);
  if (trimmed.empty())
    return 0;
  const char first = trimmed.front();
  // Leading signs are removed before the search for "+", or "+5" would pass for the segment form
  // with an empty segment. The first character is kept above, because a leading minus negates the
  // whole station at the end.
  while (!trimmed.empty() && (trimmed.front() == '+' || trimmed.front() == '-'))
    trimmed.remove_prefix(1);
  const std::int32_t world = m_scale.Qry_WorldUnit();
  double value = 0.0;
  const auto plus = trimmed.find('+');
  if (plus == std::string_view::npos) {
    value = ParseDistance(std::string(trimmed), world);
  } else {
    // Segment N (from 0) of the page's increment, and M into it, in the unit of the unit flag.
    const std::int32_t unit = m_metric ? kDgmScale::kMetre : kDgmScale::kFoot;
    // With an increment of 100, "2+5 6" in feet is 2 * 100 + 5.5 = 205.5 feet, and "-2+5" is -205
    // feet. The sum is formed in feet or metres, since the increment counts in that unit, and
    // converted afterwards.
    const double segment = LeadingNumber(trimmed.substr(0, plus));
    const double into = ParseDistance(std::string(trimmed.substr(plus + 1)), unit);
    value = (segment * m_increment + into) * kDgmScale::UnitRatio(unit, world);
  }
  if (first == '-')
    value = -value;
  return m_scale.WorldToLogical(value);
}

bool StationPointsPage::SaveToStationLine(std::optional<GridCell>& open)
{
  using Grid = StationPointsGrid;
  // An empty word would be found in every direction text and turn every offset negative, hence the
  // empty check before the search below.
  const std::string right = RightWord();
  // The points are gathered here first, so a refusal at a later row leaves the line as it was.
  kStationLn::StationPoints points;
  for (int row = 0; row < m_grid.Qry_RowCount(); ++row) {
    const std::string& id = m_grid.Qry_Text(row, Grid::kIdColumn);
    const std::string& dir = m_grid.Qry_Text(row, Grid::kDirColumn);
    const std::int64_t station = ParseStation(m_grid.Qry_Text(row, Grid::kStationColumn));
    std::int64_t offset =
        m_scale.WorldToLogical(ParseDistance(m_grid.Qry_Text(row, Grid::kDistanceColumn), m_scale.Qry_WorldUnit()));
    // Right of the line is negative, left positive.
    if (!right.empty() && dir.find(right) != std::string::npos)
      offset = -offset;
    UINT message = 0;
    int column = 0;
    if (Magnitude(station) > kLargestValue) {
      message = kStationTooLarge;
      column = Grid::kStationColumn;
    } else if (Magnitude(offset) > kLargestValue) {
      message = kDistanceTooLarge;
      column = Grid::kDistanceColumn;
    } else if (station == 0 && offset == 0) {
      // A row whose station and distance both read as 0, as empty cells do, is skipped without a
      // message, even if it has an ID or a description. This comes before the direction check, so
      // a blank row needs no direction.
      continue;
    } else if (dir.empty()) {
      message = kNoDirection;
      column = Grid::kDirColumn;
    }
    if (message != 0) {
      ShowMessage(FormatNumberedMessage(message, {id}));
      open = GridCell{row, column};
      return false;
    }
    points.push_back(std::make_unique<kStationPt>(static_cast<std::int32_t>(station), static_cast<std::int32_t>(offset),
                                                  id, m_grid.Qry_Text(row, Grid::kDescriptionColumn)));
  }
  // Every row has passed by now. The limit checks also make the casts to 32 bits above exact, as
  // kLargestValue is far below the 32-bit maximum.
  m_line.DeleteAllPoints();
  for (auto& point : points)
    m_line.Qry_StationPoints().push_back(std::move(point));
  m_line.SetIncrement(m_increment);
  return true;
}

bool StationPointsPage::ImportRawFile(const std::string& path, std::string& error)
{
  // The points as they were, so that a failed import loses none of them.
  kStationLn::StationPoints previous;
  // Clones are needed because the line is emptied before the import.
  for (const auto& point : m_line.Qry_StationPoints())
    previous.push_back(point->Clone());
  m_line.DeleteAllPoints();
  if (!m_line.ImportLtiFile(path, m_scale, error)) {
    // A failed import may have added points before it stopped; they are removed so that the
    // restored ones stand alone.
    m_line.DeleteAllPoints();
    for (auto& point : previous)
      m_line.Qry_StationPoints().push_back(std::move(point));
    return false;
  }
  Load();
  return true;
}

std::vector<int> StationPointsColumnWidths(int headerWidth, int gridWidth, int scrollBarWidth)
{
  // Column 0 half as wide again (integer halves), the rest shared out beside the scroll bar.
  const int first = headerWidth + headerWidth / 2;
  // For a header of 40, a grid of 500 and a scroll bar of 17, the first column is 60 and 423
  // remain: 169 for the second and 84 for each of the other three. Integer division leaves 2 units
  // unused. The 64-bit product keeps `rest` * 40 from overflowing.
  const int rest = gridWidth - first - scrollBarWidth;
  const int second = static_cast<int>(static_cast<std::int64_t>(rest) * 40 / 100);
  const int third = (rest - second) / 3;
  return {first, second, third, third, third};
}
