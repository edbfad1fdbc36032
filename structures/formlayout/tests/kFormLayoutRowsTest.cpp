/*
 * Checks how a form layout turns the tags on its lines into form rows. The row's rectangle comes
 * from the lines around the tag: its host gives the left side, a vertical line to the right ends
 * it, and the nearest horizontal lines above and below close it. The row then takes the tag's
 * properties, style, name and certain flags. RowLayout builds a layout from pairs of points and
 * puts tags on it, and Frame supplies the grid that the tests share.
 */
#include "forms/rows/fiFormRow.h"
#include "shapes/styles/ksText.h"
#include "structures/formlayout/flElement.h"
#include "structures/formlayout/flLine.h"
#include "structures/formlayout/kFormLayout.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// A shape's bounds run one unit outside its rectangle.
SRect BoundsOf(const SRect& r)
{
  // Top is the larger y, so it moves outwards by adding: a row from 3000 down to 0 has bounds from
  // 3001 to -1.
  return SRect(r.left - 1, r.top + 1, r.right + 1, r.bottom - 1);
}

// A layout of lines made in code, with tags put on them by line and fraction.
struct RowLayout {
  explicit RowLayout(const std::vector<std::pair<SPoint, SPoint>>& ends)
  {
    std::vector<std::unique_ptr<kShape>> lines;
    for (const auto& [from, to] : ends)
      lines.push_back(std::make_unique<flLine>(from, to));
    layout = std::make_unique<kFormLayout>(lines);
    std::vector<kShape*> members;
    // Tag relies on ids having the same order as ends, so the lines must be listed in the order
    // they were given.
    layout->Qry_Members().Qry_Lines(members);
    for (kShape* member : members)
      ids.push_back(member->Qry_Id());
  }
  // A tag 200 long at the fraction of the line given by its index in the constructor's list.
  flElement& Tag(std::size_t line, double position)
  {
    kShape* host = nullptr;
    layout->Qry_FormMembers().Lookup(ids[line], host);
    const olLn segment = static_cast<flLine*>(host)->Qry_JoinedLine();
    auto tag = std::make_unique<flElement>(static_cast<std::int32_t>(ids[line]), segment, position, 200.0);
    // Taken before the move: the member list then owns the tag, but the object stays where it is,
    // so the reference remains good while the layout lives.
    flElement& added = *tag;
    layout->Qry_FormMembers().AddTail(std::move(tag));
    layout->Exec_Recalc();
    return added;
  }
  std::vector<std::unique_ptr<kShape>> Rows()
  {
    std::vector<std::unique_ptr<kShape>> rows;
    layout->Exec_BuildFormRows(rows);
    return rows;
  }

  std::unique_ptr<kFormLayout> layout;
  std::vector<DWORD> ids;
};

// Bottom, top, left border, right border, a divider at x 2000 and a middle line from x 500.
enum Line { kBottom, kTop, kLeft, kRight, kDivider, kMiddle };
// The order of the ends must match the enum, whose values index ids. Without the middle line there
// are only five ids, so kMiddle may be used only when withMiddle is true.
RowLayout Frame(bool withMiddle)
{
  std::vector<std::pair<SPoint, SPoint>> ends = {{SPoint(0, 0), SPoint(6000, 0)},
                                                 {SPoint(0, 3000), SPoint(6000, 3000)},
                                                 {SPoint(0, 0), SPoint(0, 3000)},
                                                 {SPoint(6000, 0), SPoint(6000, 3000)},
                                                 {SPoint(2000, 0), SPoint(2000, 3000)}};
  if (withMiddle)
    ends.push_back({SPoint(500, 1500), SPoint(6000, 1500)});
  return RowLayout(ends);
}

