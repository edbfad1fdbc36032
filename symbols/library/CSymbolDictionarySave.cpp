// Writing the symbol catalogue from the dictionary: the composite symbol file of the language, or one
// file per modified symbol.

#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "core/xml/XmlFile.h"
#include "markup/XmlCursor.h"
#include "symbols/files/CSymbolConfig.h"
#include "symbols/library/CSymbolContext.h"
#include "symbols/library/CSymbolDictionary.h"
#include "symbols/library/SymbolDictSaveType.h"
#include "symbols/library/SymbolDictionaryLog.h"
#include "symbols/library/SymbolResult.h"
#include "symbols/records/CSymbolInfo.h"

#include <cstdint>
#include <filesystem>
#include <map>

namespace {

// Where the paths of a written symbol go: the composite form's list, or the canonical writer's.
struct PathListForm {
  const char* list;
  const char* element;
  // ResizeDelta and UnitLabel, which the canonical writer leaves out.
  bool sizes;
};

constexpr PathListForm kCompositeForm{"SymbolPathList", "SymbolPath", true};
constexpr PathListForm kCanonicalForm{"DomainPathList", "DomainPath", false};

// An unsigned field as the readers take it back: they read a signed 32-bit decimal and keep its bits,
// so a value above the signed range is written as the negative number of the same bits.
std::string Decimal(std::uint32_t value)
{
  return std::to_string(static_cast<std::int32_t>(value));
}

// The children of a "Symbol" element, the cursor inside it. Every element the composite reader takes
// is written, before "KeywordList", which is always there: the reader looks for the path list after it.
void AddSymbolChildren(XmlCursor& xml, const CSymbolInfo& info, const std::vector<std::string>& paths,
                       const PathListForm& form)
{
  const CSymbol& symbol = *info.GetSymbol();
  xml.AddElement("Filename", symbol.GetFilename());
  xml.AddElement("MetadataFilename", symbol.GetMetadata());
  xml.AddElement("Type", symbol.GetType());
  // A command symbol keeps its command once its canonical file is gone.
  if (symbol.GetType() == "command") {
    xml.AddElement("Command", symbol.GetCommand());
    xml.AddElement("SubCommand", symbol.GetSubCommand());
    xml.AddElement("CommandType", symbol.GetCommandType());
  }
  xml.AddElement("SortWeight", Decimal(symbol.GetSortWeight()));
  xml.AddElement("RingOrder", std::to_string(symbol.GetRingOrder()));
  xml.AddElement("RingOnly", symbol.IsRingOnly() ? "1" : "0");
  xml.AddElement("RingFilenamePrev", symbol.GetRingFilePrev());
  xml.AddElement("RingFilenameNext", symbol.GetRingFileNext());
  if (form.sizes && symbol.GetResizeDelta() != 0)
    xml.AddElement("ResizeDelta", Decimal(symbol.GetResizeDelta()));
  if (form.sizes && symbol.GetUnitLabel() != 0)
    xml.AddElement("UnitLabel", Decimal(symbol.GetUnitLabel()));
  xml.AddElement("Description", symbol.GetDescription());
  xml.AddElement("Text", symbol.GetSymbolText());
  if (!symbol.GetPropBarProfName().empty())
    xml.AddElement("PropBarProfileName", symbol.GetPropBarProfName());
  if (!symbol.GetPropBarLabelText().empty())
    xml.AddElement("PropBarLabelText", symbol.GetPropBarLabelText());
  xml.AddElement("KeywordList");
  for (const std::string& keyword : symbol.GetKeywords())
    xml.AddChild("Keyword", keyword);
  xml.AddElement(form.list);
  for (const std::string& path : paths)
    xml.AddChild(form.element, path);
}

// A document holding one top-level "Symbol" written in the form.
std::shared_ptr<XmlCursor> SingleSymbolDocument(const CSymbolInfo& info, const std::vector<std::string>& paths,
                                                const PathListForm& form)
{
  auto xml = std::make_shared<XmlCursor>();
  XmlFile::Create(*xml);
  xml->AddElement("Symbol");
  xml->Enter();
  AddSymbolChildren(*xml, info, paths, form);
  xml->Leave();
  return xml;
}

// The last component of a name taken from catalogue data; empty for one that names no file.
std::string PlainFileName(const std::string& name)
{
  const std::size_t slash = name.find_last_of("/\\");
  std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
  return last == "." || last == ".." ? std::string() : last;
}

}  // namespace

