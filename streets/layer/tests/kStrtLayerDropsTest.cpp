// A street layer in a drawing taking drops and answering the stripe painter's hit test.

#include "core/display/viColor.h"
#include "drawing/commands/kCmdMachine.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/editcommands/EditCmdKinds.h"
#include "drawing/recalcs/kCmdRecalc.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes-symbols/lines/kFrStrp.h"
#include "streets/areas/kSCInt.h"
#include "streets/components/kSCStrp.h"
#include "streets/curbs/kCrbRet.h"
#include "streets/editing/tests/StreetEditingSupport.h"
#include "streets/layer/kStrtLayer.h"
#include "streets/layer/tests/StreetLayerTestSupport.h"
#include "streets/startup/StreetsStartup.h"
#include "streets/stripes/olStrp.h"
#include "tests/support/TempProfile.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {
using street_editing_test::StreetWindow;

// Puts a street layer into a real drawing and sends it drops, stripe hit tests, recalculation
// commands and a stripe edit. The fixture installs the streets and registers the command kinds,
// then lets the drawing create the layer. Tests place streets directly on that layer, hand it an
// event together with a command machine, and look at the shapes as well as at what the machine
// recorded. Some effects are there as soon as the event returns, others only after Exec_Do, so the
// point at which a check stands matters.
bool IsWhite(const kStrt& street)
{
  viColor fill;
  return street.Qry_Style().Qry_FillColor(fill) && fill.Qry_RGB() == 0xFFFFFF;
}

class kStrtLayerDropsTest : public ::testing::Test {
protected:
  // InstallStreets has to run before Exec_AddLayer, because the start-up is what makes the layer
  // named "Streets" a kStrtLayer. Without it the cast gives null, and the tests use m_layer
  // without checking it again.
  kStrtLayerDropsTest()
  {
    InstallStreets();
    RegisterShapeCmdKinds();
    RegisterEditCmdKinds();
    RegisterRecalcCmdKinds();
    m_window.context.SetDocument(nullptr, nullptr, &m_drawing);
    m_layer = dynamic_cast<kStrtLayer*>(m_drawing.Exec_AddLayer("Streets"));
  }

  // The raw pointer is taken before the move and stays usable afterwards, because the layer keeps
  // this same street object.
  kStrt* Add(std::int32_t y, const std::string& surface)
  {
    auto street = StreetAt(y, surface);
    kStrt* added = street.get();
    m_layer->Exec_AddShape(std::move(street), false);
    return added;
  }

  // Drops the street as a new shape through a machine on the layer; the machine is not run.
  void Drop(kCmdMachine& machine, std::unique_ptr<kShape> shape, int phase = event_OLEDrag::kDrop)
  {
    machine.PushId(m_layer->Qry_Id());
    event_OLEDrag drop(&m_window.context, phase, SPoint(0, 3000), shape.get(), "ADDSHAPE", {});
    m_layer->Ntfy_event(drop, machine);
    // A null shape in the event means the layer has taken the object, so the unique_ptr must let
    // go or the street would be deleted twice. If the event still holds the shape, nobody took it
    // and the unique_ptr frees it on return.
    if (drop.Qry_Shape() == nullptr)
      shape.release();  // the add command owns it now
  }

  TempProfile m_profile;
  StreetWindow m_window;
  kDrawing m_drawing{"Scene", kFeet};
  // Points into m_drawing, which owns the layer.
  kStrtLayer* m_layer = nullptr;
};

TEST_F(kStrtLayerDropsTest, TheStartUpMakesTheStreetsLayerAStreetLayer)
{
  ASSERT_NE(m_layer, nullptr);
}

