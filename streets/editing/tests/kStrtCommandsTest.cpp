/*
 * Drives streets with command and key events and checks the axis, the components and the queued
 * requests. Command and Key build an event for the fixture's window and hand it to the street,
 * which changes at once, while the fake machine keeps what was asked for. A new axis is queued as
 * a kCmdMorphPosition, followed by a kCmdRecalcStreets. Commands and keys left to the base get the
 * recalculation only if the base queued something.
 */
#include "core/app/CEditorInstance.h"
#include "core/testing/CaseDataOwner.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olOffsetArc.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "streets/editing/tests/StreetEditingSupport.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace street_commands_test {
using namespace street_editing_test;
using Strings = std::vector<std::string>;

class StreetCommands : public ::testing::Test {
protected:
  void Command(kStrt& street, UINT command, const SPoint& point = SPoint(0, 0))
  {
    event_cmd event(command, &window.context);
    event.SetPoint(point);
    street.Ntfy_event(event, machine);
  }
  void Key(kStrt& street, UINT code, int kind = event_keyboard::kKeyDown)
  {
    event_keyboard event(kind, code, 1, &window.context);
    street.Ntfy_event(event, machine);
  }
  static SPointArray Points(std::initializer_list<SPoint> points)
  {
    SPointArray array;
    for (const SPoint& p : points)
      array.Add(p);
    return array;
  }

  TempProfile profile;
  StreetWindow window;
  FakeCmdMachine machine;
};

TEST_F(StreetCommands, ProfilesReplaceTheAxis)
{
  const int tenFeet = kFeet.UnitsToLogical(10.0, kDgmScale::kFoot);
  struct Case {
    const char* name;
    UINT command;
    std::function<bool(const outlineFigure&)> expected;
  };
  const std::vector<Case> cases{
      {"a line", 33243,
       [](const outlineFigure& f) { return dynamic_cast<const olLn*>(&f) != nullptr && f.Qry_IsStraight(); }},
      {"an arc an eighth of the chord high", 33240,
       [](const outlineFigure& f) {
         // An eighth of the 1000 long chord is 125, with 1 unit of slack for rounding; the inner
         // abs accepts a bend to either side.
         return dynamic_cast<const olArc*>(&f) != nullptr && std::abs(std::abs(f.Qry_MidPoint().y) - 125) <= 1;
       }},
      {"a double arc through the middle", 33245,
       [](const outlineFigure& f) {
         const auto* p = dynamic_cast<const olPolyArc*>(&f);
         return p != nullptr && p->Qry_Parts().size() == 2 && p->Qry_Parts()[0]->Qry_End() == SPoint(500, 0);
       }},
      {"a triple arc at the thirds", 33248,
       [](const outlineFigure& f) {
         const auto* p = dynamic_cast<const olPolyArc*>(&f);
         // The joints lie at 1000 / 3 and 2000 / 3, rounded to whole units.
         return p != nullptr && p->Qry_Parts().size() == 3 && p->Qry_Parts()[0]->Qry_End() == SPoint(333, 0) &&
                p->Qry_Parts()[1]->Qry_End() == SPoint(667, 0);
       }},
      {"an offset arc of at most a quarter chord", 33244,
       [tenFeet](const outlineFigure& f) {
         const auto* o = dynamic_cast<const olOffsetArc*>(&f);
         // min(0.75 x 10 ft, 0.25 x 1000) is a quarter chord, which the figure may shorten further.
         return o != nullptr && 0.75 * tenFeet > 250.0 && o->Qry_OffsetValue() > 0.0 && o->Qry_OffsetValue() <= 250.0 &&
                o->Qry_TransitionRatio() == 1.33 && o->Qry_Position() == 0.5;
       }},
      {"a split arc is a double arc", 40080,
       [](const outlineFigure& f) {
         // The command that splits a segment works on a plain arc too. It is then queued with the
         // profile title 5535, not with 40080 as for a poly-arc.
         const auto* p = dynamic_cast<const olPolyArc*>(&f);
         return p != nullptr && p->Qry_Parts().size() == 2;
       }},
  };
  for (const Case& c : cases) {
    auto street = StreetOf(2, false);
    machine.commands.clear();
    Command(*street, c.command, SPoint(500, 0));
    EXPECT_TRUE(c.expected(*street->Qry_Axis())) << c.name;
    EXPECT_EQ(Recorded(machine), (Strings{"kCmdMorphPosition 5535", "kCmdRecalcStreets 0"})) << c.name;
    // The snapshot is the axis alone: loading it gives the straight axis back.
    street->LoadFromGlobalMem(machine.commands.front().snapshot);
    // A new street's axis is an olArc without a bend, not an olLn, so this also tells the restored
    // axis from the one of the line case.
    EXPECT_NE(dynamic_cast<const olArc*>(street->Qry_Axis()), nullptr) << c.name;
    EXPECT_TRUE(street->Qry_Axis()->Qry_IsStraight()) << c.name;
  }
}

