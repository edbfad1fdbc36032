// The device's JSON files of a mobile archive, sorted into the importer's stores and converted to
// casebook XML.

#include "core/base/Log.h"
#include "core/files/ZipItemReading.h"
#include "exchange/mobile/MobileJsonValues.h"
#include "exchange/mobile/MobileToCasebook.h"
#include "markup/XmlCursor.h"

#include <algorithm>
#include <rapidjson/error/en.h>
#include <vector>

namespace {

const char* const kExportEntry = "export.xml";

// Where an entry's JSON goes, by its name: exact names first, then the folders the name contains.
enum class EntryStore { kCasebook, kZeruriz, kForms, kAttachments, kEvidence, kMedia, kNone };

EntryStore StoreOf(const std::string& name)
{
  if (name == "casebook.json")
    return EntryStore::kCasebook;
  if (name == "zeruriz.json")
    return EntryStore::kZeruriz;
  if (name.find("forms/") != std::string::npos)
    return EntryStore::kForms;
  if (name.find("attachments/") != std::string::npos)
    return EntryStore::kAttachments;
  if (name.find("evidence/") != std::string::npos)
    return EntryStore::kEvidence;
  if (name.find("images/") != std::string::npos || name.find("audio/") != std::string::npos)
    return EntryStore::kMedia;
  return EntryStore::kNone;
}

// Why the text is no XML document; empty when it is one. Device data that closes more elements than it
// opened puts elements beside the root, which the kit's lenient parse alone would let through.
std::string ParseError(const std::string& text)
{
  XmlCursor parsed;
  if (!parsed.Parse(text))
    return parsed.Error();
  parsed.Reset();
  if (parsed.FindNext() && parsed.FindNext())
    return "more than one root element";
  return {};
}

}  // namespace

std::string MobileToCasebook::ExtractFromMobile(ZipUtil::ZipArchive* zip, std::string& error)
{
  std::string text;
  try {
    ZipUtil::ZipItemInfo count;
    if (ZipUtil::GetItemInfo(zip, -1, count) == ZipUtil::kZipOk)
      for (std::int32_t index = 0; index < count.index; ++index) {
        ZipUtil::ZipItemInfo info;
        if (ZipUtil::GetItemInfo(zip, index, info) == ZipUtil::kZipOk)
          CollectEntry(zip, info);
      }
    text = BuildCasebookXml(zip);
  } catch (const mobile_json::NotJson&) {
    QLOG(kLogException) << "Exception occurred while trying to generat xml from JSON files.";
    return {};
  } catch (const std::exception& stopped) {
    error = *stopped.what() != '\0' ? stopped.what() : "Unknown exception";
    return {};
  }
  if (text.empty())
    return text;
  const std::string parseError = ParseError(text);
  if (!parseError.empty()) {
    QLOG(kLogError) << "Failed to create xml from JSON files: " << parseError;
    text.clear();
    if (ZipUtil::FindItem(zip, kExportEntry, nullptr, nullptr) != ZipUtil::kZipOk)
      error = "Could not find export.xml file...";
  }
  return text;
}

void MobileToCasebook::CollectEntry(ZipUtil::ZipArchive* zip, const ZipUtil::ZipItemInfo& info)
{
  switch (StoreOf(info.name)) {
  case EntryStore::kCasebook:
    m_casebook = ReadJsonEntry(zip, info);
    break;
  case EntryStore::kZeruriz:
    m_zeruriz = ReadJsonEntry(zip, info);
    break;
  case EntryStore::kForms:
    m_forms[info.name] = ReadJsonEntry(zip, info);
    break;
  case EntryStore::kAttachments:
    m_attachments[info.name] = ReadJsonEntry(zip, info);
    break;
  case EntryStore::kEvidence:
    m_evidence[info.name] = ReadJsonEntry(zip, info);
    break;
  case EntryStore::kMedia:
    m_media[info.name] = info;
    break;
  case EntryStore::kNone:
    break;
  }
}

rapidjson::Document MobileToCasebook::ReadJsonEntry(ZipUtil::ZipArchive* zip, const ZipUtil::ZipItemInfo& info)
{
  const std::string text = UnzipEntryText(zip, info);
  rapidjson::Document value;
  // An empty entry, such as a folder entry, is no JSON either.
  if (value.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size()).HasParseError())
    throw mobile_json::NotJson(rapidjson::GetParseError_En(value.GetParseError()));
  return value;
}

std::string MobileToCasebook::UnzipEntryText(ZipUtil::ZipArchive* zip, const ZipUtil::ZipItemInfo& info)
{
  // Within what is left of the whole archive's JSON allowance as well as the entry's own limit.
  const std::uint64_t limit = std::min(kMaxMobileJsonEntrySize, kMaxMobileJsonTotalSize - m_jsonBytes);
  std::vector<std::uint8_t> bytes;
  if (ZipUtil::ReadWholeItem(zip, m_archivePath, info, bytes, limit) != ZipUtil::ItemReadResult::kRead)
    throw mobile_json::ConversionStopped("Failure occurred decompressing " + info.name);
  m_jsonBytes += bytes.size();
  // The device writes UTF-8.
  return {bytes.begin(), bytes.end()};
}

std::string MobileToCasebook::GetValueStr(const rapidjson::Value& object, std::string_view key,
                                          std::string_view fallback)
{
  const rapidjson::Value& value = mobile_json::Member(object, key);
  if (!mobile_json::Has(object, key))
    return std::string(fallback);
  if (!value.IsString()) {
    QLOG(kLogException) << "Exception description: " << mobile_json::kNotAString;
    QLOG(kLogException) << "Exception ocurred while trying to get a string value for fieldname: " << key;
    return std::string(fallback);
  }
  return {value.GetString(), value.GetStringLength()};
}

std::string MobileToCasebook::StripTempPrefix(std::string_view path)
{
  constexpr std::string_view kTemp = "/temp/";
  const std::size_t found = path.find(kTemp);
  return std::string(found == std::string_view::npos ? path : path.substr(found + kTemp.size()));
}