TEST_F(kStrtLayerDropsTest, ADroppedStreetBesideAnUnpavedOneWhitensTheUnfilledPavedStreets)
{
  // An empty or unreadable surface counts as paved: "" stays unfilled among paved streets, and
  // "abc" turns white beside the gravel "20".
  struct Case {
    const char* name;
    std::vector<std::string> present;  // stored surfaces of the streets on the layer
    std::string dropped;
    std::vector<bool> white;  // of the present streets after the drop
    bool droppedWhite;
    // Counts only the streets already present that turn white. In the gravel case that is 2 of the
    // 3, since the gravel street keeps its look, and the dropped street turns white without a
    // morph of its own.
    int morphs;
  };
  const Case cases[] = {
      {"only paved streets: nothing changes", {"10", ""}, "10", {false, false}, false, 0},
      {"a gravel street: paved ones turn white", {"10", "20", "abc"}, "10", {true, false, true}, true, 2},
      {"a dirt street dropped among paved ones", {"10"}, "30", {true}, false, 1},
  };
  for (const Case& c : cases) {
    m_layer->Qry_Shapes().RemoveAll();
    std::vector<kStrt*> present;
    // Axes 600 apart, with the dropped street at -600, keep the streets clear of each other: their
    // curb lines lie only 100 off the axis. Surfaces alone decide the outcome.
    for (std::size_t index = 0; index < c.present.size(); ++index)
      present.push_back(Add(static_cast<std::int32_t>(600 * index), c.present[index]));
    for (const kStrt* street : present)
      ASSERT_FALSE(IsWhite(*street)) << c.name << ": a new street has no fill";
    auto owned = StreetAt(-600, c.dropped);
    kStrt* dropped = owned.get();
    kCmdMachine machine(&m_drawing);
    Drop(machine, std::move(owned));
    // Checked before Exec_Do on purpose: the drop event itself has already whitened the streets,
    // while the dropped one joins the layer only when the machine runs.
    for (std::size_t index = 0; index < present.size(); ++index)
      EXPECT_EQ(IsWhite(*present[index]), c.white[index]) << c.name << ", street " << index;
    EXPECT_EQ(IsWhite(*dropped), c.droppedWhite) << c.name << ": the dropped street";
    // The addition, the recalculation (in its own list) and one morph per street that was there.
    EXPECT_EQ(machine.Qry_CmdCount(), 1u + c.morphs) << c.name;
    ASSERT_EQ(machine.Exec_Do(m_window.context), 1) << c.name;
    EXPECT_EQ(m_layer->Qry_Streets().size(), present.size() + 1) << c.name;
    machine.Exec_Undo(m_window.context);
    for (std::size_t index = 0; index < present.size(); ++index)
      EXPECT_FALSE(IsWhite(*present[index])) << c.name << ": one undo restores street " << index;
    EXPECT_EQ(m_layer->Qry_Streets().size(), present.size()) << c.name;
  }
}

TEST_F(kStrtLayerDropsTest, OnlyTheDropOfAStreetDoesMore)
{
  // A gravel street next to an unfilled paved one is the very situation in which a dropped street
  // would whiten the paved one, so the checks below would notice if the layer reacted too eagerly.
  Add(0, "20");
  kStrt* paved = Add(600, "10");
  {
    kCmdMachine machine(&m_drawing);
    Drop(machine, StreetAt(-600, "10"), event_OLEDrag::kDragOver);
    EXPECT_EQ(machine.Qry_CmdCount(), 0u) << "hovering adds nothing";
  }
  kCmdMachine machine(&m_drawing);
  Drop(machine, std::make_unique<kFrStrp>());
  EXPECT_EQ(machine.Qry_CmdCount(), 1u) << "another shape is only added";
  EXPECT_FALSE(IsWhite(*paved));
}

TEST_F(kStrtLayerDropsTest, TheDroppedStreetConformsItsStripesToTheDefaults)
{
  auto owned = StreetAt(-600, "10");
  kStrt* dropped = owned.get();
  kSCStrp* first = nullptr;
  kSCStrp* last = nullptr;
  ASSERT_TRUE(dropped->Qry_Components().Qry_EdgeStripes(first, last));
  // Gives the edge stripe a dash length of its own and keeps its text, so that any reset during
  // the drop shows as a different text.
  first->Qry_Main().SetPatternByName("DASH", first->Qry_Main().Qry_PointAtDistance(100), kFeet);
  first->Qry_Main().SetDashLength(7);
  const std::string odd = first->Qry_Main().Qry_DashGapText();
  kCmdMachine machine(&m_drawing);
  Drop(machine, std::move(owned));
  // The machine is never run, so the stripes conform while the event is handled. Reading through
  // first is valid only as long as the machine lives, since its add command owns the street.
  EXPECT_NE(first->Qry_Main().Qry_DashGapText(), odd) << "CONFORM_STRIPES reset the dash length";
}

