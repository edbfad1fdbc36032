#include "exchange/mobile/MobileToCasebook.h"

#include "afx/Codepage.h"
#include "core/base/Log.h"
#include "core/files/ZipItemReading.h"
#include "drawing/drawings/TempWorkFile.h"

#include <string_view>
#include <utility>
#include <vector>

namespace {

const char* const kCasebookXmlEntry = "export.xml";

// The device writes UTF-8; bytes that are not UTF-8 come from an older writer in Windows-1252.
std::string CasebookXmlText(const std::vector<std::uint8_t>& bytes)
{
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return IsValidUtf8(text) ? std::string(text) : Cp1252ToUtf8(text);
}

}  // namespace

MobileToCasebook::MobileToCasebook() : MobileToCasebook(DefaultMobileImportServices()) {}

MobileToCasebook::MobileToCasebook(MobileImportServices services) : m_services(std::move(services)) {}

bool MobileToCasebook::ImportArchive(const std::string& archivePath, std::string& target, std::string& error,
                                     int openFlag)
{
  m_archivePath = archivePath;
  ZipUtil::ZipArchive* zip = m_services.openArchive(archivePath);
  if (!zip) {
    error = "Unable to open document file " + archivePath;
    return false;
  }
  const bool imported = ExtractCasebookXml(zip, target, error, openFlag);
  // Closed once whatever the extraction reported; the handle never outlives this call.
  m_services.closeArchive(zip);
  return imported;
}

bool MobileToCasebook::ExtractCasebookXml(ZipUtil::ZipArchive* zip, const std::string& target, std::string& error,
                                          int openFlag)
{
  std::vector<std::uint8_t> bytes;
  switch (ZipUtil::ReadWholeItem(zip, m_archivePath, kCasebookXmlEntry, bytes, kMaxMobileCasebookXmlSize)) {
  case ZipUtil::ItemReadResult::kRead:
    break;
  case ZipUtil::ItemReadResult::kNotFound:
    error = "Failed to locate export.xml in archive.";
    return false;
  case ZipUtil::ItemReadResult::kSizeRefused:
    error = "Failure occurred allocating memory for document decompression";
    return false;
  case ZipUtil::ItemReadResult::kUnzipFailed:
    error = "Failure occurred decompressing xml file";
    return false;
  }
  std::string xml = CasebookXmlText(bytes);
  bytes = {};
  return ImportCasebookXml(xml, target, error, openFlag);
}

bool MobileToCasebook::ImportCasebookXml(std::string& xml, const std::string& target, std::string& error, int openFlag)
{
  if (target.empty() && openFlag != 0) {
    // The editor opens casebook XML files: the text goes to a temporary file that the purge removes
    // once the editor has long read it.
    std::string path;
    std::string fileError;
    if (!MakeTempWorkFileName("xml", path, fileError) || !WriteNewFile(path, xml)) {
      error = fileError.empty() ? "Unable to write the casebook XML to " + path : fileError;
      QLOG(kLogError) << error;
      return false;
    }
    if (m_services.openNewDocument)
      m_services.openNewDocument(path);
    return true;
  }
  // The check and the import get texts of their own: the check takes any text it is handed for a
  // failure of its reader, and the caller's text must survive an import.
  std::string zerurizPath;
  int fromMobile = 0;
  std::string checkText;
  if (!m_services.checkXml(xml, zerurizPath, fromMobile, checkText)) {
    error += checkText + "\nCasebookXml is not ready to import.";
    return false;
  }
  std::string importText;
  const bool imported = m_services.importXml(xml, target, zerurizPath, importText, openFlag != 0, fromMobile != 0);
  error += checkText + (checkText.empty() || importText.empty() ? "" : "\n") + importText;
  return imported;
}
