// Loading the symbol catalogue into the dictionary: the composite file of the language first, then
// the canonical symbol files with the tree files that label their paths.

#include "afx/TextUtil.h"
#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "core/xml/XmlFile.h"
#include "markup/XmlCursor.h"
#include "symbols/files/CSymbolConfig.h"
#include "symbols/library/CSymbolContext.h"
#include "symbols/library/CSymbolDictionary.h"
#include "symbols/library/SymbolDictionaryLog.h"
#include "symbols/library/SymbolResult.h"
#include "symbols/records/CSymbol.h"

#include <algorithm>
#include <filesystem>
#include <locale>
#include <sstream>

namespace {

constexpr char kStatisticsRule[] = "++++++++++++++++++++++++++++++++++++++";

// The ".xml" files below the folder, at every depth, in the order an NTFS listing gives them: the
// entries of each folder by name without regard to case, a folder's files where the folder's name
// falls. The order decides which of two canonical files for one path wins.
std::vector<std::string> ListXmlFiles(const std::string& folder)
{
  std::vector<std::string> files;
  FileUtil::GetFilesInFolderByPattern(folder, ".xml", files);
  const auto key = [&folder](const std::string& file) {
    std::vector<std::string> parts;
    for (const auto& part : std::filesystem::path(file).lexically_relative(folder))
      parts.push_back(TextUtil::ToLower(part.string()));
    return parts;
  };
  std::ranges::stable_sort(files, [&key](const std::string& a, const std::string& b) { return key(a) < key(b); });
  return files;
}

// The canonical folder of the language and one of its sub-folders, matched ignoring case.
std::string CanonicalFolder(const CSymbolContext& context, const char* name)
{
  return FileUtil::ResolvePathIgnoringCase(
      (std::filesystem::path(context.GetSymbolMetadataCanonicalFolderIn()) / name).string());
}

// A number of the statistics block, in the classic locale.
std::string Number(double value)
{
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << value;
  return text.str();
}

}  // namespace

long CSymbolDictionary::Load()
{
  m_symbolsParsed = 0;
  m_symbolsFailed = 0;
  const auto now = [this] { return m_loadClock ? m_loadClock() : std::chrono::steady_clock::now(); };
  const auto start = now();
  // Each load reads into a fresh document.
  m_markup = std::make_shared<XmlCursor>();
  XmlFile::Create(*m_markup);
  long result = SymbolUtil::kSymbolOk;
  if (m_context && m_config) {
    const std::string composite = m_context->GetSymbolMetadataFilePathToLoad();
    // A composite file that is missing or does not parse is passed over without a word.
    if (m_config->GetDictReadsComposite() && m_markup->Load(composite)) {
      ++m_filesParsed;
      result = ParseSymbolMetadataComposite();
      if (result != SymbolUtil::kSymbolOk)
        QLOG_SRC(kLogFatal, kSymbolDictionaryLogSource) << "Error parsing SymbolMetadataComposite: " << composite;
    }
    if (m_config->GetDictReadsCanonical())
      ProcessSymbolMetadataCanonicalFiles();
  }
  m_markup->Clear();
  LogLoadStatistics(std::chrono::duration_cast<std::chrono::milliseconds>(now() - start).count());
  if (m_config && m_config->GetDictLogsVerbose()) {
    LogCatalogBrief();
    LogCollectionSummary();
  }
  if (m_config && m_config->GetDictReadsCanonical() && m_config->GetDictWritesComposite() && m_symbolsFailed != 0)
    result = SymbolUtil::kSymbolConvertFailed;
  return result;
}

void CSymbolDictionary::LogLoadStatistics(long long milliseconds) const
{
  // Below a millisecond no rate is known: the rates show 0 rather than dividing by it.
  const auto rate = [milliseconds](double count) {
    return milliseconds > 0 ? count * 1000.0 / static_cast<double>(milliseconds) : 0.0;
  };
  const double filesRate = rate(m_filesParsed);
  QLOG_SRC(kLogInfo, kSymbolDictionaryLogSource) << kStatisticsRule;
  QLOG_SRC(kLogInfo, kSymbolDictionaryLogSource) << "Total symbol files parsed   : " << Number(m_filesParsed);
  QLOG_SRC(kLogInfo, kSymbolDictionaryLogSource) << "Total symbols parsed        : " << Number(m_symbolsParsed);
  QLOG_SRC(kLogInfo, kSymbolDictionaryLogSource) << "Total symbols failed        : " << Number(m_symbolsFailed);
  QLOG_SRC(kLogInfo, kSymbolDictionaryLogSource)
      << "Total symbols loaded        : " << Number(static_cast<double>(m_symbolMap.size()));
  QLOG_SRC(kLogInfo, kSymbolDictionaryLogSource)
      << "Load time in seconds        : " << Number(static_cast<double>(milliseconds) / 1000.0);
  if (filesRate != 0)
    QLOG_SRC(kLogInfo, kSymbolDictionaryLogSource) << "Files parsed/second         : " << Number(filesRate);
  QLOG_SRC(kLogInfo, kSymbolDictionaryLogSource) << "Symbols parsed/second       : " << Number(rate(m_symbolsParsed));
  QLOG_SRC(kLogInfo, kSymbolDictionaryLogSource)
      << "Symbols loaded/second       : " << Number(rate(static_cast<double>(m_symbolMap.size())));
  QLOG_SRC(kLogInfo, kSymbolDictionaryLogSource) << kStatisticsRule;
}

