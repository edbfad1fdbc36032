#include "symbols/files/CSymbolFilterDictionary.h"

#include "core/base/FileUtil.h"
#include "core/base/Log.h"
#include "core/base/XmlFile.h"
#include "markup/XmlCursor.h"
#include "symbols/files/ISymbolFileContext.h"

#include <filesystem>

namespace {

// What a list with a file is called in the log, and its file's name without the extension.
struct ListFile {
  const char* logName;
  const char* fileName;
};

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
  if (m_modified)
    Save();
  m_filters.clear();
  XmlCursor xml;
  if (!xml.Load(m_path))
    return 3;
  xml.FindNext();
  return ParseFilters(xml);
}

long CSymbolFilterDictionary::ParseFilters(XmlCursor& xml)
{
  if (!xml.FindChild("FilterList")) {
    QLOG(kLogError) << "Unable to parse <FilterList>";
    return 22;
  }
  xml.Enter();
  while (xml.FindChild("Filter"))
    m_filters.insert(xml.ChildData());
  xml.Leave();
  return 0;
}

bool CSymbolFilterDictionary::Save()
{
  XmlCursor xml;
  XmlFile::Create(xml);
  xml.AddElement("SymbolFilter");
  xml.AddChild("FilterList");
  xml.Enter();
  for (const std::string& name : m_filters)
    if (!m_saveTest || m_saveTest(name))
      xml.AddChild("Filter", name);

  if (!m_path.empty())
    FileUtil::EnsureDir(std::filesystem::path(m_path).parent_path().string());
  if (!XmlFile::Save(xml, m_path))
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
  if (m_filters.erase(name) != 0)
    m_modified = true;
  return 0;
}
