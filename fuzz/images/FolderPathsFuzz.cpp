// The attachment and case lists' names from outside: file names of a folder under every kind filter
// and the case file test, and a remembered display path walked through a tree of folders named by the
// input, with a preferred folder and its fallback.

#include "core/display/FolderTreePath.h"
#include "core/testing/FakeFolderTree.h"
#include "fuzz/InputLines.h"
#include "images/ui/lists/FileKindFilter.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  // Line 1: a display path; 2 and 3: a preferred and a fallback folder; 4 to 8: file and folder names.
  const auto lines = InputLines<8>(data, size);
  const FileKindFilter::ExtensionGroups groups;
  folder_tree_fakes::FakeTree tree;
  folder_tree_fakes::FakeTree::Node* parent = &tree.m_root;
  for (std::size_t i = 3; i < lines.size(); ++i) {
    for (const int flags : {0, 1, 2, 4, 8, 15, 0xFFFF})
      FileKindFilter::IncludeFile(lines[i], flags, groups);
    FileKindFilter::IsCaseFile(lines[i], ".zqtm");
    parent = tree.Add(parent, lines[i]);
  }
  SelectTreePath(tree, lines[0]);
  SelectTreePathOrFallback(tree, lines[1], lines[2]);
  DisplayPathBelowRoot(tree, tree.Selected());
  return 0;
}
