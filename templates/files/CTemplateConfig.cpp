#include "templates/files/CTemplateConfig.h"

#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "core/xml/XmlFile.h"
#include "core/xml/XmlUtil.h"
#include "markup/XmlCursor.h"

#include <string>

// File rules. The sections are looked for among the children of "Config" in the order ParseConfig
// names them, each search going on after the section found last, so a section standing before an
// earlier one is not found; a section not found keeps its values. Inside a section found, each option
// is looked up among all its children, and an option without its element (or with an empty or
// unknown text) takes its default, not its previous value. Nothing read is range-checked.

namespace {

constexpr const char* kFileName = "TemplateConfig.xml";

struct NamedFlag {
  const char* name;
  bool byDefault;
};

// Views 1 to 5 by the elements they are written as; view 2 is also read from "Matching".
constexpr NamedFlag kViews[CTemplateConfig::kAggregateViewCount] = {
    {"", false}, {"All", true}, {"Search", true}, {"Favorite", true}, {"Recent", true}, {"Frequent", true},
};
constexpr const char* kOldViewMatchingName = "Matching";

// The fourth flag of the search options is neither read nor written.
constexpr int kSearchOptionsInFile = 3;
constexpr NamedFlag kSearchOptions[kSearchOptionsInFile] = {
    {"MatchCase", false}, {"IncludeDomain", true}, {"MatchWord", false}};

constexpr NamedFlag kDictInConvertMode = {"DictInConvertMode", false};
constexpr NamedFlag kDictFiltersBeforePrimary = {"DictFiltersBeforePrimary", true};
constexpr NamedFlag kDictLogsVerbose = {"DictLogsVerbose", false};
constexpr NamedFlag kDeveloperMode = {"DeveloperMode", false};
constexpr const char* kTreeViewType = "TreeViewType";
constexpr const char* kMaxRecentTemplates = "MaxRecentTemplates";
constexpr const char* kMaxFrequentTemplates = "MaxFrequentTemplates";
constexpr int kDefaultListLength = 24;

const char* BoolText(bool on)
{
  return on ? "1" : "0";
}

bool ReadFlag(XmlCursor& xml, const NamedFlag& flag)
{
  return XmlUtil::ParseXmlBool(xml, flag.name, flag.byDefault, true);
}

}  // namespace

CTemplateConfig::CTemplateConfig()
{
  SetDefaults();
}

CTemplateConfig::CTemplateConfig(const std::string& folder) : CTemplateConfig()
{
  m_path = XmlFile::JoinPath(folder.empty() ? FileUtil::GetUserAppDataFolder() : folder, kFileName);
  Load();
}

CTemplateConfig::~CTemplateConfig()
{
  if (m_changed)
    Save();
}

void CTemplateConfig::SetDefaults()
{
  m_treeViewType = TemplateTreeViewType{0};
  m_maxRecentTemplates = kDefaultListLength;
  m_maxFrequentTemplates = kDefaultListLength;
  m_searchOptions.reset();
  for (int option = 0; option < kSearchOptionsInFile; ++option)
    m_searchOptions[option] = kSearchOptions[option].byDefault;
  for (int view = kViewNone; view < kAggregateViewCount; ++view)
    m_aggregateViews[view] = kViews[view].byDefault;
  m_dictInConvertMode = kDictInConvertMode.byDefault;
  m_dictFiltersBeforePrimary = kDictFiltersBeforePrimary.byDefault;
  m_dictLogsVerbose = kDictLogsVerbose.byDefault;
  m_changed = false;
}

long CTemplateConfig::Load()
{
  if (m_changed)
    Save();
  XmlCursor xml;
  if (xml.Load(m_path)) {
    ParseConfig(xml);
    return 0;
  }
  XmlFile::KeepUnreadable(xml, m_path);
  Save();
  return 4;
}

void CTemplateConfig::ParseConfig(XmlCursor& xml)
{
  XmlFile::ReadConfigSections(xml, {
                                       {"AggregateViewOptions", [this](XmlCursor& x) { ReadAggregateViews(x); }},
                                       {"SearchOptions", [this](XmlCursor& x) { ReadSearchOptions(x); }},
                                       {"DictionaryOptions", [this](XmlCursor& x) { ReadDictionaryOptions(x); }},
                                       {"MiscellaneousOptions", [this](XmlCursor& x) { ReadMiscellaneousOptions(x); }},
                                   });
}

