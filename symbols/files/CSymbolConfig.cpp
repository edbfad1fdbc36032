#include "symbols/files/CSymbolConfig.h"

#include "core/base/Log.h"
#include "core/xml/XmlFile.h"
#include "core/xml/XmlUtil.h"
#include "markup/XmlCursor.h"

#include <string>

// File rules. The sections are looked for in the order ParseConfig names them, each search going on
// after the section found last, so a section standing before an earlier one is not found; a section
// not found keeps its values. Inside a section found, each option is looked up among all its
// children, and an option without its element (or with an empty or unknown text) takes its default,
// not its previous value. Nothing read is range-checked.

namespace {

constexpr const char* kFileName = "SymbolConfig.xml";
// The answer of a load that read no file.
constexpr long kUnread = 3;

using NamedFlag = LibraryConfig::NamedFlag;

// Views 1 to 7 by the elements they are written as; view 2 is read from "Matching" before "Search".
constexpr NamedFlag kViews[CSymbolConfig::kAggregateViewCount] = {
    {"", false},      {"All", true},       {"Search", true}, {"Favorite", true},
    {"Hidden", true}, {"Excluded", false}, {"Recent", true}, {"Frequent", true},
};
constexpr const char* kViewReadName = "Matching";

// The eight options a save writes only in developer mode, then "DictLogsVerbose".
constexpr NamedFlag kDictOptions[CSymbolConfig::kDictOptionCount] = {
    {"DictInConvertMode", false},    {"DictReadsCanonical", false},      {"DictWritesCanonical", false},
    {"DictDeletesCanonical", false}, {"DictFiltersBeforePrimary", true}, {"DictReadsComposite", true},
    {"DictWritesComposite", false},  {"DictCompressesComposite", true},  {"DictLogsVerbose", false},
};

constexpr const char* kSymbolFolderIn = "SymbolFolderIn";
constexpr const char* kSymbolFolderOut = "SymbolFolderOut";
constexpr const char* kTreeViewType = "TreeViewType";
constexpr const char* kMaxRecentSymbols = "MaxRecentSymbols";
constexpr const char* kMaxFrequentSymbols = "MaxFrequentSymbols";
constexpr const char* kDeveloperMode = "DeveloperMode";
constexpr const char* kMetadataEditFolder = "SymbolMetedataEditFolder";
constexpr int kDefaultListLength = 24;

}  // namespace

CSymbolConfig::CSymbolConfig()
{
  for (int view = kViewAll; view < kAggregateViewCount; ++view)
    m_aggregateViews[view] = kViews[view].byDefault;
  for (int option = 0; option < kDictOptionCount; ++option)
    m_dictOptions[option] = kDictOptions[option].byDefault;
}

CSymbolConfig::CSymbolConfig(const std::string& folder) : CSymbolConfig()
{
  BindToFile(folder, kFileName);
  Load();
}

CSymbolConfig::~CSymbolConfig()
{
  if (IsModified())
    Save();
}

long CSymbolConfig::Load()
{
  QLOG(kLogInfo) << "Loading SymbolConfig from: " << GetPath();
  return LoadFile(kUnread);
}

void CSymbolConfig::ParseConfig(XmlCursor& xml)
{
  XmlFile::ReadConfigSections(xml, {
                                       {"AggregateViewOptions", [this](XmlCursor& x) { ReadAggregateViews(x); }},
                                       {"SearchOptions", [this](XmlCursor& x) { ReadSearchOptions(x); }},
                                       {"DictionaryOptions", [this](XmlCursor& x) { ReadDictionaryOptions(x); }},
                                       {"MiscellaneousOptions", [this](XmlCursor& x) { ReadMiscellaneousOptions(x); }},
                                   });
}

void CSymbolConfig::ReadAggregateViews(XmlCursor& xml)
{
  for (int view = kViewAll; view < kAggregateViewCount; ++view)
    m_aggregateViews[view] = ReadFlag(xml, kViews[view]);
  // The view is written as "Search": a file this class wrote has no "Matching", and the user's choice
  // would otherwise be lost at every reload.
  m_aggregateViews[kViewMatching] = XmlUtil::ParseXmlBool(xml, kViewReadName, m_aggregateViews[kViewMatching], true);
}

