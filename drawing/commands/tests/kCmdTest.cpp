/*
 * Checks what a command built from a drawing, a path of ids, a string number and a text reports
 * about itself: its description, and the shape, layer and parent its path leads to. Fakes take the
 * place of the drawing and its object tree, so the tests can compare the returned pointers with
 * the very objects they added.
 */
#include "drawing/commands/kCmd.h"

#include "drawing/tests/CmdFakes.h"
#include "tests/support/FakeStringTable.h"

#include <gtest/gtest.h>

namespace cmd_test {
namespace {

TEST(kCmd, TheDescriptionIsTheTextOrElseTheNamedString)
{
  FakeStringTable strings;
  strings.Set(5555, "Bring to Front.");
  CallLog log;
  FakeCmdDrawing drawing(log);
  EXPECT_EQ(kCmd(&drawing, {}, 5555, "").Qry_Description(), "Bring to Front.");
  EXPECT_EQ(kCmd(&drawing, {}, 5555, "Own text").Qry_Description(), "Own text");
  EXPECT_EQ(kCmd(&drawing, {}, 0, "").Qry_Description(), "");
}

TEST(kCmd, TheBaseDoesNothingAndIsNoRecalculation)
{
  kCmd base;
  kDrawWndContext context;
  EXPECT_EQ(base.Exec_Do(context), 0);
  EXPECT_EQ(base.Qry_IsRecalc(), 0);
  EXPECT_EQ(base.Qry_CanMerge(base), 0);
}

TEST(kCmd, PathsFindTheShapeItsLayerAndItsContainer)
{
  CallLog log;
  FakeCmdDrawing drawing(log);
  FakeObject& layer = drawing.object.Add(10, "layer");
  FakeObject& group = layer.Add(20, "group");
  FakeObject& member = group.Add(30, "member");
  // The cast only gives an address to compare with; a FakeObject lies behind it, so nothing may be
  // called through this pointer.
  auto* const layerView = reinterpret_cast<kLayer*>(&layer);
  layer.asLayer = layerView;

  struct Case {
    const char* name;
    std::vector<DWORD> path;
    kShape* shape;
    kLayer* layer;
    kShape* parent;
  };
  // The last id selects the shape and the ids before it the parent: {10, 20, 31} still gives group
  // 20 as parent, while {11, 20} fails at its first id.
  const Case cases[] = {
      {"the drawing", {}, &drawing.object, nullptr, nullptr},
      {"a layer", {10}, &layer, layerView, &drawing.object},
      {"a shape", {10, 20}, &group, layerView, &layer},
      {"a member", {10, 20, 30}, &member, layerView, &group},
      {"a member that is gone", {10, 20, 31}, nullptr, layerView, &group},
      {"a layer that is gone", {11, 20}, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const kCmd command(&drawing, c.path, 0, "");
    EXPECT_EQ(command.Qry_Shape(), c.shape) << c.name;
    EXPECT_EQ(command.Qry_Layer(), c.layer) << c.name;
    EXPECT_EQ(command.Qry_Parent(), c.parent) << c.name;
  }
}

TEST(kCmd, AnObjectThatIsNoLayerGivesNoLayer)
{
  CallLog log;
  FakeCmdDrawing drawing(log);
  drawing.object.Add(10).Add(20);
  EXPECT_EQ(kCmd(&drawing, {10, 20}, 0, "").Qry_Layer(), nullptr);
}

}  // namespace
}  // namespace cmd_test