TEST_F(kStrtLayerDropsTest, TheNearestStripeIsTheEarlierStreetsOnATieAndAStreetsBeforeAFreeStripe)
{
  // Streets at 0 and 400: their curb lines at 100 and 300 lie 100 from y = 200.
  kStrt* lower = Add(0, "10");
  Add(400, "10");
  // The 99 must be gone afterwards: the call replaces what the path held instead of appending to
  // it.
  std::vector<DWORD> path{99};
  ASSERT_TRUE(m_layer->Qry_NearestStripe(SPoint(0, 200), 1000, path));
  // A stripe of a street is named by three ids, starting with the layer and the street. A free
  // stripe needs only two, the layer and itself.
  ASSERT_EQ(path.size(), 3u);
  EXPECT_EQ(path[0], m_layer->Qry_Id());
  EXPECT_EQ(path[1], lower->Qry_Id()) << "the earlier street wins the tie";
  EXPECT_FALSE(m_layer->Qry_NearestStripe(SPoint(0, 200), 50, path)) << "nothing within 50";
  EXPECT_TRUE(path.empty());
  // A free stripe exactly as far away as the curb lines loses; a nearer one wins.
  double curb = 0.0;
  ASSERT_NE(lower->Qry_Components().Qry_NearestStripe(SPoint(0, 200), curb), nullptr);
  auto level = std::make_unique<kFrStrp>(std::make_unique<olLn>(SPoint(-500, 0), SPoint(500, 0)));
  // Distances to a stripe allow for its pen, so the height for an exact tie is worked out from
  // measured values. Were the margin -5 and the curb distance 95, y would be 200 - 95 - 5 = 100,
  // and the stripe would measure 100 - 5 = 95 from the point, the same as the curb line.
  const double margin = level->Qry_Distance(SPoint(0, 500)) - 500;  // what its pen takes off
  const auto y = static_cast<std::int32_t>(200 - curb + margin);
  // The cast cuts off fractions. A y that was not whole would spoil the tie without notice, so the
  // test stops here instead.
  ASSERT_EQ(200 - curb + margin, y) << "a whole coordinate for an exact tie";
  level->Exec_Offset(SPoint(0, y));
  ASSERT_DOUBLE_EQ(level->Qry_Distance(SPoint(0, 200)), curb);
  m_layer->Exec_AddShape(std::move(level), false);
  ASSERT_TRUE(m_layer->Qry_NearestStripe(SPoint(0, 200), 1000, path));
  EXPECT_EQ(path.size(), 3u) << "a street's stripe keeps a tie";
  auto nearer = std::make_unique<kFrStrp>(std::make_unique<olLn>(SPoint(-500, 190), SPoint(500, 190)));
  const DWORD nearerId = m_layer->Exec_AddShape(std::move(nearer), false);
  ASSERT_TRUE(m_layer->Qry_NearestStripe(SPoint(0, 200), 1000, path));
  EXPECT_EQ(path, (std::vector<DWORD>{m_layer->Qry_Id(), nearerId}));
}
}  // namespace

