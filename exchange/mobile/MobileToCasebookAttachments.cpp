// The attachment list of the casebook XML built from a mobile archive: each photograph or recording
// in Base64 with what the user entered for it on the device.

#include "core/base/Log.h"
#include "core/files/ZipItemReading.h"
#include "exchange/mobile/MobileJsonValues.h"
#include "exchange/mobile/MobileToCasebook.h"
#include "markup/Base64.h"
#include "markup/XmlCursor.h"

#include <vector>

using mobile_json::AsArray;
using mobile_json::AsObject;
using mobile_json::Has;
using mobile_json::Member;

namespace {

// The attachment's fields: the first page's first element's elements; null when it has none.
const rapidjson::Value* AttachmentFields(const rapidjson::Value& attachment)
{
  if (!Has(attachment, "pages"))
    return nullptr;
  const rapidjson::Value& pages = AsArray(Member(attachment, "pages"));
  if (pages.Empty())
    return nullptr;
  const rapidjson::Value& page = AsObject(pages[0]);
  if (!Has(page, "elements"))
    return nullptr;
  const rapidjson::Value& elements = AsArray(Member(page, "elements"));
  if (elements.Empty())
    return nullptr;
  const rapidjson::Value& first = AsObject(elements[0]);
  if (!Has(first, "elements"))
    return nullptr;
  return &AsArray(Member(first, "elements"));
}

// The last field of each role the attachment holds, by "name".
struct AttachmentRoles {
  const rapidjson::Value* photo = nullptr;
  const rapidjson::Value* audio = nullptr;
  const rapidjson::Value* securityClass = nullptr;
  const rapidjson::Value* narrative = nullptr;
};

AttachmentRoles RolesOf(const rapidjson::Value& fields)
{
  AttachmentRoles roles;
  for (const rapidjson::Value& each : fields.GetArray()) {
    const rapidjson::Value& field = AsObject(each);
    const std::string name = MobileToCasebook::GetValueStr(field, "name", "");
    if (name == "photo")
      roles.photo = &field;
    else if (name == "audio")
      roles.audio = &field;
    else if (name == "attachment_class_rel")
      roles.securityClass = &field;
    else if (name == "edit_photo_desc")
      roles.narrative = &field;
  }
  return roles;
}

// The security class and the narrative, in that order, as the user chose and wrote them.
void WriteUserMetadata(const AttachmentRoles& roles, XmlCursor& xml)
{
  if (roles.securityClass) {
    xml.AddElement("PhotoSecurityClass");
    xml.SetAttribute("datatype", "fiCombo");
    xml.SetAttribute("code", MobileToCasebook::GetValueStr(*roles.securityClass, "code", ""));
    if (const std::string text = MobileToCasebook::GetValueStr(*roles.securityClass, "value", ""); !text.empty())
      xml.SetAttribute("text", text);
  }
  if (roles.narrative) {
    xml.AddElement("PhotoNarrative");
    xml.SetAttribute("datatype", "fiText");
    xml.Enter();
    xml.AddElement("value");
    xml.SetData(MobileToCasebook::GetValueStr(*roles.narrative, "value", ""), true);
    xml.Leave();
  }
}

// "image" or "audio" holding the media's Base64 text in "bits" of the format.
void WriteMediaPart(XmlCursor& xml, const char* part, const char* format, const std::string& bits)
{
  xml.AddElement(part);
  xml.Enter();
  xml.AddElement("bits", bits);
  xml.SetAttribute("format", format);
}

}  // namespace

void MobileToCasebook::WriteAttachments(ZipUtil::ZipArchive* zip, XmlCursor& xml)
{
  xml.AddElement("attachmentList");
  xml.Enter();
  for (const auto& [name, attachment] : m_attachments)
    WriteAttachment(zip, AsObject(attachment), xml);
  xml.Leave();
}

