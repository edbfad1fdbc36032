// The template favourites from outside: the bytes are "TemplateFavorites.xml". Whatever it holds is
// read and shown in a tree; the list then written reads back with the same paths, apart from a path
// holding characters XML cannot carry (bytes that are no UTF-8, control characters), which is written
// with U+FFFD in their place.

#include "fuzz/FuzzScratchFile.h"
#include "markup/XmlCursor.h"
#include "templates/files/CTemplateFilterDictionary.h"
#include "templates/library/CTemplateContext.h"
#include "templates/paths/TemplateUtil.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what)
{
  std::fputs(what, stderr);
  std::abort();
}

// Counts what is inserted; items are numbered from 1.
class CountingTree : public ITemplateTree {
public:
  TemplateTreeItem GetSelectedItem() const override { return kNoTemplateTreeItem; }
  bool ItemHasChildren(TemplateTreeItem /*item*/) const override { return false; }
  TemplateTreeItem InsertItem(std::string_view /*text*/, TemplateTreeItem parent) override
  {
    if (parent > m_count)
      Fail("an item was inserted under one the tree never made\n");
    return ++m_count;
  }

private:
  TemplateTreeItem m_count = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile file("TemplateFavorites.xml");
  file.Write(data, size);
  CTemplateContext context;
  context.SetFavoritesFilepath(file.Path().string());
  CTemplateFilterDictionary list(TemplateUtil::kFilterFavorites);
  list.Initialize(context);

  for (const std::size_t first : {std::size_t{0}, std::size_t{TemplateUtil::kLabel}}) {
    CountingTree tree;
    TemplateTreeItemMap items;
    list.Populate(tree, "", first, TemplateUtil::kLabel, "", items);
  }

  const std::set<std::string> read = list.GetFilters();
  list.Add("Custom\\Incident\\Roads\\Label1");
  list.Save();
  if (list.Load() != 0 || !list.Contains("Custom\\Incident\\Roads\\Label1"))
    Fail("a list written does not read back\n");
  for (const std::string& path : read)
    if (XmlCursor::Carries(path) && !list.Contains(path))
      Fail("a path read does not survive writing\n");
  return 0;
}
