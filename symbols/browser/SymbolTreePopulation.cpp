/*
 * Fills the browser's tree from the symbol dictionary, for a group view or a search. Populate
 * collects the symbols, orders them unless it is a search, and inserts each one's levels below the
 * root levels, with m_nodes sharing one item per path. The root leaf is set first because the
 * ordering and the placeholder depend on it. During a search KeyWaiting is polled at intervals,
 * and a cancelled run returns kAbandoned, leaving any nodes already inserted in place.
 */
#include "symbols/browser/SymbolTreePopulation.h"

#include "core/base/GlobalUtil.h"
#include "core/language/LoadResString.h"
#include "symbols/files/CSymbolConfig.h"
#include "symbols/library/CSymbolContext.h"
#include "symbols/manager/CSymbolMgr.h"
#include "symbols/paths/SymbolUtil.h"
#include "symbols/records/CSymbolInfo.h"
#include "symbols/records/SymbolOrders.h"

#include <algorithm>
#include <boost/algorithm/string/trim.hpp>
#include <set>

namespace {

// The level from which a group tree takes a symbol's levels.
constexpr std::size_t kGroupTreeFirstLevel = SymbolUtil::kPrimaryGroup;
constexpr int kGroupTreeDepth = 4;
constexpr char kPlaceholderFile[] = "DUMMY";

bool IsFavoritesGroup(const std::string& leaf)
{
  return leaf == LoadResString(kStrMyFavorites) || leaf == LoadResString(kStrFrequentlyUsed) ||
         leaf == LoadResString(kStrRecentlyUsed);
}

}  // namespace

SymbolTreePopulation::SymbolTreePopulation(CSymbolMgr& symbols, ISymbolTreeBuilder& tree)
    : m_symbols(symbols), m_tree(tree)
{}

std::string SymbolTreePopulation::PadLabel(const std::string& text)
{
  return " " + text + " ";
}

std::string SymbolTreePopulation::GetItemLabel(SymbolTreeItem item) const
{
  return boost::algorithm::trim_copy(m_tree.GetItemText(item));
}

// The flag latches: once the callback has answered true, later calls stay true until Populate
// resets it. An empty callback never cancels.
bool SymbolTreePopulation::KeyWaiting(const CancelCheck& cancel)
{
  if (cancel && cancel())
    m_cancelled = true;
  return m_cancelled;
}

int SymbolTreePopulation::Populate(const std::string& searchText, int depth, const std::string& rootCaption,
                                   SymbolViewSet views, SymbolTreeItemMap& map, bool clear, const CancelCheck& cancel)
{
  m_cancelled = false;
  m_rootCaption = rootCaption;
  m_rootLevels = rootCaption.empty() ? std::vector<std::string>{} : SymbolUtil::SplitLevels(rootCaption);
  m_rootLeaf = m_rootLevels.empty() ? std::string() : m_rootLevels.back();
  const bool search = !searchText.empty();
  // Nodes kept from an earlier call are reused, so a second fill can add to the same tree. Pass
  // clear when the tree was emptied, or the kept items would be stale.
  if (clear)
    m_nodes.clear();
  m_symbols.ApplyContextChange();

  if (search && KeyWaiting(cancel))
    return kAbandoned;
  SymbolList symbols = CollectSymbols(searchText, search, views, cancel);
  if (search && m_cancelled)
    return kAbandoned;

  if (!m_rootLeaf.empty()) {
    // A search shows its hit count, 12 hits adding " (12)" to the leaf. Otherwise a placeholder
    // keeps the list from being empty, so the group gets its root even with no symbols.
    if (search)
      m_rootLeaf += " (" + std::to_string(symbols.size()) + ")";
    else
      AddPlaceholderSymbol(symbols);
  }
  if (symbols.empty()) {
    if (!m_rootLeaf.empty()) {
      const SymbolTreeItem item = m_tree.InsertItem(kNoSymbolTreeItem, PadLabel(m_rootLeaf));
      map.emplace(item, SymbolTreeItemPaths{m_rootLeaf, m_rootLeaf});
    }
    return kFilled;
  }
  if (!search)
    Order(symbols);

  std::vector<std::string> rootLevels = m_rootLevels;
  if (!rootLevels.empty())
    rootLevels.back() = m_rootLeaf;
  for (std::size_t index = 0; index < symbols.size(); ++index) {
    if (search && index > 0 && index % kCancelInterval == 0 && KeyWaiting(cancel))
      return kAbandoned;
    const CSymbolInfo& symbol = *symbols[index];
    std::vector<std::string> levels = rootLevels;
    // A group tree adds the groups from the primary group down; the favourites groups add none (their
    // first level would be the leaf). AppendDomains adds nothing when the first lies past the last.
    const std::size_t count = symbol.GetDomains().size();
    // With six domains the leaf has index 5, so a group tree stops at 4, while other depths start
    // at 5 and add nothing. The test for two domains keeps the unsigned count - 2 from wrapping.
    const std::size_t first = depth == kGroupTreeDepth ? kGroupTreeFirstLevel : count - 1;
    if (count >= 2)
      symbol.AppendDomains(first, count - 2, levels);
    SymbolTreeItem parent = kNoSymbolTreeItem;
    std::string path;
    for (const std::string& level : levels)
      parent = AddPathNode(path, level, symbol, parent, map);
  }
  return kFilled;
}

