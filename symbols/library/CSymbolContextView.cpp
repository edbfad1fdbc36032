// The view of the symbol context: the levels the user looks at and whether a symbol belongs to them.

#include "symbols/files/CSymbolConfig.h"
#include "symbols/library/CSymbolContext.h"

#include <algorithm>
#include <ostream>

namespace {

// Two levels agree when equal or when either is the wildcard.
bool Agree(const std::string& symbolLevel, const std::string& viewLevel)
{
  // An empty level gets no special treatment: it agrees only with another empty one or with the
  // wildcard.
  return symbolLevel == viewLevel || symbolLevel == CSymbolContext::kAllLevels ||
         viewLevel == CSymbolContext::kAllLevels;
}

}  // namespace

void CSymbolContext::SetApplication(const std::string& application)
{
  // An empty application is stored as it is, whereas SetDiagram turns an empty name into the
  // wildcard.
  m_view[SymbolUtil::kApplication] = application == "VXR" ? kAllLevels : application;
}

void CSymbolContext::SetDiagram(const std::string& diagram)
{
  m_view[SymbolUtil::kDiagram] = diagram.empty() ? kAllLevels : diagram;
}

// A short list widens the view: given only an application, the other named levels become "ALL".
// Levels passed in are kept unchanged, without the conversions SetApplication and SetDiagram make.
void CSymbolContext::SetViewLevels(std::vector<std::string> levels)
{
  m_view = std::move(levels);
  // The named levels are always there.
  if (m_view.size() < kNamedViewLevels)
    m_view.resize(kNamedViewLevels, kAllLevels);
}

std::string CSymbolContext::GetViewPath() const
{
  // The size is unsigned, so an empty view would wrap here; the padding in SetViewLevels prevents
  // that.
  return SymbolUtil::JoinLevels(m_view, 0, m_view.size() - 1);
}

std::string CSymbolContext::JoinViewLevels(std::size_t first, std::size_t last) const
{
  return SymbolUtil::JoinLevels(m_view, first, last);
}

void CSymbolContext::CopyViewLevels(std::size_t first, std::size_t last, std::vector<std::string>& out) const
{
  SymbolUtil::CopyLevels(first, last, m_view, out);
}

// "ALL" counts as content, so a view of wildcards is not empty, while one with no levels is.
bool CSymbolContext::IsViewEmpty() const
{
  return std::ranges::all_of(m_view, [](const std::string& level) { return level.empty(); });
}

void CSymbolContext::SetCollectionSet(const std::set<std::string>& collections)
{
  // The set is refilled in place, so whoever shares the pointer sees the new collections.
  m_collectionSet->clear();
  m_collectionSet->insert(collections.begin(), collections.end());
}

// Application and collection count only when the configuration filters before the primary group;
// otherwise the comparison starts at the diagram.
bool CSymbolContext::MatchLevels(const std::vector<std::string>& symbolLevels,
                                 const std::vector<std::string>& viewLevels) const
{
  if (symbolLevels.empty() || viewLevels.empty())
    return false;
  // Only the levels both sides have take part: the first look past them ends the test with yes.
  const std::size_t count = std::min(symbolLevels.size(), viewLevels.size());
  if (m_config && m_config->GetDictFiltersBeforePrimary()) {
    if (!Agree(symbolLevels[SymbolUtil::kApplication], viewLevels[SymbolUtil::kApplication]))
      return false;
    if (count <= SymbolUtil::kCollection)
      return true;
    // The collection is tested against the collection set, never against the view's level.
    const std::string& collection = symbolLevels[SymbolUtil::kCollection];
    // An empty collection set restricts nothing, and a symbol in collection "ALL" passes whatever
    // the set holds.
    if (collection != kAllLevels && !m_collectionSet->empty() && m_collectionSet->count(collection) == 0)
      return false;
  }
  // A view ending at the layer returns true when the loop reaches the primary group, so it takes
  // the symbols of every primary group.
  for (std::size_t level = SymbolUtil::kDiagram; level <= SymbolUtil::kPrimaryGroup; ++level) {
    if (level >= count)
      return true;
    if (!Agree(symbolLevels[level], viewLevels[level]))
      return false;
  }
  // Below the primary group "ALL" is no wildcard.
  for (std::size_t level = SymbolUtil::kPrimaryGroup + 1; level < count; ++level)
    if (symbolLevels[level] != viewLevels[level])
      return false;
  // Extra levels on the longer side are ignored: a view ending at group X accepts a symbol in X/Y,
  // but one with "ALL" in place of X does not.
  return true;
}

bool CSymbolContext::MatchesView(const std::string& symbolPath) const
{
  return MatchLevels(SymbolUtil::SplitLevels(symbolPath), m_view);
}

// The stored view is not consulted, but the configuration and collection set still apply.
bool CSymbolContext::MatchesView(const std::string& symbolPath, const std::vector<std::string>& viewLevels) const
{
  return MatchLevels(SymbolUtil::SplitLevels(symbolPath), viewLevels);
}

bool CSymbolContext::MatchesView(const std::vector<std::string>& symbolLevels) const
{
  return MatchLevels(symbolLevels, m_view);
}

std::string CSymbolContext::ToString() const
{
  std::string text = "\nSymbol Context";
  // The named levels are read without a size check and rely on the view holding them all.
  text += "\n- Application   : " + m_view[SymbolUtil::kApplication];
  text += "\n- Collection    : " + m_view[SymbolUtil::kCollection];
  text += "\n- Diagram       : " + m_view[SymbolUtil::kDiagram];
  text += "\n- Layer         : " + m_view[SymbolUtil::kLayer];
  text += "\n- Primary Group : " + m_view[SymbolUtil::kPrimaryGroup];
  // Numbering restarts at 1 for the first level below the primary group.
  for (std::size_t level = SymbolUtil::kPrimaryGroup + 1; level < m_view.size(); ++level)
    text += "\n- Group " + std::to_string(level - SymbolUtil::kPrimaryGroup) + "      : " + m_view[level];
  return text;
}

std::ostream& operator<<(std::ostream& out, const CSymbolContext& context)
{
  return out << context.ToString();
}
