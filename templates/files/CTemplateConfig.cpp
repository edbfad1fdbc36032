#include "templates/files/CTemplateConfig.h"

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
// The answer of a load that read no file.
constexpr long kUnread = 4;

using NamedFlag = LibraryConfig::NamedFlag;

// Views 1 to 5 by the elements they are written as; view 2 is also read from "Matching".
constexpr NamedFlag kViews[CTemplateConfig::kAggregateViewCount] = {
    {"", false}, {"All", true}, {"Search", true}, {"Favorite", true}, {"Recent", true}, {"Frequent", true},
};
constexpr const char* kOldViewMatchingName = "Matching";

constexpr NamedFlag kDictInConvertMode = {"DictInConvertMode", false};
constexpr NamedFlag kDictFiltersBeforePrimary = {"DictFiltersBeforePrimary", true};
constexpr NamedFlag kDictLogsVerbose = {"DictLogsVerbose", false};
constexpr NamedFlag kDeveloperMode = {"DeveloperMode", false};
constexpr const char* kTreeViewType = "TreeViewType";
constexpr const char* kMaxRecentTemplates = "MaxRecentTemplates";
constexpr const char* kMaxFrequentTemplates = "MaxFrequentTemplates";
constexpr int kDefaultListLength = 24;

}  // namespace

CTemplateConfig::CTemplateConfig()
{
  SetDefaults();
}

CTemplateConfig::CTemplateConfig(const std::string& folder) : CTemplateConfig()
{
  BindToFile(folder, kFileName);
  Load();
}

CTemplateConfig::~CTemplateConfig()
{
  if (IsChanged())
    Save();
}

void CTemplateConfig::SetDefaults()
{
  m_treeViewType = TemplateTreeViewType{0};
  m_maxRecentTemplates = kDefaultListLength;
  m_maxFrequentTemplates = kDefaultListLength;
  ResetSearchOptions();
  for (int view = kViewNone; view < kAggregateViewCount; ++view)
    m_aggregateViews[view] = kViews[view].byDefault;
  m_dictInConvertMode = kDictInConvertMode.byDefault;
  m_dictFiltersBeforePrimary = kDictFiltersBeforePrimary.byDefault;
  m_dictLogsVerbose = kDictLogsVerbose.byDefault;
  MarkSaved();
}

long CTemplateConfig::Load()
{
  return LoadFile(kUnread);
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

bool CTemplateConfig::Save()
{
  XmlCursor xml;
  XmlFile::Create(xml);
  xml.AddElement("Config");
  xml.Enter();

  xml.AddElement("AggregateViewOptions");
  for (int view = kViewAll; view < kAggregateViewCount; ++view)
    AddFlag(xml, kViews[view].name, m_aggregateViews[view]);

  AddSearchOptions(xml);

  // Verbose logging is never written: it lasts only as long as the file that turned it on.
  xml.AddElement("DictionaryOptions");
  if (m_developerMode) {
    AddFlag(xml, kDictInConvertMode.name, m_dictInConvertMode);
    AddFlag(xml, kDictFiltersBeforePrimary.name, m_dictFiltersBeforePrimary);
  }

  xml.AddElement("MiscellaneousOptions");
  xml.AddChild(kTreeViewType, std::to_string(m_treeViewType));
  xml.AddChild(kMaxRecentTemplates, std::to_string(m_maxRecentTemplates));
  xml.AddChild(kMaxFrequentTemplates, std::to_string(m_maxFrequentTemplates));
  AddFlag(xml, kDeveloperMode.name, m_developerMode);

  return WriteFile(xml);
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
  MarkChanged();
}

void CTemplateConfig::SetTreeViewType(TemplateTreeViewType type)
{
  if (!XmlFile::IsOptionBelow("TemplateTreeViewType", type, kTreeViewTypeCount))
    return;
  m_treeViewType = type;
  MarkChanged();
}

void CTemplateConfig::SetMaxRecentTemplates(int count)
{
  m_maxRecentTemplates = count;
  MarkChanged();
}

void CTemplateConfig::SetMaxFrequentTemplates(int count)
{
  m_maxFrequentTemplates = count;
  MarkChanged();
}
