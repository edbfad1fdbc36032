/*
 * Turns a path into a chain of texts and walks it from the top, normally inserting an item just
 * where m_byKey has none for the key so far. m_byKey lasts as long as the filler, so later calls
 * can reuse items of earlier ones, while m_items gains one entry per chain element on each call.
 */
#include "templates/paths/TemplateTreeFiller.h"

#include "templates/paths/TemplateUtil.h"

#include <utility>
#include <vector>

TemplateTreeFiller::TemplateTreeFiller(ITemplateTree& tree, std::size_t first, std::size_t last, std::string rootText,
                                       TemplateTreeItemMap& items)
    : m_tree(tree), m_first(first), m_last(last), m_rootText(std::move(rootText)), m_items(items)
{}

void TemplateTreeFiller::Add(const std::string& entryPath, bool newLeaf)
{
  const std::vector<std::string> levels = TemplateUtil::SplitLevels(entryPath);
  std::vector<std::string> chain;
  if (!m_rootText.empty())
    chain.push_back(m_rootText);
  if (!levels.empty()) {
    // With "Police\Roads\Bend", kLabel becomes index 2, not 3. The emptiness test above keeps
    // size() - 1 from wrapping.
    const auto level = [&](std::size_t domain) { return domain == TemplateUtil::kLabel ? levels.size() - 1 : domain; };
    TemplateUtil::CopyLevels(levels, level(m_first), level(m_last), chain);
  }

  std::string key;
  TemplateTreeItem parent = kNoTemplateTreeItem;
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const std::string& text = chain[i];
    key += text;
    if (m_first == TemplateUtil::kLabel && m_rootText.empty()) {
      // Labels alone: every one stands at the top, unshared.
      m_items.emplace(m_tree.InsertItem(text, kNoTemplateTreeItem), TemplateTreeItemTexts{key, entryPath});
    } else {
      const auto found = m_byKey.find(key);
      const bool makeItem = found == m_byKey.end() || (newLeaf && i + 1 == chain.size());
      if (makeItem) {
        parent = m_tree.InsertItem(text, parent);
        m_byKey.emplace(key, parent);
      } else {
        parent = found->second;
      }
      m_items.emplace(parent, TemplateTreeItemTexts{key, entryPath});
    }
    // Added after the lookup, so stored keys carry no trailing backslash, yet "A", "BC" and "AB",
    // "C" still give different keys.
    key += "\\";
  }
}
