/*
 * Checks the selection and focus that a shape manager keeps alongside its ordered members. Members
 * lie in drawing order, the last one on top, and the selection is reported in that same order
 * whatever the order of selecting. The focus is a single identifier that follows the latest
 * selection or reordering and may be absent while members are still selected. The tests drive
 * detaching, reordering, deselecting, copying and loading, and check that order, selection and
 * focus still agree after each.
 */
#include "shapes/collections/kShapeManager.h"

#include "afx/tests/ArchiveTestSupport.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/tests/FakeFigureContext.h"
#include "geometry/figures/tests/RecordingDrawingWindow.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/tests/ShapeFakes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace shape_manager_test {
// A member that records the invalidation flags it was asked for and its deselections, accepts
// drops when told and can stand for a dragged member.
class SelectableShape : public FakeBoxShape {
public:
  using FakeBoxShape::FakeBoxShape;

  SRect Qry_InvalidBounds(SDC&, int flag) const override
  {
    invalidFlags.push_back(flag);
    return Qry_Bounds();
  }
  void Ntfy_deselected(kDrawWndContext&) override { ++deselections; }
  kShape* Qry_DropTarget(event_OLEDrag&) override { return acceptsDrop ? this : nullptr; }
  bool Qry_IsDragging() const override { return dragging; }

  // Mutable because the query that records into it is const. Selecting asks with flag 1 and
  // deselecting with 0, so the list reads as a history of what happened to the member.
  mutable std::vector<int> invalidFlags;
  int deselections = 0;
  bool acceptsDrop = false;
  bool dragging = false;
};

// A manager of selectable members placed with these identifiers, in this order.
struct Managed {
  explicit Managed(const Ids& ids)
  {
    for (DWORD id : ids) {
      std::unique_ptr<kShape> shape = std::make_unique<SelectableShape>(SRect(0, 10, 10, 0));
      shape->SetId(id);
      // Position 0 matches no member, so each shape goes to the end and the drawing order equals
      // the order of the list.
      manager.MoveToPosition(shape, 0);
    }
  }
  // The identifier must belong to a member, since the pointer is dereferenced without a check. The
  // reference lasts as long as the member stays in the manager.
  SelectableShape& operator[](DWORD id)
  {
    kShape* shape = nullptr;
    manager.Qry_FindById(id, shape);
    return dynamic_cast<SelectableShape&>(*shape);
  }
  Ids Selection() const
  {
    Ids ids;
    manager.Qry_SelectedIds(ids);
    return ids;
  }
  // Returns 0 when there is no focus, which is unambiguous as long as the tests give no member the
  // identifier 0.
  DWORD Focus() const
  {
    DWORD id = 0;
    return manager.Qry_Focus(id) ? id : 0;
  }

  kShapeManager manager;
};

TEST(kShapeManager, SelectionKeepsDrawingOrderAndTheLastSelectedIsTheFocus)
{
  Managed m({2, 9, 5});
  // Selected in an order unlike the drawing order, so the test can tell a sorted selection from
  // one kept in order of selecting.
  for (DWORD id : {5u, 2u, 9u})
    m.manager.Exec_SelectById(id);
  EXPECT_EQ(m.Selection(), (Ids{2, 9, 5}));
  EXPECT_EQ(m.Focus(), 9u);

  m.manager.Exec_SelectById(5);
  EXPECT_EQ(m.Selection(), (Ids{2, 9, 5})) << "selecting again only moves the focus";
  EXPECT_EQ(m.Focus(), 5u);

  m.manager.Exec_SelectById(77);
  EXPECT_EQ(m.Focus(), 5u) << "an unknown identifier selects nothing";
  EXPECT_TRUE(m.manager.Qry_IsSelected(2));
  EXPECT_FALSE(m.manager.Qry_IsSelected(77));
}

TEST(kShapeManager, SelectingManyFocusesOnlyALoneMember)
{
  kDrawWndContext context;
  Managed one({4});
  one.manager.Exec_SelectAll(context);
  EXPECT_EQ(one.Focus(), 4u);

  Managed two({4, 6});
  two.manager.Exec_SelectAll(context);
  EXPECT_EQ(two.Selection(), (Ids{4, 6}));
  // A value no member has, to show that the variable is left untouched when there is no focus.
  DWORD focus = 123;
  EXPECT_FALSE(two.manager.Qry_Focus(focus));
  EXPECT_EQ(focus, 123u);

  Managed inside({1, 2, 3});
  // Moves 2 into the area searched, 40 to 70 both ways, while 1 and 3 stay at 0 to 10 and are left
  // out.
  inside[2].SetBounds(SRect(50, 60, 60, 50));
  inside.manager.Exec_SelectInside(SRect(40, 70, 70, 40), context);
  EXPECT_EQ(inside.Selection(), (Ids{2}));
  EXPECT_EQ(inside.Focus(), 2u);
}