namespace {
TEST_F(kStrtLayerDropsTest, TheRecalculationCommandRecalculatesTheStreetLayerOnDoAndUndo)
{
  Add(0, "10");
  Add(600, "20");
  m_layer->Exec_AddShape(std::make_unique<kCrbRet>(), false);
  std::vector<std::string> groups;
  // Swaps the real group recalculation for a recorder that notes the group's size and its
  // legacyIsect option, for instance "1 true". A group without streets is still passed on, which
  // gives the "0 true".
  SetStreetGroupRecalc(
      [&groups](kStrtLayer&, const std::vector<kStrt*>& group, int, const kDgmScale&, const StreetOptions& options) {
        groups.push_back(std::to_string(group.size()) + " " + options.at("legacyIsect"));
      });
  kCmdRecalcStreets command(&m_drawing, m_layer->Qry_Id());
  EXPECT_EQ(command.Qry_IsRecalc(), 1);
  EXPECT_EQ(command.Exec_Do(m_window.context), 1);
  EXPECT_EQ(groups, (std::vector<std::string>{"1 true", "1 true", "0 true"})) << "paved, gravel, dirt";
  EXPECT_TRUE(m_layer->Qry_CurbReturns().empty()) << "the curb return without streets is purged";
  groups.clear();
  // Undo does not put back stored results; it runs the same three group recalculations again.
  command.Exec_Undo(m_window.context);
  EXPECT_EQ(groups, (std::vector<std::string>{"1 true", "1 true", "0 true"}));
  // The recorder holds a reference to the local groups, so it must be removed before the test
  // returns.
  SetStreetGroupRecalc({});
}
}  // namespace

namespace {
TEST_F(kStrtLayerDropsTest, OtherPayloadsGoToTheShapeNearTheDropOrToTheOneAClickThereSelects)
{
  kStrt* street = Add(0, "10");
  struct Case {
    const char* name;
    const char* keyword;
    const char* argument;
    SPoint point;
    bool recorded;  // the street changed itself through a command
  };
  for (const Case& c : {Case{"a pattern on the curb line", "SETPATTERN", "DASH", SPoint(0, 100), true},
                        Case{"a lane on the street", "ADDLANE", "", SPoint(0, 30), true},
                        Case{"a keyword no shape takes, over the street", "ADDTREE", "", SPoint(0, 30), false}})
  {
    // Clears the selection left by the case before, so a street found selected afterwards was
    // selected by this drop.
    m_layer->Qry_Shapes().Exec_DeselectAll(m_window.context);
    FakeCmdMachine machine;
    machine.path = {m_layer->Qry_Id()};
    event_OLEDrag drop(&m_window.context, event_OLEDrag::kDrop, c.point, nullptr, c.keyword,
                       street_editing_test::Texts(c.argument));
    m_layer->Ntfy_event(drop, machine);
    EXPECT_EQ(!machine.commands.empty(), c.recorded) << c.name;
    std::vector<DWORD> selected;
    m_layer->Qry_Shapes().Qry_SelectedIds(selected);
    if (!c.recorded) {
      EXPECT_EQ(selected, std::vector<DWORD>{street->Qry_Id()}) << c.name << ": the replayed click selects the street";
    }
  }
}
}  // namespace

