#pragma once
// JPEGs carrying the camera blocks the EXIF and IPTC readers take apart, built byte by byte so that
// each test and seed shows exactly what the file holds: an APP1 EXIF block (big-endian TIFF) with the
// pixel dimensions, GPS tags and an embedded thumbnail, and an APP13 Photoshop block of IPTC datasets.

#include "imaging/CISImageEx.h"
#include "imaging/ImageDest.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace exif_fixtures {

// One TIFF tag: its number, type (2 ASCII, 3 SHORT, 4 LONG, 5 RATIONAL), count and value bytes.
struct Tag {
  std::uint16_t number;
  std::uint16_t type;
  std::uint32_t count;
  std::string value;
};

inline std::string Big16(std::uint32_t value)
{
  return {static_cast<char>(value >> 8), static_cast<char>(value)};
}

inline std::string Big32(std::uint32_t value)
{
  return Big16(value >> 16) + Big16(value & 0xFFFF);
}

inline Tag Ascii(std::uint16_t number, const std::string& text)
{
  return Tag{number, 2, static_cast<std::uint32_t>(text.size() + 1), text + '\0'};
}

inline Tag Short(std::uint16_t number, std::uint32_t value)
{
  return Tag{number, 3, 1, Big16(value)};
}

inline Tag Long(std::uint16_t number, std::uint32_t value)
{
  return Tag{number, 4, 1, Big32(value)};
}

// Rationals as numerator and denominator pairs.
inline Tag Rationals(std::uint16_t number, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& values)
{
  std::string bytes;
  for (const auto& [numerator, denominator] : values)
    bytes += Big32(numerator) + Big32(denominator);
  return Tag{number, 5, static_cast<std::uint32_t>(values.size()), bytes};
}

// The bytes a directory takes: count, entries, next offset, then the values longer than four bytes
// (each padded to an even length).
inline std::uint32_t DirectorySize(const std::vector<Tag>& tags)
{
  std::uint32_t size = 2 + 12 * static_cast<std::uint32_t>(tags.size()) + 4;
  for (const Tag& tag : tags)
    if (tag.value.size() > 4)
      size += static_cast<std::uint32_t>(tag.value.size() + tag.value.size() % 2);
  return size;
}

// The directory written at `offset` within the TIFF.
inline std::string Directory(const std::vector<Tag>& tags, std::uint32_t offset, std::uint32_t next)
{
  std::string entries = Big16(static_cast<std::uint32_t>(tags.size()));
  std::string values;
  std::uint32_t valueAt = offset + 2 + 12 * static_cast<std::uint32_t>(tags.size()) + 4;
  for (const Tag& tag : tags) {
    entries += Big16(tag.number) + Big16(tag.type) + Big32(tag.count);
    if (tag.value.size() <= 4) {
      entries += tag.value + std::string(4 - tag.value.size(), '\0');
      continue;
    }
    entries += Big32(valueAt + static_cast<std::uint32_t>(values.size()));
    values += tag.value + std::string(tag.value.size() % 2, '\0');
  }
  return entries + Big32(next) + values;
}

// What the EXIF block holds; empty parts are left out.
struct ExifContent {
  std::vector<Tag> own;   // the EXIF directory's tags (pixel dimensions ...)
  std::vector<Tag> gps;   // the GPS directory's tags
  std::string thumbnail;  // an embedded JPEG
};

// The TIFF of the EXIF block: the first directory with its own tags (orientation ..., numbered below
// 0x8769), pointing at the EXIF and GPS directories, then the
// second directory naming the thumbnail's bytes, which come last.
inline std::string Tiff(const ExifContent& content, const std::vector<Tag>& firstTags = {})
{
  std::vector<Tag> first = firstTags;
  const std::size_t pointers = first.size();
  first.push_back(Long(0x8769, 0));
  if (!content.gps.empty())
    first.push_back(Long(0x8825, 0));
  std::vector<Tag> second;
  if (!content.thumbnail.empty())
    second = {Long(0x0201, 0), Long(0x0202, static_cast<std::uint32_t>(content.thumbnail.size()))};
  // The offsets of every part, in the order they are written.
  const std::uint32_t firstAt = 8;
  const std::uint32_t ownAt = firstAt + DirectorySize(first);
  const std::uint32_t gpsAt = ownAt + DirectorySize(content.own);
  const std::uint32_t secondAt = gpsAt + (content.gps.empty() ? 0 : DirectorySize(content.gps));
  const std::uint32_t thumbnailAt = secondAt + (second.empty() ? 0 : DirectorySize(second));
  first[pointers].value = Big32(ownAt);
  if (!content.gps.empty())
    first[pointers + 1].value = Big32(gpsAt);
  if (!second.empty())
    second[0].value = Big32(thumbnailAt);
  std::string tiff = std::string("MM") + Big16(42) + Big32(firstAt);
  tiff += Directory(first, firstAt, second.empty() ? 0 : secondAt);
  tiff += Directory(content.own, ownAt, 0);
  if (!content.gps.empty())
    tiff += Directory(content.gps, gpsAt, 0);
  if (!second.empty())
    tiff += Directory(second, secondAt, 0) + content.thumbnail;
  return tiff;
}

// An APP-n segment of the payload.
inline std::string Segment(int marker, const std::string& payload)
{
  return std::string{'\xFF', static_cast<char>(marker)} + Big16(static_cast<std::uint32_t>(payload.size() + 2)) +
         payload;
}

inline std::string ExifSegment(const ExifContent& content, const std::vector<Tag>& firstTags = {})
{
  return Segment(0xE1, std::string("Exif\0\0", 6) + Tiff(content, firstTags));
}

// An APP13 segment of IPTC datasets (record, dataset number, value).
inline std::string IptcSegment(const std::vector<std::tuple<int, int, std::string>>& datasets)
{
  std::string iim;
  for (const auto& [record, number, value] : datasets)
    iim += std::string{'\x1C', static_cast<char>(record), static_cast<char>(number)} +
           Big16(static_cast<std::uint32_t>(value.size())) + value;
  const std::string resource = std::string("8BIM") + Big16(0x0404) + std::string(2, '\0') +
                               Big32(static_cast<std::uint32_t>(iim.size())) + iim + std::string(iim.size() % 2, '\0');
  return Segment(0xED, std::string("Photoshop 3.0", 14) + resource);
}

// A plain JPEG of one grey level.
inline std::string PlainJpeg(int width, int height, BYTE level = 90)
{
  CISImageEx image;
  image.Create(width, height, 24);
  std::fill_n(image.GetPixels(), image.GetPixelBytes(), level);
  ImageDest dest;
  image.WriteDest(dest, ImageType::kJpeg);
  return std::string(dest.Bytes().begin(), dest.Bytes().end());
}

// The JPEG with the segments put right after its start marker.
inline std::string WithSegments(const std::string& jpeg, const std::string& segments)
{
  return jpeg.substr(0, 2) + segments + jpeg.substr(2);
}

// A GPS directory of the reference, the position rationals and, when given, the altitude, time and
// direction.
inline std::vector<Tag> GpsTags(const std::string& reference,
                                const std::vector<std::pair<std::uint32_t, std::uint32_t>>& latitude)
{
  return {Ascii(1, reference), Rationals(2, latitude), Ascii(3, "E"), Rationals(4, {{8, 1}, {15, 1}, {0, 1}})};
}

}  // namespace exif_fixtures
