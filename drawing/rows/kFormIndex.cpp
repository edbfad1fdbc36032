/*
 * Finds form items of one drawing by name, pattern, alias, property, type or identifier. The first
 * criterion given collects the candidates and the others narrow them down. The name-to-identifier
 * map is filled by the first query that finds it empty and then kept, so Exec_Rebuild must be
 * called when names on the drawing change.
 */
#include "drawing/rows/kFormIndex.h"

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/ItemFilter.h"
#include "markup/XmlCursor.h"

#include <algorithm>

namespace {
// The "[]" of a pattern stands for any instance index.
std::string ExpandIndexWildcards(std::string pattern)
{
  static constexpr std::string_view kAnyIndex = R"(\[(\d)+\])";
  for (std::size_t at = pattern.find("[]"); at != std::string::npos; at = pattern.find("[]", at + kAnyIndex.size()))
    pattern.replace(at, 2, kAnyIndex);
  return pattern;
}

// Whether `current` is a member of the page's "Form Entry" layer.
bool IsItemOfPage(kDrawing& page, const kShape* current)
{
  return current != nullptr && page.Qry_FormItemById(current->Qry_Id()) == current;
}
}  // namespace

// Without a drawing the map is simply left empty.
void kFormIndex::Exec_Rebuild()
{
  m_keys.clear();
  if (m_drawing != nullptr)
    m_drawing->Qry_NameIdMap(m_keys);
}

// Appends to the selection and returns the number of items found by this call, not the selection's
// size. A current item from another page is passed on as null.
int kFormIndex::Select(XmlCursor& selector, kShape* current, CasebookSelection& selection, std::string& error,
                       const std::shared_ptr<kParentResources>& context)
{
  if (m_drawing == nullptr)
    return 0;
  std::vector<kShape*> items;
  Qry_Items(selector, IsItemOfPage(*m_drawing, current) ? current : nullptr, items, error);
  for (kShape* item : items)
    selection.push_back(std::make_shared<CasebookItemData>(CasebookItemData{context, item}));
  return static_cast<int>(items.size());
}

int kFormIndex::Qry_Items(XmlCursor& selector, kShape* current, std::vector<kShape*>& items, std::string& error)
{
  return Qry_Items(ReadItemFilter(selector), current, items, error);
}

// The items vector should be empty on entry: the filters run over everything in it, and the result
// is its full size.
int kFormIndex::Qry_Items(const ItemFilter& filter, kShape* current, std::vector<kShape*>& items, std::string& error)
{
  if (m_drawing == nullptr)
    return 0;
  if (m_keys.empty())
    Exec_Rebuild();
  const std::string nameMatch = ExpandIndexWildcards(filter.nameMatch);
  const std::string nameSearch = ExpandIndexWildcards(filter.nameSearch);

  // The primary step: the first one given. Its own filter is then skipped.
  enum class Step { kNone, kName, kNameMatch, kNameSearch, kAlias, kProperty, kType };
  Step primary = Step::kNone;
  if (!filter.name.empty()) {
    primary = Step::kName;
    Qry_ByName(filter.name, current, items, error);
  } else if (!nameMatch.empty()) {
    primary = Step::kNameMatch;
    Qry_ByNameMatch(nameMatch, items, error);
  } else if (!nameSearch.empty()) {
    primary = Step::kNameSearch;
    Qry_ByNameSearch(nameSearch, items, error);
  } else if (!filter.alias.empty()) {
    primary = Step::kAlias;
    Qry_ByAlias(filter.alias, items, error);
  } else if (filter.hasProperty) {
    // A property number without a value still takes the primary step but collects nothing, so the
    // result is empty even if a type is given too.
    primary = Step::kProperty;
    if (filter.hasPropertyValue)
      Qry_ByProperty(filter.propertyNumber, filter.propertyValue, items, error);
  } else if (!filter.type.empty()) {
    primary = Step::kType;
    Qry_ByType(filter.type, items, error);
  } else if (!filter.id.empty()) {
    // The identifier counts only when no other criterion is given, and no filter runs after it.
    return Qry_ById(filter.id, items, error);
  }

  // The filters, in their fixed order, while anything is left.
  if (!items.empty() && primary != Step::kNameMatch && !nameMatch.empty())
    Exec_FilterNameMatch(nameMatch, items, error);
  if (!items.empty() && primary != Step::kNameSearch && !nameSearch.empty())
    Exec_FilterNameSearch(nameSearch, items, error);
  if (!items.empty() && primary != Step::kAlias && !filter.alias.empty())
    Exec_FilterAlias(filter.alias, items, error);
  // As a filter, a property without a value is ignored.
  if (!items.empty() && primary != Step::kProperty && filter.hasPropertyValue)
    Exec_FilterProperty(filter.propertyNumber, filter.propertyValue, items, error);
  if (!items.empty() && primary != Step::kType && !filter.type.empty())
    Exec_FilterType(filter.type, items, error);
  return static_cast<int>(items.size());
}

// Searches the map backwards, entry by entry, and gives the first name in map order that has the
// identifier. It does not fill the map, so it returns null until a query or rebuild has done so.
// The pointer goes into the map and is invalid after the next Exec_Rebuild.
const std::string* kFormIndex::NameOfId(DWORD id) const
{
  const auto found = std::find_if(m_keys.begin(), m_keys.end(), [id](const auto& entry) { return entry.second == id; });
  return found != m_keys.end() ? &found->first : nullptr;
}