void CSymbolConfig::ReadDictionaryOptions(XmlCursor& xml)
{
  m_symbolFolderIn = XmlUtil::ParseXmlString(xml, kSymbolFolderIn, "", true);
  m_symbolFolderOut = XmlUtil::ParseXmlString(xml, kSymbolFolderOut, "", true);
  for (int option = 0; option < kDictOptionCount; ++option)
    m_dictOptions[option] = ReadFlag(xml, kDictOptions[option]);
}

void CSymbolConfig::ReadMiscellaneousOptions(XmlCursor& xml)
{
  m_treeViewType = SymbolTreeViewType{XmlUtil::ParseXmlInt(xml, kTreeViewType, 0, true)};
  m_maxRecentSymbols = XmlUtil::ParseXmlInt(xml, kMaxRecentSymbols, kDefaultListLength, true);
  m_maxFrequentSymbols = XmlUtil::ParseXmlInt(xml, kMaxFrequentSymbols, kDefaultListLength, true);
  m_developerMode = XmlUtil::ParseXmlBool(xml, kDeveloperMode, false, true);
  m_metadataEditFolder = XmlUtil::ParseXmlString(xml, kMetadataEditFolder, "", true);
}

bool CSymbolConfig::Save()
{
  XmlCursor xml;
  XmlFile::Create(xml);
  xml.AddElement("Config");
  xml.Enter();

  xml.AddElement("AggregateViewOptions");
  for (int view = kViewAll; view < kAggregateViewCount; ++view)
    AddFlag(xml, kViews[view].name, m_aggregateViews[view]);

  AddSearchOptions(xml);

  // The eight catalogue options belong to developers. The folders and verbose logging are the user's
  // own settings and are written whenever set, so that a save never moves the library elsewhere.
  xml.AddElement("DictionaryOptions");
  if (m_developerMode)
    for (int option = 0; option < kDictLogsVerbose; ++option)
      AddFlag(xml, kDictOptions[option].name, m_dictOptions[option]);
  if (!m_symbolFolderIn.empty())
    xml.AddChild(kSymbolFolderIn, m_symbolFolderIn);
  if (!m_symbolFolderOut.empty())
    xml.AddChild(kSymbolFolderOut, m_symbolFolderOut);
  if (m_dictOptions[kDictLogsVerbose])
    AddFlag(xml, kDictOptions[kDictLogsVerbose].name, true);

  xml.AddElement("MiscellaneousOptions");
  xml.AddChild(kTreeViewType, std::to_string(m_treeViewType));
  xml.AddChild(kMaxRecentSymbols, std::to_string(m_maxRecentSymbols));
  xml.AddChild(kMaxFrequentSymbols, std::to_string(m_maxFrequentSymbols));
  AddFlag(xml, kDeveloperMode, m_developerMode);
  xml.AddChild(kMetadataEditFolder, m_metadataEditFolder);

  return WriteFile(xml);
}

bool CSymbolConfig::GetAggregateViewType(SymbolAggregateViewType view) const
{
  return view >= 0 && view < kAggregateViewCount && m_aggregateViews[view];
}

void CSymbolConfig::SetAggregateViewType(SymbolAggregateViewType view, bool on)
{
  if (!XmlFile::IsOptionBelow("AggregateViewType", view, kAggregateViewCount))
    return;
  m_aggregateViews[view] = on;
  MarkChanged();
}

void CSymbolConfig::SetTreeViewType(SymbolTreeViewType type)
{
  if (!XmlFile::IsOptionBelow("SymbolTreeViewType", type, kTreeViewTypeCount))
    return;
  m_treeViewType = type;
  MarkChanged();
}

void CSymbolConfig::SetMaxRecentSymbols(int count)
{
  m_maxRecentSymbols = count;
  MarkChanged();
}

void CSymbolConfig::SetMaxFrequentSymbols(int count)
{
  m_maxFrequentSymbols = count;
  MarkChanged();
}