TEST(FormLayoutRows, CellsGiveRowsOrNone)
{
  // A tag at 0.5 on the left border is at y 1500, exactly the height of the middle line, which is
  // passed over in favour of 3000 and 0. At 0.25 it is at y 750, so the middle line closes the row
  // at 1500. A tag on the middle line gives a row from x 500, where that line starts, and not from
  // the tag itself. The divider at 2000 ends a row only for row type 40.
  struct Case {
    const char* name;
    bool middle;
    Line line;
    double position;
    int rowType;
    std::optional<SRect> row;
  } cases[] = {
      {"left border reaches the right border", false, kLeft, 0.5, 0, SRect(0, 3000, 6000, 0)},
      {"row type 40 ends at the divider", false, kLeft, 0.5, 40, SRect(0, 3000, 2000, 0)},
      {"nothing to the right", false, kRight, 0.5, 0, std::nullopt},
      {"probe on a line's height takes the next ones", true, kLeft, 0.5, 0, SRect(0, 3000, 6000, 0)},
      {"on a horizontal line from its start x", true, kMiddle, 0.25, 0, SRect(500, 3000, 6000, 0)},
      {"below the middle line", true, kLeft, 0.25, 0, SRect(0, 1500, 6000, 0)},
  };
  for (const Case& c : cases) {
    RowLayout layout = Frame(c.middle);
    flElement& tag = layout.Tag(c.line, c.position);
    // Zero in the table means that the property is not set at all.
    if (c.rowType != 0)
      tag.SetPropertyInt(1901, c.rowType);
    const auto rows = layout.Rows();
    if (!c.row) {
      EXPECT_TRUE(rows.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(rows.size(), 1u) << c.name;
    ASSERT_NE(dynamic_cast<fiFormRow*>(rows[0].get()), nullptr) << c.name;
    EXPECT_EQ(rows[0]->Qry_Bounds(), BoundsOf(*c.row)) << c.name;
  }
}

TEST(FormLayoutRows, RowsFollowTheMemberList)
{
  RowLayout layout = Frame(true);
  layout.Tag(kLeft, 0.25).SetProperty(508, "lower");
  layout.Tag(kLeft, 0.75).SetProperty(508, "upper");
  const auto rows = layout.Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->Qry_Property(508), "lower");
  // The lower tag is at y 750 and gets 1500 as its top, the upper one is at 2250 and gets 3000;
  // the bounds add one unit to each.
  EXPECT_EQ(rows[0]->Qry_Bounds().top, 1501);
  EXPECT_EQ(rows[1]->Qry_Property(508), "upper");
  EXPECT_EQ(rows[1]->Qry_Bounds().top, 3001);
}

TEST(FormLayoutRows, RowTakesTheTagsPropertiesNameAndStyle)
{
  RowLayout layout = Frame(false);
  flElement& tag = layout.Tag(kLeft, 0.5);
  tag.SetProperty(1905, "7");
  // Set only to show that it stays behind, while 1905 is carried over to the row.
  tag.SetProperty(fiFormRow::kPropFirstEdit, "stamp");
  tag.Qry_Style().SetProfile(33);
  auto rows = layout.Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->Qry_Property(1905), "7");
  EXPECT_EQ(rows[0]->Qry_Properties().count(formItem::kPropName), 0u) << "the map is replaced";
  EXPECT_EQ(rows[0]->Qry_Properties().count(19), 0u) << "no name, no description";
  EXPECT_EQ(rows[0]->Qry_Properties().count(fiFormRow::kPropFirstEdit), 0u);
  EXPECT_EQ(rows[0]->Qry_Style().Qry_RawProfile(), 33);

  LOGFONT font{};
  tag.Qry_Style().Exec_EnsureText(font, 0, 0)->SetText("Witness");
  // Built again from the same tag, which now has a text, so property 19 appears where it was
  // missing before.
  rows = layout.Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->Qry_Property(19), "Witness");
}

TEST(FormLayoutRows, FlagsFollowTheTagBothWays)
{
  // Pairs a flag on the tag with the flag it controls on the row. Those from set 14 arrive in
  // another set, such as 0x4 as 0x10000 in set 6, while those from set 1 keep their place.
  struct Copy {
    int fromSet;
    DWORD fromBit;
    int toSet;
    DWORD toBit;
  } copies[] = {
      {14, 0x1, 13, 0x1}, {14, 0x4, 6, 0x10000},          {1, 0x4000000, 1, 0x4000000},  {1, 0x2000, 1, 0x2000},
      {14, 0x8, 13, 0x8}, {1, 0x20000000, 1, 0x20000000}, {1, 0x40000000, 1, 0x40000000}};
  // The pass with the flags off shows that the row's flags are cleared as well as set, so a flag
  // that a new row might have by default must not survive.
  for (bool on : {true, false}) {
    RowLayout layout = Frame(false);
    flElement& tag = layout.Tag(kLeft, 0.5);
    for (const Copy& copy : copies)
      tag.SetFlag(copy.fromSet, copy.fromBit, on);
    const auto rows = layout.Rows();
    ASSERT_EQ(rows.size(), 1u);
    for (const Copy& copy : copies)
      EXPECT_EQ(rows[0]->Qry_Flag(copy.toSet, copy.toBit) != 0, on) << copy.toSet << " " << copy.toBit;
  }
}

}  // namespace