void SymbolTreePopulation::Order(SymbolList& symbols) const
{
  const auto keepUsed = [&symbols] {
    if (symbols.size() > kMaxUsedSymbols)
      symbols.resize(kMaxUsedSymbols);
  };
  if (m_rootLeaf == LoadResString(kStrFrequentlyUsed)) {
    // Sorted before cutting, so that the entries dropped are the least used ones.
    std::stable_sort(symbols.begin(), symbols.end(), SymbolUseCountGreater);
    keepUsed();
  } else if (m_rootLeaf == LoadResString(kStrRecentlyUsed)) {
    std::stable_sort(symbols.begin(), symbols.end(), SymbolLastUseGreater);
    keepUsed();
  } else {
    std::stable_sort(symbols.begin(), symbols.end(), SymbolDomainWeightLess);
  }
}

SymbolTreePopulation::SymbolList SymbolTreePopulation::CollectSymbols(const std::string& searchText, bool search,
                                                                      SymbolViewSet views, const CancelCheck& cancel)
{
  using namespace SymbolView;
  bool matchCase = false;
  bool includeDomain = false;
  std::string text;
  if (!searchText.empty()) {
    const std::shared_ptr<CSymbolConfig> config = m_symbols.GetConfig();
    matchCase = config->GetMatchCase();
    includeDomain = config->GetIncludeDomain();
    text = boost::algorithm::trim_copy(searchText);
    if (!matchCase)
      text = GlobalUtil::ToUpperCopy(text);
  }
  SymbolList symbols;
  // A search for blanks ends here; otherwise the empty text would skip the matching below and let
  // unrelated symbols through.
  if (search && text.empty())
    return symbols;

  const CSymbolDictionary& dictionary = m_symbols.GetDictionary();
  std::set<std::string> namesTaken;
  std::size_t walked = 0;
  for (const auto& [path, info] : dictionary.GetSymbolMap()) {
    if (search && walked > 0 && walked % kCancelInterval == 0 && KeyWaiting(cancel))
      break;
    ++walked;
    if (!views[kUnfiltered]) {
      // Excluded and hidden are separate gates: a symbol that is both needs kExcluded as well as a
      // view that admits hidden ones.
      if (info->IsExcluded() && !views[kExcluded])
        continue;
      // The hidden view lists hidden symbols too: without it the view would show nothing.
      if (info->IsHidden() && !views[kSearch] && !views[kFavorite] && !views[kHidden] && !views[kRecent] &&
          !views[kFrequent])
        continue;
    }
    if (!views[kAll] && !views[kSearch]) {
      // The views add up, so kFavorite with kRecent lists symbols that are either. kExcluded opens
      // the gate above but selects nothing by itself.
      const bool kept = (views[kFavorite] && info->IsFavorite()) || (views[kRecent] && info->IsRecent()) ||
                        (views[kFrequent] && info->IsUsed()) || (views[kHidden] && info->IsHidden());
      if (!kept)
        continue;
    }
    if (info->IsRingOnly() || !info->IsInView())
      continue;
    if (!text.empty()) {
      // Matching comes before the name is taken, so an entry that does not match cannot block a
      // later one with the same name.
      if (!dictionary.MatchSearchText(text, *info, includeDomain, matchCase))
        continue;
      // One search hit per symbol file: the same drawing under several groups is listed once, unless
      // it is made at run time.
      if (!info->IsDynamic() && !namesTaken.insert(info->GetSymbolName()).second)
        continue;
    }
    symbols.push_back(info);
  }
  return symbols;
}

SymbolTreeItem SymbolTreePopulation::AddPathNode(std::string& path, const std::string& level, const CSymbolInfo& symbol,
                                                 SymbolTreeItem parent, SymbolTreeItemMap& map)
{
  path += level;
  auto node = m_nodes.find(path);
  if (node == m_nodes.end())
    node = m_nodes.emplace(path, m_tree.InsertItem(parent, PadLabel(level))).first;
  // An existing entry is kept by emplace, so an item shared by several symbols retains the path of
  // the first. For levels A and B the keys are "A" and "A\B", the separator being added after the
  // lookup.
  map.emplace(node->second, SymbolTreeItemPaths{path, symbol.GetSymbolPath()});
  path += "\\";
  return node->second;
}

void SymbolTreePopulation::AddPlaceholderSymbol(SymbolList& symbols) const
{
  auto symbol = std::make_shared<CSymbol>();
  symbol->SetFilename(kPlaceholderFile);
  symbol->SetRingOnly(true);
  std::string path = "ALL\\ALL\\ALL\\ALL\\ALL\\";
  // The three favourites groups sit one level deeper, below the Favorites caption.
  if (IsFavoritesGroup(m_rootLeaf))
    path += LoadResString(kStrFavorites) + "\\";
  path += m_rootLeaf + "\\" + kPlaceholderFile;
  auto info = std::make_shared<CSymbolInfo>(std::move(symbol), path);
  info->SetHidden(true);
  info->SetExcluded(true);
  symbols.push_back(std::move(info));
}
