/*
 * Holds the checks of a list apart from the user's filter until they are applied. Fill, SetChecked
 * and RestoreDefaults change the items and note the new states in m_pending; Apply then carries
 * those states into the filter. The filter names the inactive collections, so a checked item is
 * one the filter does not have.
 */
#include "attributes/ui/optionpages/SymbolCollectionChoices.h"

#include "afx/TextUtil.h"
#include "core/base/Log.h"
#include "markup/XmlCursor.h"
#include "symbols/files/CSymbolFilterDictionary.h"

#include <filesystem>
#include <system_error>

void SymbolCollectionChoices::Fill(std::vector<SymbolCollectionItem> items)
{
  m_items = std::move(items);
  m_pending.clear();
  RecordAll();
}

void SymbolCollectionChoices::RecordAll()
{
  // Unchanged items are recorded too; Apply skips a state the filter already matches.
  for (std::size_t position = 0; position < m_items.size(); ++position)
    m_pending[position] = {m_items[position].name, m_items[position].checked};
}

void SymbolCollectionChoices::SetChecked(std::size_t position, bool checked)
{
  if (position >= m_items.size())
    return;
  m_items[position].checked = checked;
  // The position is the key, so a later change of the same item replaces the earlier one.
  m_pending[position] = {m_items[position].name, checked};
}

bool SymbolCollectionChoices::RestoreDefaults(const std::string& path, const ShownForm& shownForm)
{
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::u8path(path), error)) {
    QLOG(kLogError) << "File doesn't exist: " << path;
    return false;
  }
  XmlCursor xml;
  if (!xml.Load(std::filesystem::u8path(path))) {
    QLOG(kLogError) << "Unable to load xml file: " << path;
    return false;
  }
  if (!xml.FindNext("FilterList")) {
    QLOG(kLogError) << "Unable to parse <FilterList>";
    return false;
  }
  std::vector<std::string> inactive;
  while (xml.FindChild("Filter"))
    inactive.push_back(xml.ChildData());
  // Every failure has returned by now, so a bad file leaves the items untouched.
  for (SymbolCollectionItem& item : m_items)
    item.checked = true;
  // The whole shown name must match: a listed "Vehicles" leaves "Vehicles - Trucks" checked.
  for (const std::string& name : inactive) {
    // Without a shownForm the listed name itself is compared with the shown name.
    const std::string shown = shownForm ? shownForm(name) : name;
    for (SymbolCollectionItem& item : m_items)
      if (TextUtil::EqualsNoCase(item.shown, shown))
        item.checked = false;
  }
  RecordAll();
  return true;
}

bool SymbolCollectionChoices::Apply(CSymbolFilterDictionary& filter)
{
  bool changed = false;
  for (const auto& [position, state] : m_pending) {
    const auto& [name, checked] = state;
    // Only a difference counts: a checked collection that is not in the filter needs no step and
    // does not set the result.
    if (checked && filter.HasFilter(name)) {
      filter.RemoveFilter(name);
      changed = true;
    } else if (!checked && !filter.HasFilter(name)) {
      filter.AddFilter(name);
      changed = true;
    }
  }
  m_pending.clear();
  return changed;
}
