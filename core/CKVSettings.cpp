/*
 * Keeps the settings in a map that can be copied out and merged back, and builds the word lists
 * used to recognise world units. The constructor fills the unit tables, so they are ready before
 * any setting exists; clearing the settings leaves them alone.
 */
#include "core/CKVSettings.h"

#include <boost/algorithm/string/split.hpp>

#include <string_view>
#include <utility>

namespace {

struct UnitRow {
  int unit;
  std::string_view words;  // separated by '|'
};

constexpr UnitRow kUnitRows[] = {
    {kWorldUnit::kInch, "IN|INCH|\""},
    {kWorldUnit::kFoot, "FT|FOOT|FEET|'"},
    {kWorldUnit::kCentimetre, "CM|CENTIMETER"},
    {kWorldUnit::kMetre, "M|METER"},
    {kWorldUnit::kPoint, "PT|PTS|POINT"},
};

constexpr std::string_view kPointWords[] = {"PT", "PTS", "POINT"};

}  // namespace

CKVSettings::CKVSettings() { BuildWorldUnitTable(); }

CKVSettings::~CKVSettings() = default;

std::unique_ptr<CKVSettings::SettingsMap> CKVSettings::TakeSettingsSnapshot() const {
  return std::make_unique<SettingsMap>(m_settings);
}

// Merges rather than replaces: keys missing from the snapshot keep their present values. To get
// exactly the snapshot's state, call ClearSettingsMap first.
void CKVSettings::ApplySettingsSnapshot(const SettingsMap& snapshot) {
  for (const auto& [key, value] : snapshot) {
    auto it = m_settings.find(key);
    if (it == m_settings.end())
      m_settings.emplace(key, value);
    else if (it->second != value)
      it->second = value;
  }
}

void CKVSettings::ClearSettingsMap() { m_settings.clear(); }

void CKVSettings::BuildWorldUnitTable() {
  m_worldUnits.clear();
  m_pointWords.clear();
  for (const UnitRow& row : kUnitRows) {
    // Splitting an empty text would yield one empty word.
    if (row.words.empty()) continue;
    std::vector<std::string> words;
    boost::algorithm::split(words, row.words, [](char c) { return c == '|'; });
    for (auto& word : words) m_worldUnits.push_back(std::make_shared<kWorldUnit>(std::move(word), row.unit));
  }
  for (std::string_view word : kPointWords) m_pointWords.emplace_back(word);
}
