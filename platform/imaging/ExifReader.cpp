#include "imaging/ExifReader.h"

#include "imaging/ImageMemorySource.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <libexif/exif-data.h>
#include <libexif/exif-tag.h>
#include <libexif/exif-utils.h>

struct ExifReader::Data {
  ExifData* exif = nullptr;
};

namespace {

// The GPS tags the position texts are made of.
constexpr int kGpsLatitudeRef = 1;
constexpr int kGpsLatitude = 2;
constexpr int kGpsLongitudeRef = 3;
constexpr int kGpsLongitude = 4;
constexpr int kGpsAltitude = 6;
constexpr int kGpsTimeStamp = 7;
constexpr int kGpsImageDirection = 17;

// The directories of the tag lists, in their order.
constexpr ExifIfd kListedDirectories[] = {EXIF_IFD_0, EXIF_IFD_EXIF, EXIF_IFD_GPS, EXIF_IFD_INTEROPERABILITY,
                                          EXIF_IFD_1};

ExifEntry* FindEntry(ExifData* exif, ExifIfd directory, int tag)
{
  return exif->ifd[directory] ? exif_content_get_entry(exif->ifd[directory], static_cast<ExifTag>(tag)) : nullptr;
}

// The entry's value as text, numbers written by hand so that rationals keep their two parts.
std::string EntryText(const ExifEntry& entry, ExifByteOrder order)
{
  const std::size_t width = exif_format_get_size(entry.format);
  // Components beyond the entry's bytes are not read.
  const std::size_t count = width == 0 ? 0 : std::min<std::size_t>(entry.components, entry.size / width);
  std::string text;
  const auto separate = [&text] {
    if (!text.empty())
      text += ',';
  };
  switch (entry.format) {
  case EXIF_FORMAT_ASCII: {
    const char* chars = reinterpret_cast<const char*>(entry.data);
    return std::string(chars, std::find(chars, chars + entry.size, '\0'));
  }
  case EXIF_FORMAT_RATIONAL:
    for (std::size_t i = 0; i < count; ++i) {
      const ExifRational r = exif_get_rational(entry.data + i * width, order);
      separate();
      text += std::to_string(r.numerator) + "/" + std::to_string(r.denominator);
    }
    return text;
  case EXIF_FORMAT_SRATIONAL:
    for (std::size_t i = 0; i < count; ++i) {
      const ExifSRational r = exif_get_srational(entry.data + i * width, order);
      separate();
      text += std::to_string(r.numerator) + "/" + std::to_string(r.denominator);
    }
    return text;
  case EXIF_FORMAT_SHORT:
    for (std::size_t i = 0; i < count; ++i) {
      separate();
      text += std::to_string(exif_get_short(entry.data + i * width, order));
    }
    return text;
  case EXIF_FORMAT_LONG:
    for (std::size_t i = 0; i < count; ++i) {
      separate();
      text += std::to_string(exif_get_long(entry.data + i * width, order));
    }
    return text;
  default: {
    char buffer[1024] = {};
    exif_entry_get_value(const_cast<ExifEntry*>(&entry), buffer, sizeof buffer);
    return buffer;
  }
  }
}

// One "numerator/denominator" part as a real number: the quotient when the denominator is above 1,
// else the numerator.
double RationalValue(const std::string& part)
{
  const std::size_t slash = part.find('/');
  const double numerator = std::strtod(part.substr(0, slash).c_str(), nullptr);
  const double denominator = slash == std::string::npos ? 0 : std::strtod(part.substr(slash + 1).c_str(), nullptr);
  return denominator > 1 ? numerator / denominator : numerator;
}

// The same in whole numbers, as the altitude and direction keep it.
long long RationalWhole(const std::string& part)
{
  const std::size_t slash = part.find('/');
  const long long numerator = std::strtoll(part.substr(0, slash).c_str(), nullptr, 10);
  const long long denominator =
      slash == std::string::npos ? 0 : std::strtoll(part.substr(slash + 1).c_str(), nullptr, 10);
  return denominator > 1 ? numerator / denominator : numerator;
}

// A number with three decimals, whatever the process's locale.
std::string ThreeDecimals(double value)
{
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
  return error == std::errc() ? std::string(buffer, end) : std::string("0.000");
}

// The file's bytes; empty when it cannot be read.
std::vector<BYTE> FileBytes(const std::string& path)
{
  std::vector<BYTE> bytes;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    BYTE chunk[65536];
    for (std::size_t got = 0; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
      bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(file);
  }
  return bytes;
}

std::uint32_t Big16(std::span<const BYTE> bytes, std::size_t at)
{
  return (std::uint32_t{bytes[at]} << 8) | bytes[at + 1];
}

std::uint32_t Big32(std::span<const BYTE> bytes, std::size_t at)
{
  return (Big16(bytes, at) << 16) | Big16(bytes, at + 2);
}

// The IPTC datasets of a Photoshop resource 0x0404 as lines; stops at the first damaged dataset.
std::string IptcLines(std::span<const BYTE> block)
{
  std::string lines;
  std::size_t at = 0;
  // Each dataset: the tag marker 0x1C, record, dataset number, two length bytes (a set high bit
  // announces the extended form, which is not read), then the value.
  while (at + 5 <= block.size() && block[at] == 0x1C) {
    const std::uint32_t length = Big16(block, at + 3);
    if ((length & 0x8000) != 0 || at + 5 + length > block.size())
      break;
    const auto value = block.subspan(at + 5, length);
    lines += std::to_string(block[at + 1]) + ":" + std::to_string(block[at + 2]) + ": " +
             std::string(value.begin(), value.end()) + "\n";
    at += 5 + length;
  }
  return lines;
}

// The IPTC resource of an APP13 payload ("Photoshop 3.0" and its resource blocks); empty when none.
std::span<const BYTE> IptcResource(std::span<const BYTE> payload)
{
  static constexpr char kSignature[] = "Photoshop 3.0";
  if (payload.size() < sizeof kSignature || !std::equal(kSignature, kSignature + sizeof kSignature, payload.begin()))
    return {};
  std::size_t at = sizeof kSignature;
  // Each resource: "8BIM", a two-byte id, a Pascal name padded to an even length, a four-byte size and
  // the data padded to an even length.
  while (at + 6 < payload.size() && std::equal(payload.begin() + at, payload.begin() + at + 4, "8BIM")) {
    const std::uint32_t id = Big16(payload, at + 4);
    std::size_t name = 1 + std::size_t{payload[at + 6]};
    name += name % 2;
    const std::size_t sizeAt = at + 6 + name;
    if (sizeAt + 4 > payload.size())
      return {};
    const std::size_t size = Big32(payload, sizeAt);
    if (size > payload.size() - sizeAt - 4)
      return {};
    if (id == 0x0404)
      return payload.subspan(sizeAt + 4, size);
    at = sizeAt + 4 + size + size % 2;
  }
  return {};
}

}  // namespace