const rapidjson::Value* MobileToCasebook::FindAttachmentEvidence(const rapidjson::Value& attachment) const
{
  const rapidjson::Value* fields = AttachmentFields(attachment);
  if (!fields)
    return nullptr;
  const rapidjson::Value* evidence = nullptr;
  for (const rapidjson::Value& each : fields->GetArray()) {
    const rapidjson::Value& field = AsObject(each);
    const std::string type = GetValueStr(field, "field_type", "");
    if (type != "photo" && type != "audio")
      continue;
    if (const auto found = m_evidence.find(StripTempPrefix(GetValueStr(field, "value", ""))); found != m_evidence.end())
      evidence = &AsObject(found->second);
  }
  return evidence;
}

std::string MobileToCasebook::GetEvidenceMediaPath(const rapidjson::Value& evidence)
{
  return StripTempPrefix(GetValueStr(evidence, "data", ""));
}

void MobileToCasebook::WriteAttachment(ZipUtil::ZipArchive* zip, const rapidjson::Value& attachment, XmlCursor& xml)
{
  const std::string guid = GetValueStr(attachment, "guid", "");
  const rapidjson::Value* evidence = FindAttachmentEvidence(attachment);
  const std::string mediaPath = evidence ? GetEvidenceMediaPath(*evidence) : std::string();
  if (mediaPath.empty())
    return;
  const std::string mediaName = mediaPath.substr(mediaPath.rfind('/') + 1);
  const rapidjson::Value* fields = AttachmentFields(attachment);
  if (!fields)
    return;
  const AttachmentRoles roles = RolesOf(*fields);
  if (!roles.photo && !roles.audio)
    return;
  const auto media = m_media.find(mediaPath);
  if (media == m_media.end()) {
    QLOG(kLogWarning) << "Attachment " << guid << " left out: the archive holds no " << mediaPath;
    return;
  }
  const std::optional<std::string> bits = UnzipEntryBase64(zip, media->second);
  if (!bits) {
    QLOG(kLogWarning) << "Attachment " << guid << " left out: Failure occurred decompressing " << mediaPath;
    return;
  }

  xml.AddElement("attachment");
  xml.SetAttribute("guid", guid);
  // An attachment with a photograph and a recording is named after the photograph and holds both.
  xml.SetAttribute("filename", mediaName + (roles.photo ? ".jpg" : ".3gp"));
  xml.Enter();
  if (roles.photo) {
    WriteMediaPart(xml, "image", "jpg", *bits);
    xml.AddElement("ImageMetadata");
    xml.Enter();
    xml.AddElement("AllForm");
    xml.Enter();
    WriteUserMetadata(roles, xml);
    xml.Leave();
    xml.Leave();
    xml.Leave();
  }
  if (roles.audio) {
    WriteMediaPart(xml, "audio", "3gp", *bits);
    xml.AddElement("AttachmentMetadata");
    xml.Enter();
    xml.AddElement("AllForm");
    xml.Enter();
    const auto described = m_evidence.find(StripTempPrefix(GetValueStr(*roles.audio, "value", "")));
    xml.AddElement("AttachmentDescription");
    xml.SetAttribute("datatype", "fiText");
    xml.Enter();
    xml.AddElement("value");
    xml.SetData(
        described == m_evidence.end() ? std::string() : GetValueStr(AsObject(described->second), "description", ""),
        true);
    xml.Leave();
    // A recording alone carries the user's class and narrative with its description.
    if (!roles.photo)
      WriteUserMetadata(roles, xml);
    xml.Leave();
    xml.Leave();
    xml.Leave();
  }
  xml.Leave();
}

std::optional<std::string> MobileToCasebook::UnzipEntryBase64(ZipUtil::ZipArchive* zip,
                                                              const ZipUtil::ZipItemInfo& info)
{
  std::vector<std::uint8_t> bytes;
  if (ZipUtil::ReadWholeItem(zip, m_archivePath, info, bytes, kMaxMobileMediaEntrySize) !=
      ZipUtil::ItemReadResult::kRead)
    return std::nullopt;
  // The kit's encoder gives nothing for no bytes; the stored layout still starts with its line break.
  if (bytes.empty())
    return std::string("\r\n");
  return markup::EncodeBase64(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
