// The canonical symbol file: one XML file per symbol with its record, its ring values and the paths
// the browser lists it under, which name their tree levels by the ids of the tree files.

#include "core/base/GlobalUtil.h"
#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "core/xml/XmlUtil.h"
#include "markup/XmlCursor.h"
#include "symbols/library/CSymbolContext.h"
#include "symbols/library/CSymbolDictionary.h"
#include "symbols/library/SymbolDictionaryLog.h"
#include "symbols/library/SymbolElementTexts.h"
#include "symbols/library/SymbolResult.h"
#include "symbols/records/CSymbol.h"

namespace {

// The levels of a path before the tree labels: application, collection, diagram and layer.
constexpr std::size_t kLevelsBeforeTree = 4;
// The elements of an instance that replace those levels, by level.
constexpr const char* kReplacedLevels[kLevelsBeforeTree] = {nullptr, "Collection", "Diagram", "Layer"};

bool IsSymbolType(const std::string& type)
{
  return type == "symbol" || type == "increment" || type == "command";
}

// The text of the next child of that name after the current child, moving there; empty when none.
std::string NextChildText(XmlCursor& xml, std::string_view name)
{
  return xml.FindChild(name) ? xml.ChildData() : std::string();
}

}  // namespace

long CSymbolDictionary::ParseSymbolMetadataCanonicalNode(const std::shared_ptr<CSymbol>& symbol,
                                                         const std::string& path)
{
  // Every element is looked up among all children of "Symbol": their order does not matter.
  const SymbolElementTexts texts(*m_markup, SymbolElementTexts::Texts::kLocalizeable);
  const std::string filename = texts.String("Filename", "");
  if (filename.empty()) {
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource) << "XML parse error metadata main - <Filename> empty";
    return SymbolUtil::kSymbolNoFilename;
  }
  symbol->SetFilename(filename);
  m_currentMetadataName = texts.String("MetadataFilename", FileUtil::GetFileName(path));
  const std::string type = texts.String("Type", "symbol");
  if (!IsSymbolType(type)) {
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource) << "Symbol type is invalid: " << type;
    return SymbolUtil::kSymbolBadType;
  }
  symbol->SetType(type);
  if (type == "command") {
    symbol->SetCommand(texts.String("Command", ""));
    symbol->SetSubCommand(texts.String("SubCommand", ""));
    symbol->SetCommandType(texts.String("CommandType", ""));
  }
  symbol->SetPropBarProfName(texts.String("PropBarProfileName", ""));
  if (const long ring = ParseRingInfo(symbol, texts); ring != SymbolUtil::kSymbolOk)
    return ring;
  symbol->SetSortWeight(static_cast<std::uint32_t>(texts.Int("SortWeight", 1)));
  symbol->SetDescription(texts.String("Description", ""));
  symbol->SetSymbolText(texts.String("Text", ""));
  symbol->SetPropBarLabelText(texts.String("PropBarLabelText", ""));
  symbol->SetResizeDelta(static_cast<std::uint32_t>(texts.Int("ResizeDelta", 0)));
  symbol->SetUnitLabel(static_cast<std::uint32_t>(texts.Int("UnitLabel", 0)));
  ReadKeywords(*symbol);
  return SymbolUtil::kSymbolOk;
}

long CSymbolDictionary::ParseRingInfo(const std::shared_ptr<CSymbol>& symbol, const SymbolElementTexts& texts)
{
  const std::int32_t order = texts.Int("RingOrder", 0);
  if (order < 0) {
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource) << "RingOrder should be > 0 but found: " << order;
    return SymbolUtil::kSymbolBadRing;
  }
  const std::string previous = texts.String("RingFilenamePrev", "");
  const std::string next = texts.String("RingFilenameNext", "");
  const bool ringOnly = texts.Int("RingOnly", 0) != 0;
  if (previous.empty() != next.empty()) {
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource) << "Symbol has mismatched RingFilenamePrev/Next";
    return SymbolUtil::kSymbolBadRing;
  }
  if (previous.empty() && order > 0) {
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource)
        << "Symbol has RingOrder set but no RingFilenamePrev/Next specified";
    return SymbolUtil::kSymbolBadRing;
  }
  symbol->SetRingOrder(order);
  symbol->SetRingFilePrev(previous);
  symbol->SetRingFileNext(next);
  symbol->SetRingOnly(ringOnly);
  return SymbolUtil::kSymbolOk;
}

void CSymbolDictionary::ReadKeywords(CSymbol& symbol)
{
  XmlCursor& xml = *m_markup;
  if (!xml.FindChild("KeywordList") || !xml.Enter())
    return;
  while (xml.FindChild("Keyword"))
    if (const std::string keyword = xml.ChildData(); !keyword.empty())
      symbol.AddKeyword(keyword);
  // Back on "Symbol", with "KeywordList" the child last visited.
  xml.Leave();
}