TEST_F(StreetCommands, TheOffsetArcTakesThreeQuartersOfTheTravelLaneWidth)
{
  struct Case {
    const char* name;
    const char* settings;
    double offset;
  };
  // With 100 units to a foot, 2 ft gives 0.75 x 200 = 150, and the fallback gives 0.75 x 50 =
  // 37.5. Both stay under the quarter chord of 250, which would otherwise cap the offset.
  for (const Case& c : {Case{"two feet", "[StreetDefaults]\nTravelLaneWidth=2 ft\n", 150.0},
                        Case{"unreadable: the fallback 50", "[StreetDefaults]\nTravelLaneWidth=wide\n", 37.5}})
  {
    // Set up before the street and the command, since the offset depends on this setting.
    TempProfile settings(c.settings);
    auto street = StreetOf(1, false);
    Command(*street, 33244);
    const auto* axis = dynamic_cast<const olOffsetArc*>(street->Qry_Axis());
    ASSERT_NE(axis, nullptr) << c.name;
    EXPECT_NEAR(axis->Qry_OffsetValue(), c.offset, 1e-6) << c.name;
  }
}

TEST_F(StreetCommands, SegmentsOfAPolyArcAreSplitAndMergedAtTheGrip)
{
  auto street = StreetOf(1, false);
  street->SetAxis(std::make_unique<olPolyArc>(Points({SPoint(0, 0), SPoint(500, 0), SPoint(1000, 0)})));
  street->Exec_Layout();
  // The point at 250 lies inside the first part, so that part is split in two and the count goes
  // from 2 to 3.
  Command(*street, 40080, SPoint(250, 0));
  const auto* split = dynamic_cast<const olPolyArc*>(street->Qry_Axis());
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(split->Qry_Parts().size(), 3u);
  // The point at 500 is a vertex; the parts meeting there become one, leaving those from 0 to 250
  // and from 250 to 1000.
  Command(*street, 40081, SPoint(500, 0));
  EXPECT_EQ(dynamic_cast<const olPolyArc&>(*street->Qry_Axis()).Qry_Parts().size(), 2u);
  EXPECT_EQ(Recorded(machine), (Strings{"kCmdMorphPosition 40080", "kCmdRecalcStreets 0", "kCmdMorphPosition 40081",
                                        "kCmdRecalcStreets 0"}));
}