ExifReader::ExifReader(std::span<const BYTE> bytes)
{
  if (bytes.empty() || bytes.size() > 0xFFFFFFFFu)
    return;
  ExifData* exif = exif_data_new();
  if (exif == nullptr)
    return;
  // Read as written: the library's repairs would add tags the file does not hold (pixel dimensions among
  // them).
  exif_data_unset_option(exif, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
  exif_data_load_data(exif, bytes.data(), static_cast<unsigned int>(bytes.size()));
  bool any = exif->data != nullptr && exif->size > 0;
  for (const ExifIfd directory : kListedDirectories)
    any = any || (exif->ifd[directory] && exif->ifd[directory]->count > 0);
  if (!any) {
    exif_data_unref(exif);
    return;
  }
  m_data = new Data{exif};
}

ExifReader::~ExifReader()
{
  if (m_data != nullptr)
    exif_data_unref(m_data->exif);
  delete m_data;
}

std::span<const BYTE> ExifReader::Thumbnail() const
{
  if (m_data == nullptr || m_data->exif->data == nullptr)
    return {};
  return std::span<const BYTE>(m_data->exif->data, m_data->exif->size);
}

std::vector<std::string> ExifReader::TagLists() const
{
  std::vector<std::string> lists;
  if (m_data == nullptr)
    return lists;
  const ExifByteOrder order = exif_data_get_byte_order(m_data->exif);
  for (const ExifIfd directory : kListedDirectories) {
    ExifContent* content = m_data->exif->ifd[directory];
    if (content == nullptr || content->count == 0)
      continue;
    std::string list;
    for (unsigned int i = 0; i < content->count; ++i) {
      const ExifEntry& entry = *content->entries[i];
      const char* name = exif_tag_get_name_in_ifd(entry.tag, directory);
      char unnamed[16];
      std::snprintf(unnamed, sizeof unnamed, "0x%04X", static_cast<unsigned>(entry.tag));
      list += std::string(name != nullptr ? name : unnamed) + ": " + EntryText(entry, order) + "\n";
    }
    lists.push_back(std::move(list));
  }
  return lists;
}

std::string ExifGetString(const ExifReader& reader, int tag, int selector)
{
  if (!reader.IsValid())
    return {};
  ExifData* exif = reader.m_data->exif;
  const ExifByteOrder order = exif_data_get_byte_order(exif);
  ExifEntry* entry = nullptr;
  if (selector == kExifGpsTags) {
    entry = FindEntry(exif, EXIF_IFD_GPS, tag);
  } else {
    entry = FindEntry(exif, EXIF_IFD_0, tag);
    entry = entry != nullptr ? entry : FindEntry(exif, EXIF_IFD_EXIF, tag);
  }
  return entry != nullptr ? EntryText(*entry, order) : std::string();
}

int ExifOrientation(const ExifReader& reader)
{
  constexpr int kOrientation = 0x0112;
  if (!reader.IsValid())
    return 1;
  ExifData* exif = reader.m_data->exif;
  const ExifEntry* entry = FindEntry(exif, EXIF_IFD_0, kOrientation);
  if (entry == nullptr || entry->format != EXIF_FORMAT_SHORT || entry->components < 1 || entry->size < 2)
    return 1;
  const int orientation = exif_get_short(entry->data, exif_data_get_byte_order(exif));
  return orientation >= 1 && orientation <= 8 ? orientation : 1;
}

std::string ExifFormatGpsCoordinate(const ExifReader& reader, int referenceTag, int valueTag, const GpsTextUnits& units)
{
  const std::string reference = ExifGetString(reader, referenceTag, kExifGpsTags);
  if (reference.empty())
    return {};
  // Degrees, minutes and seconds, each a rational, summed in real numbers so that fractional minutes
  // and degrees count.
  const std::string value = ExifGetString(reader, valueTag, kExifGpsTags);
  double parts[3] = {0, 0, 0};
  std::size_t start = 0;
  for (double& part : parts) {
    if (start > value.size())
      break;
    const std::size_t comma = std::min(value.find(',', start), value.size());
    part = RationalValue(value.substr(start, comma - start));
    start = comma + 1;
  }
  const double total = parts[0] + parts[1] / 60.0 + parts[2] / 3600.0;
  if (!std::isfinite(total))
    return {};
  // The whole degrees (held to the int range), then what remains in minutes.
  const double whole = std::clamp(std::trunc(total), -2147483648.0, 2147483647.0);
  return reference + " " + std::to_string(static_cast<long long>(whole)) + units.degree + " " +
         ThreeDecimals((total - whole) * 60.0);
}

int ExifReadGpsInfo(std::string& latitude, std::string& longitude, std::string& altitude, std::string& time,
                    std::string& direction, ImageMemorySource& source, const GpsTextUnits& units)
{
  latitude.clear();
  longitude.clear();
  altitude.clear();
  time.clear();
  direction.clear();
  const ExifReader reader(source.Remaining());
  if (reader.IsValid()) {
    latitude = ExifFormatGpsCoordinate(reader, kGpsLatitudeRef, kGpsLatitude, units);
    if (!latitude.empty()) {
      longitude = ExifFormatGpsCoordinate(reader, kGpsLongitudeRef, kGpsLongitude, units);
      if (const std::string metres = ExifGetString(reader, kGpsAltitude, kExifGpsTags); !metres.empty())
        altitude = std::to_string(RationalWhole(metres)) + " " + units.metre;
      time = ExifGetString(reader, kGpsTimeStamp, kExifGpsTags);
      if (const std::string degrees = ExifGetString(reader, kGpsImageDirection, kExifGpsTags); !degrees.empty())
        direction = std::to_string(RationalWhole(degrees)) + units.degree;
    }
  }
  source.Close();
  return 0;
}

bool GetExifTagLists(const std::string& path, std::vector<std::string>& lists)
{
  const std::vector<BYTE> bytes = FileBytes(path);
  const std::vector<std::string> found = ExifReader(bytes).TagLists();
  lists.insert(lists.end(), found.begin(), found.end());
  return !found.empty();
}

bool GetIptcTagListOfBytes(std::span<const BYTE> bytes, std::vector<std::string>& lists)
{
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
    return false;
  std::size_t at = 2;
  // The JPEG's segments up to the start of the scan: a marker, then a length counting itself.
  while (at + 4 <= bytes.size() && bytes[at] == 0xFF) {
    const BYTE marker = bytes[at + 1];
    if (marker == 0xDA || marker == 0xD9)
      break;
    const std::size_t length = Big16(bytes, at + 2);
    if (length < 2 || at + 2 + length > bytes.size())
      break;
    if (marker == 0xED) {
      const std::span<const BYTE> resource = IptcResource(bytes.subspan(at + 4, length - 2));
      if (!resource.empty()) {
        lists.push_back(IptcLines(resource));
        return true;
      }
    }
    at += 2 + length;
  }
  return false;
}

bool GetIptcTagList(const std::string& path, std::vector<std::string>& lists)
{
  return GetIptcTagListOfBytes(FileBytes(path), lists);
}
