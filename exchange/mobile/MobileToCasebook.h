#pragma once
// The importer of a casebook filled in on a mobile device: a zip archive whose root entry
// "export.xml" holds the casebook XML, beside the device's JSON files and folders. One importer
// serves one archive; its stores hold what the JSON conversion reads from that archive.

#include "casebook/xml/MobileArchiveImporter.h"
#include "core/files/ZipUtil.h"
#include "exchange/mobile/MobileImportServices.h"

#include <cstdint>
#include <map>
#include <optional>
#include <rapidjson/document.h>
#include <string>
#include <string_view>

class XmlCursor;

// Larger casebook XML is refused before anything is allocated for it: an archive from a device or a
// mail may declare any size.
inline constexpr std::uint64_t kMaxMobileCasebookXmlSize = 64ull * 1024 * 1024;
// The same for the device's JSON files and its photographs and recordings.
inline constexpr std::uint64_t kMaxMobileJsonEntrySize = 16ull * 1024 * 1024;
// And for all its JSON files together: each is held parsed until the casebook XML is written, and many
// small entries that unpack to nearly the limit each would take gigabytes.
inline constexpr std::uint64_t kMaxMobileJsonTotalSize = 32ull * 1024 * 1024;
inline constexpr std::uint64_t kMaxMobileMediaEntrySize = 64ull * 1024 * 1024;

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

  // Casebook XML built from the device's JSON files of the open archive, for an archive whose
  // "export.xml" is missing or not to be trusted; empty on failure, with the error text set (or left,
  // for JSON that does not parse, which is logged). The stores keep what the archive held.
  std::string ExtractFromMobile(ZipUtil::ZipArchive* zip, std::string& error);

  // A string member's text; `fallback` when absent, and also, with two exception records, when it holds
  // another JSON type.
  static std::string GetValueStr(const rapidjson::Value& object, std::string_view key, std::string_view fallback);
  // What follows the first "/temp/" of a device path (the archive entry's name), else the whole text.
  static std::string StripTempPrefix(std::string_view path);

  const std::string& GetArchivePath() const { return m_archivePath; }
  // The archive whose handle ExtractFromMobile reads: its size bounds the entries, its stem names the case.
  void SetArchivePath(std::string path) { m_archivePath = std::move(path); }
  const rapidjson::Document& GetCasebookValue() const { return m_casebook; }
  const rapidjson::Document& GetZerurizValue() const { return m_zeruriz; }
  const JsonStore& GetFormStore() const { return m_forms; }
  const JsonStore& GetAttachmentStore() const { return m_attachments; }
  const JsonStore& GetEvidenceStore() const { return m_evidence; }
  const MediaStore& GetMediaStore() const { return m_media; }

private:
  // Sorting the archive's entries into the stores.
  void CollectEntry(ZipUtil::ZipArchive* zip, const ZipUtil::ZipItemInfo& info);
  rapidjson::Document ReadJsonEntry(ZipUtil::ZipArchive* zip, const ZipUtil::ZipItemInfo& info);
  std::string UnzipEntryText(ZipUtil::ZipArchive* zip, const ZipUtil::ZipItemInfo& info);

  // The casebook XML: metadata, form groups, attachments.
  std::string BuildCasebookXml(ZipUtil::ZipArchive* zip);
  void WriteMetadata(XmlCursor& xml);
  void WriteFormGroup(const rapidjson::Value& group, XmlCursor& xml);
  void WriteElement(const rapidjson::Value& element, XmlCursor& xml);
  void WriteElementList(const rapidjson::Value& element, XmlCursor& xml);
  void WriteField(const rapidjson::Value& field, XmlCursor& xml);
  int WriteFieldElement(const rapidjson::Value& field, XmlCursor& xml);
  void WriteGeoLocation(const rapidjson::Value& field, XmlCursor& xml);
  void WriteMgrs(const rapidjson::Value& field, XmlCursor& xml);
  void WriteEaselImage(const rapidjson::Value& field, XmlCursor& xml);
  // The "svg" element of the evidence entry's drawing; empty when it has none.
  static std::string GetEaselSvg(const rapidjson::Value& evidence);

  void WriteAttachments(ZipUtil::ZipArchive* zip, XmlCursor& xml);
  void WriteAttachment(ZipUtil::ZipArchive* zip, const rapidjson::Value& attachment, XmlCursor& xml);
  // The evidence entry the attachment's last photo or audio field names; null when none does.
  const rapidjson::Value* FindAttachmentEvidence(const rapidjson::Value& attachment) const;
  static std::string GetEvidenceMediaPath(const rapidjson::Value& evidence);
  // The media entry's bytes as the XML kit's Base64 text; nothing when the entry cannot be read.
  std::optional<std::string> UnzipEntryBase64(ZipUtil::ZipArchive* zip, const ZipUtil::ZipItemInfo& info);

  MobileImportServices m_services;
  std::string m_archivePath;
  rapidjson::Document m_casebook;
  rapidjson::Document m_zeruriz;
  JsonStore m_forms;
  JsonStore m_attachments;
  JsonStore m_evidence;
  MediaStore m_media;
  // The JSON text unpacked so far, against kMaxMobileJsonTotalSize.
  std::uint64_t m_jsonBytes = 0;
  // How deep the element lists being written are nested.
  int m_elementDepth = 0;
};
