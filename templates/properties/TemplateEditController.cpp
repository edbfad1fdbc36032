/*
 * Runs the editing of one template on a private copy of its record. The constructor prepares the
 * group list, Initialise fills the editable fields from the copy, AddGroup extends the list, and
 * Ok checks the fields before it writes them back. Ok changes the record only after both checks
 * have passed, so a refused attempt can be corrected and repeated.
 */
#include "templates/properties/TemplateEditController.h"

#include "core/base/GlobalUtil.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/records/CTemplateInfo.h"

#include <algorithm>
#include <utility>

namespace template_properties {

namespace {

constexpr const char* kCustomCollection = "Custom";

// Compares lower-case copies, so "bend" and "Bend" rank as equal. Sorting and inserting must both
// use it, as the binary search relies on that order.
bool LessIgnoringCase(const std::string& left, const std::string& right)
{
  return GlobalUtil::ToLowerCopy(left) < GlobalUtil::ToLowerCopy(right);
}

// Inserts the text at its sorted place and selects it.
void InsertSelected(ChoiceList& list, const std::string& text)
{
  const auto at = std::upper_bound(list.entries.begin(), list.entries.end(), text, LessIgnoringCase);
  // Taken before the insertion, which invalidates the iterator. Adding "Cars" to "Bend", "Roads"
  // gives index 1, the place where the new entry then stands.
  list.selected = static_cast<int>(at - list.entries.begin());
  list.entries.insert(at, text);
}

}  // namespace

TemplateEditController::TemplateEditController(const CTemplateInfo& info, std::vector<std::string> groups,
                                               ITemplateEditServices& services)
    : m_info(std::make_shared<CTemplateInfo>(info)), m_services(services)
{
  // Sorting brings equal names together, which std::unique needs because it drops only
  // neighbouring repeats. It compares exactly, so "Bend" and "bend" both stay.
  std::stable_sort(groups.begin(), groups.end(), LessIgnoringCase);
  groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
  this->groups.entries = std::move(groups);
}

void TemplateEditController::Initialise()
{
  label = FirstCharacters(m_info->GetLabel(), kLabelLimit);
  description = m_info->GetDescription();
  const std::string group = m_info->GetGroup();
  tags.clear();
  for (const std::string& keyword : m_info->GetKeywords()) {
    if (!keyword.empty()) {
      // Every keyword gets a closing semicolon: "a" and "b" become "a;b;".
      tags += keyword + ";";
    }
  }
  newGroupName.clear();
  // The first entry is the default for a template without a group or with one that is not listed;
  // -1 marks an empty list.
  groups.selected = groups.entries.empty() ? -1 : 0;
  if (group.empty()) {
    return;
  }
  // The template's own group by its whole name; a group named only by its beginning as a fallback.
  int found = FindEntryByName(groups.entries, group);
  if (found < 0) {
    found = FindEntryByPrefix(groups.entries, group);
  }
  if (found >= 0) {
    groups.selected = found;
  }
}

void TemplateEditController::AddGroup()
{
  const std::string name = Trimmed(newGroupName);
  if (name.empty()) {
    return;
  }
  const int existing = FindEntryByName(groups.entries, name);
  if (existing >= 0) {
    // An existing name is just selected, and m_lastAddedGroup keeps its earlier value.
    groups.selected = existing;
    return;
  }
  InsertSelected(groups, name);
  m_lastAddedGroup = name;
}

TemplateEditOk TemplateEditController::Ok()
{
  if (label.empty()) {
    m_services.ShowMessage(kStrNoLabel, {}, MessageIcon::kWarning);
    return {std::nullopt, FocusTarget::kLabel};
  }
  const std::string typedGroup = Trimmed(newGroupName);
  if (!typedGroup.empty()) {
    const int found = FindEntryByName(groups.entries, typedGroup);
    // A name typed but never added stops Ok here, while one already in the list takes over the
    // selection.
    if (found < 0) {
      m_services.ShowMessage(kStrAddOrRemoveGroup, newGroupName, MessageIcon::kWarning);
      return {};
    }
    groups.selected = found;
  }

  // An empty tags text keeps the record's keywords, but the metadata then names none.
  std::vector<std::string> keywords;
  if (!tags.empty()) {
    // Cleared first so that the typed tags replace the old keywords and are not added to them.
    m_info->ClearKeywords();
    keywords = SplitTags(tags);
    for (const std::string& keyword : keywords) {
      m_info->AddKeyword(keyword);
    }
  }
  const std::string group = SelectedGroup();
  const std::string diagram = m_info->GetDiagram();
  const std::string filename = m_info->GetFilename();
  m_info->SetLabel(label);
  m_info->SetDescription(description);
  m_info->SetGroup(group);

  m_metadata = CTemplateDictionary::BuildTemplateMetadata(
      {kCustomCollection, diagram, group, filename, description, label}, std::move(keywords));
  // The file is written before the catalogue is told, because the update re-reads the template
  // from it.
  m_services.WriteMetadata(m_info->GetFilepath(), m_metadata);
  m_services.UpdateTemplate(m_info);
  return {TemplateEditResult{m_lastAddedGroup, label}, FocusTarget::kNone};
}

std::string TemplateEditController::SelectedGroup() const
{
  // Covers -1 as well as an index past the end; cast to an unsigned type, -1 would become a huge
  // index.
  if (groups.selected < 0 || groups.selected >= static_cast<int>(groups.entries.size())) {
    return {};
  }
  return groups.entries[static_cast<std::size_t>(groups.selected)];
}

}  // namespace template_properties
