/*
 * Keeps a choice list as three parallel lists, so that one index names the code, text and modifier
 * of the same entry. AddEntry, RemoveCode, Clear and CopyFrom change all three together, and the
 * count is taken from the codes alone. Lookups by code go through FindCode, so where a code occurs
 * twice its first entry answers. Loading from XML and extracting a sub-table both build their
 * entries through AddEntry.
 */
#include "core/tables/kEditTable.h"

#include "core/base/kResult.h"
#include "markup/XmlCursor.h"

#include <stdexcept>

IMPLEMENT_DYNAMIC(kEditTable, CObject)

namespace {

// Module number of the edit tables in result location tags.
constexpr int kEditTableModule = 32;

}  // namespace

kEditTable::kEditTable(std::string name) : m_name(std::move(name)) {}

void kEditTable::AddEntry(std::string code, std::string text, std::string modifier)
{
  m_codes.push_back(std::move(code));
  m_texts.push_back(std::move(text));
  m_modifiers.push_back(std::move(modifier));
}

bool kEditTable::GetEntry(int index, std::string& code, std::string& text) const
{
  if (index < 0 || index >= GetCount())
    return false;
  code = m_codes[static_cast<std::size_t>(index)];
  text = m_texts[static_cast<std::size_t>(index)];
  return true;
}

namespace {

// Bounds check shared by the three getters; a negative index is refused before the cast could turn
// it into a huge one.
const std::string& At(const std::vector<std::string>& list, int index)
{
  if (index < 0 || static_cast<std::size_t>(index) >= list.size())
    throw std::invalid_argument("edit table index " + std::to_string(index) + " outside the table");
  return list[static_cast<std::size_t>(index)];
}

}  // namespace

const std::string& kEditTable::GetCode(int index) const
{
  return At(m_codes, index);
}
const std::string& kEditTable::GetText(int index) const
{
  return At(m_texts, index);
}
const std::string& kEditTable::GetModifier(int index) const
{
  return At(m_modifiers, index);
}

int kEditTable::FindCode(const std::string& code) const
{
  for (std::size_t i = 0; i < m_codes.size(); ++i)
    if (m_codes[i] == code)
      return static_cast<int>(i);
  return -1;
}

std::string kEditTable::Qry_TextForCode(const std::string& code) const
{
  int index = FindCode(code);
  return index < 0 ? std::string() : m_texts[static_cast<std::size_t>(index)];
}

std::string kEditTable::Qry_ModifierForCode(const std::string& code) const
{
  int index = FindCode(code);
  return index < 0 ? std::string() : m_modifiers[static_cast<std::size_t>(index)];
}

bool kEditTable::RemoveCode(const std::string& code)
{
  const int index = FindCode(code);
  if (index < 0)
    return false;
  // Only the first of equal codes goes, which uncovers the next: with codes "1", "1" the second
  // entry becomes index 0 and answers from then on.
  m_codes.erase(m_codes.begin() + index);
  m_texts.erase(m_texts.begin() + index);
  m_modifiers.erase(m_modifiers.begin() + index);
  return true;
}

void kEditTable::Clear()
{
  m_codes.clear();
  m_texts.clear();
  m_modifiers.clear();
}

void kEditTable::CopyFrom(const kEditTable& other)
{
  m_name = other.m_name;
  Clear();
  std::size_t count = other.m_codes.size();
  if (count != 0 && other.m_texts.size() == count && other.m_modifiers.size() == count) {
    m_codes = other.m_codes;
    m_texts = other.m_texts;
    m_modifiers = other.m_modifiers;
  }
}

int kEditTable::AppendEntryFrom(const kEditTable& other, int index)
{
  if (index < 0 || index >= other.GetCount())
    return -1;
  std::size_t i = static_cast<std::size_t>(index);
  // The strings are copied into AddEntry's by-value parameters before any list grows, so a table
  // can append one of its own entries.
  AddEntry(other.m_codes[i], other.m_texts[i], other.m_modifiers[i]);
  return GetCount() - 1;
}

std::unique_ptr<kEditTable> kEditTable::ExtractSubTable(const std::string& modifier) const
{
  auto sub = std::make_unique<kEditTable>(m_name + "##" + modifier);
  for (int i = 0; i < GetCount(); ++i)
    if (m_modifiers[static_cast<std::size_t>(i)] == modifier)
      sub->AppendEntryFrom(*this, i);
  if (sub->IsEmpty())
    return nullptr;
  return sub;
}

kResult kEditTable::LoadFromXml(const std::string& xml)
{
  // Cleared before the parse, so malformed XML leaves an empty table that keeps its name.
  Clear();
  XmlCursor cursor;
  if (!cursor.Parse(xml))
    return kResult(false, 7029, kEditTableModule, __LINE__);
  // Steps onto the root element and into it, so the loop reads the ITEM elements directly below
  // the root, whatever the root is called.
  cursor.FindNext();
  cursor.Enter();
  while (cursor.FindNext("ITEM"))
    AddEntry(cursor.Attribute("CODE"), cursor.Data(), {});
  return kResult(true, 0, kEditTableModule, __LINE__);
}
