/*
 * Checks how a lasso shape manages its two window buttons, element 0 for print and element 1 for
 * export, across its life in a drawing. A recording window logs each button call as text, and the
 * tests compare that log after every step, so the order of calls counts as well as their content.
 * Tests that look at one later step first add the lasso and discard the calls this causes. The
 * remaining cases cover posting to the host view, rotation, the repaint area and the archive form.
 */
#include "shapes/kinds/kLasso.h"

#include "afx/CRuntimeClass.h"
#include "afx/MessageTarget.h"
#include "core/language/LoadResString.h"
#include "core/testing/GlobalsFixture.h"
#include "gdi/dc/GdiConstants.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/tests/RecordingDrawingWindow.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_cmdBtn.h"
#include "shapes/tests/ShapeFakes.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace klasso_test {

using Calls = std::vector<std::string>;

// The order is left, top, right, bottom with y upwards, so the area is 100 wide and 80 high.
const SRect kArea(40, 180, 140, 100);

// A lasso over kArea that the tests' drawing adds as shape 42 of layer 3 of drawing 7, in the window
// of a recording fake; the strings come from the English library.
class kLassoTest : public GlobalsFixture {
protected:
  void SetUp() override
  {
    GlobalsFixture::SetUp();
    // A failed assertion here makes GoogleTest skip the test body, so no test runs on half-loaded
    // globals.
    ASSERT_EQ(m_globals->LoadGlobals(), 1);
  }

  // The calls since the last look.
  Calls TakeCalls() { return std::exchange(m_window.calls, {}); }
  // The path passed in is the one the lasso later uses for all its button calls; the link count is
  // needed by the signature and not examined.
  void Add(kLasso& lasso)
  {
    int links = 0;
    lasso.Ntfy_added(m_context, links, m_path);
  }
  // Anchor and point are equal, so a single event carries no movement; a drag gets its distance
  // from two events.
  event_mouse MouseAt(const SPoint& point)
  {
    event_mouse event;
    event.context = &m_context;
    event.point = point;
    event.anchor = point;
    return event;
  }

  RecordingDrawingWindow m_window;
  // Holds a pointer to the window above, which must therefore be declared first.
  kDrawWndContext m_context{&m_window, nullptr};
  const kShapePath m_path{7, 3, 42, 0};
  kLasso m_lasso{std::make_unique<cfRect>(kArea)};
};

TEST_F(kLassoTest, AddedToAWindowWithoutItsButtonsItRegistersAndShowsBoth)
{
  Add(m_lasso);
  // Only the export button is asked about, and that one answer decides for both. Both buttons are
  // registered before either is shown.
  EXPECT_EQ(TakeCalls(), (Calls{"HasButton 7 3 42 1", "AddButton 7 3 42 0 Print|0|Print the selected area",
                                "AddButton 7 3 42 1 Export|0|Export the selected area", "ShowButton 7 3 42 0",
                                "ShowButton 7 3 42 1"}));
  EXPECT_EQ(m_lasso.Qry_PrintPath(), m_path);
  EXPECT_EQ(m_lasso.Qry_ExportPath(), kShapePath(7, 3, 42, 1));
}

TEST_F(kLassoTest, AddedToAWindowThatHoldsItsExportButtonItRegistersAndShowsNothing)
{
  // The export entry alone is enough to hold back registering and showing for the print button
  // too.
  m_window.buttons.insert({7, 3, 42, 1});
  Add(m_lasso);
  EXPECT_EQ(TakeCalls(), (Calls{"HasButton 7 3 42 1"}));
}

