// The steps and filters of the item selector engine.

#include "afx/CRuntimeClass.h"
#include "afx/TextUtil.h"
#include "core/tables/PropertyTables.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/kFormIndex.h"

#include <algorithm>
#include <boost/regex.hpp>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace {
constexpr const char* kSelectorLayerName = "Form Entry";
// The name the zeruriz's form gives the item (its master name).
constexpr WORD kPropSelectorAlias = 34481;

// The kind words of "type" and the classes they select.
struct KindWord {
  std::string_view word;
  std::string_view className;
};
constexpr KindWord kKindWords[] = {
    {"formitem", "formItem"},
    {"text", "fiText"},
    {"richtext", "fiRichText"},
    {"checkbox", "fiCBox"},
    {"combo", "fiCombo"},
    {"button", "fiBtn"},
    {"imageviewport", "fiEvidLink"},
    {"drawingviewport", "fiDrView"},
    {"formrow", "fiFormRow"},
    {"highlightrgn", "fiHighlightRgn"},
};

// The class of the kind word (without case); null for a word not in the table.
const CRuntimeClass* ClassOfKindWord(const std::string& word)
{
  const std::string lower = TextUtil::ToLower(word);
  for (const KindWord& kind : kKindWords)
    if (kind.word == lower)
      return CRuntimeClass::FromName(kind.className);
  return nullptr;
}

std::string SelectorPropertyText(WORD number, const std::string& value)
{
  return PropertyKeyName(number) + " == " + value;
}

// Whether the name matches the pattern as a whole or in part; an invalid pattern, or one the
// regular expression library gives up on, matches nothing. The patterns come from selector
// documents, so matching goes through Boost's engine, which bounds the work of a match and throws
// where a backtracking pattern would otherwise run for ever.
class NamePattern {
public:
  explicit NamePattern(const std::string& pattern)
  {
    try {
      m_expression.emplace(pattern, boost::regex::ECMAScript);
    } catch (const std::runtime_error&) {
      m_expression.reset();
    }
  }
  bool Matches(const std::string& name, bool whole) const
  {
    if (!m_expression)
      return false;
    try {
      return whole ? boost::regex_match(name, *m_expression) : boost::regex_search(name, *m_expression);
    } catch (const std::runtime_error&) {
      return false;
    }
  }

private:
  std::optional<boost::regex> m_expression;
};

// Removes the entries the test refuses, walking from the end; returns the number left.
template <class Keep>
int KeepWhere(std::vector<kShape*>& items, Keep keep)
{
  for (std::size_t at = items.size(); at-- > 0;)
    if (!keep(*items[at]))
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(at));
  return static_cast<int>(items.size());
}

// Appends the "Form Entry" shapes the test accepts, in layer order; returns the number appended.
template <class Accept>
int AppendWhere(kDrawing& page, std::vector<kShape*>& out, Accept accept)
{
  kLayer* layer = page.Qry_Layer(kSelectorLayerName);
  if (layer == nullptr)
    return 0;
  int appended = 0;
  for (const auto& member : layer->Qry_Shapes().Qry_Members())
    if (accept(*member)) {
      out.push_back(member.get());
      ++appended;
    }
  return appended;
}

// Writes the message when the step or filter left nothing; returns the count.
int ReportEmpty(int count, std::string& error, const std::string& message)
{
  if (count == 0)
    error = message;
  return count;
}
}  // namespace

int kFormIndex::Qry_ByName(const std::string& name, kShape* current, std::vector<kShape*>& out, std::string& error)
{
  const std::string lookedUp = current != nullptr ? FormItemSelectorName(*current, name) : name;
  kShape* item = nullptr;
  if (const auto found = m_keys.find(lookedUp); found != m_keys.end())
    item = m_drawing->Qry_FormItemById(found->second);
  if (item != nullptr)
    out.push_back(item);
  return ReportEmpty(item != nullptr ? 1 : 0, error, "name selector (" + name + ") found no matches");
}

int kFormIndex::SelectByPattern(const std::string& pattern, PatternUse use, std::vector<kShape*>& out)
{
  const NamePattern expression(pattern);
  int appended = 0;
  for (const auto& [name, id] : m_keys)
    if (expression.Matches(name, use == PatternUse::kWhole))
      if (kShape* item = m_drawing->Qry_FormItemById(id)) {
        out.push_back(item);
        ++appended;
      }
  return appended;
}

