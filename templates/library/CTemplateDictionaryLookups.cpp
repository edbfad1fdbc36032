// The template catalogue's searches and look-ups by collection, group, domain and path, the sets of
// names the template dialogs offer, and the records with the spare mark.

#include "platform/afx/TextUtil.h"
#include "templates/library/CTemplateContext.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/paths/TemplateUtil.h"
#include "templates/records/CTemplateInfo.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <mutex>
#include <shared_mutex>

// Answers searches and look-ups over the catalogue, mainly by walking m_catalogue under m_mutex.
// Both SearchTemplates overloads take the lock and hand over to SearchLocked, which filters by
// collection and group, scores the rest with MatchWeight and stores the rank in the record;
// nothing here sorts by it. Returned lists hold the shared records themselves, which outlive the
// lock but can still be changed by others. CopyTemplate hands out a separate record instead.
CTemplateDictionary::TemplateVector CTemplateDictionary::SearchLocked(const std::string& text,
                                                                      const std::string& collection,
                                                                      const std::string* group, bool matchCase)
{
  // The matchers upper-case the values; the text is upper-cased here, once.
  const std::string searchText = matchCase ? text : TextUtil::ToUpper(text);
  TemplateVector found;
  for (const auto& [key, info] : m_catalogue) {
    // An empty collection means no filter. For the group only a null pointer does: an empty group
    // text selects records whose group level is empty.
    if (!collection.empty() && !TextUtil::EqualsNoCase(collection, info->GetLevel(TemplateUtil::kCollection)))
      continue;
    if (group && !TextUtil::EqualsNoCase(*group, info->GetLevel(TemplateUtil::kGroup)))
      continue;
    // INT_MAX is the weight of a record that does not match.
    const int weight = MatchWeight(*info, searchText, false, matchCase);
    if (weight == INT_MAX)
      continue;
    // The rank stays in the shared record until a later search overwrites it.
    info->SetSearchRank(weight);
    found.push_back(info);
  }
  return found;
}

// Passes the group's address, so the group filter applies even when the text is empty.
CTemplateDictionary::TemplateVector CTemplateDictionary::SearchTemplates(const std::string& text,
                                                                         const std::string& collection,
                                                                         const std::string& group, bool matchCase)
{
  // Exclusive: the search stores each match's rank in its record.
  const std::unique_lock lock(m_mutex);
  return SearchLocked(text, collection, &group, matchCase);
}

// The null pointer switches the group filter off.
CTemplateDictionary::TemplateVector CTemplateDictionary::SearchTemplates(const std::string& text,
                                                                         const std::string& collection, bool matchCase)
{
  const std::unique_lock lock(m_mutex);
  return SearchLocked(text, collection, nullptr, matchCase);
}

// Appends to the list and does not empty it first, so a caller can gather several groups in one
// list.
void CTemplateDictionary::GetTemplatesOfGroup(const std::string& group, TemplateVector& out) const
{
  const std::shared_lock lock(m_mutex);
  for (const auto& [key, info] : m_catalogue)
    if (TextUtil::EqualsNoCase(group, info->GetLevel(TemplateUtil::kGroup)))
      out.push_back(info);
}

// Both names must match. Unlike in the searches, an empty collection is compared like any other
// name.
void CTemplateDictionary::GetTemplatesOfGroupAndCollection(const std::string& group, const std::string& collection,
                                                           TemplateVector& out) const
{
  const std::shared_lock lock(m_mutex);
  for (const auto& [key, info] : m_catalogue)
    if (TextUtil::EqualsNoCase(group, info->GetLevel(TemplateUtil::kGroup)) &&
        TextUtil::EqualsNoCase(collection, info->GetLevel(TemplateUtil::kCollection)))
      out.push_back(info);
}

// Without a context the list is left as it was. The domain path is split once, ahead of the loop
// and the lock.
void CTemplateDictionary::GetTemplatesInDomain(const std::string& domainPath, TemplateVector& out) const
{
  if (!m_context)
    return;
  const std::vector<std::string> levels = TemplateUtil::SplitLevels(domainPath);
  const std::shared_lock lock(m_mutex);
  for (const auto& [key, info] : m_catalogue)
    if (m_context->IsInDomain(info->GetTemplatePath(), levels))
      out.push_back(info);
}

