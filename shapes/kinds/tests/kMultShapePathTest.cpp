/*
 * Checks how a list of identifier paths is compared, copied, shortened to a parent, resolved to
 * shapes and synchronised with a layer's selection. PathsOf builds the lists, and the fakes supply
 * a layer whose selection is a plain optional, a drawing with a layer collection and an active
 * identifier, and a shape that finds others through a map. The synchronisation test is one
 * sequence: what each step expects depends on the list the step before it left behind.
 */
#include "shapes/kinds/kMultShapePath.h"

#include "shapes/collections/kLayerColl.h"
#include "shapes/seams/IActiveLayerDrawing.h"
#include "shapes/seams/ISelectionPathLayer.h"
#include "shapes/shape/kShape.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace mult_shape_path_test {
using Path = kMultShapePath::Path;

kMultShapePath PathsOf(std::initializer_list<Path> paths)
{
  kMultShapePath multi;
  for (const Path& path : paths)
    multi.AddPath(path);
  return multi;
}

// A layer whose selection gives these paths, or no object at all.
class FakeSelectionLayer : public kShape, public ISelectionPathLayer {
public:
  std::unique_ptr<kMultShapePath> Qry_SelectionPaths() const override
  {
    if (!selection)
      return nullptr;
    auto paths = std::make_unique<kMultShapePath>();
    paths->Exec_CopyFrom(*selection);
    return paths;
  }

  std::optional<kMultShapePath> selection;
};

class FakeLayeredDrawing : public IActiveLayerDrawing {
public:
  DWORD Qry_ActiveLayerId() const override { return activeLayer; }
  kLayerColl& Qry_LayerColl() override { return layers; }

  kLayerColl layers;
  DWORD activeLayer = 0;
};

// Resolves the paths it was given.
class FakePathDrawing : public kShape {
public:
  kShape* Qry_FindByIdDeep(const DWORD* path, int index, int count) override
  {
    // The key is the part of the path from index up to count, so identifiers before index are
    // ignored; an unknown key gives null.
    const auto found = objects.find(Path(path + index, path + count));
    return found == objects.end() ? nullptr : found->second;
  }

  std::map<Path, kShape*> objects;
};

TEST(kMultShapePath, EqualityComparesPathsInOrder)
{
  struct Case {
    const char* name;
    kMultShapePath other;
    bool equal;
  };
  const kMultShapePath held = PathsOf({{1, 2}, {1, 3}});
  const Case cases[] = {
      {"the same paths", PathsOf({{1, 2}, {1, 3}}), true},
      {"another order", PathsOf({{1, 3}, {1, 2}}), false},
      {"one path fewer", PathsOf({{1, 2}}), false},
      {"a longer path", PathsOf({{1, 2}, {1, 3, 4}}), false},
      {"another identifier", PathsOf({{1, 2}, {1, 4}}), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(held.Qry_Equal(c.other), c.equal) << c.name;
    EXPECT_EQ(held.Qry_Differs(c.other), !c.equal) << c.name;
  }
}

TEST(kMultShapePath, CopyKeepsEmptyPathsInPlace)
{
  // The copy starts with a path of its own, so a count of 3 afterwards shows that copying replaces
  // the list instead of appending to it.
  kMultShapePath copy = PathsOf({{9}});
  copy.Exec_CopyFrom(PathsOf({{1, 2}, {}, {1, 4}}));
  ASSERT_EQ(copy.Qry_Count(), 3u);
  EXPECT_EQ(*copy.Qry_FirstPath(), (Path{1, 2}));
  EXPECT_EQ(*copy.Qry_Path(1), Path{});
  EXPECT_EQ(*copy.Qry_Path(2), (Path{1, 4}));
  EXPECT_EQ(copy.Qry_Path(3), nullptr);
  EXPECT_EQ(kMultShapePath().Qry_FirstPath(), nullptr);
}

TEST(kMultShapePath, ParentPathDropsTheLastIdentifier)
{
  const kMultShapePath paths = PathsOf({{4, 7, 9}, {4}});
  const std::unique_ptr<Path> parent = paths.Qry_ParentPath(0);
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(*parent, (Path{4, 7}));
  EXPECT_EQ(paths.Qry_ParentPath(1), nullptr) << "a layer has no parent path";
  EXPECT_EQ(paths.Qry_ParentPath(2), nullptr);
}

TEST(kMultShapePath, ShapesSkipPathsThatResolveToNothing)
{
  kShape first;
  kShape second;
  FakePathDrawing drawing;
  drawing.objects[{1, 5}] = &first;
  drawing.objects[{2, 6, 8}] = &second;
  std::vector<kShape*> shapes;
  // {1, 99} is not in the map and is left out; the others come back in path order, not in the
  // map's key order.
  PathsOf({{2, 6, 8}, {1, 99}, {1, 5}}).Qry_Shapes(drawing, shapes);
  EXPECT_EQ(shapes, (std::vector<kShape*>{&second, &first}));
}

TEST(kMultShapePath, SyncReportsAChangeOnlyWhenTheSelectionChanged)
{
  FakeLayeredDrawing drawing;
  auto layer = std::make_unique<FakeSelectionLayer>();
  // Ownership of the layer moves into the collection below, so this reference is what lets the
  // test change the selection later.
  FakeSelectionLayer& active = *layer;
  active.selection = PathsOf({{1, 4}, {1, 2}});
  drawing.activeLayer = drawing.layers.AddTail(std::move(layer));
  drawing.layers.AddTail(std::make_unique<FakeSelectionLayer>());

  kMultShapePath held;
  bool changed = false;
  held.Exec_SyncWithSelection(drawing, changed);
  EXPECT_TRUE(changed);
  EXPECT_TRUE(held.Qry_Equal(*active.selection));
  held.Exec_SyncWithSelection(drawing, changed);
  EXPECT_FALSE(changed) << "the same selection again";

  // The same two paths reversed: equality is by order, so this must count as a change.
  active.selection = PathsOf({{1, 2}, {1, 4}});
  held.Exec_SyncWithSelection(drawing, changed);
  EXPECT_TRUE(changed) << "the same objects in another order";

  // Names the second layer, whose selection was never set, so it answers null instead of a list.
  drawing.activeLayer = 2;
  held.Exec_SyncWithSelection(drawing, changed);
  EXPECT_TRUE(changed) << "a layer that gives no paths empties the held ones";
  EXPECT_EQ(held.Qry_Count(), 0u);
  held.Exec_SyncWithSelection(drawing, changed);
  EXPECT_FALSE(changed);

  // The held list is empty by now; without a path to lose, the next call would have no change to
  // report.
  held.AddPath({1, 4});
  drawing.activeLayer = 77;
  held.Exec_SyncWithSelection(drawing, changed);
  EXPECT_TRUE(changed) << "no active layer";
  EXPECT_EQ(held.Qry_Count(), 0u);
}
}  // namespace mult_shape_path_test
