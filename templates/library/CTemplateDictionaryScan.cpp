// The folder scan: every template file of the template folders becomes a catalogue record, read from
// its header's metadata; the scan measures and logs itself.

#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "markup/XmlCursor.h"
#include "templates/files/CTemplateConfig.h"
#include "templates/library/CTemplateContext.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/records/CTemplateInfo.h"
#include "templates/records/TemplateFileMetadata.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <sstream>

namespace {

constexpr const char* kScanBanner = "++++++++++++++++++++++++++++++++++++++";

// One scan at a time in the whole process.
std::atomic_flag g_scanRunning = ATOMIC_FLAG_INIT;

// Numbers take the stream's default format, so a double shows at most six significant digits.
template <typename Number>
std::string Line(const char* label, Number value)
{
  std::ostringstream line;
  line << label << value;
  return line.str();
}

}  // namespace

// Takes milliseconds and reports seconds and rates per second; the divisions are done in floating
// point. With 200 parsed, 150 loaded and 4000 ms, the lines show 4 seconds, 50 parsed per second
// and 37.5 loaded per second.
std::vector<std::string> CTemplateDictionary::ScanStatistics(std::uint32_t parsed, std::uint32_t failed,
                                                             std::size_t loaded, double elapsedMs)
{
  return {kScanBanner,
          Line("Total templates parsed        : ", parsed),
          Line("Total templates failed        : ", failed),
          Line("Total templates loaded        : ", loaded),
          Line("Load time in seconds          : ", elapsedMs / 1000),
          Line("Templates parsed/second       : ", parsed / elapsedMs * 1000),
          Line("Templates loaded/second       : ", static_cast<double>(loaded) / elapsedMs * 1000),
          kScanBanner};
}

void CTemplateDictionary::LoadFromFileSystem()
{
  // The flag's earlier value decides: a scan that finds it set returns at once instead of waiting,
  // with counts and catalogue untouched.
  if (g_scanRunning.test_and_set())
    return;
  ResetCounts();
  const auto start = std::chrono::steady_clock::now();
  SetCompositeDocument(std::make_unique<XmlCursor>());
  {
    // Marking comes before any folder is read, because WalkAfterScan deletes the cache rows of
    // records that still carry the mark after the scan. The lock ends with this block: the folder
    // step takes the same mutex for each file and would block on it otherwise.
    const std::unique_lock lock(m_mutex);
    for (const auto& [key, info] : m_catalogue)
      info->SetMissing();
  }
  for (const std::string& folder : TemplateFolders())
    ProcessCanonicalTemplateFolder(folder);

  // The steady clock keeps the duration right when the system time is changed during a scan.
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  for (const std::string& line :
       ScanStatistics(GetTemplatesParsed(), GetTemplatesFailed(), GetCount(), static_cast<double>(elapsed.count())))
    QLOG(kLogInfo) << line;
  if (m_config && m_config->GetDictLogsVerbose()) {
    LogCatalog();
    LogCatalogBrief();
    LogCollectionSummary();
  }
  // Given back only after the statistics and listings are written, so no other scan can start and
  // reset the counts they report.
  g_scanRunning.clear();
}

void CTemplateDictionary::ProcessCanonicalTemplateFolder(const std::string& folder)
{
  // A configured folder that does not exist is passed over without a log line, while an existing
  // one without template files is logged.
  if (!FileUtil::IsDir(folder))
    return;
  std::vector<std::string> files;
  FileUtil::GetFilesInFolderByPattern(folder, ".pwdt", files);
  if (files.empty()) {
    QLOG(kLogInfo) << "No new canonical template metadata files found in folder: " << folder;
    return;
  }
  for (const std::string& file : files) {
    {
      // The name is published for GetCurrentFile and the lock dropped before the load, so other
      // threads need not wait while the file is read.
      const std::unique_lock lock(m_mutex);
      m_currentFile = file;
    }
    LoadCanonicalTemplateFile(file);
    const std::unique_lock lock(m_mutex);
    m_currentFile.clear();
  }
}

CTemplateDictionary::TemplateInfoPtr CTemplateDictionary::LoadCanonicalTemplateFile(const std::string& filePath)
{
  // Counted before the outcome is known, so the parsed total includes the files that fail; the
  // failures themselves are counted in LoadTemplateFromFile.
  CountTemplateParsed();
  TemplateInfoPtr info = LoadTemplateFromFile(filePath);
  if (!info) {
    QLOG(kLogError) << "Error loading template file: " << filePath;
    return nullptr;
  }
  Insert(info);
  return info;
}

// Builds a record and leaves the catalogue alone, which lets RefreshTemplate use it to read a file
// again without inserting a second record. Each way of failing logs its own line, adds one to the
// failed count and returns null, so a caller need only test the pointer.
CTemplateDictionary::TemplateInfoPtr CTemplateDictionary::LoadTemplateFromFile(const std::string& filePath)
{
  std::string metadata;
  switch (TemplateFileMetadata::ReadMetadata(filePath, metadata)) {
  case TemplateFileMetadata::ReadResult::kNotReadable:
    QLOG(kLogError) << "File not readable: " << filePath;
    CountTemplateFailed();
    return nullptr;
  case TemplateFileMetadata::ReadResult::kNotOpenable:
    QLOG(kLogError) << "Error opening file: " << filePath;
    CountTemplateFailed();
    return nullptr;
  case TemplateFileMetadata::ReadResult::kNotTemplate:
    QLOG(kLogError) << "File not a valid template: " << filePath;
    CountTemplateFailed();
    return nullptr;
  case TemplateFileMetadata::ReadResult::kRead:
    break;
  }
  XmlCursor xml;
  if (!xml.Parse(metadata)) {
    QLOG(kLogError) << "Error parsing TemplateMetadata: " << metadata;
    CountTemplateFailed();
    return nullptr;
  }
  auto info = std::make_shared<CTemplateInfo>();
  // Without a context the data folder and language are passed as empty strings, and the record is
  // still built.
  info->SetMetadata(metadata, m_context ? m_context->GetDataFolder() : std::string(),
                    m_context ? m_context->GetLanguage() : std::string());
  // Set after the metadata, so the file's stem takes level 3 while the label field keeps the label.
  info->SetFilepath(filePath);
  return info;
}

std::string CTemplateDictionary::GetCurrentFile() const
{
  // Returns a copy made under the lock; it is empty between files and when no scan is running.
  const std::shared_lock lock(m_mutex);
  return m_currentFile;
}