TEST(kShapeManager, DetachingDeselects)
{
  Managed m({1, 2, 3});
  m.manager.Exec_SelectById(1);
  m.manager.Exec_SelectById(3);
  EXPECT_NE(m.manager.Exec_Detach(1), nullptr);
  EXPECT_EQ(m.Selection(), (Ids{3}));
  EXPECT_EQ(m.Focus(), 3u) << "another selected member leaves the focus";

  DWORD next = 0;
  EXPECT_NE(m.manager.Exec_Detach(3, next), nullptr);
  EXPECT_EQ(m.Selection(), Ids{});
  // Gives the focus a known value first. If 3 were still remembered, reselecting it would move the
  // focus away from 2.
  m.manager.Exec_SelectById(2);
  m.manager.Exec_Reselect(3);
  EXPECT_EQ(m.Focus(), 2u) << "the detached focus was cleared, not revived";

  kShapeColl::Members out;
  m.manager.Exec_DetachAll(out);
  EXPECT_EQ(m.Selection(), Ids{});
  EXPECT_EQ(m.Focus(), 0u);
}

TEST(kShapeManager, ReorderingKeepsTheMemberSelectedInDrawingOrder)
{
  Managed m({1, 2, 3});
  m.manager.Exec_SelectById(1);
  m.manager.Exec_SelectById(3);
  // The return value is the identifier of the member that used to follow the moved one, or 0 if it
  // was the last. Here 1 stood before 2 in {1, 2, 3}, so the answer is 2.
  EXPECT_EQ(m.manager.Exec_BringToFront(1), 2u);
  EXPECT_EQ(IdsOf(m.manager), (Ids{2, 3, 1}));
  EXPECT_EQ(m.Selection(), (Ids{3, 1})) << "brought to front, last in the selection";
  EXPECT_EQ(m.Focus(), 1u);

  // The order is now {2, 3, 1}, so 3 was followed by 1. Moving a selected member also gives it the
  // focus, here taken from 1.
  EXPECT_EQ(m.manager.Exec_SendToBack(3), 1u);
  EXPECT_EQ(IdsOf(m.manager), (Ids{3, 2, 1}));
  EXPECT_EQ(m.Selection(), (Ids{3, 1}));
  EXPECT_EQ(m.Focus(), 3u);

  // The second argument names the member to stand in front of: 1 leaves the end of {3, 2, 1} and
  // lands ahead of 3, giving {1, 3, 2}.
  EXPECT_TRUE(m.manager.Exec_Move(1, 3));
  EXPECT_EQ(IdsOf(m.manager), (Ids{1, 3, 2}));
  EXPECT_EQ(m.Selection(), (Ids{1, 3}));
  EXPECT_EQ(m.Focus(), 1u);
  EXPECT_FALSE(m.manager.Exec_Move(42, 0));

  EXPECT_EQ(m.manager.Exec_BringToFront(2), 0u);
  EXPECT_EQ(m.Selection(), (Ids{1, 3})) << "an unselected member stays unselected";
}

