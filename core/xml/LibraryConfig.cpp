/*
 * Keeps the state that library configurations share and moves it between memory and the bound
 * file, while derived classes supply ParseConfig and Save. BindToFile has to come first, since
 * loading and writing both use its path. Setters raise the changed flag, and WriteFile lowers it
 * after a successful write.
 */
#include "core/xml/LibraryConfig.h"

#include "core/files/FileUtil.h"
#include "core/xml/XmlFile.h"
#include "core/xml/XmlUtil.h"
#include "markup/XmlCursor.h"

namespace {

// The search options the file holds, in the order they are written.
constexpr int kSearchOptionsInFile = 3;
// SearchOption values index this table, so its entries must stay in the enum's order: 1 is both
// kIncludeDomain and "IncludeDomain".
constexpr LibraryConfig::NamedFlag kSearchOptions[kSearchOptionsInFile] = {
    {"MatchCase", false}, {"IncludeDomain", true}, {"MatchWord", false}};

}  // namespace

LibraryConfig::LibraryConfig()
{
  ResetSearchOptions();
}

void LibraryConfig::BindToFile(const std::string& folder, const char* fileName)
{
  m_path = XmlFile::JoinPath(folder.empty() ? FileUtil::GetUserAppDataFolder() : folder, fileName);
}

long LibraryConfig::LoadFile(long unread)
{
  // Reading first would replace the pending changes with the file's older values.
  if (m_changed)
    Save();
  XmlCursor xml;
  if (xml.Load(m_path)) {
    ParseConfig(xml);
    return 0;
  }
  // Has to run before Save, which writes to the same path.
  XmlFile::KeepUnreadable(xml, m_path);
  Save();
  return unread;
}

bool LibraryConfig::WriteFile(XmlCursor& xml)
{
  if (!XmlFile::Save(xml, m_path))
    return false;
  m_changed = false;
  return true;
}

void LibraryConfig::SetSearchOption(SearchOption option, bool on)
{
  m_searchOptions[option] = on;
  m_changed = true;
}

void LibraryConfig::ResetSearchOptions()
{
  // Clears the fourth option too, which the loop below does not reach.
  m_searchOptions.reset();
  for (int option = 0; option < kSearchOptionsInFile; ++option)
    m_searchOptions[option] = kSearchOptions[option].byDefault;
}

void LibraryConfig::ReadSearchOptions(XmlCursor& xml)
{
  for (int option = 0; option < kSearchOptionsInFile; ++option)
    m_searchOptions[option] = ReadFlag(xml, kSearchOptions[option]);
}

void LibraryConfig::AddSearchOptions(XmlCursor& xml) const
{
  xml.AddElement("SearchOptions");
  for (int option = 0; option < kSearchOptionsInFile; ++option)
    AddFlag(xml, kSearchOptions[option].name, m_searchOptions[option]);
}

bool LibraryConfig::ReadFlag(XmlCursor& xml, const NamedFlag& flag)
{
  return XmlUtil::ParseXmlBool(xml, flag.name, flag.byDefault, true);
}

void LibraryConfig::AddFlag(XmlCursor& xml, const char* name, bool on)
{
  xml.AddChild(name, on ? "1" : "0");
}