int kFormIndex::FilterByPattern(const std::string& pattern, PatternUse use, std::vector<kShape*>& items)
{
  const NamePattern expression(pattern);
  return KeepWhere(items, [&](const kShape& item) {
    const std::string* name = NameOfId(item.Qry_Id());
    return name == nullptr || expression.Matches(*name, use == PatternUse::kWhole);
  });
}

int kFormIndex::Qry_ByNameMatch(const std::string& pattern, std::vector<kShape*>& out, std::string& error)
{
  return ReportEmpty(SelectByPattern(pattern, PatternUse::kWhole, out), error,
                     "name match selector (" + pattern + ") found no matches");
}

int kFormIndex::Qry_ByNameSearch(const std::string& pattern, std::vector<kShape*>& out, std::string& error)
{
  return ReportEmpty(SelectByPattern(pattern, PatternUse::kPart, out), error,
                     "name search selector (" + pattern + ") found no matches");
}

int kFormIndex::Qry_ByAlias(const std::string& alias, std::vector<kShape*>& out, std::string& error)
{
  const int count =
      AppendWhere(*m_drawing, out, [&](const kShape& item) { return item.Qry_Property(kPropSelectorAlias) == alias; });
  return ReportEmpty(count, error, "alias selector (" + alias + ") found no matches");
}

int kFormIndex::Qry_ByProperty(WORD number, const std::string& value, std::vector<kShape*>& out, std::string& error)
{
  const int count = number == 0 ? 0 : AppendWhere(*m_drawing, out, [&](const kShape& item) {
    return item.Qry_Property(number) == value;
  });
  return ReportEmpty(count, error, "property selector (" + SelectorPropertyText(number, value) + ") found no matches");
}

int kFormIndex::Qry_ByType(const std::string& word, std::vector<kShape*>& out, std::string& error)
{
  const CRuntimeClass* kind = ClassOfKindWord(word);
  const int count =
      kind == nullptr ? 0 : AppendWhere(*m_drawing, out, [&](const kShape& item) { return item.IsKindOf(kind); });
  return ReportEmpty(count, error, "type selector (" + word + ") found no matches");
}

int kFormIndex::Qry_ById(const std::string& id, std::vector<kShape*>& out, std::string& error)
{
  // The whole text must be a decimal number; anything else is id 0, which no shape has.
  DWORD number = 0;
  const auto [end, failure] = std::from_chars(id.data(), id.data() + id.size(), number);
  if (failure != std::errc() || end != id.data() + id.size())
    number = 0;
  kShape* item = number == 0 ? nullptr : m_drawing->Qry_FormItemById(number);
  if (item != nullptr)
    out.push_back(item);
  return ReportEmpty(item != nullptr ? 1 : 0, error, "ID selector (" + id + ") found no matches");
}

int kFormIndex::Exec_FilterNameMatch(const std::string& pattern, std::vector<kShape*>& items, std::string& error)
{
  return ReportEmpty(FilterByPattern(pattern, PatternUse::kWhole, items), error,
                     "name match selector to filter (" + pattern + ") found no matches");
}

int kFormIndex::Exec_FilterNameSearch(const std::string& pattern, std::vector<kShape*>& items, std::string& error)
{
  return ReportEmpty(FilterByPattern(pattern, PatternUse::kPart, items), error,
                     "name search selector to filter (" + pattern + ") found no matches");
}

int kFormIndex::Exec_FilterAlias(const std::string& alias, std::vector<kShape*>& items, std::string& error)
{
  return ReportEmpty(
      KeepWhere(items, [&](const kShape& item) { return item.Qry_Property(kPropSelectorAlias) == alias; }), error,
      "alias selector to filter (" + alias + ") found no matches");
}

int kFormIndex::Exec_FilterProperty(WORD number, const std::string& value, std::vector<kShape*>& items,
                                    std::string& error)
{
  return ReportEmpty(KeepWhere(items, [&](const kShape& item) { return item.Qry_Property(number) == value; }), error,
                     "property selector to filter (" + SelectorPropertyText(number, value) + ") found no matches");
}

int kFormIndex::Exec_FilterType(const std::string& word, std::vector<kShape*>& items, std::string& error)
{
  const CRuntimeClass* kind = ClassOfKindWord(word);
  return ReportEmpty(KeepWhere(items, [&](const kShape& item) { return kind != nullptr && item.IsKindOf(kind); }),
                     error, "type selector to filter (" + word + ") found no matches");
}