TEST_F(kLassoTest, TheButtonsFollowSelectionCancellingAndDragging)
{
  Add(m_lasso);
  // Empties the log of the calls made by adding, so each step below is compared with its own calls
  // only.
  TakeCalls();
  FakeCmdMachine machine;
  machine.path = {3, 42};
  event_mouse down = MouseAt(SPoint(60, 120));
  event_mouse up = MouseAt(SPoint(70, 130));
  // The steps run in order on one lasso, and ending the drag relies on the start just before it.
  // Each step must send the same call for element 0 and then element 1.
  const struct {
    const char* name;
    std::function<void()> step;
    const char* call;
  } cases[] = {
      {"selected", [&] { m_lasso.Ntfy_selected(m_context); }, "ShowButton"},
      {"deselected", [&] { m_lasso.Ntfy_deselected(m_context); }, "HideButton"},
      {"reselected", [&] { m_lasso.Ntfy_reselected(m_context); }, "ShowButton"},
      {"editing cancelled", [&] { m_lasso.Ntfy_editCancel(m_context); }, "HideButton"},
      {"drag started", [&] { m_lasso.Exec_BeginDrag(down); }, "HideButton"},
      {"drag ended", [&] { m_lasso.Exec_EndDrag(up, machine); }, "ShowButton"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.step();
    EXPECT_EQ(TakeCalls(), (Calls{std::string(c.call) + " 7 3 42 0", std::string(c.call) + " 7 3 42 1"}));
  }
  EXPECT_EQ(machine.Qry_KindsAndTitles().size(), 1u) << "the drag itself is recorded as before";
}

TEST_F(kLassoTest, DeletionRemovesBothButtonsEvenWhenNeverSelected)
{
  Add(m_lasso);
  TakeCalls();
  int links = 0;
  m_lasso.Ntfy_deleted(m_context, links, m_path);
  // No HasButton comes first: deletion sends both removals without asking, unlike removal from a
  // window.
  EXPECT_EQ(TakeCalls(), (Calls{"RemoveButton 7 3 42 0", "RemoveButton 7 3 42 1"}));
  EXPECT_TRUE(m_window.buttons.empty());
}

TEST_F(kLassoTest, ReinsertionRegistersWithoutShowingUnlessTheButtonsAreThere)
{
  int links = 0;
  m_lasso.Ntfy_reinserted(m_context, links, m_path);
  EXPECT_EQ(TakeCalls(), (Calls{"HasButton 7 3 42 1", "AddButton 7 3 42 0 Print|0|Print the selected area",
                                "AddButton 7 3 42 1 Export|0|Export the selected area"}));
  // The first call left both buttons in the window, so the repeat stops after the question.
  m_lasso.Ntfy_reinserted(m_context, links, m_path);
  EXPECT_EQ(TakeCalls(), (Calls{"HasButton 7 3 42 1"}));
}

TEST_F(kLassoTest, InsertionTakesAPathOnlyWhileItHasNone)
{
  m_lasso.Ntfy_inserted(m_path, m_context);
  EXPECT_EQ(TakeCalls(), (Calls{"HasButton 7 3 42 1", "AddButton 7 3 42 0 Print|0|Print the selected area",
                                "AddButton 7 3 42 1 Export|0|Export the selected area"}));
  // The second path is ignored: the question still names 7 3 42, not 8 5 9, so the lasso stays
  // tied to the buttons it registered first.
  m_lasso.Ntfy_inserted(kShapePath(8, 5, 9, 0), m_context);
  EXPECT_EQ(TakeCalls(), (Calls{"HasButton 7 3 42 1"}));
  EXPECT_EQ(m_lasso.Qry_PrintPath(), m_path);
}

TEST_F(kLassoTest, RemovalFromAWindowRemovesTheButtonsItHolds)
{
  Add(m_lasso);
  TakeCalls();
  m_lasso.Ntfy_removed(m_context);
  EXPECT_EQ(TakeCalls(), (Calls{"HasButton 7 3 42 1", "RemoveButton 7 3 42 0", "RemoveButton 7 3 42 1"}));
  // The buttons are gone, yet the lasso still has its export path, so it asks once more and then
  // sends no removal.
  m_lasso.Ntfy_removed(m_context);
  EXPECT_EQ(TakeCalls(), (Calls{"HasButton 7 3 42 1"}));
  kLasso never(std::make_unique<cfRect>(kArea));
  never.Ntfy_removed(m_context);
  EXPECT_EQ(TakeCalls(), Calls{}) << "without an export path it asks nothing";
}

TEST_F(kLassoTest, CopiesHaveNoPathsAndSendNothing)
{
  Add(m_lasso);
  TakeCalls();
  std::unique_ptr<kShape> clone = m_lasso.Clone();
  const kCfWrap plain(m_lasso);
  kLasso fromClosed(plain);
  std::unique_ptr<kShape> loaded = ReadShapeFromGlobalMem(WriteShapeToGlobalMem(m_lasso));
  // All three ways of copying are held to the same rule. A copy that kept the paths would show,
  // hide or remove the buttons of the original. The cast gives the list elements one common type.
  for (kShape* copy : {clone.get(), static_cast<kShape*>(&fromClosed), loaded.get()}) {
    auto* lasso = dynamic_cast<kLasso*>(copy);
    ASSERT_NE(lasso, nullptr);
    EXPECT_EQ(lasso->Qry_PrintPath(), kShapePath());
    EXPECT_EQ(lasso->Qry_ExportPath(), kShapePath());
    EXPECT_EQ(lasso->Qry_Bounds(), m_lasso.Qry_Bounds());
    int links = 0;
    lasso->Ntfy_selected(m_context);
    lasso->Ntfy_deselected(m_context);
    lasso->Ntfy_editCancel(m_context);
    // The original's path is passed in, yet no removal may follow: deletion goes by the paths the
    // lasso itself holds.
    lasso->Ntfy_deleted(m_context, links, m_path);
    EXPECT_EQ(TakeCalls(), Calls{});
  }
}

TEST_F(kLassoTest, AButtonPressPostsItsPathByValueToTheHostView)
{
  std::vector<std::pair<UINT, kShapePath>> received;
  // The handler writes to the vector above by reference, so the vector is declared first and
  // outlives the target.
  QueuedMessageTarget view([&](UINT msg, WPARAM wParam, LPARAM lParam) {
    received.emplace_back(msg, kShapePath::FromMessage(wParam, lParam));
  });
  const struct {
    const char* name;
    DWORD element;
    TargetId view;
    // The element of the pressed button picks the message, 1816 for 0 and 1817 for 1. Any other
    // element, or a host view id of 0, must post nothing.
    std::vector<std::pair<UINT, kShapePath>> posted;
  } cases[] = {
      {"print", 0, view.Id(), {{1816u, kShapePath(7, 3, 42, 0)}}},
      {"export", 1, view.Id(), {{1817u, kShapePath(7, 3, 42, 1)}}},
      {"another element", 2, view.Id(), {}},
      {"no host view", 1, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_window.hostView = c.view;
    auto lasso = std::make_unique<kLasso>(std::make_unique<cfRect>(kArea));
    Add(*lasso);
    event_cmdBtn press(&m_context, kShapePath(7, 3, 42, c.element), 0);
    lasso->Ntfy_event(press);
    // The lasso is destroyed before the queue is read, so a message holding a pointer into it
    // would be left dangling; the path must travel inside the two message parameters.
    lasso.reset();
    // Anything delivered during the press itself is dropped here, so only messages that waited in
    // the queue for Pump are counted.
    received.clear();
    view.Pump();
    EXPECT_EQ(received, c.posted) << "read after the lasso is gone";
    // The next case adds a new lasso under the same path and should again find a window without
    // buttons.
    m_window.buttons.clear();
  }
}

TEST_F(kLassoTest, ItNeverTurnsAndHasNoRotationHandle)
{
  const std::string before = m_lasso.Qry_Measurements({});
  m_lasso.Exec_Rotate(1.0);
  // A distant pivot would move the rectangle even at a small angle, so unchanged measurements rule
  // out a shift as well as a turn.
  m_lasso.Exec_RotateAround(0.5, SPoint(500, -300));
  EXPECT_EQ(m_lasso.Qry_Measurements({}), before);
  EXPECT_EQ(m_lasso.Qry_Bounds(), kCfWrap(kArea).Qry_Bounds());
  EXPECT_FALSE(m_lasso.Qry_RotateEnabled());
  EXPECT_FALSE(m_lasso.Qry_HasRotateHandle());
  EXPECT_TRUE(kCfWrap(kArea).Qry_HasRotateHandle()) << "its rectangle would have one";
}

TEST_F(kLassoTest, InTheEditorTheInvalidAreaReachesTwoScrollBarsHigher)
{
  CBitmap bitmap(200, 200, 32);
  CDC device = CDC::ForBitmap(bitmap);
  SDC sdc(&device, kDgmScale(), false);
  // Three logical units a pixel, y up.
  SDC::Mapping mapping;
  // Three logical units map to one pixel, and the negative viewport height turns y upwards.
  mapping.mode = MM_ANISOTROPIC;
  mapping.windowExt = {3, 3};
  mapping.viewportExt = {1, -1};
  sdc.Exec_SetMapping(mapping);
  sdc.SetWindow(&m_window);
  m_window.hScrollBarHeight = 17;
  const SRect closed = kCfWrap(kArea).Qry_InvalidBounds(sdc, 0);

  // Without the editor flag the scroll bar height must have no effect, although the window is
  // already set.
  EXPECT_EQ(m_lasso.Qry_InvalidBounds(sdc, 0), closed) << "printing and export";
  sdc.SetEditorFlag(true);
  SRect raised = closed;
  // The bar height is in pixels and the bounds are in logical units: 2 bars of 17 pixels at 3
  // units each raise the top by 102. Adding moves it up because y grows upwards; the other three
  // sides stay.
  raised.top += 2 * 17 * 3;
  EXPECT_EQ(m_lasso.Qry_InvalidBounds(sdc, 0), raised);
}

TEST_F(kLassoTest, ItsMenuTextsAndArchiveForm)
{
  std::string hint;
  EXPECT_EQ(m_lasso.Qry_HintText(hint), 5095u);
  EXPECT_EQ(hint, "To draw a lasso rectangle: click and drag to stretch the rectangle, then release the mouse button.");
  EXPECT_EQ(m_lasso.Qry_ContextMenuId(), 2601u);
  EXPECT_EQ(m_lasso.Qry_TypeNameId(), 5221u);
  EXPECT_EQ(LoadResString(m_lasso.Qry_TypeNameId()), "Lasso Output");

  // The lasso is added first so that it has paths when it is archived; otherwise their absence
  // from the bytes would prove nothing.
  Add(m_lasso);
  kCfWrap plain(m_lasso);
  // One leading byte of 1, then the plain closed figure's bytes unchanged.
  std::vector<BYTE> expected{1};
  const std::vector<BYTE> closed = BlockBytes(SaveObjectToGlobalMem(plain));
  expected.insert(expected.end(), closed.begin(), closed.end());
  EXPECT_EQ(BlockBytes(SaveObjectToGlobalMem(m_lasso)), expected) << "no paths are stored";
  const CRuntimeClass* cls = CRuntimeClass::FromName("kLasso");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->Schema(), 1u);
}

}  // namespace klasso_test