// Above means later in the order, so the moved member lands directly after the reference: moving 1
// to 3 in {1, 2, 3, 4} gives {2, 3, 1, 4}. Each case builds a fresh manager, so no move depends on
// an earlier one.
TEST(kShapeManager, MoveBeforePlacesAMemberJustAboveTheReference)
{
  struct Case {
    const char* name;
    DWORD moved;
    DWORD reference;
    Ids order;
  };
  const Case cases[] = {
      {"above a middle member", 1, 3, {2, 3, 1, 4}},         {"above the head", 4, 1, {1, 4, 2, 3}},
      {"above the last member appends", 2, 4, {1, 3, 4, 2}}, {"an unknown reference appends", 1, 99, {2, 3, 4, 1}},
      {"onto the member just below it", 3, 2, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    Managed m({1, 2, 3, 4});
    m.manager.Exec_MoveBefore(c.moved, c.reference);
    EXPECT_EQ(IdsOf(m.manager), c.order) << c.name;
  }
}

TEST(kShapeManager, DeselectingInvalidatesAndTellsOnlySelectedMembers)
{
  SDC sdc;
  RecordingDrawingWindow window;
  kDrawWndContext context(&window, &sdc);
  Managed m({1, 2, 3});
  m.manager.Exec_SelectByIdAndInvalidate(1, context);
  m.manager.Exec_SelectByIdAndInvalidate(2, context);
  EXPECT_EQ(m[1].invalidFlags, (std::vector<int>{1}));
  EXPECT_EQ(window.calls.size(), 2u);

  // 3 was never selected, so it must be neither notified nor invalidated.
  m.manager.Exec_Deselect(m[3], context);
  EXPECT_EQ(m[3].deselections, 0);
  EXPECT_TRUE(m[3].invalidFlags.empty());

  m.manager.Exec_Deselect(m[2], context);
  EXPECT_EQ(m[2].deselections, 1);
  EXPECT_EQ(m[2].invalidFlags, (std::vector<int>{1, 0}));
  EXPECT_EQ(m.Selection(), (Ids{1}));
  EXPECT_EQ(m.Focus(), 0u) << "the focus was the deselected member";

  m.manager.Exec_DeselectAll(context);
  EXPECT_EQ(m[1].deselections, 1);
  EXPECT_EQ(m[1].invalidFlags, (std::vector<int>{1, 0}));
  EXPECT_EQ(m.Selection(), Ids{});
  // Two calls from selecting, one from deselecting 2 and one from deselecting 1. Neither the
  // attempt on 3 nor a second round for 2 adds any.
  EXPECT_EQ(window.calls.size(), 4u);
}

TEST(kShapeManager, SelectionQueries)
{
  Managed m({1, 2, 3});
  m[1].SetBounds(SRect(0, 10, 10, 0));
  m[2].SetBounds(SRect());
  m[3].SetBounds(SRect(20, 30, 30, 20));
  m[1].SetProperty(8, "a.png");
  m[3].SetProperty(8, "c.png");
  m[3].SetProperty(17, "Third");
  m[3].dragging = true;
  m.manager.Exec_SelectById(3);
  m.manager.Exec_SelectById(2);

  // Filled beforehand to show that the query replaces the contents of the list and does not append
  // to it.
  Ids dragging{7};
  EXPECT_TRUE(m.manager.Qry_DraggingIds(dragging));
  EXPECT_EQ(dragging, (Ids{3}));
  std::vector<std::string> files;
  m.manager.Qry_AllFileProperties(files);
  // A member without the property contributes an empty string, so entries stay in step with the
  // members.
  EXPECT_EQ(files, (std::vector<std::string>{"a.png", "", "c.png"}));
  std::vector<std::string> names;
  m.manager.Qry_SelectedProperties(17, names);
  EXPECT_EQ(names, (std::vector<std::string>{"", "Third"}));

  EXPECT_EQ(m.manager.Qry_BoundsOfIds({2, 3}), SRect(20, 30, 30, 20)) << "a leading zero rectangle is replaced";
  // Merging the zero rectangle stretches 20 to 30 down to the origin, giving 0 to 30. The unknown
  // 99 is skipped. The order of the identifiers therefore matters when a member has no bounds.
  EXPECT_EQ(m.manager.Qry_BoundsOfIds({3, 2, 99}), SRect(0, 30, 30, 0)) << "a later zero rectangle is merged";
  EXPECT_EQ(m.manager.Qry_BoundsOfIds({99}), SRect());
  SDC sdc;
  EXPECT_EQ(m.manager.Qry_DeviceBoundsOfIds({1, 3}, sdc), SRect(0, 30, 30, 0));
  EXPECT_EQ(m[1].invalidFlags, (std::vector<int>{1}));
}

TEST(kShapeManager, ShapeNearTakesTheNearestDropTargetAndTheTopOneOfATie)
{
  Managed m({1, 2, 3, 4});
  // 1 and 2 tie at 5, 3 is nearest at 1 but refuses the drop, and 4 is farthest. The tie goes to
  // the later member, which is drawn on top.
  const double distances[] = {5.0, 5.0, 1.0, 9.0};
  for (DWORD id = 1; id <= 4; ++id) {
    m[id].SetDistance(distances[id - 1]);
    m[id].acceptsDrop = id != 3;
  }
  event_OLEDrag event(nullptr, event_OLEDrag::kDragOver, SPoint(0, 0), nullptr, "SYMBOL", {});
  EXPECT_EQ(m.manager.Qry_ShapeNear(event), &m[2]) << "3 is nearer but takes no drop; 2 lies above 1";
  for (DWORD id = 1; id <= 4; ++id)
    m[id].acceptsDrop = false;
  EXPECT_EQ(m.manager.Qry_ShapeNear(event), nullptr);
}

TEST(kShapeManager, CopiesAndLoadsHaveNoSelection)
{
  Managed m({1, 2});
  m.manager.Exec_SelectById(2);
  kShapeManager copy(m.manager);
  // Holds a stale entry, so the test also shows that the list is emptied when the answer is false.
  Ids selection{5};
  EXPECT_FALSE(copy.Qry_SelectedIds(selection));
  EXPECT_TRUE(selection.empty());
  // Gives the copy a selection of its own, so that the assignment has something to clear.
  copy.Exec_SelectById(1);
  copy = m.manager;
  EXPECT_FALSE(copy.Qry_IsSelected(1));
  EXPECT_EQ(IdsOf(copy), (Ids{1, 2}));

  const Bytes stored = Store([&](CArchive& ar) { m.manager.Serialize(ar); });
  EXPECT_EQ(stored[0], 0x01);
  EXPECT_EQ(stored[1], 0x02) << "the indexed collection's schema follows";
  // Loads over a manager that still holds both members with 2 selected. The old members must be
  // replaced, not doubled, and the selection dropped even though identifier 2 exists again.
  EXPECT_EQ(Load(stored, [&](CArchive& ar) { m.manager.Serialize(ar); }), 0u);
  EXPECT_EQ(IdsOf(m.manager), (Ids{1, 2}));
  EXPECT_FALSE(m.manager.Qry_IsSelected(2));
  kShape* found = nullptr;
  EXPECT_TRUE(m.manager.Qry_FindById(2, found));
  m.manager.RemoveAll();
  EXPECT_FALSE(m.manager.Qry_HasId(1));
}
}  // namespace shape_manager_test
