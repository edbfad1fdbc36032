/*
 * Checks how the list treats its positions: growth when a value is set past the end, typed reads
 * that do not convert, replacement, removal, cutting and copying by value. Each test builds its
 * own list with MixedList, so no test depends on changes made by another.
 */
#include "web/CefListValue.h"

#include <gtest/gtest.h>

namespace {

// Position 2 is skipped, so setting 3 leaves a gap: five positions, one of them unset.
CefListValue MixedList()
{
  CefListValue list;
  list.SetString(0, "https://tiles.example/{z}/{x}/{y}.png");
  list.SetBool(1, true);
  list.SetInt(3, 7);
  list.SetDouble(4, 2.5);
  return list;
}

TEST(CefListValue, SettingBeyondTheEndGrowsWithUnsetPositions)
{
  const CefListValue list = MixedList();
  ASSERT_EQ(list.GetSize(), 5u);
  EXPECT_EQ(list.GetType(0), VTYPE_STRING);
  EXPECT_EQ(list.GetType(1), VTYPE_BOOL);
  EXPECT_EQ(list.GetType(2), VTYPE_NULL);
  EXPECT_EQ(list.GetType(3), VTYPE_INT);
  EXPECT_EQ(list.GetType(4), VTYPE_DOUBLE);
  // Index 5 is one past the end and reads as invalid, unlike the unset position 2, which exists
  // and is null.
  EXPECT_EQ(list.GetType(5), VTYPE_INVALID);
}

TEST(CefListValue, APositionOfAnotherTypeReadsAsTheEmptyValue)
{
  const CefListValue list = MixedList();
  // Each row lists what all four getters give for one position. The integer 7 reads as 0.0 through
  // GetDouble, so even numbers are not converted into each other.
  struct Case {
    const char* name;
    std::size_t index;
    bool asBool;
    int asInt;
    double asDouble;
    std::string asString;
  } cases[] = {
      {"text", 0, false, 0, 0.0, "https://tiles.example/{z}/{x}/{y}.png"},
      {"boolean", 1, true, 0, 0.0, ""},
      {"unset", 2, false, 0, 0.0, ""},
      {"integer", 3, false, 7, 0.0, ""},
      {"double", 4, false, 0, 2.5, ""},
      {"beyond the end", 9, false, 0, 0.0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(list.GetBool(c.index), c.asBool) << c.name;
    EXPECT_EQ(list.GetInt(c.index), c.asInt) << c.name;
    EXPECT_EQ(list.GetDouble(c.index), c.asDouble) << c.name;
    EXPECT_EQ(list.GetString(c.index), c.asString) << c.name;
  }
}

TEST(CefListValue, SettingReplacesTheValueAndItsType)
{
  CefListValue list = MixedList();
  list.SetString(3, "7");
  // The text "7" is not parsed as a number.
  EXPECT_EQ(list.GetInt(3), 0);
  EXPECT_EQ(list.GetString(3), "7");
  list.SetNull(0);
  EXPECT_EQ(list.GetType(0), VTYPE_NULL);
  EXPECT_EQ(list.GetSize(), 5u);
}

TEST(CefListValue, RemoveAndSetSizeShiftAndCut)
{
  CefListValue list = MixedList();
  // Index 5 equals the size, so nothing is removed. Removing position 0 then moves the rest down
  // by one, which brings the 7 from 3 to 2.
  EXPECT_FALSE(list.Remove(5));
  EXPECT_TRUE(list.Remove(0));
  EXPECT_EQ(list.GetType(0), VTYPE_BOOL);
  EXPECT_EQ(list.GetInt(2), 7);
  list.SetSize(2);
  EXPECT_EQ(list.GetSize(), 2u);
  EXPECT_EQ(list.GetType(2), VTYPE_INVALID);
  list.Clear();
  EXPECT_EQ(list, CefListValue());
}

TEST(CefListValue, ANestedListIsCopiedAndComparedByValue)
{
  CefListValue centre;
  centre.SetDouble(0, 52.5);
  centre.SetDouble(1, 13.4);
  CefListValue list = MixedList();
  list.SetList(2, centre);
  EXPECT_EQ(list.GetType(2), VTYPE_LIST);
  EXPECT_EQ(list.GetList(2), centre);
  EXPECT_EQ(list.GetList(0).GetSize(), 0u);
  EXPECT_EQ(list.GetList(9).GetSize(), 0u);

  CefListValue copy = list;
  // Storing the changed `centre` again alters `list` alone.
  centre.SetDouble(1, 0.0);
  list.SetList(2, centre);
  // The copy keeps its own nested list.
  EXPECT_DOUBLE_EQ(copy.GetList(2).GetDouble(1), 13.4);
  EXPECT_NE(copy, list);
  copy = list;
  EXPECT_EQ(copy, list);
}
}  // namespace
