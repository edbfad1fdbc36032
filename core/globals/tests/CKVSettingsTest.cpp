/*
 * Checks the unit keyword table that CKVSettings builds and its map of named settings. The table
 * must be complete after construction and the same after a rebuild, and snapshots of the map must
 * be independent of later changes.
 */
#include "core/globals/CKVSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(CKVSettings, BuildsTheWorldUnitTable)
{
  const CKVSettings settings;
  // The comparison goes index by index, so order counts as well as content. Spellings of one unit
  // share its number, and the three with 6 are also the point words.
  const std::pair<const char*, int> expected[] = {{"IN", 4},    {"INCH", 4}, {"\"", 4},  {"FT", 2},         {"FOOT", 2},
                                                  {"FEET", 2},  {"'", 2},    {"CM", 5},  {"CENTIMETER", 5}, {"M", 3},
                                                  {"METER", 3}, {"PT", 6},   {"PTS", 6}, {"POINT", 6}};
  ASSERT_EQ(settings.WorldUnits().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(settings.WorldUnits()[i]->Keyword(), expected[i].first) << i;
    EXPECT_EQ(settings.WorldUnits()[i]->Unit(), expected[i].second) << i;
    EXPECT_TRUE(settings.WorldUnits()[i]->IsKindOf(RUNTIME_CLASS(kWorldUnit)));
  }
  EXPECT_EQ(settings.PointWords(), (std::vector<std::string>{"PT", "PTS", "POINT"}));
}

TEST(CKVSettings, RebuildingDoesNotDuplicate)
{
  CKVSettings settings;
  // The constructor has already built the table, so this is the second build.
  settings.BuildWorldUnitTable();
  EXPECT_EQ(settings.WorldUnits().size(), 14u);
  EXPECT_EQ(settings.PointWords().size(), 3u);
}

TEST(CKVSettings, SnapshotsApplyAndClear)
{
  CKVSettings settings;
  EXPECT_TRUE(settings.TakeSettingsSnapshot()->empty());
  settings.ApplySettingsSnapshot({{"Visual.Grid", "1"}, {"Snap.On", "yes"}});
  auto snapshot = settings.TakeSettingsSnapshot();
  // Applying merges: keys not named keep their values, and "snap.on" and "Snap.On" are two keys.
  settings.ApplySettingsSnapshot({{"Visual.Grid", "2"}, {"snap.on", "no"}, {"Snap.On", "yes"}});
  EXPECT_EQ(settings.Settings(),
            (CKVSettings::SettingsMap{{"Visual.Grid", "2"}, {"Snap.On", "yes"}, {"snap.on", "no"}}));
  EXPECT_EQ(*snapshot, (CKVSettings::SettingsMap{{"Visual.Grid", "1"}, {"Snap.On", "yes"}}));
  settings.ApplySettingsSnapshot(*snapshot);
  EXPECT_EQ(settings.Settings().at("Visual.Grid"), "1");
  // The older snapshot has no "snap.on", so applying it leaves that key in place.
  EXPECT_EQ(settings.Settings().at("snap.on"), "no");
  settings.ClearSettingsMap();
  EXPECT_TRUE(settings.Settings().empty());
  EXPECT_EQ(snapshot->size(), 2u);
}

}  // namespace
