/*
 * Runs a layer's group command and checks which commands it queues rather than any change to the
 * layer. Each test points the fixture at a layer, adds members that are selected unless told
 * otherwise, and sends kGroup through Ntfy_event. The recording kinds catch the delete, add and
 * recalculate requests in order, so a test reads paths, titles and the made symbol from the
 * requests. Use must come before Add and Group, since both work through the layer pointer and the
 * machine needs that layer's id path.
 */
#include "core/commands/DrawingCommands.h"
#include "drawing/commands/kCmdMachine.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/CmdFakes.h"
#include "drawing/tests/DrawingInputFakes.h"
#include "drawing/tests/DrawingWindowTest.h"
#include "drawing/tests/LayerFakes.h"
#include "drawing/tests/ShapeCmdFakes.h"
#include "drawing/tests/SymbolShapeFakes.h"
#include "geometry/figures/input/InputEvents.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace layer_grouping_test {
namespace {

// A part of a street (a curb return, an intersection), which grouping leaves alone.
class StreetPart : public FakeMember {
public:
  using FakeMember::FakeMember;
  bool Qry_IsStreetPart() const override { return true; }
  std::unique_ptr<kShape> Clone() const override { return std::make_unique<StreetPart>(bounds); }
};

class LayerGrouping : public DrawingWindowTest {
protected:
  void Use(kLayer& target)
  {
    layer = &target;
    // The id path starts at the layer, which is why the recorded paths read {layerId, memberId}.
    machine.Qry_IdPath() = {layer->Qry_Id()};
  }
  kShape& Add(std::unique_ptr<kShape> member, bool select = true)
  {
    // The reference is taken before the move because the unique_ptr is empty afterwards. It stays
    // good while the layer owns the member.
    kShape& added = *member;
    layer->Exec_AddShape(std::move(member), select);
    return added;
  }
  void Group()
  {
    event_cmd event(&context, Commands::kGroup, {});
    layer->Ntfy_event(event, machine);
  }

  ScopedSymbolShapes symbols;
  RecordingCmdKinds kinds{log, {"kCmdDelete", "kCmdAddShape", "kCmdRecalcStreets"}};
  kCmdMachine machine{&drawing};
  kLayer* layer = nullptr;
};

TEST_F(LayerGrouping, TheSelectedMembersAreDeletedAndTheirSymbolAdded)
{
  Use(*drawing.Exec_AddLayer("A"));
  const DWORD first = Add(std::make_unique<FakeMember>(SRect(0, 10, 10, 0))).Qry_Id();
  // Left unselected between two selected members, so a grouping that took neighbours or the whole
  // layer would show in the paths and the member count below.
  Add(std::make_unique<FakeMember>(SRect(20, 10, 30, 0)), false);
  const DWORD second = Add(std::make_unique<FakeMember>(SRect(40, 10, 50, 0))).Qry_Id();
  const DWORD third = Add(std::make_unique<FakeMember>(SRect(60, 10, 70, 0))).Qry_Id();

  Group();
  ASSERT_EQ(kinds.Kinds(), (std::vector<std::string>{"kCmdDelete", "kCmdDelete", "kCmdDelete", "kCmdAddShape"}));
  const DWORD layerId = layer->Qry_Id();
  const std::vector<std::vector<DWORD>> deleted = {kinds.requests[0].path, kinds.requests[1].path,
                                                   kinds.requests[2].path};
  // One delete for each selected member, in layer order, and all of them before the addition.
  EXPECT_EQ(deleted, (std::vector<std::vector<DWORD>>{{layerId, first}, {layerId, second}, {layerId, third}}));
  for (const auto& request : kinds.requests)
    EXPECT_EQ(request.title, 5557u) << request.kind;
  const auto& addition = kinds.requests[3];
  // The new symbol has no id yet, so the last step of its path is 0.
  EXPECT_EQ(addition.path, (std::vector<DWORD>{layerId, 0}));
  EXPECT_EQ(addition.inserted, 1);
  EXPECT_EQ(addition.select, 1);
  const auto* group = dynamic_cast<const kRSymb*>(addition.made.get());
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->members.size(), 3u);
  // Index 1 is the member at 40 to 50, not the one at 20 to 30, which shows that the unselected
  // box was skipped.
  EXPECT_EQ(group->members[1]->Qry_Bounds(), SRect(40, 10, 50, 0)) << "clones of the selected members";
  // Three grouped members plus the unselected one are still there, as the recorded commands have
  // not altered the layer.
  EXPECT_EQ(layer->Qry_Shapes().Qry_Members().size(), 4u) << "the layer changes only through the commands";
}