void CTemplateConfig::ReadAggregateViews(XmlCursor& xml)
{
  for (int view = kViewAll; view < kAggregateViewCount; ++view)
    m_aggregateViews[view] = ReadFlag(xml, kViews[view]);
  // The view is written as "Search"; older files may hold it only as "Matching", which counts when
  // "Search" gives no value.
  const bool matching = XmlUtil::ParseXmlBool(xml, kOldViewMatchingName, kViews[kViewMatching].byDefault, true);
  m_aggregateViews[kViewMatching] = XmlUtil::ParseXmlBool(xml, kViews[kViewMatching].name, matching, true);
}

void CTemplateConfig::ReadSearchOptions(XmlCursor& xml)
{
  for (int option = 0; option < kSearchOptionsInFile; ++option)
    m_searchOptions[option] = ReadFlag(xml, kSearchOptions[option]);
}

void CTemplateConfig::ReadDictionaryOptions(XmlCursor& xml)
{
  m_dictInConvertMode = ReadFlag(xml, kDictInConvertMode);
  m_dictFiltersBeforePrimary = ReadFlag(xml, kDictFiltersBeforePrimary);
  m_dictLogsVerbose = ReadFlag(xml, kDictLogsVerbose);
}

void CTemplateConfig::ReadMiscellaneousOptions(XmlCursor& xml)
{
  m_treeViewType = TemplateTreeViewType{XmlUtil::ParseXmlInt(xml, kTreeViewType, 0, true)};
  m_maxRecentTemplates = XmlUtil::ParseXmlInt(xml, kMaxRecentTemplates, kDefaultListLength, true);
  m_maxFrequentTemplates = XmlUtil::ParseXmlInt(xml, kMaxFrequentTemplates, kDefaultListLength, true);
  m_developerMode = ReadFlag(xml, kDeveloperMode);
}

void CTemplateConfig::Save()
{
  XmlCursor xml;
  XmlFile::Create(xml);
  xml.AddElement("Config");
  xml.Enter();

  xml.AddElement("AggregateViewOptions");
  for (int view = kViewAll; view < kAggregateViewCount; ++view)
    xml.AddChild(kViews[view].name, BoolText(m_aggregateViews[view]));

  xml.AddElement("SearchOptions");
  for (int option = 0; option < kSearchOptionsInFile; ++option)
    xml.AddChild(kSearchOptions[option].name, BoolText(m_searchOptions[option]));

  // Verbose logging is never written: it lasts only as long as the file that turned it on.
  xml.AddElement("DictionaryOptions");
  if (m_developerMode) {
    xml.AddChild(kDictInConvertMode.name, BoolText(m_dictInConvertMode));
    xml.AddChild(kDictFiltersBeforePrimary.name, BoolText(m_dictFiltersBeforePrimary));
  }

  xml.AddElement("MiscellaneousOptions");
  xml.AddChild(kTreeViewType, std::to_string(m_treeViewType));
  xml.AddChild(kMaxRecentTemplates, std::to_string(m_maxRecentTemplates));
  xml.AddChild(kMaxFrequentTemplates, std::to_string(m_maxFrequentTemplates));
  xml.AddChild(kDeveloperMode.name, BoolText(m_developerMode));

  XmlFile::Save(xml, m_path);
  m_changed = false;
}

bool CTemplateConfig::IsAggregateViewEnabled(TemplateAggregateViewType view) const
{
  return view >= 0 && view < kAggregateViewCount && m_aggregateViews[view];
}

void CTemplateConfig::SetAggregateViewType(TemplateAggregateViewType view, bool on)
{
  if (!XmlFile::IsOptionBelow("AggregateViewType", view, kAggregateViewCount))
    return;
  m_aggregateViews[view] = on;
  m_changed = true;
}

void CTemplateConfig::SetTreeViewType(TemplateTreeViewType type)
{
  if (!XmlFile::IsOptionBelow("TemplateTreeViewType", type, kTreeViewTypeCount))
    return;
  m_treeViewType = type;
  m_changed = true;
}

void CTemplateConfig::SetMaxRecentTemplates(int count)
{
  m_maxRecentTemplates = count;
  m_changed = true;
}

void CTemplateConfig::SetMaxFrequentTemplates(int count)
{
  m_maxFrequentTemplates = count;
  m_changed = true;
}

void CTemplateConfig::SetSearchOption(SearchOption option, bool on)
{
  m_searchOptions[option] = on;
  m_changed = true;
}
