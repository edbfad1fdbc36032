// The attachment and case lists' names from outside: file names of a folder under every kind filter
// and the case file test, and a remembered display path walked through a tree of folders named by the
// input, with a preferred folder and its fallback.

#include "core/display/FolderTreePath.h"
#include "fuzz/InputLines.h"
#include "images/files/FileKindFilter.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// A chain of folders, each the only child of the one before, named by the input.
class ChainTree final : public IFolderTree {
public:
  explicit ChainTree(std::vector<std::string> names) : m_names(std::move(names)) {}
  Item Root() const override { return At(0); }
  Item Selected() const override { return m_selected; }
  Item Parent(Item item) const override { return Index(item) > 0 ? At(Index(item) - 1) : nullptr; }
  bool HasChildren(Item item) const override { return Index(item) + 1 < m_names.size(); }
  void Expand(Item) override {}
  std::vector<Item> Children(Item item) const override
  {
    return HasChildren(item) ? std::vector<Item>{At(Index(item) + 1)} : std::vector<Item>{};
  }
  std::string Text(Item item) const override { return m_names[Index(item)]; }
  void Select(Item item) override { m_selected = item; }
  bool SelectPath(const std::string& path) override
  {
    for (std::size_t i = 0; i < m_names.size(); ++i) {
      if (m_names[i] == path) {
        m_selected = At(i);
        return true;
      }
    }
    return false;
  }
  std::string Path(Item item) const override { return "/" + Text(item); }

private:
  // Items are the names' positions, counted from 1 so that none is null.
  static Item At(std::size_t index) { return reinterpret_cast<Item>(index + 1); }
  static std::size_t Index(Item item) { return reinterpret_cast<std::size_t>(item) - 1; }

  std::vector<std::string> m_names;
  Item m_selected = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  // Line 1: a display path; 2 and 3: a preferred and a fallback folder; 4 to 8: file and folder names.
  const auto lines = InputLines<8>(data, size);
  const FileKindFilter::ExtensionGroups groups;
  std::vector<std::string> names{"Desktop"};
  for (std::size_t i = 3; i < lines.size(); ++i) {
    for (const int flags : {0, 1, 2, 4, 8, 15, 0xFFFF})
      FileKindFilter::IncludeFile(lines[i], flags, groups);
    FileKindFilter::IsCaseFile(lines[i], ".zqtm");
    names.push_back(lines[i]);
  }
  ChainTree tree(std::move(names));
  SelectTreePath(tree, lines[0]);
  SelectTreePathOrFallback(tree, lines[1], lines[2]);
  DisplayPathBelowRoot(tree, tree.Selected());
  return 0;
}
