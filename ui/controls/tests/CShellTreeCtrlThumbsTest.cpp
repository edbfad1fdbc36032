/*
 * Checks a folder tree that drives a related list, using real folders in a temporary directory.
 * Selecting a path should expand the tree to it, ask the list to display the folder and, if the
 * list accepts, tell the parent window. FakeList stands in for the list and records the requests,
 * while the fixture's panel counts the messages, so each test can look at both ends of a
 * selection.
 */
#include "ui/controls/CShellTreeCtrlThumbs.h"

#include "core/commands/WindowMessages.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/TempFolder.h"
#include "ui/controls/RelatedFolderList.h"
#include "wx/MessageEvent.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/frame.h>
#include <wx/panel.h>

namespace shell_tree_test {

// A thumbnail list that shows every folder but the refused one.
class FakeList : public IRelatedFolderList {
public:
  bool DisplayFolder(const std::string& path) override
  {
    // Recorded before the refusal, so a test can tell a folder that was refused from one that was
    // never asked for. A refusal leaves shown at the last accepted folder.
    asked.push_back(path);
    if (path == refused) {
      return false;
    }
    shown = path;
    return true;
  }
  std::vector<std::string> asked;
  std::string shown;
  std::string refused;
};

// The tree over a root with folders a/b/c, a/x and d (and a hidden .h and a file), on a panel that
// counts the folder-shown messages it gets.
class ShellTreeTest : public ::testing::Test {
protected:
  ShellTreeTest() : m_frame(new wxFrame(nullptr, wxID_ANY, "tree", wxDefaultPosition, wxSize(300, 400)))
  {
    // create_directories also makes the parents, so "a/b/c" yields three levels. The file below
    // needs folder a to exist already.
    for (const char* folder : {"a/b/c", "a/x", "d", ".h"}) {
      std::filesystem::create_directories(m_root / folder);
    }
    WriteWholeFile(m_root / "a/file.txt", "text");
    auto* panel = new wxPanel(m_frame);
    // The panel is the tree's parent, which is where the folder-shown message arrives.
    panel->Bind(EVT_POSTED_MESSAGE, [this](MessageEvent& event) {
      if (event.Message() == Messages::kFolderShown) {
        ++m_shownMessages;
      }
    });
    m_tree = new CShellTreeCtrlThumbs(panel, wxID_ANY, wxPoint(0, 0), wxSize(280, 380));
    m_tree->SetRelatedList(&m_list);
    // EXPECT is used because the fatal ASSERT macros return from the function and cannot be used
    // in a constructor.
    EXPECT_TRUE(m_tree->SetRootFolder(m_root.Path().string(), "Desktop"));
    m_frame->Show();
  }
  // Runs before the members are destroyed, so m_list is still alive when the frame is told to go.
  ~ShellTreeTest() override { m_frame->Destroy(); }

  std::string Under(const std::string& relative) const { return (m_root.Path() / relative).string(); }

  std::vector<std::string> ChildTexts(const wxTreeItemId& item) const
  {
    std::vector<std::string> texts;
    // The cookie holds the position of the walk between GetFirstChild and GetNextChild, so both
    // calls need the same one.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_tree->GetFirstChild(item, cookie); child.IsOk();
         child = m_tree->GetNextChild(item, cookie)) {
      texts.push_back(m_tree->GetItemText(child).ToStdString());
    }
    return texts;
  }

  TempFolder m_root{"quenda-tree"};
  wxFrame* m_frame;
  CShellTreeCtrlThumbs* m_tree = nullptr;
  FakeList m_list;
  int m_shownMessages = 0;
};

TEST_F(ShellTreeTest, SelectingAPathExpandsToIt)
{
  ASSERT_TRUE(m_tree->SelectPath(Under("a/b")));
  const wxTreeItemId selected = m_tree->GetSelection();
  EXPECT_EQ(m_tree->GetItemText(selected), "b");
  std::string path;
  ASSERT_TRUE(m_tree->GetItemPath(selected, path));
  EXPECT_EQ(path, Under("a/b"));
  const wxTreeItemId parent = m_tree->GetItemParent(selected);
  EXPECT_EQ(m_tree->GetItemText(parent), "a");
  EXPECT_TRUE(m_tree->IsExpanded(parent));
  // Together with the checks above, this proves the full chain from the root through a to b.
  EXPECT_EQ(m_tree->GetItemParent(parent), m_tree->GetRootItem());
  EXPECT_EQ(m_tree->GetItemText(m_tree->GetRootItem()), "Desktop");
  EXPECT_EQ(ChildTexts(m_tree->GetRootItem()), (std::vector<std::string>{"a", "d"})) << "no hidden folders, no files";
  EXPECT_EQ(ChildTexts(parent), (std::vector<std::string>{"b", "x"}));
}

TEST_F(ShellTreeTest, PathsOutsideTheRootOrMissingAreNotSelected)
{
  struct Case {
    const char* name;
    std::string path;
  } const cases[] = {
      {"a missing folder", Under("a/nothing")},
      {"a file", Under("a/file.txt")},
      {"outside the root", m_root.Path().parent_path().string()},
  };
  // The parent of the root is an existing folder, so its row fails for lying outside the tree,
  // unlike the missing folder and the file.
  for (const Case& c : cases) {
    EXPECT_FALSE(m_tree->SelectPath(c.path)) << c.name;
  }
  std::string path;
  EXPECT_FALSE(m_tree->GetItemPath(wxTreeItemId(), path)) << "an invalid item has no path";
}

// The rows build on each other and must keep their order. The first leaves a/b in the list; the
// second asks for d, is refused and leaves a/b with no message; the third is suppressed, so the
// list is not even asked and a/b remains.
TEST_F(ShellTreeTest, ASelectionSwitchesTheListAndTellsTheParent)
{
  struct Case {
    const char* name;
    const char* folder;
    bool suppressed;
    const char* refused;
    const char* shownAfter;
    int messages;
  } const cases[] = {
      {"a folder the list shows", "a/b", false, "", "a/b", 1},
      {"a folder the list cannot show", "d", false, "d", "a/b", 0},
      {"a programmatic selection", "a/x", true, "", "a/b", 0},
  };
  for (const Case& c : cases) {
    m_list.refused = c.refused[0] != '\0' ? Under(c.refused) : std::string();
    m_shownMessages = 0;
    // The list of requests grows over all rows, so each row counts only what it added.
    const std::size_t askedBefore = m_list.asked.size();
    m_tree->SetSuppressNotifications(c.suppressed);
    ASSERT_TRUE(m_tree->SelectPath(Under(c.folder))) << c.name;
    m_tree->SetSuppressNotifications(false);
    // A posted message reaches the panel only when events are dispatched, so the count would be
    // too early without this.
    DispatchPendingEvents();
    EXPECT_EQ(m_list.shown, Under(c.shownAfter)) << c.name;
    EXPECT_EQ(m_shownMessages, c.messages) << c.name;
    EXPECT_EQ(m_list.asked.size() - askedBefore, c.suppressed ? 0u : 1u) << c.name;
  }
}

}  // namespace shell_tree_test
