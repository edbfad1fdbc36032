/*
 * Pins the table of serial class names and schema words: its size, a few fixed positions, unique
 * names, and the rows that differ from plain schema 1. A second test compares the classes
 * registered in the process with that table.
 */
#include "core/tables/SerialClassTable.h"

#include "afx/CRuntimeClass.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {
TEST(SerialClassTable, SchemasAndOrder)
{
  EXPECT_EQ(kSerialClasses.size(), 134u);
  EXPECT_EQ(kSerialClasses.front().name, "kPrtSettingsDrawing");
  EXPECT_EQ(kSerialClasses[2].name, "kRect");
  EXPECT_EQ(kSerialClasses[27].name, "viColor");
  EXPECT_EQ(kSerialClasses.back().name, "kZone");
  std::set<std::string_view> names;
  for (const SerialClassEntry& entry : kSerialClasses)
    EXPECT_TRUE(names.insert(entry.name).second) << entry.name;

  const struct {
    const char* name;
    UINT word;
  } cases[] = {
      {"kRect", 1},
      {"viColor", 1},
      {"CSpellDictionaryUser", 100 | VERSIONABLE_SCHEMA},
      {"CSpellDictionaryCustom", 100 | VERSIONABLE_SCHEMA},
      {"CSpellDictionaryReplace", 100 | VERSIONABLE_SCHEMA},
      {"CSpellWordPair", 100 | VERSIONABLE_SCHEMA},
      {"kCallout", 2 | VERSIONABLE_SCHEMA},
      {"kCustomListMarker", 2},
      {"Label", 41 | VERSIONABLE_SCHEMA},
      {"FontComboBox", 41 | VERSIONABLE_SCHEMA},
      {"kZone", 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SerialSchemaOf(c.name), c.word) << c.name;
  int special = 0;
  // Adding a bool counts the rows whose schema is not 1 or that are versionable; the eight are the
  // cases above minus kRect, viColor and kZone.
  for (const SerialClassEntry& entry : kSerialClasses)
    special += entry.schema != 1 || entry.versionable;
  EXPECT_EQ(special, 8);
  EXPECT_EQ(FindSerialClass("krect"), nullptr);
  EXPECT_THROW(SerialSchemaOf("NotAClass"), std::invalid_argument);
}

// Every class registered in this process whose name is in the table registers the table's schema.
TEST(SerialClassTable, RegisteredClassesFollowTheTable)
{
  EXPECT_EQ(SerialClassMismatches(), std::vector<std::string>{});
  // An empty registry would also give no mismatches, so this proves that at least one table class
  // is registered.
  EXPECT_NE(CRuntimeClass::FromName("viColor"), nullptr);
}
}  // namespace
