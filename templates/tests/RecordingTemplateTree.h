#pragma once
// A template tree for tests: records every inserted item (its text and parent, numbered from 1 in
// insertion order) and answers the selection and the parents the test sets.

#include "templates/paths/TemplateTreeItemMap.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

class RecordingTemplateTree : public ITemplateTree {
public:
  struct Item {
    std::string text;
    TemplateTreeItem parent;
  };

  TemplateTreeItem GetSelectedItem() const override { return selected; }
  bool ItemHasChildren(TemplateTreeItem item) const override { return parents.count(item) != 0; }
  TemplateTreeItem InsertItem(std::string_view text, TemplateTreeItem parent) override
  {
    items.push_back({std::string(text), parent});
    return items.size();
  }

  // The tree as "parent text>text" lines in insertion order ("" for the top).
  std::vector<std::string> Lines() const
  {
    std::vector<std::string> lines;
    for (const Item& item : items)
      lines.push_back((item.parent == kNoTemplateTreeItem ? std::string() : items[item.parent - 1].text) + ">" +
                      item.text);
    return lines;
  }

  TemplateTreeItem selected = kNoTemplateTreeItem;
  std::set<TemplateTreeItem> parents;
  std::vector<Item> items;
};
