/*
 * Checks how a backslash-separated display path picks a node in a folder tree, and how a node is
 * turned back into such a path. Each test starts from a fresh fake tree whose root holds Pictures,
 * with Trip below it, and Documents. Outcomes are read from the returned result, the node the tree
 * holds as selected and the names it expanded.
 */
#include "core/display/FolderTreePath.h"

#include "core/files/FileUtil.h"
#include "core/testing/FakeFolderTree.h"

#include <gtest/gtest.h>

namespace folder_tree_path_test {

using folder_tree_fakes::FakeTree;

class FolderTreePathTest : public ::testing::Test {
protected:
  FolderTreePathTest()
  {
    m_pictures = m_tree.Add(&m_tree.m_root, "Pictures");
    m_trip = m_tree.Add(m_pictures, "Trip");
    m_tree.Add(&m_tree.m_root, "Documents");
  }
  const std::string m_desktop = FileUtil::GetDisplayNameOfSpecialFolder(FileUtil::kDesktopFolder);
  FakeTree m_tree;
  FakeTree::Node* m_pictures;
  FakeTree::Node* m_trip;
};

TEST_F(FolderTreePathTest, WalksTheNamesFromTheDesktop)
{
  struct Case {
    const char* name;
    std::string path;
    TreePathResult result;
    FakeTree::Node* selected;
  };
  // A missing name ends the walk but leaves the last node found selected, so Pictures\Home stops
  // on Pictures. Trip has no children, so Day1 and Day2 are passed over and the walk still counts
  // as complete.
  const Case cases[] = {
      {"not the desktop", "Elsewhere\\Pictures", TreePathResult::kNotStarted, nullptr},
      {"empty", "", TreePathResult::kNotStarted, nullptr},
      {"the desktop in another case", "DESKTOP_X\\", TreePathResult::kNotStarted, nullptr},
      {"the desktop alone", m_desktop, TreePathResult::kWalked, &m_tree.m_root},
      {"a missing child", m_desktop + "\\Music", TreePathResult::kNameMissing, &m_tree.m_root},
      {"names compare exactly", m_desktop + "\\pictures", TreePathResult::kNameMissing, &m_tree.m_root},
      {"two levels", m_desktop + "\\Pictures\\Trip\\", TreePathResult::kWalked, m_trip},
      {"doubled separators", "\\" + m_desktop + "\\\\Pictures\\", TreePathResult::kWalked, m_pictures},
      {"missing below a found one", m_desktop + "\\Pictures\\Home", TreePathResult::kNameMissing, m_pictures},
      {"a leaf passes names over", m_desktop + "\\Pictures\\Trip\\Day1\\Day2", TreePathResult::kWalked, m_trip},
  };
  for (const Case& c : cases) {
    // The rows share one tree, so without this a walk that never starts would show the node of the
    // row before.
    m_tree.m_selected = nullptr;
    EXPECT_EQ(SelectTreePath(m_tree, c.path), c.result) << c.name;
    EXPECT_EQ(m_tree.m_selected, c.selected) << c.name;
  }
}

TEST_F(FolderTreePathTest, SelectingExpandsEachFolderWalkedThrough)
{
  ASSERT_EQ(SelectTreePath(m_tree, m_desktop + "\\Pictures\\Trip"), TreePathResult::kWalked);
  // Trip is the end of the path and is not expanded, only the folders above it are.
  EXPECT_EQ(m_tree.expanded, (std::vector<std::string>{m_desktop, "Pictures"}));
}

TEST_F(FolderTreePathTest, PreferredFolderOrTheFallback)
{
  struct Case {
    const char* name;
    std::string preferred;
    FakeTree::Node* selected;
  };
  // No half-way selection survives here: /Music ends on Pictures through the fallback, not on the
  // root.
  const Case cases[] = {
      {"empty preferred", "", m_pictures},
      {"preferred shown", "/Pictures/Trip", m_trip},
      {"the chain differs only in case", "/pictures/trip", m_pictures},
      {"preferred missing", "/Music", m_pictures},
  };
  for (const Case& c : cases) {
    m_tree.m_selected = nullptr;
    SelectTreePathOrFallback(m_tree, c.preferred, "/Pictures");
    EXPECT_EQ(m_tree.m_selected, c.selected) << c.name;
  }
}

TEST_F(FolderTreePathTest, DisplayPathsRunFromBelowTheRoot)
{
  // The root's own name is left out, and a separator follows each name, the last one included.
  EXPECT_EQ(DisplayPathBelowRoot(m_tree, m_trip), "Pictures\\Trip\\");
  EXPECT_EQ(DisplayPathBelowRoot(m_tree, &m_tree.m_root), "");
}

}  // namespace folder_tree_path_test