long CSymbolDictionary::ParseCanonicalSymbolPaths(std::vector<std::string>& paths)
{
  XmlCursor& xml = *m_markup;
  if (!xml.FindChild("InstanceDefaults") || !xml.Enter()) {
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource) << "XML SymbolMetadata error parsing <InstanceDefault>";
    return SymbolUtil::kSymbolNoPath;
  }
  // The default path, its parts in their order, each searched after the one before.
  const std::string collection = NextChildText(xml, "Collection");
  if (collection.empty()) {
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource)
        << "XML SymbolMetadata parse error - <Collection> not found or empty";
    return SymbolUtil::kSymbolNoPath;
  }
  std::string defaultPath = "\\" + collection;
  for (const char* part : {"Diagram", "Layer"}) {
    const std::string text = NextChildText(xml, part);
    if (text.empty()) {
      QLOG_SRC(kLogError, kSymbolDictionaryLogSource)
          << "XML SymbolMetadata parse error - <" << part << "> not found or empty for path: " << defaultPath;
      return SymbolUtil::kSymbolNoPath;
    }
    defaultPath += "\\" + text;
  }
  const std::string tree = NextChildText(xml, "Tree");
  if (tree.empty()) {
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource)
        << "XML SymbolMetadata parse error - <Tree> not found or empty for path: " << defaultPath;
    return SymbolUtil::kSymbolNoPath;
  }
  std::vector<std::string> labels;
  GetSymbolTreeFromMap(tree, labels);
  if (labels.empty()) {
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource)
        << "XML SymbolMetadata parse error - <Tree> lookup returned no results for default symbol path: "
        << defaultPath;
    return SymbolUtil::kSymbolNoPath;
  }
  for (const std::string& label : labels)
    defaultPath += "\\" + label;
  const std::string name = XmlUtil::ParseXmlLocalizeableString(xml, "Name", "", true);
  if (name.empty()) {
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource) << "XML SymbolMetadata parse error - <Name> not found or empty";
    return SymbolUtil::kSymbolNoPath;
  }
  defaultPath += "\\" + name;
  xml.Leave();

  if (xml.FindChild("InstanceList") && xml.Enter()) {
    while (xml.FindChild("Instance")) {
      std::string application = xml.ChildAttribute("App");
      // Without an application every level would move up one: the collection would be read as the
      // application, and so on. The level wildcard keeps them in place.
      if (application.empty()) {
        QLOG_SRC(kLogWarning, kSymbolDictionaryLogSource)
            << "Instance without App - using ALL in: " << m_currentCanonicalFile;
        application = CSymbolContext::kAllLevels;
      }
      std::string path = application + defaultPath;
      xml.Enter();
      if (xml.FindChild()) {
        xml.ResetChild();
        std::vector<std::string> levels = GlobalUtil::SplitString(path, "\\");
        // Texts made of backslashes alone leave fewer levels than a path has before its leaf.
        bool valid = levels.size() > kLevelsBeforeTree;
        if (!valid)
          QLOG_SRC(kLogError, kSymbolDictionaryLogSource) << "XML SymbolMetadata parse error - Invalid path: " << path;
        for (std::size_t level = SymbolUtil::kCollection; valid && level < kLevelsBeforeTree; ++level)
          if (const std::string text = NextChildText(xml, kReplacedLevels[level]); !text.empty())
            levels[level] = text;
        if (const std::string treeId = NextChildText(xml, "Tree"); valid && !treeId.empty()) {
          std::vector<std::string> treeLabels;
          GetSymbolTreeFromMap(treeId, treeLabels);
          if (treeLabels.empty()) {
            QLOG_SRC(kLogError, kSymbolDictionaryLogSource)
                << "XML SymbolMetadata parse error - No valid definition for <Tree>";
            valid = false;
          } else {
            // The labels take the place of all the old ones; the name stays last.
            const std::string leaf = levels.back();
            levels.resize(kLevelsBeforeTree);
            levels.insert(levels.end(), treeLabels.begin(), treeLabels.end());
            levels.push_back(leaf);
          }
        }
        if (const std::string instanceName = NextChildText(xml, "Name"); valid && !instanceName.empty())
          levels.back() = instanceName;
        path = valid ? GlobalUtil::JoinStrings(levels, '\\') : std::string();
      }
      xml.Leave();
      if (!path.empty())
        paths.push_back(path);
    }
    xml.Leave();
  }
  return paths.empty() ? SymbolUtil::kSymbolNoPath : SymbolUtil::kSymbolOk;
}
