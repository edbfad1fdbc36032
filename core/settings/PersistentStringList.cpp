#include "core/settings/PersistentStringList.h"

#include "core/base/Log.h"
#include "registry/CRegKey.h"
#include "registry/RegError.h"

#include <algorithm>

namespace {

constexpr const char* kLogSource = "PersistentStringList";

// A value's data read as text: text values as they stand, numbers and raw bytes as their bytes, each
// cut at the first NUL.
std::string DataAsText(const RegValue& value)
{
  std::string text;
  if (const auto* s = std::get_if<std::string>(&value.data))
    text = *s;
  else if (const auto* n = std::get_if<DWORD>(&value.data))
    text.assign(reinterpret_cast<const char*>(n), sizeof *n);
  else if (const auto* bytes = std::get_if<std::vector<BYTE>>(&value.data))
    text.assign(bytes->begin(), bytes->end());
  return text.substr(0, text.find('\0'));
}

// Visits the named values in order until the first one that cannot be read. Each registry call
// reads the store anew, so the names are listed once by the caller rather than value by value.
void VisitValues(const CRegKey& key, const std::vector<std::string>& names,
                 const std::function<void(const std::string& name, const std::string& data)>& visit)
{
  for (const std::string& name : names) {
    RegValue value;
    if (key.QueryValue(name, value) != ERROR_SUCCESS)
      return;
    visit(name, DataAsText(value));
  }
}

}  // namespace

void PersistentStringList::EnumValues(
    const std::function<void(const std::string& name, const std::string& data)>& visit) const
{
  std::vector<std::string> names;
  if (m_key && m_key->ValueNames(names) == ERROR_SUCCESS)
    VisitValues(*m_key, names, visit);
}

void PersistentStringList::_DeleteValues(const std::list<std::string>& names)
{
  if (!m_key)
    return;
  for (const std::string& name : names) {
    const LONG result = m_key->DeleteValue(name);
    if (result != ERROR_SUCCESS)
      QLOG_SRC(kLogWarning, kLogSource) << "Failed to delete string with value '" << name << "'; Error: " << result;
  }
}

bool PersistentStringList::SaveToRegistry()
{
  if (m_items.empty() || !m_key)
    return false;
  std::vector<std::string> names;
  m_key->ValueNames(names);
  _DeleteValues(std::list<std::string>(names.begin(), names.end()));

  bool allWritten = true;
  int position = 0;
  for (const std::string& item : m_items) {
    const LONG result = m_key->SetStringValue(std::to_string(position++), item);
    if (result != ERROR_SUCCESS) {
      QLOG_SRC(kLogWarning, kLogSource) << "Failed to save string with value '" << item << "'; Error: " << result;
      allWritten = false;
    }
  }
  return allWritten;
}

bool PersistentStringList::LoadFromRegistry()
{
  if (!m_key)
    return false;
  m_items.clear();
  std::vector<std::string> names;
  if (m_key->ValueNames(names) != ERROR_SUCCESS)
    return false;
  VisitValues(*m_key, names, [this](const std::string&, const std::string& data) {
    if (!data.empty())
      m_items.push_back(data);
  });
  return true;
}