TEST_F(LayerGrouping, StreetPartsAndAnEmptySelectionQueueNothing)
{
  Use(*drawing.Exec_AddLayer("A"));
  // The first Group runs on an empty layer, the second with two selected street parts. One check
  // at the end covers both, since the requests are not cleared in between.
  Group();
  Add(std::make_unique<StreetPart>(SRect(0, 10, 10, 0)));
  Add(std::make_unique<StreetPart>(SRect(20, 10, 30, 0)));
  Group();
  EXPECT_TRUE(kinds.Kinds().empty());
}

TEST_F(LayerGrouping, MembersThatMakeNoSymbolStay)
{
  Use(*drawing.Exec_AddLayer("A"));
  Add(std::make_unique<FakeMember>(SRect(0, 10, 10, 0)));
  Add(std::make_unique<FakeMember>(SRect(20, 10, 30, 0)));
  // With empty services no symbol can be built. The previous ones are kept and put back right
  // after the command, and the deletes must not be queued either, or the members would be lost
  // without a replacement.
  const SymbolShapeServices installed = SetSymbolShapeServices({});
  Group();
  SetSymbolShapeServices(installed);
  EXPECT_TRUE(kinds.Kinds().empty()) << "no symbol group can be made";
}

TEST_F(LayerGrouping, AThinArticulatedSymbolGetsATenthOfAnInch)
{
  const WORD tenth = static_cast<WORD>(drawing.Qry_Scale().UnitsToLogical(0.1, kDgmScale::kInch));
  // Keeps the thin case meaningful: its profile of 1 must lie below the tenth for the widening to
  // be visible.
  ASSERT_GT(tenth, 2);
  struct Case {
    const char* name;
    WORD drawingProfile;
    WORD expected;
  };
  // The thin profile 1 is raised to the tenth, while twice the tenth is already wide enough and
  // comes through unchanged.
  for (const Case& c :
       {Case{"thin", 1, tenth}, Case{"thick", static_cast<WORD>(tenth * 2), static_cast<WORD>(tenth * 2)}})
  {
    kinds.requests.clear();
    drawing.Qry_Style().SetProfile(c.drawingProfile);
    Use(*drawing.Exec_AddLayer(c.name));
    Add(std::make_unique<FakeMember>(SRect(0, 10, 10, 0)));
    // This property on one of the two members goes with a kArtic as the result instead of a plain
    // kRSymb.
    Add(std::make_unique<FakeMember>(SRect(0, 10, 10, 0))).SetProperty(17, "articPrimary");
    Group();
    ASSERT_EQ(kinds.Kinds().back(), "kCmdAddShape") << c.name;
    const kShape* symbol = kinds.requests.back().made.get();
    ASSERT_NE(dynamic_cast<const kArtic*>(symbol), nullptr) << c.name;
    EXPECT_EQ(symbol->Qry_Style().Qry_LineProfile(), c.expected) << c.name;
  }
}

TEST_F(LayerGrouping, AStreetOnAStreetLayerRecalculatesTheStreets)
{
  auto streets = std::make_unique<kStrtLayer>("Streets");
  Use(*drawing.Exec_AppendLayer(std::move(streets)));
  Add(std::make_unique<kStrt>(SRect(0, 10, 100, 0)));
  Add(std::make_unique<FakeMember>(SRect(0, 10, 10, 0)));
  Group();
  // The recalculation comes last, after the street has been replaced by its symbol.
  EXPECT_EQ(kinds.Kinds(), (std::vector<std::string>{"kCmdDelete", "kCmdDelete", "kCmdAddShape", "kCmdRecalcStreets"}));

  // The same two members on an ordinary layer show that the layer's type, not the street alone,
  // brings the recalculation.
  kinds.requests.clear();
  Use(*drawing.Exec_AddLayer("Plain"));
  Add(std::make_unique<kStrt>(SRect(0, 10, 100, 0)));
  Add(std::make_unique<FakeMember>(SRect(0, 10, 10, 0)));
  Group();
  EXPECT_EQ(kinds.Kinds(), (std::vector<std::string>{"kCmdDelete", "kCmdDelete", "kCmdAddShape"}))
      << "a street on a plain layer";
}

}  // namespace
}  // namespace layer_grouping_test
