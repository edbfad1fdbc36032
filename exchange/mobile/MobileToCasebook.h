#pragma once
// The importer of a casebook filled in on a mobile device: a zip archive whose root entry
// "export.xml" holds the casebook XML, beside the device's JSON files and folders. One importer
// serves one archive; its stores hold what the JSON conversion reads from that archive.

#include "casebook/xml/MobileArchiveImporter.h"
#include "core/files/ZipUtil.h"
#include "exchange/mobile/MobileImportServices.h"

#include <cstdint>
#include <map>
#include <rapidjson/document.h>
#include <string>

// Larger casebook XML is refused before anything is allocated for it: an archive from a device or a
// mail may declare any size.
inline constexpr std::uint64_t kMaxMobileCasebookXmlSize = 64ull * 1024 * 1024;

class MobileToCasebook : public IMobileArchiveImporter {
public:
  using JsonStore = std::map<std::string, rapidjson::Document>;
  using MediaStore = std::map<std::string, ZipUtil::ZipItemInfo>;

  MobileToCasebook();
  explicit MobileToCasebook(MobileImportServices services);

  // Imports the "export.xml" of the archive: into a casebook file at the target, or, with an empty
  // target and a non-zero open flag, into a new editor. Failures are appended to or assigned to the
  // error text, never clearing it. True when the casebook was imported or the editor asked to open it.
  bool ImportArchive(const std::string& archivePath, std::string& target, std::string& error, int openFlag) override;

  // Finds and unpacks "export.xml" of the open archive and imports its text.
  bool ExtractCasebookXml(ZipUtil::ZipArchive* zip, const std::string& target, std::string& error, int openFlag);

  // Imports casebook XML text; the check may rewrite the text in place.
  bool ImportCasebookXml(std::string& xml, const std::string& target, std::string& error, int openFlag);

  const std::string& GetArchivePath() const { return m_archivePath; }
  const rapidjson::Document& GetCasebookValue() const { return m_casebook; }
  const rapidjson::Document& GetZerurizValue() const { return m_zeruriz; }
  const JsonStore& GetFormStore() const { return m_forms; }
  const JsonStore& GetAttachmentStore() const { return m_attachments; }
  const JsonStore& GetEvidenceStore() const { return m_evidence; }
  const MediaStore& GetMediaStore() const { return m_media; }

private:
  MobileImportServices m_services;
  std::string m_archivePath;
  rapidjson::Document m_casebook;
  rapidjson::Document m_zeruriz;
  JsonStore m_forms;
  JsonStore m_attachments;
  JsonStore m_evidence;
  MediaStore m_media;
};