namespace {
TEST_F(kStrtLayerDropsTest, TheRecalculationCommandPutsTheCornersWhereTheStreetsAreAfterDoAndUndo)
{
  // With two lanes of 100 the curb lines lie 100 either side of the axis, so the corners are
  // expected at x = -100 and 100, two of each. After the move by 500 they belong at 400 and 600.
  auto crossing = std::make_unique<kStrt>(SPoint(0, -2000), SPoint(0, 2000), kFeet, 2, 100, 0, 50);
  kStrt* moved = crossing.get();
  Add(0, "10");
  crossing->SetProperty(kStrt::kPropSurface, "10");
  m_layer->Exec_AddShape(std::move(crossing), false);
  // The x of every apex, in ascending order.
  const auto apexes = [this] {
    std::vector<std::int32_t> xs;
    for (const kCrbRet* corner : m_layer->Qry_CurbReturns())
      xs.push_back(corner->Qry_Apex().x);
    std::sort(xs.begin(), xs.end());
    return xs;
  };
  kCmdRecalcStreets command(&m_drawing, m_layer->Qry_Id());
  ASSERT_EQ(command.Exec_Do(m_window.context), 1);
  EXPECT_EQ(apexes(), (std::vector<std::int32_t>{-100, -100, 100, 100}));
  // The street moves and the command runs again; then the move is undone and so is the command.
  moved->Exec_Offset(SPoint(500, 0));
  ASSERT_EQ(command.Exec_Do(m_window.context), 1);
  EXPECT_EQ(apexes(), (std::vector<std::int32_t>{400, 400, 600, 600}));
  // The move is taken back before the command's undo, because the undo computes the corners from
  // where the streets are at that moment. In the opposite order they would stay at 400 and 600.
  moved->Exec_Offset(SPoint(-500, 0));
  command.Exec_Undo(m_window.context);
  EXPECT_EQ(apexes(), (std::vector<std::int32_t>{-100, -100, 100, 100})) << "the corners follow the restored street";
}
TEST_F(kStrtLayerDropsTest, ACrossingWhoseStripesTheUserShowsStaysSoUntilOneUndoHidesThemAgain)
{
  // Two lanes of 12 ft crossing at right angles.
  auto owned = std::make_unique<kStrt>(SPoint(-20000, 0), SPoint(20000, 0), kFeet, 2, 1200, 0, 50);
  owned->SetProperty(kStrt::kPropSurface, "10");
  const DWORD alongId = m_layer->Exec_AddShape(std::move(owned), false);
  auto across = std::make_unique<kStrt>(SPoint(0, -20000), SPoint(0, 20000), kFeet, 2, 1200, 0, 50);
  across->SetProperty(kStrt::kPropSurface, "10");
  m_layer->Exec_AddShape(std::move(across), false);
  // The street as the layer holds it now (an undo may restore it as a new object), its one area
  // and how much of its lane line is hidden.
  const auto along = [&]() -> kStrt* {
    kShape* shape = nullptr;
    return m_layer->Qry_Shapes().Lookup(alongId, shape) ? dynamic_cast<kStrt*>(shape) : nullptr;
  };
  // Null unless the street has exactly one area, so the checks for null also catch a lost or
  // doubled area.
  const auto area = [&]() -> kSCInt* {
    const std::vector<kStComp*> areas = along()->Qry_Components().Qry_Intersections();
    return areas.size() == 1 ? dynamic_cast<kSCInt*>(areas.front()) : nullptr;
  };
  const auto laneLineZones = [&] {
    kSCStrp* first = nullptr;
    kSCStrp* last = nullptr;
    std::vector<kSCStrp*> inner;
    along()->Qry_Components().Qry_InnerStripes(first, last, inner);
    return inner.front()->Qry_Main().Qry_Zones().size();
  };
  kCmdRecalcStreets recalc(&m_drawing, m_layer->Qry_Id());
  ASSERT_EQ(recalc.Exec_Do(m_window.context), 1);
  ASSERT_NE(area(), nullptr);
  const DWORD areaId = area()->Qry_Id();
  ASSERT_TRUE(area()->Qry_AreaActive());
  ASSERT_EQ(laneLineZones(), 1u);

  kCmdMachine machine(&m_drawing);
  // The event goes straight to the street, so the path must already name the layer and then the
  // street.
  machine.PushId(m_layer->Qry_Id());
  machine.PushId(alongId);
  event_shapeAttrib show =
      street_editing_test::Attribute(&m_window.context, "SUPPRESSSTRIPES", "", static_cast<int>(areaId), 0);
  along()->Ntfy_event(show, machine);
  ASSERT_EQ(machine.Exec_Do(m_window.context), 1);
  ASSERT_NE(area(), nullptr);
  EXPECT_EQ(area()->Qry_Id(), areaId);
  EXPECT_FALSE(area()->Qry_AreaActive());
  EXPECT_EQ(laneLineZones(), 0u) << "the lane line shows through the crossing";
  // Any later recalculation keeps the user's choice and the id.
  ASSERT_EQ(recalc.Exec_Do(m_window.context), 1);
  EXPECT_EQ(area()->Qry_Id(), areaId);
  EXPECT_FALSE(area()->Qry_AreaActive());
  EXPECT_EQ(laneLineZones(), 0u);

  machine.Exec_Undo(m_window.context);
  ASSERT_NE(area(), nullptr);
  EXPECT_EQ(area()->Qry_Id(), areaId);
  EXPECT_TRUE(area()->Qry_AreaActive());
  EXPECT_EQ(laneLineZones(), 1u) << "one undo hides the lane line again";
}
}  // namespace