void CSymbolDictionary::ProcessSymbolMetadataCanonicalFiles()
{
  ProcessSymbolMetadataCanonicalTreeFiles();
  m_readingCanonical = true;
  const std::string folder = CanonicalFolder(*m_context, "SymbolFiles");
  const std::vector<std::string> files = ListXmlFiles(folder);
  if (files.empty())
    QLOG_SRC(kLogInfo, kSymbolDictionaryLogSource)
        << "No new canonical symbol metadata files found in folder: " << folder;
  bool anyLoaded = false;
  for (const std::string& file : files) {
    m_currentCanonicalFile = file;
    if (LoadCanonicalSymbolFile(file) != SymbolUtil::kSymbolOk) {
      QLOG_SRC(kLogError, kSymbolDictionaryLogSource) << "Error loading SymbolMetadataCanonical: " << file;
      ++m_symbolsFailed;
    } else {
      anyLoaded = true;
    }
  }
  m_currentCanonicalFile.clear();
  // The catalogue now differs from the composite file, which the next save brings up to date.
  if (anyLoaded)
    m_modified = true;
  m_readingCanonical = false;
}

long CSymbolDictionary::ProcessSymbolMetadataCanonicalTreeFiles()
{
  const std::string folder = CanonicalFolder(*m_context, "SymbolTrees");
  QLOG_SRC(kLogInfo, kSymbolDictionaryLogSource) << "SymbolMetadataCanonicalTreeFilesFolderIn: " << folder;
  const std::vector<std::string> files = ListXmlFiles(folder);
  if (files.empty())
    QLOG_SRC(kLogWarning, kSymbolDictionaryLogSource)
        << "No new canonical symbol metadata tree files found in folder: " << folder;
  for (const std::string& file : files)
    if (LoadCanonicalSymbolTreeFile(file) == SymbolUtil::kSymbolOk)
      ++m_filesParsed;
  return SymbolUtil::kSymbolOk;
}

long CSymbolDictionary::LoadCanonicalSymbolTreeFile(const std::string& path)
{
  if (!m_markup->Load(path)) {
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource) << "Unable to load symbol tree metadata file: " << path;
    return SymbolUtil::kSymbolFileNotRead;
  }
  if (!m_markup->FindNext("symbolTree") || !m_markup->Enter()) {
    QLOG_SRC(kLogFatal, kSymbolDictionaryLogSource)
        << "Error: The expected root node <symbolTree> was not found in: " << path;
    return SymbolUtil::kSymbolOk;
  }
  if (!m_markup->FindNext("tree")) {
    QLOG_SRC(kLogFatal, kSymbolDictionaryLogSource)
        << "Error: The expected root node <tree> was not found in: " << path;
    return SymbolUtil::kSymbolOk;
  }
  // The nodes directly under "tree" have their own id and label as their paths.
  if (!m_markup->Enter())
    return SymbolUtil::kSymbolOk;
  while (m_markup->FindNext()) {
    const std::string id = m_markup->Attribute("id");
    const std::string label = m_markup->Attribute("label");
    AddSymbolTreeNode(id, label);
    ReadTreeNodes(id, label);
  }
  return SymbolUtil::kSymbolOk;
}

long CSymbolDictionary::LoadCanonicalSymbolFile(const std::string& path)
{
  if (!m_markup->Load(path)) {
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource) << "Error during CMarkup::Load of SymbolMetadataCanonical " << path;
    return SymbolUtil::kSymbolFileNotRead;
  }
  ++m_filesParsed;
  const auto symbol = std::make_shared<CSymbol>();
  if (!m_markup->FindNext("Symbol")) {
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource)
        << "Error during CMarkup::IntoElem of <Symbol> node in SymbolMetadataCanonical: " << path;
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource) << "CMarkup error: " << m_markup->Error();
    return SymbolUtil::kSymbolNoSymbolElement;
  }
  const char* const position = "CSymbolDictionary::LoadCanonicalSymbolFile";
  m_markup->SavePosition(position);
  if (const long status = ParseSymbolMetadataCanonicalNode(symbol, path); status != SymbolUtil::kSymbolOk)
    return status;
  m_markup->RestorePosition(position);
  const long status = ParseSymbolAttribues(symbol);
  // Deleting the file now would lose its symbol should the composite file never be written; the save
  // that writes it deletes the file.
  if (status == SymbolUtil::kSymbolOk && m_config && m_config->GetDictDeletesCanonical())
    m_canonicalFilesToDelete.push_back(path);
  return status;
}

long CSymbolDictionary::ParseSymbolAttribues(const std::shared_ptr<CSymbol>& symbol)
{
  std::vector<std::string> paths;
  const long status = m_readingCanonical ? ParseCanonicalSymbolPaths(paths) : ParseCompositeSymbolPathList(paths);
  if (status != SymbolUtil::kSymbolOk) {
    QLOG_SRC(kLogError, kSymbolDictionaryLogSource) << "Error parsing symbol file: " << symbol->GetFilename();
    return status;
  }
  return AddSymbols(symbol, paths);
}