// The result is never null; an empty prefix gives an empty list rather than the whole catalogue.
std::shared_ptr<CTemplateDictionary::TemplateVector> CTemplateDictionary::GetTemplatesUnderPath(
    const std::string& domainPath, std::size_t depth) const
{
  auto found = std::make_shared<TemplateVector>();
  const std::string prefix = TemplateUtil::JoinLevels(domainPath, 0, depth);
  if (prefix.empty())
    return found;
  const std::shared_lock lock(m_mutex);
  // With depth 2, a record whose last level index is 1 is passed over before its path is built.
  // The cast keeps the comparison signed, and the prefix comparison heeds case, unlike the name
  // look-ups.
  for (const auto& [key, info] : m_catalogue)
    if (info->GetLastLevelIndex() >= static_cast<int>(depth) && info->GetDomainPath(0, depth) == prefix)
      found->push_back(info);
  return found;
}

// The list is a snapshot: later additions and removals in the catalogue do not change it, and the
// caller can walk it without the lock.
std::shared_ptr<CTemplateDictionary::TemplateVector> CTemplateDictionary::GetTemplates() const
{
  auto all = std::make_shared<TemplateVector>();
  const std::shared_lock lock(m_mutex);
  all->reserve(m_catalogue.size());
  for (const auto& [key, info] : m_catalogue)
    all->push_back(info);
  return all;
}

// The set drops exact duplicates only: "Flow" and "flow" stay two entries, though the look-ups by
// name treat them as equal.
std::shared_ptr<std::set<std::string>> CTemplateDictionary::GetCollectionSet() const
{
  auto collections = std::make_shared<std::set<std::string>>();
  const std::shared_lock lock(m_mutex);
  for (const auto& [key, info] : m_catalogue)
    collections->insert(info->GetLevel(TemplateUtil::kCollection));
  return collections;
}

std::set<std::string> CTemplateDictionary::GetDiagramSet() const
{
  std::set<std::string> diagrams;
  const std::shared_lock lock(m_mutex);
  for (const auto& [key, info] : m_catalogue)
    diagrams.insert(info->GetLevel(TemplateUtil::kDiagram));
  return diagrams;
}

// Gives the names in the spelling of m_groups, not of the records: a record's "basic" yields
// "Basic" if that is listed, and a group missing from m_groups is left out.
std::set<std::string> CTemplateDictionary::GetGroupsOfCollection(const std::string& collection) const
{
  std::set<std::string> groups;
  const std::shared_lock lock(m_mutex);
  for (const auto& [key, info] : m_catalogue) {
    if (!TextUtil::EqualsNoCase(collection, info->GetLevel(TemplateUtil::kCollection)))
      continue;
    const std::string group = info->GetLevel(TemplateUtil::kGroup);
    for (const std::string& name : m_groups)
      if (TextUtil::EqualsNoCase(name, group))
        groups.insert(name);
  }
  return groups;
}

// A plain, case-sensitive comparison of the path's beginning that knows no level borders: "Net"
// also finds a path starting with "Network". An empty text is true as soon as the catalogue holds
// a record.
bool CTemplateDictionary::HasTemplateUnder(const std::string& text) const
{
  const std::shared_lock lock(m_mutex);
  return std::ranges::any_of(m_catalogue,
                             [&text](const auto& entry) { return entry.second->GetTemplatePath().starts_with(text); });
}

bool CTemplateDictionary::HasSpareMarks() const
{
  const std::shared_lock lock(m_mutex);
  return std::ranges::any_of(m_catalogue, [](const auto& entry) { return entry.second->HasSpareMark(); });
}

// Collects file names without their folders, so marked files of the same name in two folders give
// one entry.
std::set<std::string> CTemplateDictionary::GetSpareMarkedFileNames() const
{
  std::set<std::string> names;
  const std::shared_lock lock(m_mutex);
  for (const auto& [key, info] : m_catalogue)
    if (info->HasSpareMark())
      names.insert(info->GetFilename());
  return names;
}

// Returns a copy made under the lock, because SetTemplateImage can replace the text at any time
// after it. A null record gives an empty text.
std::string CTemplateDictionary::GetTemplateImage(const TemplateInfoPtr& info) const
{
  const std::shared_lock lock(m_mutex);
  return info ? info->GetImage() : std::string();
}

// The copy is made while the lock is held, so no writer that takes the mutex can change the record
// halfway through. An unknown path gives null.
CTemplateDictionary::TemplateInfoPtr CTemplateDictionary::CopyTemplate(const std::string& filePath) const
{
  const std::shared_lock lock(m_mutex);
  const TemplateInfoPtr entry = FindLocked(filePath);
  return entry ? std::make_shared<CTemplateInfo>(*entry) : nullptr;
}