long CSymbolDictionary::Save(int saveType)
{
  if (m_symbolMap.empty()) {
    QLOG_SRC(kLogWarning, kSymbolDictionaryLogSource) << "Unable to save empty dictionary";
    return SymbolUtil::kSymbolOk;
  }
  if (saveType != SymbolUtil::kSaveComposite && saveType != SymbolUtil::kSaveSingleSymbols) {
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource) << "Invalid dictionary SaveType: " << saveType;
    return SymbolUtil::kSymbolBadSaveType;
  }
  // The whole catalogue: what the load left out for this user's view and lists stays in the files.
  SymbolMap entries = m_symbolMap;
  entries.insert(m_leftOut.begin(), m_leftOut.end());
  // One run of paths per file name, the runs in the file names' byte order, each run in path order:
  // a multimap keeps equal keys in the order they went in.
  std::multimap<std::string, std::string> groups;
  for (const auto& [path, info] : entries)
    if (!info->IsDynamic())
      groups.emplace("SymbolMetadata\\" + info->GetSymbolName(), path);

  m_markup = std::make_shared<XmlCursor>();
  XmlFile::Create(*m_markup);
  if (saveType == SymbolUtil::kSaveComposite) {
    m_markup->AddElement("SymbolCollection");
    m_markup->AddChild("SymbolList");
    m_markup->Enter();
    m_markup->Enter();
  }
  long status = SymbolUtil::kSymbolOk;
  std::vector<std::string> paths;
  for (auto run = groups.begin(); run != groups.end();) {
    const auto end = groups.upper_bound(run->first);
    for (auto entry = run; entry != end; ++entry)
      paths.push_back(entry->second);
    // The run is written from the record of its first path.
    if (const long saved = SaveSymbol(entries.at(run->second), paths, saveType); saved != SymbolUtil::kSymbolOk)
      status = saved;
    run = end;
  }
  if (saveType == SymbolUtil::kSaveComposite)
    status = SaveSymbolMetadataComposite(nullptr);
  // A catalogue that did not reach its files stays modified, so the next save tries again.
  if (status == SymbolUtil::kSymbolOk)
    m_modified = false;
  m_writeFailed = status == SymbolUtil::kSymbolFileNotWritten;
  return status;
}

long CSymbolDictionary::SaveComposite()
{
  return Save(SymbolUtil::kSaveComposite);
}

long CSymbolDictionary::SaveSymbol(const std::shared_ptr<CSymbolInfo>& info, std::vector<std::string>& paths,
                                   int saveType)
{
  long status = SymbolUtil::kSymbolOk;
  if (saveType == SymbolUtil::kSaveComposite) {
    m_markup->AddElement("Symbol");
    m_markup->Enter();
    AddSymbolChildren(*m_markup, *info, paths, kCompositeForm);
    m_markup->Leave();
  } else if (info->IsModified()) {
    m_markup = SingleSymbolDocument(*info, paths, kCompositeForm);
    // The folder is made by the composite save and by the context, not here.
    const std::string path = SingleSymbolFilePath(*info);
    if (!path.empty() && !XmlFile::Save(*m_markup, path))
      status = SymbolUtil::kSymbolFileNotWritten;
  }
  paths.clear();
  return status;
}

long CSymbolDictionary::SaveSymbolMetadataComposite(const std::shared_ptr<CSymbolInfo>& /*info*/)
{
  std::string path;
  if (m_context) {
    FileUtil::EnsureDir(m_context->GetSymbolMetadataCompositeFolderOut());
    path = m_context->GetSymbolMetadataFilePathOut();
  }
  if (!XmlFile::Save(*m_markup, path))
    return SymbolUtil::kSymbolFileNotWritten;
  QLOG_SRC(kLogInfo, kSymbolDictionaryLogSource) << "Wrote new SymbolMetadata file: " << path;
  // The canonical files read into this catalogue are kept in the composite file from now on.
  for (const std::string& file : m_canonicalFilesToDelete)
    FileUtil::Remove(file);
  m_canonicalFilesToDelete.clear();
  return SymbolUtil::kSymbolOk;
}

long CSymbolDictionary::SaveCanonicalSymbol(const std::shared_ptr<CSymbolInfo>& info,
                                            const std::vector<std::string>& paths)
{
  if (!info->IsModified())
    return SymbolUtil::kSymbolOk;
  m_markup = SingleSymbolDocument(*info, paths, kCanonicalForm);
  if (m_context)
    FileUtil::EnsureDir(m_context->GetSymbolMetadataCompositeFolderOut());
  const std::string path = SingleSymbolFilePath(*info);
  if (path.empty())
    return SymbolUtil::kSymbolOk;
  return XmlFile::Save(*m_markup, path) ? SymbolUtil::kSymbolOk : SymbolUtil::kSymbolFileNotWritten;
}

std::string CSymbolDictionary::SingleSymbolFilePath(const CSymbolInfo& info) const
{
  if (!m_context)
    return {};
  const bool convert = m_config && m_config->GetDictInConvertMode();
  const std::string given = convert ? info.GetSymbolName() : info.GetMetadata();
  // The name comes from catalogue files: only its last component counts, and the file must land in
  // the output folder.
  std::string name = PlainFileName(given);
  if (convert && !name.empty())
    name = std::filesystem::path(name).stem().string() + ".xml";
  const std::string folder = m_context->GetSymbolMetadataCompositeFolderOut();
  const std::string path = (std::filesystem::path(folder) / name).string();
  if (name.empty() || !FileUtil::IsBelowFolder(folder, path)) {
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource)
        << "Refused symbol file name: \"" << given << "\" for symbol: " << info.GetSymbolPath();
    return {};
  }
  return path;
}
