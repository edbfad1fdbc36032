/*
 * Checks the GlobalUtil helpers for windows and trees on real toolkit controls: the walk from one
 * tree item to the next, the counts of siblings and of expanded siblings, and the move of a window
 * to a rectangle. The toolkit is started once for the suite, while each test gets a new frame with
 * an empty tree in it.
 */
#include "core/ui/GlobalUtilWindows.h"

#include "wx/WxRuntime.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/treectrl.h>

namespace {

class WindowsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    std::string error;
    ASSERT_TRUE(EnsureWxRuntime(&error)) << error;
  }
  void SetUp() override
  {
    m_frame = new wxFrame(nullptr, wxID_ANY, "test", wxDefaultPosition, wxSize(400, 300));
    m_tree = new wxTreeCtrl(m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTR_HAS_BUTTONS);
  }
  void TearDown() override
  {
    // The toolkit deletes a destroyed frame later, from its event loop, and the tree goes with it
    // as its child; the pending events are run so that neither lives into the next test.
    m_frame->Destroy();
    DispatchPendingEvents();
  }

  wxFrame* m_frame = nullptr;
  wxTreeCtrl* m_tree = nullptr;
};

TEST_F(WindowsTest, TreeWalking)
{
  EXPECT_EQ(GlobalUtil::CountExpandedSiblings(*m_tree, wxTreeItemId()), 0u);
  const wxTreeItemId root = m_tree->AddRoot("root");
  const wxTreeItemId a = m_tree->AppendItem(root, "a");
  const wxTreeItemId a1 = m_tree->AppendItem(a, "a1");
  const wxTreeItemId a2 = m_tree->AppendItem(a, "a2");
  const wxTreeItemId b = m_tree->AppendItem(root, "b");
  const wxTreeItemId b1 = m_tree->AppendItem(b, "b1");
  const wxTreeItemId c = m_tree->AppendItem(root, "c");

  // Depth first: the first child, else the next sibling, else the next sibling of an ancestor, as
  // from a2 to b. After c, the last item, comes an invalid id.
  const struct {
    wxTreeItemId from;
    wxTreeItemId next;
  } steps[] = {{root, a}, {a, a1}, {a1, a2}, {a2, b}, {b, b1}, {b1, c}, {c, wxTreeItemId()}};
  for (const auto& step : steps)
    EXPECT_EQ(GlobalUtil::NextTreeItem(*m_tree, step.from), step.next) << m_tree->GetItemText(step.from);

  // Counted from the item itself onwards, not over the whole level: a, b and c make 3, b and c
  // make 2.
  EXPECT_EQ(GlobalUtil::CountSiblings(*m_tree, a), 3u);
  EXPECT_EQ(GlobalUtil::CountSiblings(*m_tree, b), 2u);
  EXPECT_EQ(GlobalUtil::CountSiblings(*m_tree, wxTreeItemId()), 0u);

  // The root is expanded too but is no sibling of a, so it adds nothing to the 3.
  m_tree->Expand(root);
  m_tree->Expand(a);
  m_tree->Expand(b);
  EXPECT_EQ(GlobalUtil::CountExpandedSiblings(*m_tree, a), 3u) << "1 for a non-empty tree, a and b expanded";
  EXPECT_EQ(GlobalUtil::CountExpandedSiblings(*m_tree, c), 1u);
}

TEST_F(WindowsTest, MoveWindowToRect)
{
  GlobalUtil::MoveWindowToRect(nullptr, RECT{0, 0, 10, 10});
  GlobalUtil::MoveWindowToRect(m_frame, RECT{5, 5, 50, 50});  // no parent: stays
  EXPECT_NE(m_frame->GetSize(), wxSize(45, 45));

  // The right and bottom edges are exclusive: 110 - 10 gives the width 100 and 70 - 20 the height
  // 50.
  GlobalUtil::MoveWindowToRect(m_tree, RECT{10, 20, 110, 70});
  EXPECT_EQ(m_tree->GetRect(), wxRect(10, 20, 100, 50));
}

}  // namespace