TEST_F(StreetCommands, SplittingALineRecordsNothing)
{
  auto street = StreetOf(1, false);
  // An olLn replaces the straight arc a street starts with, because that arc would be split into a
  // double arc.
  street->SetAxis(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  Command(*street, 40080, SPoint(500, 0));
  Command(*street, 40081, SPoint(500, 0));
  EXPECT_NE(dynamic_cast<const olLn*>(street->Qry_Axis()), nullptr);
  EXPECT_TRUE(machine.commands.empty());
}

TEST_F(StreetCommands, PropertiesOfferTheInteriorPageOnlyWithAFill)
{
  auto street = StreetOf(1, false);
  Command(*street, 33350);
  ASSERT_EQ(Recorded(machine), Strings{"kCmdEditStyle 5813"});
  EXPECT_EQ(machine.commands[0].pages, (std::vector<UINT>{1021}));
  street->SetSurface(kStrt::kPaved, kFeet);
  Command(*street, 33350);
  // The list is not cleared in between, so the second request is at index 1. The interior page
  // 1020 comes after 1021.
  EXPECT_EQ(machine.commands[1].pages, (std::vector<UINT>{1021, 1020}));
}

TEST_F(StreetCommands, OtherCommandsRecalculateOnlyWhenTheyRecordedSomething)
{
  auto street = StreetOf(1, false);
  // Bringing to the front is recorded by the base; an unknown command is not.
  Command(*street, 33280);
  ASSERT_FALSE(machine.commands.empty());
  // The recalculation is last in the queue, behind the base's own request.
  EXPECT_EQ(machine.commands.back().kind, "kCmdRecalcStreets");
  machine.commands.clear();
  Command(*street, 12345);
  EXPECT_TRUE(machine.commands.empty());
}

TEST_F(StreetCommands, WidthCommandsAreApplicableWithoutASelectedComponent)
{
  auto street = StreetOf(1, false);
  for (const UINT command : {33203u, 33204u, 33205u, 33206u, 33209u, 33218u, 33219u}) {
    std::string text = "unchanged";
    // The text is an output: for an enabled command the street also has to replace it.
    EXPECT_TRUE(street->Qry_CommandEnabled(command, text)) << command;
    EXPECT_NE(text, "unchanged") << command;
  }
  std::string text;
  EXPECT_FALSE(street->Qry_CommandEnabled(33207, text));
}

TEST_F(StreetCommands, F5StepsTheNameThroughTheStreetList)
{
  CaseDataOwner owner;
  CEditorInstance editor;
  editor.SetOwner(&owner);
  window.context.SetEditorInstance(&editor);
  auto street = StreetOf(1, false);
  Key(*street, 0x74);
  EXPECT_TRUE(machine.commands.empty()) << "an empty list names nothing";
  ASSERT_TRUE(editor.SetDocPropList("Class=Street;Name1=Main;Name2=Elm").m_ok);
  Key(*street, 0x74);
  EXPECT_EQ(street->Qry_NameText(), "Main");
  Key(*street, 0x74);
  EXPECT_EQ(street->Qry_NameText(), "Elm");
  // After the last name the list starts again from the first.
  Key(*street, 0x74);
  EXPECT_EQ(street->Qry_NameText(), "Main");
  EXPECT_EQ(Recorded(machine), (Strings{"kCmdMorphShape 5529", "kCmdMorphShape 5529", "kCmdMorphShape 5529"}));
}

TEST_F(StreetCommands, DeleteHidesASelectedStripeOrRemovesASelectedLane)
{
  auto street = StreetOf(2, false);
  kStCompColl& components = street->Qry_Components();
  components.Exec_Select(MemberAt(*street, 2));
  Key(*street, 0x2E);
  // Member 2 is the stripe between the lanes. It stays a member and is hidden by its first user
  // pattern turning invisible, and no recalculation is queued.
  EXPECT_EQ(MemberAt<kSCStrp>(*street, 2).Qry_Main().Qry_UserPatterns().GetAt(0).Qry_Kind(), kStrpPtrn::INVISIBLE);
  EXPECT_EQ(Recorded(machine), Strings{"kCmdMorphShape 5536"});

  machine.commands.clear();
  // The stripe is deselected first so that Delete meets the lane alone; member 3 is the second
  // lane.
  kDrawWndContext none;
  components.Exec_DeselectAll(none);
  components.Exec_Select(MemberAt(*street, 3));
  Key(*street, 0x2E);
  EXPECT_EQ(components.Qry_LaneCount(), 1);
  ASSERT_EQ(machine.commands.size(), 2u);
  EXPECT_EQ(machine.commands[1].kind, "kCmdRecalcStreets");
}

TEST_F(StreetCommands, KeysWithoutSelectionAreTheBasesAndRecalculateWhenRecorded)
{
  auto street = StreetOf(1, false);
  // An arrow moves the street.
  Key(*street, 0x27);
  ASSERT_FALSE(machine.commands.empty());
  EXPECT_EQ(machine.commands.back().kind, "kCmdRecalcStreets");
  machine.commands.clear();
  // A key the base ignores records nothing and queues nothing.
  Key(*street, 0x7B);
  EXPECT_TRUE(machine.commands.empty());
  // With a selected component other keys do nothing.
  street->Qry_Components().Exec_Select(MemberAt(*street, 1));
  // The same right arrow moved the street above; now the selected lane keeps it from doing so.
  Key(*street, 0x27);
  EXPECT_TRUE(machine.commands.empty());
}
}  // namespace street_commands_test
