/*
 * Keeps a set of names in step with one XML file per list type. Initialize maps the type to a
 * file, agrees the path with the context and loads; a type without a file stops there with a
 * logged error. AddFilter and RemoveFilter touch only the set and the modified flag, which Load
 * and the destructor answer with a Save. Reading and writing the XML are left to the XmlFile
 * helpers.
 */
#include "symbols/files/CSymbolFilterDictionary.h"

#include "core/base/Log.h"
#include "core/xml/XmlFile.h"
#include "core/xml/XmlLibraryLists.h"
#include "markup/XmlCursor.h"
#include "symbols/files/ISymbolFileContext.h"

namespace {

// What a list with a file is called in the log, and its file's name without the extension.
struct ListFile {
  const char* logName;
  const char* fileName;
};

// Gives null for a type that has no list file. The entries are static, so the pointer stays valid
// after the return.
const ListFile* FileOf(SymbolUtil::SymbolFilterType type)
{
  static constexpr ListFile kFavorites{"Favorites", "SymbolFavorites"};
  static constexpr ListFile kHidden{"Hidden", "SymbolHidden"};
  static constexpr ListFile kExcluded{"Excluded", "SymbolExcluded"};
  static constexpr ListFile kCollectionsInactive{"Collections Inactive", "CollectionInactive"};
  switch (type) {
  case SymbolUtil::kFilterFavorites:
    return &kFavorites;
  case SymbolUtil::kFilterHidden:
    return &kHidden;
  case SymbolUtil::kFilterExcluded:
    return &kExcluded;
  case SymbolUtil::kFilterCollectionsInactive:
    return &kCollectionsInactive;
  case SymbolUtil::kFilterRecent:
  case SymbolUtil::kFilterFrequent:
  case SymbolUtil::kFilterNone:
    break;
  }
  return nullptr;
}

// The excluded list is bound to the language and lives with the shipped configuration; the others are
// the user's own.
std::string BuildPath(SymbolUtil::SymbolFilterType type, const ISymbolFileContext& context)
{
  // The result of FileOf is not checked here, so the type must be one that has a file; Initialize
  // makes sure of that first. For the language "en" the excluded list becomes
  // "SymbolExcluded_en.xml".
  const std::string name = FileOf(type)->fileName;
  if (type == SymbolUtil::kFilterExcluded)
    return XmlFile::JoinPath(context.GetConfigInFolder(), name + "_" + context.GetLanguage() + ".xml");
  return XmlFile::JoinPath(context.GetUserFolder(), name + ".xml");
}

}  // namespace

CSymbolFilterDictionary::CSymbolFilterDictionary(SymbolUtil::SymbolFilterType type) : m_type(type) {}

CSymbolFilterDictionary::~CSymbolFilterDictionary()
{
  if (m_modified)
    Save();
}

void CSymbolFilterDictionary::Initialize(ISymbolFileContext& context)
{
  const ListFile* file = FileOf(m_type);
  if (!file) {
    QLOG(kLogError) << "Invalid symbol filter dictionary type";
    return;
  }
  m_path = context.GetFilterPath(m_type);
  if (m_path.empty()) {
    m_path = BuildPath(m_type, context);
    context.SetFilterPath(m_type, m_path);
  }
  if (Load() == 0)
    QLOG(kLogInfo) << file->logName << " dictionary loaded: " << m_path;
  else
    QLOG(kLogInfo) << file->logName << " dictionary not loaded: " << m_path;
}

long CSymbolFilterDictionary::Load()
{
  // Changes not yet written go to the file first, so that the read below can find them there.
  if (m_modified)
    Save();
  return XmlFile::ReadFilterListFile(m_path, m_filters, {3, 22});
}

long CSymbolFilterDictionary::ParseFilters(XmlCursor& xml)
{
  return XmlFile::ReadFilterList(xml, m_filters) ? 0 : 22;
}

bool CSymbolFilterDictionary::Save()
{
  if (!XmlFile::WriteFilterList(m_path, "SymbolFilter", m_filters, m_saveTest))
    return false;
  m_modified = false;
  return true;
}

long CSymbolFilterDictionary::AddFilter(const std::string& name)
{
  m_filters.insert(name);
  m_modified = true;
  return 0;
}

long CSymbolFilterDictionary::RemoveFilter(const std::string& name)
{
  // Removing an absent name leaves the flag alone, so it causes no needless write.
  if (m_filters.erase(name) != 0)
    m_modified = true;
  return 0;
}
