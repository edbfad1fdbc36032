// The composite symbol file: the whole catalogue of one language in one XML file, one "Symbol" element
// per symbol with every path it is listed under.

#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "markup/XmlCursor.h"
#include "symbols/library/CSymbolDictionary.h"
#include "symbols/library/SymbolDictionaryLog.h"
#include "symbols/library/SymbolElementTexts.h"
#include "symbols/library/SymbolResult.h"
#include "symbols/records/CSymbol.h"

long CSymbolDictionary::ParseSymbolMetadataComposite()
{
  XmlCursor& xml = *m_markup;
  xml.Reset();
  // The root may have any name.
  if (!xml.FindNext() || !xml.Enter() || !xml.FindNext("SymbolList")) {
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource) << "XML parse error in CollectionMetadataMain";
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource) << "Unable to find <SymbolList>: " << xml.Error();
    return SymbolUtil::kSymbolNoSymbolList;
  }
  xml.Enter();
  long status = SymbolUtil::kSymbolOk;
  while (xml.FindNext("Symbol")) {
    const auto symbol = std::make_shared<CSymbol>();
    status = ParseSymbolMetadataCompositeNode(symbol, "");
    if (status == SymbolUtil::kSymbolOk)
      status = ParseSymbolAttribues(symbol);
  }
  return status;
}

long CSymbolDictionary::ParseSymbolMetadataCompositeNode(const std::shared_ptr<CSymbol>& symbol,
                                                         const std::string& path)
{
  // Every element is looked up among all children of "Symbol": their order does not matter.
  const SymbolElementTexts texts(*m_markup, SymbolElementTexts::Texts::kPlain);
  symbol->SetType(texts.String("Type", "symbol"));
  const std::string filename = texts.String("Filename", "");
  if (filename.empty()) {
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource) << "XML parse error metadata main - <Filename> empty";
    return SymbolUtil::kSymbolNoFilename;
  }
  symbol->SetFilename(filename);
  m_currentMetadataName = texts.String("MetadataFilename", FileUtil::GetFileName(path));
  if (m_currentMetadataName.empty())
    QLOG_SRC(kLogWarning, kSymbolDictionaryLogSource) << "XML parse error metadata main - <MetadataFilename> empty";
  // A command symbol keeps its command through a save and a load.
  if (symbol->GetType() == "command") {
    symbol->SetCommand(texts.String("Command", ""));
    symbol->SetSubCommand(texts.String("SubCommand", ""));
    symbol->SetCommandType(texts.String("CommandType", ""));
  }
  symbol->SetPropBarProfName(texts.String("PropBarProfileName", ""));
  // Ring errors are only logged here: the symbol loads with the ring values left at their defaults.
  ParseRingInfo(symbol, texts);
  symbol->SetSortWeight(static_cast<std::uint32_t>(texts.Int("SortWeight", 1)));
  symbol->SetRingOnly(texts.Int("RingOnly", 0) != 0);
  symbol->SetDescription(texts.String("Description", ""));
  symbol->SetSymbolText(texts.String("Text", ""));
  symbol->SetPropBarLabelText(texts.String("PropBarLabelText", ""));
  symbol->SetResizeDelta(static_cast<std::uint32_t>(texts.Int("ResizeDelta", 0)));
  symbol->SetUnitLabel(static_cast<std::uint32_t>(texts.Int("UnitLabel", 0)));
  ReadKeywords(*symbol);
  return SymbolUtil::kSymbolOk;
}

long CSymbolDictionary::ParseCompositeSymbolPathList(std::vector<std::string>& paths)
{
  XmlCursor& xml = *m_markup;
  // Searched after the child last visited: the writer puts the list after the keywords.
  if (!xml.FindChild("SymbolPathList") || !xml.Enter()) {
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource) << "Failure parsing <SymbolPathList> for: ";
    return SymbolUtil::kSymbolNoPath;
  }
  while (xml.FindChild("SymbolPath"))
    if (std::string path = xml.ChildData(); !path.empty())
      paths.push_back(std::move(path));
  xml.Leave();
  return paths.empty() ? SymbolUtil::kSymbolNoPath : SymbolUtil::kSymbolOk;
}
